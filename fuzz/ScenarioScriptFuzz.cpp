// Scenario scripts over arbitrary text: the whole text and each line parse or fail with a message
// naming the line; a parsed command prints; every
// expectation's path is looked up in a real state dump and compared. Seeds: fuzz/corpus/script (the
// committed scenarios); dictionary: fuzz/dict/script.dict.

#include "engine/script/ScriptParser.h"

#include "fuzz/support/FuzzCheck.h"
#include <nlohmann/json.hpp>

namespace {

const nlohmann::json& SampleState() {
    static const nlohmann::json state = nlohmann::json::parse(R"({"frame": 5, "time": 0.5,
        "money": {"ScoreTotalMoney": 106.0, "text": "$106"}, "windows": {"opened": ["NewFish"], "top": null},
        "hook": {"haul": [{"Id": 1, "Type": 0}, {"Id": 2, "Type": 2}]}, "prefs": {"Sound": 1}})");
    return state;
}

void Check(const engine::ScriptCommand& command) {
    // The printed form is for messages only: it replaces invalid UTF-8 and shortens long values, so
    // it is checked for not throwing, not for parsing back.
    static_cast<void>(command.ToString());
    if (!command.expectation) return;
    const engine::Expectation::Outcome outcome = command.expectation->Check(SampleState());
    if (!outcome.passed && outcome.message.empty())
        fuzz::Die("script fuzz", "a failed check without a message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const engine::ScriptParser::ScriptResult script =
        engine::ScriptParser::ParseScript(fuzz::Text(data, size));
    if (!script.Ok() && script.error.rfind("line ", 0) != 0)
        fuzz::Die("script fuzz", "an error that names no line: " + script.error);
    for (const engine::ScriptCommand& command : script.commands) Check(command);
    return 0;
}
