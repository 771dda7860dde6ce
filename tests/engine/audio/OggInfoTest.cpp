/*
 * Checks what is read out of an Ogg Vorbis stream: channels, sample rate and length, or a reason
 * when the stream is refused. Good streams come from the fixture's encoder, and most broken ones
 * are a good stream with a few bytes overwritten or its end cut off. Parse works on bytes in
 * memory, while the file test goes through Read.
 */
#include "engine/audio/AudioFixture.h"
#include "engine/audio/OggInfo.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace engine {
namespace {

// Views the string's bytes without copying them, so the string has to live through the call; a
// temporary argument does.
std::optional<OggInfo> Parse(const std::string& bytes, std::string& error) {
    return OggInfo::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                          error);
}

// The offset of the last page: its granule position is the stream's length.
std::size_t LastPage(const std::string& bytes) {
    // Searches backwards for the mark that opens each page. It gives npos when there is none, so
    // it is meant for whole streams.
    return bytes.rfind("OggS");
}

TEST(OggInfo, LengthComesFromTheLastGranulePosition) {
    struct Case {
        int rate, channels;
        std::uint32_t frames;
        double seconds;
    };
    // The length is frames over rate, whatever the channel count: 11025 / 44100 = 0.25 s in
    // stereo. The last two rows are the edges, no frames and a single one.
    const Case cases[] = {
        {8000, 1, 4000, 0.5},   {44100, 2, 11025, 0.25}, {22050, 1, 33075, 1.5},
        {48000, 2, 96000, 2.0}, {44100, 1, 0, 0.0},      {44100, 1, 1, 1.0 / 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
        std::string error;
        const auto info = Parse(tests::OggBytes(c.rate, c.channels, c.frames), error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_DOUBLE_EQ(info->Duration(), c.seconds);
    }
}

TEST(OggInfo, ReadingAFileLooksAtItsEndsOnly) {
    // Longer than the part of the end that is read, so the last page is found in that part.
    tests::TempFolder folder;
    // Noise, because silence could pack too small for the size asserted next.
    const std::string bytes = tests::OggBytes(44100, 2, 44100 * 8, 0.5f);
    ASSERT_GT(bytes.size(), 70'000U);
    std::ofstream(folder.File("long.ogg"), std::ios::binary) << bytes;
    std::string error;
    const auto info = OggInfo::Read(folder.File("long.ogg"), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frames, 44100U * 8);
    EXPECT_FALSE(OggInfo::Read(folder.File("missing.ogg"), error));
    EXPECT_EQ(error, "cannot open");
}

TEST(OggInfo, BrokenStreamsAreRefusedWithAReason) {
    const std::string good = tests::OggBytes(8000, 1, 800);
    // Overwrites in place, so the other offsets stay valid. The page checksum is not renewed, and
    // none of the reasons expected below is about it.
    const auto patched = [&good](std::size_t offset, std::string bytes) {
        std::string copy = good;
        copy.replace(offset, bytes.size(), bytes);
        return copy;
    };
    // 27 + 1 bytes. Inside the packet the name starts at 1, the version at 7, the channel count at
    // 11 and the rate at 12.
    const std::size_t packet = 28;  // after the first page's header and its one-segment table
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Strings with zero bytes are given their length, or they would end at the first zero. Numbers
    // are little-endian: the low rate is 16 Hz, and the last case sets the granule position to
    // 2^40 frames, about 1590 days at 8000 Hz.
    const Case cases[] = {
        {"empty", "", "not an Ogg stream"},
        {"not ogg", patched(0, "RIFF"), "not an Ogg stream"},
        {"not the first page", patched(5, std::string(1, '\0')), "not an Ogg stream"},
        {"not vorbis", patched(packet + 1, "opus"), "identification header"},
        {"header cut", good.substr(0, packet + 10), "identification header"},
        {"no channels", patched(packet + 11, std::string(1, '\0')), "implausible format"},
        {"rate too low", patched(packet + 12, std::string("\x10\x00\x00\x00", 4)), "implausible format"},
        {"other version", patched(packet + 7, "\x01"), "implausible format"},
        {"no page at the end", good.substr(0, packet + 30) + std::string(70000, 'x'), "no complete page"},
        {"length beyond a day",
         patched(LastPage(good) + 6, std::string("\x00\x00\x00\x00\x00\x01\x00\x00", 8)),
         "implausible length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Parse(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(OggInfo, AStreamCutShortCountsItsCompletePages) {
    // Half the bytes will hardly end on a page boundary, and the length comes from the last page
    // that is whole. Hence only bounds are checked, not an exact count.
    const std::string full = tests::OggBytes(8000, 1, 80000, 0.5f);
    std::string error;
    const auto info = Parse(full.substr(0, full.size() / 2), error);
    ASSERT_TRUE(info) << error;
    EXPECT_GT(info->frames, 0U);
    EXPECT_LT(info->frames, 80000U);
}

}  // namespace
}  // namespace engine
