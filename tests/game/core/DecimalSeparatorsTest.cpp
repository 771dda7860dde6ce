#include "engine/core/Scene.h"
#include "game/core/DecimalSeparators.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using game::DecimalSeparators;

TEST(DecimalSeparatorsTest, TagsFindTheirLocaleThenTheirLanguage) {
    const std::pair<const char*, char> cases[] = {
        // Cultures that write a comma although their language has no table of its own in the game.
        {"uk", ','},
        {"uk-UA", ','},
        {"it", ','},
        {"it-IT", ','},
        {"pt-BR", ','},
        {"pt_PT", ','},
        {"pt", ','},
        {"nb-NO", ','},
        // A locale that differs from its language.
        {"de-CH", '.'},
        {"it-CH", '.'},
        {"es-MX", '.'},
        {"en-DK", ','},
        {"de-AT", ','},
        {"de", ','},
        {"ru", ','},
        {"fr-CA", ','},
        {"es-AR", ','},
        {"en-US", '.'},
        {"en-GB", '.'},
        {"en", '.'},
        {"ja-JP", '.'},
        {"zh-Hans-CN", '.'},
        // A script is skipped, a numeric region and a POSIX character set or modifier are ignored.
        {"sr-Latn-RS", ','},
        {"es-419", ','},
        {"fr_CA.UTF-8", ','},
        {"de_CH@euro", '.'},
        // Case does not matter; a locale or language the data lacks writes a point.
        {"DE-ch", '.'},
        {"PT-br", ','},
        {"en-ZZ", '.'},
        {"xx-YY", '.'},
        {"ps-AF", '.'},
    };
    for (const auto& [tag, separator] : cases)
        EXPECT_EQ(DecimalSeparators::ForLanguageTag(tag), separator) << tag;
}

TEST(DecimalSeparatorsTest, ATagWithoutALanguageIsLoggedAndWritesAPoint) {
    const std::string tooLong = "de-" + std::string(DecimalSeparators::kMaxTagLength, 'x');
    for (const std::string tag : {"", "C", "d", "deut", "d1", "-DE", tooLong.c_str()}) {
        tests::GameFixture t;
        EXPECT_EQ(DecimalSeparators::ForLanguageTag(tag), '.') << tag;
        const std::string shown = tag.substr(0, DecimalSeparators::kMaxTagLength);
        EXPECT_NE(t.logged.find("the device language \"" + shown), std::string::npos) << t.logged;
        EXPECT_NE(t.logged.find("is not a language tag; '.' is used"), std::string::npos) << t.logged;
    }
}

TEST(DecimalSeparatorsTest, TheDevicesFirstLanguageDecides) {
    const std::pair<std::vector<std::string>, char> cases[] = {
        {{"uk-UA", "en-US"}, ','},
        {{"en-US", "uk-UA"}, '.'},
        {{}, '.'},
    };
    for (const auto& [languages, separator] : cases) {
        tests::GameFixture t({languages});
        EXPECT_EQ(DecimalSeparators::ForDevice(t.app.GetScene()), separator)
            << (languages.empty() ? "none" : languages.front());
    }
}

}  // namespace
