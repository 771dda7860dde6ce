// Writes the game state save of a scenario's starting point: a fresh player's record with the fields
// named on the command line changed (name=value), into <data folder>/Saves/SaveGame.ass.
// Usage: scenario_save DATA_DIR [field=value ...]   (numbers, true/false, or comma-separated int lists)

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/core/GameDataScript.h"
#include "game/core/SerializationManager.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

// One Assign overload exists per field type, and main's generic lambda picks among them at compile
// time. The stream's state after extraction is the result, so empty text returns false.
bool Assign(double& field, const std::string& text) {
    return std::istringstream(text) >> field ? true : false;
}
bool Assign(float& field, const std::string& text) {
    return std::istringstream(text) >> field ? true : false;
}
bool Assign(int& field, const std::string& text) {
    return std::istringstream(text) >> field ? true : false;
}
// Any text but "true" stores false, yet only the two exact words count as success; main exits
// before saving otherwise.
bool Assign(bool& field, const std::string& text) {
    field = text == "true";
    return text == "true" || text == "false";
}
// The list is replaced, not extended: "3,5" gives two items, and empty text leaves an empty list.
bool Assign(std::vector<int>& field, const std::string& text) {
    field.clear();
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) field.push_back(std::stoi(item));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: scenario_save DATA_DIR [field=value ...]\n";
        return 2;
    }
    engine::RecordingPlatform platform(argv[1], {});
    engine::ManualClock clock(0);
    engine::Application app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f});
    game::GameDataScript record = game::GameDataScript::Fresh();
    for (int i = 2; i < argc; ++i) {
        const std::string setting = argv[i];
        // Splits at the first '='. Without one, find returns npos, so the whole argument becomes
        // the name and the value is empty.
        const std::size_t equals = setting.find('=');
        const std::string name = setting.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
        bool known = false;
        bool good = false;
        // The visitor offers every field with its own type. A name that matches none leaves
        // `known` false, and either failure ends the program before Save, so no partly changed
        // record is written.
        game::GameDataScript::VisitFields(record, [&](const char* field, auto& slot) {
            if (name != field) return;
            known = true;
            good = Assign(slot, value);
        });
        if (!known || !good) {
            std::cerr << "scenario_save: cannot set '" << setting << "'\n";
            return 2;
        }
    }
    game::SerializationManager::Save("SaveGame", record);
    return 0;
}
