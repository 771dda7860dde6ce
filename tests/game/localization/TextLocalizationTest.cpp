/*
 * Writes small English and Russian CSV tables, starts the localization manager on them and checks
 * what text components show. Each label pairs a text object with a localization component, which
 * looks up a key, fills in parameters and line breaks, and writes the result and its colour into
 * the text. Nothing is shown until the first frame has run; after that, a new key or language
 * refills the text at once. The tables differ on purpose, so the Russian run meets keys that exist
 * in English alone.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextLocalization.h"
#include "tests/game/localization/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::LocalizationManager;
using game::TextLocalization;

// The colour set on the labels before their first frame. It has to differ from kRed, otherwise a
// marked text could not be told from a found one.
constexpr engine::Color kConfigured{10, 20, 30, 255};
constexpr engine::Color kRed = TextLocalization::kMissingTextColor;

class TextLocalizationTest : public ::testing::Test {
protected:
    // Both tables must exist before StartManager. The file holds a backslash and an n for a line
    // break, not a real line feed. In "tricky" two backslashes precede the n: the second joins it
    // to form the break and the first stays visible.
    TextLocalizationTest() {
        t.WriteTable("English",
                     "key,text\n"
                     "price,\"{0} for {1}, {0} again\"\n"
                     "lines,One\\nTwo\n"
                     "only_english,Only in English\n"
                     "tricky,\"Back\\\\nslash\"");
        t.WriteTable("Russian",
                     "key,text\n"
                     "price,\"{0} за {1}, снова {0}\"\n"
                     "lines,Раз\\nДва");
        t.StartManager();
    }

    // Plain pointers into the scene; they dangle once the object has been destroyed and removed.
    struct Label {
        engine::Text* text;
        TextLocalization* localization;
    };
    /// A text object with a localization component; it fills itself before its first frame.
    Label MakeLabel(const std::string& key, std::vector<std::string> params = {}, bool useDefault = false) {
        // Parameters and the default-language flag are set before the key, so a fill started by
        // the key already finds them.
        engine::GameObject& object = t.app.GetScene().Create("Label " + key);
        auto& text = object.Add<engine::Text>();
        text.color = kConfigured;
        auto& localization = object.Add<TextLocalization>();
        localization.ParamsForReplace = std::move(params);
        localization.UseDefaultLanguage = useDefault;
        localization.SetKey(key);
        return {&text, &localization};
    }

    // With this argument the labels start in Russian, which the first expectations of the tests
    // rely on.
    tests::LocalizationFixture t{{"ru"}};
};

TEST_F(TextLocalizationTest, ShowsTheTextWithParametersLineBreaksAndMissingTextsMarked) {
    struct Case {
        std::string key;
        std::vector<std::string> params;
        bool useDefault;
        std::string shown;
        engine::Color color;
    };
    // The red mark depends on the flag as well as on the lookup: "only_english" without the
    // default language turns red, while "nowhere" with it shows an error text in the configured
    // colour.
    const std::vector<Case> cases = {
        {"price", {"100", "3"}, false, "100 за 3, снова 100", kConfigured},
        {"price", {"100"}, false, "100 за {1}, снова 100", kConfigured},  // no parameter 1: kept
        {"price", {}, false, "{0} за {1}, снова {0}", kConfigured},
        {"price", {"<{0}>", "x"}, false, "<{0}> за x, снова <{0}>", kConfigured},  // a value is put in once
        {"lines", {}, false, "Раз\nДва", kConfigured},
        {"only_english", {}, false, "[ERROR KEY only_english]", kRed},
        {"only_english", {"p"}, true, "Only in English", kConfigured},
        {"tricky", {}, true, "Back\\\nslash", kConfigured},  // the English fallback gets line breaks too
        {"nowhere", {}, true, "[ERROR KEY nowhere]", kConfigured},
        {"", {}, false, "[EMPTY]", kRed},
        {"", {}, true, "[EMPTY]", kConfigured},  // English has no empty key either
    };
    std::vector<Label> labels;
    // All labels are made before one shared frame, so the check for empty texts covers the whole
    // set.
    for (const Case& c : cases) labels.push_back(MakeLabel(c.key, c.params, c.useDefault));
    for (const Label& label : labels) EXPECT_EQ(label.text->text, "") << "nothing before the first frame";
    t.Frames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(labels[i].text->text, cases[i].shown) << i << " " << cases[i].key;
        EXPECT_EQ(labels[i].text->color, cases[i].color) << i << " " << cases[i].key;
        EXPECT_EQ(labels[i].localization->Output(), labels[i].text);
    }
}

TEST_F(TextLocalizationTest, LanguageChangesAndNewKeysRefillTheText) {
    const Label price = MakeLabel("price", {"5", "1"});
    const Label lines = MakeLabel("lines");
    t.Frames(1);
    ASSERT_EQ(price.text->text, "5 за 1, снова 5");

    // No frame runs between the change and the checks, so the manager has to notify its texts
    // within this call. The parameters 5 and 1 must survive to fill the English pattern.
    LocalizationManager::SetLocalization("English");
    EXPECT_EQ(price.text->text, "5 for 1, 5 again");
    EXPECT_EQ(lines.text->text, "One\nTwo");

    lines.localization->SetKey("only_english");
    EXPECT_EQ(lines.text->text, "Only in English") << "a new key shows at once";
    LocalizationManager::SetLocalization("Russian");
    EXPECT_EQ(lines.text->text, "[ERROR KEY only_english]");
    EXPECT_EQ(lines.text->color, kRed);
    LocalizationManager::SetLocalization("English");
    EXPECT_EQ(lines.text->text, "Only in English");
    EXPECT_EQ(lines.text->color, kConfigured) << "found again, the text loses its red mark";
}

TEST_F(TextLocalizationTest, DestroyedOrQuittingTextsHearNoMoreChanges) {
    const Label destroyed = MakeLabel("lines");
    const Label quitting = MakeLabel("lines");
    const Label staying = MakeLabel("lines");
    t.Frames(1);
    // Destruction takes effect at the end of a frame, hence the extra frame before the language
    // changes. From then on the pointers in this label must not be read.
    t.app.GetScene().Destroy(destroyed.text->GetGameObject());
    t.Frames(1);  // removed at the end of this frame
    // Called directly on one component, so its object stays alive and its unchanged Russian text
    // can still be read.
    quitting.localization->OnApplicationQuit();

    LocalizationManager::SetLocalization("English");
    EXPECT_EQ(quitting.text->text, "Раз\nДва");
    EXPECT_EQ(staying.text->text, "One\nTwo");
}

}  // namespace
