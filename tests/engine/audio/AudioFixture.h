#pragma once

#include "engine/core/Log.h"

#include "support/TempFolder.h"
#include "tools/soundgen/OggVorbisEncoder.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

/// The bytes of an Ogg Vorbis file of `frames` samples per channel, made by the game's own encoder:
/// silence, or noise of `noise` (0..1) where a test needs a file of many pages.
inline std::string OggBytes(int rate, int channels, std::uint32_t frames, float noise = 0.0f) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::uint32_t state = 1;
    for (float& sample : samples) {
        state = state * 1664525U + 1013904223U;
        sample = noise * (static_cast<float>(state >> 8) / static_cast<float>(1U << 23) - 1.0f);
    }
    std::string error;
    const auto bytes = soundgen::OggVorbisEncoder::Encode(samples, channels, rate, 0.0f, error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

/// An audio folder of silent test sounds, and the warnings and errors logged meanwhile.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Force(true);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level != engine::Log::Level::Info) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Log::ClearForce();
    }

    /// A mono sound of `seconds` at 8 kHz.
    void AddSound(const std::string& name, double seconds) {
        AddFile(name + ".ogg", OggBytes(8000, 1, static_cast<std::uint32_t>(seconds * 8000.0 + 0.5)));
    }
    void AddFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.File(name), std::ios::binary) << bytes;
    }
    std::string Folder() const { return folder.Path().string(); }
    std::size_t ProblemsMentioning(std::string_view word) const {
        std::size_t count = 0;
        for (const std::string& line : problems)
            if (line.find(word) != std::string::npos) ++count;
        return count;
    }

    TempFolder folder;
    std::vector<std::string> problems;
};

}  // namespace tests
