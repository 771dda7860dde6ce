/*
 * Checks how scene.json is read: every shipped number has a range and lies in it, a refused number
 * leaves the built-in one in place, and the built-in numbers equal the shipped ones. The tests
 * take the shipped JSON, replace one value, parse the result through Parsed and look at the
 * captured log. The built-in values are read back out of the log text, so the wording "using the
 * default" is something these tests depend on. Log forcing and the sink are global, so Parsed sets
 * and clears them around each parse.
 */
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/scene/SceneConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace {

using game::SceneConfig;

/// Parses `text` as scene.json, with the log lines written meanwhile in `logged`.
SceneConfig Parsed(const std::string& text, std::string& logged) {
    engine::Log::Force(true);
    engine::Log::SetSink(
        [&logged](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    SceneConfig config = SceneConfig::Parse(text, "scene.json");
    // The sink holds a reference to the caller's string, so it has to be removed before that
    // string can go away.
    engine::Log::SetSink(nullptr);
    engine::Log::ClearForce();
    return config;
}

// Gives the raw document rather than a SceneConfig, so that a test can change one value and dump
// it back to text. Each call reads a fresh copy.
nlohmann::json Shipped() {
    return nlohmann::json::parse(*engine::Resources(FISHING_DATA_DIR).LoadText("scene"));
}

// A number can miss its range in two ways, each with its own log wording: no range is declared for
// its path, or the value falls outside the declared one.
TEST(SceneConfigTest, EveryNumberOfTheShippedFileHasARangeAndLiesInIt) {
    std::string logged;
    (void)Parsed(Shipped().dump(), logged);
    EXPECT_EQ(logged.find("no range"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("is outside"), std::string::npos) << logged;
}

/// Calls `visit` with the JSON pointer and the key path of every number, or pair of numbers, outside
/// the file's lists: an entry of a list has no built-in value of its own.
template <typename Visit>
void EachNumberOutsideLists(const nlohmann::json& value, const nlohmann::json::json_pointer& where,
                            const std::string& path, const Visit& visit) {
    // An array of exactly two whose first entry is a number counts as one value, such as a size.
    // Any other array matches neither branch, which is what ends the walk at lists.
    if (value.is_number() || (value.is_array() && value.size() == 2 && value[0].is_number())) {
        visit(where, path);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            EachNumberOutsideLists(member, where / key, path.empty() ? key : path + "." + key, visit);
    }
}

/// A number just outside `range`, of the type of `shipped`, or null when the range leaves no room.
nlohmann::json Outside(const engine::NumberRange& range, const nlohmann::json& shipped) {
    // An integer must still fit an int after the change, so that it is refused for its range and
    // not for its size. The limit for other numbers keeps out infinity.
    const double limit = shipped.is_number_integer() ? std::numeric_limits<int>::max() : 1e300;
    // Tries above the range first, then below. The step grows with the bound, so rounding cannot
    // swallow it: [0.5, 100] gives 201, and [-100, 100] gives 201 or, from below, -201.
    for (const double candidate :
         {range.max + 1.0 + std::abs(range.max), range.min - 1.0 - std::abs(range.min)})
        if (std::abs(candidate) <= limit)
            return shipped.is_number_integer() ? nlohmann::json(static_cast<long long>(candidate))
                                               : nlohmann::json(candidate);
    // Tells the caller to skip this number, since no value of its type can be refused.
    return nullptr;
}

/// The numbers of the default in a log line "... using the default 0.6" or "... [11.25, 12]".
std::vector<double> LoggedDefault(const std::string& logged) {
    // Only the first default in the log is read. The result stays empty when nothing was refused,
    // which the caller notices by the differing size.
    std::vector<double> numbers;
    const std::size_t at = logged.find("using the default ");
    if (at == std::string::npos) return numbers;
    // 18 is the length of "using the default ".
    const char* text = logged.c_str() + at + 18;
    // Stops at the line's end so that numbers of later log lines are not taken in. On "[11.25,
    // 12]" strtod finds nothing at the bracket, so one character is skipped; then 11.25 is read,
    // the comma is skipped and 12 follows.
    while (*text && *text != '\n') {
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        if (end == text) {
            ++text;
        } else {
            numbers.push_back(number);
            text = end;
        }
    }
    return numbers;
}

// Both sides are narrowed to float first, because a value like 0.6 differs between float and
// double. The tolerance is 1e-6 up to a magnitude of 1 and grows in proportion beyond it: 1e-4 at
// 100.
bool SameAsFloat(double a, double b) {
    return std::abs(static_cast<float>(a) - static_cast<float>(b)) <= 1e-6f * std::max(1.0, std::abs(a));
}

// The values built into the code are the shipped ones, so that a scene without its file, or with
// one value refused, plays as the shipped game does.
TEST(SceneConfigTest, EveryBuiltInNumberIsTheShippedOne) {
    // The exceptions by the start of their paths, each with its reason.
    const std::map<std::string, std::string> differing = {
        {"dressing.sky.",
         "a picture of the backdrop: its place comes with its image, which only the file names"},
        {"dressing.hills.", "a picture of the backdrop"},
        {"dressing.light.", "a picture of the backdrop"},
        {"dressing.surface.", "a picture of the backdrop"},
        {"dressing.shoreLeft.", "a picture of the backdrop"},
        {"dressing.shoreRight.", "a picture of the backdrop"},
        {"dressing.bottom.", "a picture of the backdrop"},
        {"population.templates.rare.", "read over the base template: its built-in value is the base's"},
        {"population.templates.rubbish.", "read over the base template: its built-in value is the base's"},
    };
    // Matches by prefix. The prefixes end in a dot, so "dressing.light." covers the members of
    // that object but not those of another whose name merely starts the same way.
    const auto excepted = [&differing](const std::string& path) {
        return std::any_of(differing.begin(), differing.end(),
                           [&path](const auto& entry) { return path.starts_with(entry.first); });
    };
    const nlohmann::json shipped = Shipped();
    int compared = 0;
    // The built-in value is made visible by having the shipped one refused. For a range of [0.5,
    // 100] the number is replaced by 201, the log answers "using the default 5", and that 5 is
    // compared with the file's.
    EachNumberOutsideLists(
        shipped, nlohmann::json::json_pointer(), "",
        [&](const nlohmann::json::json_pointer& where, const std::string& path) {
            const engine::NumberRange* range = engine::JsonReader::RangeOf(SceneConfig::Ranges(), path);
            // Comes before the exceptions are skipped, so they need a range as well. Inside the
            // lambda a failed assertion ends only this visit, and the walk goes on to the next
            // number.
            ASSERT_NE(range, nullptr) << path;
            const nlohmann::json outside =
                Outside(*range, shipped[where].is_array() ? shipped[where][0] : shipped[where]);
            if (outside.is_null() || excepted(path)) return;
            nlohmann::json document = shipped;
            // Both halves of a pair are replaced, so the pair is refused as a whole and the log
            // shows both defaults.
            document[where] = shipped[where].is_array() ? nlohmann::json{outside, outside} : outside;
            std::string logged;
            (void)Parsed(document.dump(), logged);
            const std::vector<double> builtIn = LoggedDefault(logged);
            const std::vector<double> file = shipped[where].is_array()
                                                 ? shipped[where].get<std::vector<double>>()
                                                 : std::vector<double>{shipped[where].get<double>()};
            // Must hold before the loop below indexes both vectors.
            ASSERT_EQ(builtIn.size(), file.size()) << path << ": " << logged;
            for (std::size_t i = 0; i < file.size(); ++i)
                EXPECT_TRUE(SameAsFloat(builtIn[i], file[i]))
                    << path << ": built in " << builtIn[i] << ", shipped " << file[i];
            ++compared;
        });
    // The walk reached the file's numbers: 105 outside its lists, most of them compared.
    EXPECT_GT(compared, 70);
}

TEST(SceneConfigTest, ANumberOutsideItsRangeIsRefusedWithItsPathAndTheDefaultIsKept) {
    const SceneConfig defaults;
    struct Case {
        nlohmann::json::json_pointer where;
        nlohmann::json value;
        std::string logged;
        // A plain function pointer, so the lambdas can capture nothing and are handed both
        // configs. Entries of lists are compared with a literal, since an entry has no counterpart
        // in a default config.
        bool (*kept)(const SceneConfig& config, const SceneConfig& defaults);
    };
    // The hook size case spoils only its second half: the log names -0.38 alone, yet the default
    // it reports is the whole pair.
    const Case cases[] = {
        {"/camera/orthographicSize"_json_pointer, 1e308,
         "config scene.json.camera.orthographicSize: 1e+308 is outside [0.5, 100], using the default 5",
         [](const SceneConfig& c, const SceneConfig& d) { return c.cameraSize == d.cameraSize; }},
        {"/run/rod/SpeedOfTheThrowDown"_json_pointer, -15,
         "config scene.json.run.rod.SpeedOfTheThrowDown: -15 is outside [0.001, 1000], using the default 15",
         [](const SceneConfig& c, const SceneConfig& d) {
             return c.run.SpeedOfTheThrowDown == d.run.SpeedOfTheThrowDown;
         }},
        {"/run/hook/size"_json_pointer,
         {0.22, -0.38},
         "config scene.json.run.hook.size: -0.38 is outside [0.001, 1000], using the default [0.22, 0.38]",
         [](const SceneConfig& c, const SceneConfig& d) { return c.run.hookSize.y == d.run.hookSize.y; }},
        {"/dressing/frogs/1/scale"_json_pointer, 1e9,
         "config scene.json.dressing.frogs[1].scale: 1e+09 is outside [-100, 100], using the default 1",
         [](const SceneConfig& c, const SceneConfig&) { return c.dressing.frogs.at(1).scale == 1.0f; }},
        {"/population/spawner/Row"_json_pointer, 0,
         "config scene.json.population.spawner.Row: 0 is outside [1, 100], using the default 3",
         [](const SceneConfig& c, const SceneConfig& d) { return c.population.Row == d.population.Row; }},
        {"/population/regular/0/FishSize"_json_pointer, 100000,
         "config scene.json.population.regular[0].FishSize: 100000 is outside [0, 256], using the default 0",
         [](const SceneConfig& c, const SceneConfig&) { return c.population.regular.at(0).FishSize == 0; }},
        {"/ads/fillRate"_json_pointer, 1.5,
         "config scene.json.ads.fillRate: 1.5 is outside [0, 1], using the default 1",
         [](const SceneConfig& c, const SceneConfig& d) { return c.ads.fillRate == d.ads.fillRate; }},
    };
    for (const Case& c : cases) {
        // Starts from the shipped document again, so each case has exactly one bad value.
        nlohmann::json document = Shipped();
        document[c.where] = c.value;
        std::string logged;
        const SceneConfig config = Parsed(document.dump(), logged);
        // The whole log is compared, so a second message about any other value fails the case too.
        EXPECT_EQ(logged, c.logged + "\n") << c.where;
        EXPECT_TRUE(c.kept(config, defaults)) << c.where;
    }
}

}  // namespace
