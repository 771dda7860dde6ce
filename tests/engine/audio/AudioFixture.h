#pragma once

#include "engine/core/Log.h"

#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

/// The bytes of a silent PCM WAV file; `junk` puts an odd-sized chunk before the format, as editors do.
inline std::string WavBytes(int rate, int channels, int bits, std::uint32_t frames, bool junk = false) {
    std::string bytes;
    const auto u32 = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFFU));
    };
    const auto u16 = [&bytes](std::uint32_t value) {
        bytes.push_back(static_cast<char>(value & 0xFFU));
        bytes.push_back(static_cast<char>((value >> 8) & 0xFFU));
    };
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    const std::uint32_t dataBytes = frames * blockAlign;
    bytes += "RIFF";
    u32(0);  // players ignore the RIFF size; so does our reader
    bytes += "WAVE";
    if (junk) {
        bytes += "LIST";
        u32(3);
        bytes += "abc";
        bytes.push_back('\0');  // pad byte of the odd-sized chunk
    }
    bytes += "fmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(static_cast<std::uint32_t>(bits));
    bytes += "data";
    u32(dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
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

    /// A mono 16-bit sound of `seconds` at 8 kHz.
    void AddSound(const std::string& name, double seconds) {
        AddFile(name + ".wav", WavBytes(8000, 1, 16, static_cast<std::uint32_t>(seconds * 8000.0 + 0.5)));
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
