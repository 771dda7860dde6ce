#pragma once

#include "engine/anim/ListenerList.h"
#include "game/core/MonoSingleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// Chooses the interface language when created (the stored "localization" choice, else the device
/// language), loads that language's table ("Localization/<name>") and answers key lookups. English is
/// the default and the fallback. The language and its table are class-wide, like the texts they feed.
class LocalizationManager : public MonoSingleton<LocalizationManager> {
public:
    static constexpr const char* kTypeName = "LocalizationManager";
    static constexpr const char* DefaultLocalizationName = "English";
    static inline std::string LocalizationPath = "Localization/";

    using Library = std::unordered_map<std::string, std::string>;

    /// Called, without arguments, after every language change.
    static inline engine::ListenerList<> OnChangeLocalization;

    /// Back to the state before any manager was created: English, no table, no subscriber. Called
    /// before a new scene is built, and by tests.
    static void ResetClassState();

    /// The current language name; "English" before initialisation.
    static const std::string& Localization();
    /// Makes `name` the language: loads its table (English when it has none), stores the choice under
    /// "localization" and notifies `OnChangeLocalization` once.
    static void SetLocalization(const std::string& name);

    /// What a lookup answers for an empty key, and for a key the table lacks.
    static constexpr const char* kEmptyKeyText = "[EMPTY]";
    static std::string ErrorKeyText(std::string_view key);

    /// The current language's text of `key`; "[EMPTY]" for an empty key, "[ERROR KEY <key>]" when the
    /// table lacks it.
    static std::string GetTextByKey(std::string_view key);
    /// The English text of `key`, from a freshly read English table.
    static std::string GetDefaultLanguageTextByKey(std::string_view key);
    static std::string GetTextByKeyWithLocalize(std::string_view key, std::string_view localize,
                                                bool needDefaultValue);

    /// The language the game starts in: the stored choice if any, else the device's.
    static std::string GetLocalization();
    /// The table name for a device language code ("uk-UA" gives "Russian", "it" gives "Italian").
    static std::string LanguageNameFor(std::string_view languageCode);
    /// A device language code for a language name, in any letter case ("russian" gives "ru"); none for
    /// a name the game does not know.
    static std::optional<std::string> LanguageCodeFor(std::string_view languageName);

    /// key -> first non-empty text after the key, first occurrence winning; line 0 is the header.
    static Library ParseLocalizeFile(const std::vector<std::vector<std::string>>& grid);

    void Awake() override;
    void Initialize();

private:
    /// The parsed table "Localization/<name>", or nothing (and a log line) when there is no such resource.
    static std::optional<Library> LoadLocalizeFileHelper(const std::string& name);

    static inline std::string m_localization = DefaultLocalizationName;
    static inline Library m_localizationLibrary;
};

}  // namespace game
