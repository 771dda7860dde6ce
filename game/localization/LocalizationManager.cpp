/*
 * Keeps the current language and its key-to-text table as state shared by the whole class, and
 * answers text lookups from it. At start-up the language comes from the stored setting or, failing
 * that, from the device's first preferred language; SetLocalization then loads that table, stores
 * the name and notifies listeners. Lookups before the first load find an empty table and return
 * the error text.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/localization/CSVReader.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace game {
namespace {

struct LanguageName {
    std::string_view code;
    const char* name;
};

// Device languages by their ISO 639-1 code. A language without a table keeps its own name here: the
// table loader then falls back to English and stores that, so a later table for it is picked up.
constexpr LanguageName kLanguageNames[] = {
    {"ru", "Russian"},    {"uk", "Russian"},    {"be", "Russian"},   {"fr", "French"},
    {"de", "German"},     {"es", "Spanish"},    {"en", "English"},   {"af", "Afrikaans"},
    {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"ca", "Catalan"},   {"cs", "Czech"},
    {"da", "Danish"},     {"el", "Greek"},      {"et", "Estonian"},  {"eu", "Basque"},
    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},   {"he", "Hebrew"},
    {"iw", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},  {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"kk", "Kazakh"},     {"ko", "Korean"},    {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"}, {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"nl", "Dutch"},      {"pl", "Polish"},    {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "Serbian"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"vi", "Vietnamese"},
    {"zh", "Chinese"},
};

// Null while no scene is current; the callers then go without settings, platform or resources
// instead of failing.
engine::Services* CurrentServices() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? &scene->GetServices() : nullptr;
}

engine::SettingsStore* Settings() {
    engine::Services* services = CurrentServices();
    return services ? services->settings : nullptr;
}

// Changes ASCII letters only, whatever the locale; bytes of multi-byte characters pass through
// untouched.
char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "uk-UA", "en_GB" and "pt_BR.UTF-8" all name their language by the part before the first separator.
std::string PrimaryLanguageCode(std::string_view languageCode) {
    std::string code;
    for (const char c : languageCode) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        code.push_back(LowerCase(c));
    }
    return code;
}

}  // namespace

std::string LocalizationManager::ErrorKeyText(std::string_view key) {
    return "[ERROR KEY " + std::string(key) + "]";
}

// Returns to the default name with an empty table and no listeners; no table is loaded here.
void LocalizationManager::ResetClassState() {
    m_localization = DefaultLocalizationName;
    m_localizationLibrary.clear();
    OnChangeLocalization.Clear();
}

const std::string& LocalizationManager::Localization() {
    return m_localization;
}

void LocalizationManager::SetLocalization(const std::string& name) {
    // A copy: callers may pass the current language itself, which changes below.
    const std::string chosen = name;
    m_localization = chosen;
    std::optional<Library> table = LoadLocalizeFileHelper(chosen);
    // One retry with the default language: if "Italian" has no table, the default's name and table
    // take its place. If that is missing as well, the table is left empty and each lookup gives
    // its error text.
    if (!table && chosen != DefaultLocalizationName) {
        m_localization = DefaultLocalizationName;
        table = LoadLocalizeFileHelper(m_localization);
    }
    m_localizationLibrary = table ? std::move(*table) : Library{};
    // Stores the language in use after the fallback, not the one asked for.
    if (engine::SettingsStore* settings = Settings())
        settings->SetString(ConstantsManager::LOCALIZATION_KEY, m_localization);
    engine::Log::Info("Localization CALLL");
    // Comes last, so listeners that look up texts already get the new language's.
    OnChangeLocalization.Invoke();
}

std::string LocalizationManager::GetTextByKey(std::string_view key) {
    return GetTextByKeyWithLocalize(key, m_localization, false);
}

std::string LocalizationManager::GetDefaultLanguageTextByKey(std::string_view key) {
    return GetTextByKeyWithLocalize(key, DefaultLocalizationName, true);
}

// `localize` is only tested for being empty; the text comes from the loaded table or, with
// `needDefaultValue`, from the default language's. A key that isn't found comes back inside the
// error text, so the gap shows on screen.
std::string LocalizationManager::GetTextByKeyWithLocalize(std::string_view key, std::string_view localize,
                                                          bool needDefaultValue) {
    if (key.empty() || localize.empty()) return kEmptyKeyText;
    const std::string wanted(key);
    if (needDefaultValue) {
        // Read afresh: the English texts are wanted only where a shown text lacks its translation.
        const std::optional<Library> english = LoadLocalizeFileHelper(DefaultLocalizationName);
        if (english)
            if (const auto found = english->find(wanted); found != english->end()) return found->second;
        return ErrorKeyText(key);
    }
    const auto found = m_localizationLibrary.find(wanted);
    return found != m_localizationLibrary.end() ? found->second : ErrorKeyText(key);
}

// A stored language wins over the device's. Only the first preferred language counts; with no
// platform or an empty list the default stands in.
std::string LocalizationManager::GetLocalization() {
    std::string deviceLanguage = DefaultLocalizationName;
    engine::Services* services = CurrentServices();
    if (services && services->platform) {
        const std::vector<std::string> preferred = services->platform->PreferredLanguages();
        if (!preferred.empty()) deviceLanguage = LanguageNameFor(preferred.front());
    }
    if (engine::SettingsStore* settings = Settings())
        return settings->GetString(ConstantsManager::LOCALIZATION_KEY, deviceLanguage);
    return deviceLanguage;
}

// "pt_BR.UTF-8" is cut to "pt" and gives "Portuguese"; a code not in the list gives the default
// name.
std::string LocalizationManager::LanguageNameFor(std::string_view languageCode) {
    const std::string code = PrimaryLanguageCode(languageCode);
    for (const LanguageName& entry : kLanguageNames)
        if (entry.code == code) return entry.name;
    return DefaultLocalizationName;
}

// Ignores ASCII letter case, so "norwegian" gives "nb", the first of its three codes. An unknown
// name gives nothing rather than a default.
std::optional<std::string> LocalizationManager::LanguageCodeFor(std::string_view languageName) {
    const auto sameName = [languageName](std::string_view name) {
        return std::ranges::equal(name, languageName, {}, LowerCase, LowerCase);
    };
    // The first code of a name is its own language's ("Russian" is "ru", not "uk").
    for (const LanguageName& entry : kLanguageNames)
        if (sameName(entry.name)) return std::string(entry.code);
    return std::nullopt;
}

// Column 0 holds the keys, and a key's text is the first non-empty cell to its right: the line
// "play,,Jouer" maps "play" to "Jouer".
LocalizationManager::Library LocalizationManager::ParseLocalizeFile(
    const std::vector<std::vector<std::string>>& grid) {
    Library library;
    if (grid.empty()) return library;
    const std::vector<std::string>& keys = grid.front();
    for (std::size_t line = 1; line < keys.size(); ++line) {
        const std::string& key = keys[line];
        // The first line that gives a key a text wins. A key without any text isn't entered, so a
        // later line may still supply it.
        if (key.empty() || library.contains(key)) continue;
        for (std::size_t column = 1; column < grid.size(); ++column) {
            // Columns of a grid from SplitCsvGrid have one length; others are read as far as they go.
            if (line < grid[column].size() && !grid[column][line].empty()) {
                library.emplace(key, grid[column][line]);
                break;
            }
        }
    }
    return library;
}

void LocalizationManager::Awake() {
    GetGameObject().SetPersistent(true);
    Initialize();
}

void LocalizationManager::Initialize() {
    DataManagerScript* dataManager = DataManagerScript::Instance();
    engine::SettingsStore* settings = Settings();
    // The wipe must come before the language is read, or the old stored choice would still be
    // used.
    if (dataManager && dataManager->DeleteData && settings) settings->DeleteAll();
    const std::string language = GetLocalization();
    engine::Log::Info("LOCALIZE >> > " + language);
    SetLocalization(language);
    std::optional<Library> table = LoadLocalizeFileHelper(m_localization);
    m_localizationLibrary = table ? std::move(*table) : Library{};
}

// Nothing means the table could not be loaded, which triggers the fallback to the default
// language; a table that loads but has no usable lines gives an empty library and no fallback.
std::optional<LocalizationManager::Library> LocalizationManager::LoadLocalizeFileHelper(
    const std::string& name) {
    const std::string resourceName = LocalizationPath + name;
    engine::Services* services = CurrentServices();
    std::optional<std::string> text;
    if (services && services->resources) text = services->resources->LoadText(resourceName);
    if (!text) {
        engine::Log::Warning("localization table '" + resourceName + "' not found");
        return std::nullopt;
    }
    return ParseLocalizeFile(CSVReader::SplitCsvGrid(*text));
}

}  // namespace game
