// Writes the save files of a sample game through the game's own formatter, together with the
// sample's values as JSON for another implementation to check against, and checks save files that
// another implementation wrote against the same sample. The exit status tells: 0 agreement,
// 1 a difference (the first one is logged), 2 bad usage or unreadable files.
//
//   interop_sample cases                write the names of the samples, one a line
//   interop_sample write <dir> <case>   write <dir>/SaveGame.ass, SaveAchiev.ass, expected.json
//   interop_sample read <dir> <case>    read <dir>/SaveGame.ass, SaveAchiev.ass and compare
//
// The samples and the JSON form are in InteropCases.h.

#include "engine/core/Log.h"
#include "game/core/BinaryFormatter.h"
#include "tests/interop/InteropCases.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tests::InteropCase;

constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;
constexpr const char* kGameFile = "SaveGame.ass";
constexpr const char* kAchievementFile = "SaveAchiev.ass";

std::string_view AsChars(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) engine::Log::Error("interop: cannot write " + path.string());
    return static_cast<bool>(file);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) {
        engine::Log::Error("interop: " + path.string() +
                           (error ? ": " + error.message() : " is larger than 1 MiB"));
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.is_open() || bytes.size() != size) {
        engine::Log::Error("interop: cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

int Write(const std::filesystem::path& dir, const InteropCase& sample) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const game::BinaryFormatter formatter;
    const auto gameBytes = formatter.Serialize(sample.game);
    const auto achievementBytes = formatter.Serialize(sample.achievements);
    if (!gameBytes || !achievementBytes) {
        engine::Log::Error("interop: serialization failed: " +
                           (gameBytes ? achievementBytes.Message() : gameBytes.Message()));
        return 1;
    }
    const std::string json = tests::ToJson(sample).dump(1) + "\n";
    const bool written = WriteFile(dir / kGameFile, AsChars(gameBytes.Value())) &&
                         WriteFile(dir / kAchievementFile, AsChars(achievementBytes.Value())) &&
                         WriteFile(dir / "expected.json", json);
    if (!written) return 2;
    engine::Log::Info("interop: wrote " + (dir / kGameFile).string() + " (" +
                      std::to_string(gameBytes.Value().size()) + " bytes), " +
                      (dir / kAchievementFile).string() + " (" +
                      std::to_string(achievementBytes.Value().size()) + " bytes) and expected.json");
    return 0;
}

/// Reads one file through the formatter and compares it with the expected record.
template <typename Record, typename Deserialize>
int Check(const std::filesystem::path& path, const Record& expected, Deserialize deserialize) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    if (!bytes) return 2;
    const auto record = deserialize(*bytes);
    if (!record) {
        engine::Log::Error("interop: " + path.string() + ": our reader refused it: " + record.Message());
        return 1;
    }
    if (auto difference = tests::FirstDifference(tests::ToJson(expected), tests::ToJson(record.Value()),
                                                 path.filename().string())) {
        engine::Log::Error("interop: " + *difference);
        return 1;
    }
    engine::Log::Info("interop: " + path.string() + " reads back as the sample");
    return 0;
}

int Read(const std::filesystem::path& dir, const InteropCase& sample) {
    const game::BinaryFormatter formatter;
    const int gameStatus = Check(dir / kGameFile, sample.game, [&](std::span<const std::uint8_t> bytes) {
        return formatter.DeserializeGameData(bytes);
    });
    if (gameStatus != 0) return gameStatus;
    return Check(dir / kAchievementFile, sample.achievements, [&](std::span<const std::uint8_t> bytes) {
        return formatter.DeserializeAchievements(bytes);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "cases") {
        for (const InteropCase& sample : tests::InteropCases()) std::cout << sample.name << '\n';
        return 0;
    }
    const std::optional<InteropCase> sample =
        args.size() == 3 ? tests::InteropCaseNamed(args[2]) : std::nullopt;
    if (!sample || (args[0] != "write" && args[0] != "read")) {
        engine::Log::Error("usage: interop_sample cases | write <dir> <case> | read <dir> <case>");
        return 2;
    }
    const std::filesystem::path dir(args[1]);
    return args[0] == "write" ? Write(dir, *sample) : Read(dir, *sample);
}
