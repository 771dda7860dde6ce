/*
 * Checks plural forms from a bare number up to finished captions. FormIndex turns a language and a
 * number into a form index counted from zero, while Choose replaces groups such as {0|fish|fishes}
 * by one of their forms and leaves plain placeholders for TextFormat::ReplaceAll. The last test
 * runs Choose and ReplaceAll on the shipped tables, so a changed translation can fail it as well
 * as a changed rule.
 */
#include "engine/io/Resources.h"
#include "game/localization/CSVReader.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/PluralForms.h"
#include "game/localization/TextFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::PluralForms;

TEST(PluralFormsTest, EachLanguagePicksItsFormOfANumber) {
    // In Russian 11, 12 and 112 take form 2 although 1 and 2 take forms 0 and 1, so the last digit
    // alone does not decide. The sign is ignored: -12 goes the way of 12. French puts 0 with 1,
    // where English puts it with 2.
    const struct {
        const char* language;
        long long number;
        std::size_t form;
    } cases[] = {
        {"English", 0, 1},
        {"English", 1, 0},
        {"English", 2, 1},
        {"English", 11, 1},
        {"English", 21, 1},
        {"German", 1, 0},
        {"German", 5, 1},
        {"Spanish", 1, 0},
        {"Spanish", 34, 1},
        {"French", 0, 0},
        {"French", 1, 0},
        {"French", 2, 1},
        {"Italian", 1, 0},
        {"Italian", 3, 1},
        // Russian: 1 and 21, 31, 101...; 2-4 and 22-24...; the rest, with 11-14 and 111-114.
        {"Russian", 0, 2},
        {"Russian", 1, 0},
        {"Russian", 2, 1},
        {"Russian", 4, 1},
        {"Russian", 5, 2},
        {"Russian", 10, 2},
        {"Russian", 11, 2},
        {"Russian", 12, 2},
        {"Russian", 14, 2},
        {"Russian", 15, 2},
        {"Russian", 21, 0},
        {"Russian", 22, 1},
        {"Russian", 25, 2},
        {"Russian", 34, 1},
        {"Russian", 101, 0},
        {"Russian", 111, 2},
        {"Russian", 112, 2},
        {"Russian", 122, 1},
        {"Russian", -1, 0},
        {"Russian", -12, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.number));
        EXPECT_EQ(PluralForms::FormIndex(c.language, c.number), c.form);
    }
}

TEST(PluralFormsTest, GroupsTakeTheirFormAndEverythingElseStays) {
    // The index before the first '|' picks the parameter: with 3 and 11 the first Russian group
    // takes form 1, "раза", and the second form 2, "дней". An empty form keeps its place, so
    // {0||s} gives "s" for 2.
    const struct {
        const char* text;
        const char* language;
        std::vector<std::string> params;
        const char* shown;
    } cases[] = {
        {"{0} {0|fish|fishes}", "English", {"1"}, "{0} fish"},
        {"{0} {0|fish|fishes}", "English", {"7"}, "{0} fishes"},
        {"{0|раз|раза|раз} {1|день|дня|дней}", "Russian", {"3", "11"}, "раза дней"},
        // Fewer forms than the language has, or a parameter that is not a whole number: the last form.
        {"{0|time|times}", "Russian", {"2"}, "times"},
        {"{0|coin|coins}", "English", {"1.5"}, "coins"},
        {"{0|coin|coins}", "English", {"$1"}, "coins"},
        // A group without its parameter, a plain placeholder and an unclosed brace are left alone.
        {"{1|a|b} {0}", "English", {"1"}, "{1|a|b} {0}"},
        {"{x|a|b}", "English", {"1"}, "{x|a|b}"},
        {"{0|a|b", "English", {"1"}, "{0|a|b"},
        {"{0||s} and {0|is|are}", "English", {"2"}, "s and are"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PluralForms::Choose(c.text, c.language, c.params), c.shown);
    }
}

// The captions of the shipped achievements read well with any needed value.
TEST(PluralFormsTest, ShippedCaptionsAgreeWithTheirNumber) {
    const struct {
        const char* language;
        int needed;
        const char* caption;
    } cases[] = {
        {"English", 1, "Buy 1 line upgrade"},       {"English", 5, "Buy 5 line upgrades"},
        {"Spanish", 1, "Mejorar el sedal 1 vez"},   {"Spanish", 15, "Mejorar el sedal 15 veces"},
        {"French", 1, "Améliorer la ligne 1 fois"}, {"German", 25, "Die Schnur 25-mal verbessern"},
        {"Russian", 1, "Улучшить леску 1 раз"},     {"Russian", 3, "Улучшить леску 3 раза"},
        {"Russian", 5, "Улучшить леску 5 раз"},     {"Russian", 12, "Улучшить леску 12 раз"},
        {"Russian", 22, "Улучшить леску 22 раза"},
    };
    const engine::Resources shipped(FISHING_DATA_DIR);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.needed));
        const std::optional<std::string> table = shipped.LoadText(std::string("Localization/") + c.language);
        // The table is dereferenced below, so a missing file has to stop the test here.
        ASSERT_TRUE(table);
        const auto texts =
            game::LocalizationManager::ParseLocalizeFile(game::CSVReader::SplitCsvGrid(*table));
        const std::string needed = std::to_string(c.needed);
        // A missing key makes at() throw, which fails the test. Choose uses the number only to
        // pick the word and leaves {0} standing, so ReplaceAll still has to write it in: Russian
        // 22 takes form 1 and reads "22 раза".
        const std::string text = PluralForms::Choose(texts.at("game_achiev_line"), c.language, {needed});
        EXPECT_EQ(game::TextFormat::ReplaceAll(text, "{0}", needed), c.caption);
    }
}

}  // namespace
