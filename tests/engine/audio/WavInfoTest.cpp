/*
 * Builds WAV files in memory and checks what WavInfo::Parse makes of them: format and duration for
 * good ones, a refusal with a reason for damaged ones, and a frame count cut down to the bytes
 * present. The damaged headers come from overwriting or cutting one good file at fixed byte
 * offsets, so they depend on the header layout that tests::WavBytes writes.
 */
#include "engine/audio/AudioFixture.h"
#include "engine/audio/WavInfo.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace engine {
namespace {

std::optional<WavInfo> Parse(const std::string& bytes, std::string& error) {
    return WavInfo::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                          error);
}

TEST(WavInfo, DurationComesFromTheFormatAndTheDataSize) {
    struct Case {
        int rate, channels, bits;
        std::uint32_t frames;
        bool junk;
        double seconds;
    };
    const Case cases[] = {
        {8000, 1, 16, 4000, false, 0.5},   {44100, 2, 16, 11025, false, 0.25},
        {22050, 1, 8, 22050, true, 1.0},  // a chunk before the format, padded to an even size
        {48000, 2, 24, 96000, false, 2.0}, {44100, 1, 16, 0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.bits) + " bits");
        std::string error;
        const auto info = Parse(tests::WavBytes(c.rate, c.channels, c.bits, c.frames, c.junk), error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_DOUBLE_EQ(info->Duration(), c.seconds);
    }
}

TEST(WavInfo, BrokenHeadersAreRefusedWithAReason) {
    const std::string good = tests::WavBytes(8000, 1, 16, 100);
    const auto patched = [&good](std::size_t offset, std::string bytes) {
        std::string copy = good;
        // The replaced range is as long as the new bytes, so the file keeps its size and later
        // offsets stay valid.
        copy.replace(offset, bytes.size(), bytes);
        return copy;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The format chunk starts at byte 12 with its body at 20, and the data chunk starts at 36. A
    // cut at 36 removes the data chunk whole, while a cut at 30 leaves 10 of the 16 format bytes.
    // Two-byte values are given with a length because a plain literal would end at its first zero
    // byte.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"not riff", patched(0, "RIFX"), "RIFF"},
        {"not wave", patched(8, "AVI "), "RIFF"},
        {"no format", patched(12, "fmx "), "no format chunk"},
        {"no data", good.substr(0, 36), "no data chunk"},
        {"compressed", patched(20, std::string("\x02\x00", 2)), "unsupported sample format 2"},
        {"no channels", patched(22, std::string("\x00\x00", 2)), "implausible"},
        {"block size lies", patched(32, std::string("\x07\x00", 2)), "implausible"},
        {"format chunk cut", good.substr(0, 30), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Parse(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(WavInfo, TruncatedDataCountsOnlyTheBytesPresent) {
    // The header promises 1000 frames; the file was cut after 300 of them.
    const std::string bytes = tests::WavBytes(8000, 1, 16, 1000).substr(0, 44 + 600);
    std::string error;
    const auto info = Parse(bytes, error);
    ASSERT_TRUE(info) << error;
    // One channel of 16 bits makes 2 bytes a frame, so the 600 bytes kept after the 44-byte header
    // hold 300 frames.
    EXPECT_EQ(info->frames, 300U);
}

}  // namespace
}  // namespace engine
