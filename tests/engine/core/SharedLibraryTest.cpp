/*
 * Checks how a shared library is opened from a list of candidate names and how its functions are
 * looked up, using the C maths library as one that loads. Single lookups are tried first, then the
 * loading of a whole table of functions, which succeeds completely or not at all.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

TEST(SharedLibraryTest, OpensTheFirstLibraryThatLoadsAndNamesWhatIsMissing) {
    struct Case {
        const char* first;
        const char* second;
        const char* function;
        bool usable;
        std::string errorHas;
    };
    // In turn: the second name is used when the first fails; with no library at all the error
    // names the last one tried; and a library that loads without the function gives an error
    // naming both.
    const Case cases[] = {
        {"libno-such-library.so.1", "libm.so.6", "cos", true, ""},
        {"libno-such-library.so.1", "libno-such-library.so.2", "cos", false, "libno-such-library.so.2"},
        {"libm.so.6", "libno-such-library.so.1", "no_such_function", false,
         "libm.so.6 has no no_such_function"},
    };
    for (const Case& c : cases) {
        SharedLibrary library{c.first, c.second};
        // Starts null, so a failed lookup must leave it null and a successful one must set it.
        double (*cosine)(double) = nullptr;
        library.Find(c.function, cosine);
        EXPECT_EQ(library.Usable(), c.usable) << c.function << ": " << library.Error();
        EXPECT_EQ(cosine != nullptr, c.usable) << c.function;
        if (c.usable) {
            EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
        }
        if (c.errorHas.empty())
            EXPECT_TRUE(library.Error().empty()) << library.Error();
        else
            EXPECT_NE(library.Error().find(c.errorHas), std::string::npos) << library.Error();
    }
}

// Two functions of the C maths library, the second one spelt as no library has it when asked to.
struct Maths {
    double (*cosine)(double) = nullptr;
    double (*sine)(double) = nullptr;
    // Static because Load creates the Maths object itself, leaving the test no instance to change
    // beforehand.
    static inline const char* sineName = "sin";

    bool Resolve(SharedLibrary& library) {
        library.Find("cos", cosine);
        library.Find(sineName, sine);
        return library.Usable();
    }
};

TEST(SharedLibraryTest, LoadsEveryFunctionOrNoneWithTheFirstOneMissing) {
    const auto loaded = SharedLibrary::Load<Maths>({"libm.so.6"});
    ASSERT_NE(loaded.functions, nullptr) << loaded.error;
    EXPECT_DOUBLE_EQ(loaded.functions->sine(0.0), 0.0);
    EXPECT_TRUE(loaded.error.empty());

    Maths::sineName = "sine_of_nothing";
    const auto incomplete = SharedLibrary::Load<Maths>({"libm.so.6"});
    // Restored before the checks, since the name is shared by every later load. Although "cos" was
    // found, the one missing function leaves no table.
    Maths::sineName = "sin";
    EXPECT_EQ(incomplete.functions, nullptr);
    EXPECT_EQ(incomplete.error, "libm.so.6 has no sine_of_nothing");
}

}  // namespace
}  // namespace engine
