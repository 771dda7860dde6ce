/*
 * Localize looks the key up, ReplaceParams picks plural forms and inserts the values, and
 * SetTextValue writes the result and its colour to the text component. Start finds that component,
 * so a key set earlier is only stored until Start shows it. The language listener captures this
 * object and is therefore removed on quit and on destruction.
 */
#include "game/localization/TextLocalization.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/PluralForms.h"

#include <cstddef>
#include <utility>

namespace game {

void TextLocalization::SetKey(std::string key) {
    m_key = std::move(key);
    Localize();
}

void TextLocalization::Start() {
    localizationManager = LocalizationManager::Instance();
    // A second Start would otherwise overwrite the id of the first listener, which could then not
    // be removed.
    Unsubscribe();
    m_subscription = LocalizationManager::OnChangeLocalization.Add([this] { Localize(); });
    m_text = GetGameObject().Get<engine::Text>();
    // Read before Localize, which may turn the text red.
    if (m_text) m_configuredColor = m_text->color;
    Localize();
}

void TextLocalization::Localize() {
    SetTextValue(ReplaceParams(LocalizationManager::GetTextByKey(m_key)));
}

std::string TextLocalization::ReplaceParams(std::string text) const {
    // Groups go first, so braces inside an inserted value are not read as one. With "3" in
    // English, "{0} {0|upgrade|upgrades}" becomes "{0} upgrades", then "3 upgrades".
    text = PluralForms::Choose(std::move(text), LocalizationManager::Localization(), ParamsForReplace);
    for (std::size_t i = 0; i < ParamsForReplace.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const std::string& value = ParamsForReplace[i];
        // Past each inserted value, so that a value holding its own placeholder is not expanded again.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

void TextLocalization::SetTextValue(const std::string& text) {
    const std::string shown = ParceText(text);
    if (!m_text) return;
    m_text->text = shown;
    // A text found after a miss (another language, another key) loses the red mark again.
    m_text->color = m_configuredColor;
    // The lookup reports a miss only through its text, so the shown text is compared with both
    // miss texts.
    if (shown != LocalizationManager::kEmptyKeyText && shown != LocalizationManager::ErrorKeyText(m_key))
        return;
    if (UseDefaultLanguage)
        m_text->text = ParceText(LocalizationManager::GetDefaultLanguageTextByKey(m_key));
    else
        m_text->color = kMissingTextColor;
}

std::string TextLocalization::ParceText(std::string_view text) {
    std::string parsed;
    parsed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            parsed.push_back('\n');
            ++i;
        } else {
            parsed.push_back(text[i]);
        }
    }
    return parsed;
}

void TextLocalization::Unsubscribe() {
    // Id 0 means not subscribed, which makes the call on destruction after the one on quit do
    // nothing.
    if (m_subscription != 0) LocalizationManager::OnChangeLocalization.Remove(m_subscription);
    m_subscription = 0;
}

}  // namespace game
