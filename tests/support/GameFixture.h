#pragma once

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingPlatform.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tests {

/// An application over a temporary data folder, with the log captured into `logged` (forced on, as
/// the data manager switches the log off when it is created).
class GameFixture {
public:
    struct Options {
        std::vector<std::string> languages{"en"};
        /// The game's data (tables, art) from a folder "res" of the temporary folder that the test
        /// fills, instead of the shipped data/.
        bool ownResources = false;
        /// Seed of the scene's random generator.
        std::uint32_t seed = 1;
        /// The saves and settings folder; empty for "data" of the temporary folder. Another launch
        /// of the game over the same saves names the first launch's folder here.
        std::string dataFolder{};
    };

    GameFixture() : GameFixture(Options{}) {}
    explicit GameFixture(Options options)
        : platform(options.dataFolder.empty() ? folder.File("data") : options.dataFolder,
                   std::move(options.languages)),
          clock(1'700'000'000),
          app(platform, clock,
              {options.ownResources ? folder.File("res") : FISHING_DATA_DIR, options.seed, 0.02f}) {
        engine::Log::Force(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    ~GameFixture() {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
        engine::Log::SetEnabled(true);
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.RunFrame(1.0 / 60.0, false);
    }

    TempFolder folder;
    engine::RecordingPlatform platform;
    engine::ManualClock clock;
    engine::Application app;
    std::string logged;
};

}  // namespace tests
