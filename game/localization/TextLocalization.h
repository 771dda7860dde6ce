#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class LocalizationManager;

/// Fills the interface text of its object from the current language's table: before the first frame
/// and after every language change, with the numbered parameters substituted and each backslash-n
/// turned into a line break. A missing text is shown in red, or replaced by the English one.
class TextLocalization : public engine::Component {
public:
    static constexpr engine::Color kMissingTextColor{255, 0, 0, 255};

    LocalizationManager* localizationManager = nullptr;
    /// On a missing translation, show the English text instead of marking the text red.
    bool UseDefaultLanguage = false;
    /// Values for "{0}", "{1}", ... in the text, by index.
    std::vector<std::string> ParamsForReplace;
    /// Kept with the configuration for authoring; unused while the game runs.
    std::string Search;

    const std::string& Key() const { return m_key; }
    /// Stores the key and fills the text at once.
    void SetKey(std::string key);

    void Start() override;
    void OnApplicationQuit() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

    void Localize();
    /// Every plural group "{i|one|other}" replaced by the form the language uses for `ParamsForReplace[i]`
    /// (see PluralForms), then every "{i}" by the value itself; placeholders beyond the list stay.
    std::string ReplaceParams(std::string text) const;
    void SetTextValue(const std::string& text);
    /// The text with each backslash-n as a line break; empty stays empty.
    static std::string ParceText(std::string_view text);

    /// The text the key fills (the object's interface text, found before the first frame), if any.
    engine::Text* Output() const { return m_text; }

private:
    void Unsubscribe();

    std::string m_key;
    engine::Text* m_text = nullptr;
    engine::Color m_configuredColor = engine::Color::White();
    engine::ListenerId m_subscription = 0;
};

}  // namespace game
