/*
 * Finds the channels, sample rate and length of an Ogg Vorbis sound without decoding it. Read
 * takes the two ends of a file and Parse the two ends of a buffer; both pass them to ParsePages.
 * The head gives the format and the stream's serial number, and the tail is then searched for the
 * last page with that serial, whose granule position is the length in frames. Each failure returns
 * nothing and puts a reason in the error string.
 */
#include "engine/audio/OggInfo.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;
// A page holds at most 255 segments of 255 bytes after its header and segment table.
constexpr std::size_t kMaxPageBytes = kPageHeaderBytes + 255 + 255 * 255;
// The identification header: packet type, "vorbis", version, channels, rate, three bit rates,
// block sizes and the framing flag.
constexpr std::size_t kIdentificationBytes = 30;
// Allows for the largest segment table, so the identification packet is inside the head whatever
// the table's length: 27 + 255 + 30 = 312 bytes.
constexpr std::size_t kHeadBytes = kPageHeaderBytes + 255 + kIdentificationBytes;
// Tested as a single bit, as other flags may be set in the same byte.
constexpr std::uint8_t kFirstPageFlag = 0x02;
// A day of sound; a granule position beyond it is damage, not one of our files.
constexpr std::uint64_t kMaxSeconds = 24 * 3600;

// Builds the value byte by byte, so the result does not depend on the machine's byte order: 44 AC
// 00 00 in hex gives 0xAC44, which is 44100.
std::uint32_t Le32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint64_t Le64(const std::uint8_t* bytes) {
    return static_cast<std::uint64_t>(Le32(bytes)) | static_cast<std::uint64_t>(Le32(bytes + 4)) << 32;
}

// The position must not lie beyond the end of the bytes, or the unsigned subtraction wraps round.
// The size test comes first and covers the later reads of the header.
bool IsPageStart(std::span<const std::uint8_t> bytes, std::size_t at) {
    constexpr std::string_view kCapture = "OggS";
    return bytes.size() - at >= kPageHeaderBytes &&
           std::equal(kCapture.begin(), kCapture.end(), &bytes[at]) && bytes[at + 4] == 0;
}

// The size of the page at `at` with its header and segment table, when all of it is in `bytes`.
std::optional<std::size_t> PageSize(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Reads the segment count without a check, so callers must have passed IsPageStart for this
    // position. Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
    const std::size_t segments = bytes[at + 26];
    if (bytes.size() - at < kPageHeaderBytes + segments) return std::nullopt;
    std::size_t size = kPageHeaderBytes + segments;
    for (std::size_t i = 0; i < segments; ++i) size += bytes[at + kPageHeaderBytes + i];
    if (bytes.size() - at < size) return std::nullopt;
    return size;
}

std::optional<OggInfo> ParseHead(std::span<const std::uint8_t> head, std::uint32_t& serial,
                                 std::string& error) {
    if (!IsPageStart(head, 0) || (head[5] & kFirstPageFlag) == 0) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    serial = Le32(&head[14]);
    const std::size_t segments = head[26];
    const std::size_t packet = kPageHeaderBytes + segments;
    constexpr std::string_view kVorbis = "\x01vorbis";
    // The order matters: the table must have an entry before its first one is read, and the size
    // test guards the packet reads here and below. The first segment must hold the whole 30-byte
    // packet.
    if (segments == 0 || head.size() < packet + kIdentificationBytes ||
        head[kPageHeaderBytes] < kIdentificationBytes ||
        !std::equal(kVorbis.begin(), kVorbis.end(), &head[packet])) {
        error = "the first page is not a Vorbis identification header";
        return std::nullopt;
    }
    OggInfo info;
    // The packet type and name take 7 bytes and the version 4, which puts the channel count at
    // offset 11 and the rate at 12.
    info.channels = head[packet + 11];
    const std::uint32_t rate = Le32(&head[packet + 12]);
    // Capped so that the cast cannot turn negative; the range check below uses the uncapped rate.
    info.sampleRate = static_cast<int>(std::min<std::uint32_t>(rate, 0x7FFFFFFF));
    if (Le32(&head[packet + 7]) != 0 || info.channels < 1 || info.channels > 8 || rate < 1000 ||
        rate > 384000) {
        error = "implausible format (version " + std::to_string(Le32(&head[packet + 7])) + ", " +
                std::to_string(info.channels) + " channels, " + std::to_string(rate) + " Hz)";
        return std::nullopt;
    }
    return info;
}

// The granule position of the last complete page of the stream in `tail`: the frames decoded up to the
// end of that page. Pages on which no packet ends carry -1 and are passed over.
std::optional<std::uint64_t> LastGranule(std::span<const std::uint8_t> tail, std::uint32_t serial) {
    // Searches backwards from the last place where a page header still fits. For 100 bytes the
    // counter starts at 74 and the first position tried is 73; for fewer than 27 the loop does not
    // run.
    for (std::size_t at = tail.size() >= kPageHeaderBytes ? tail.size() - kPageHeaderBytes + 1 : 0;
         at-- > 0;) {
        // The capture pattern can also turn up inside sound data, so the serial must match and the
        // page must be complete before its position counts.
        if (!IsPageStart(tail, at) || Le32(&tail[at + 14]) != serial || !PageSize(tail, at)) continue;
        const std::uint64_t granule = Le64(&tail[at + 6]);
        if (granule != ~std::uint64_t{0}) return granule;
    }
    return std::nullopt;
}

std::optional<OggInfo> ParsePages(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail,
                                  std::string& error) {
    std::uint32_t serial = 0;
    std::optional<OggInfo> info = ParseHead(head, serial, error);
    if (!info) return std::nullopt;
    const std::optional<std::uint64_t> granule = LastGranule(tail, serial);
    if (!granule) {
        error = "no complete page at the end of the stream";
        return std::nullopt;
    }
    // The rate is at most 384000 here, so the product fits easily in 64 bits. At 44100 Hz the
    // limit is 3,810,240,000 frames.
    if (*granule > kMaxSeconds * static_cast<std::uint64_t>(info->sampleRate)) {
        error = "implausible length of " + std::to_string(*granule) + " frames";
        return std::nullopt;
    }
    info->frames = *granule;
    return info;
}

std::span<const std::uint8_t> Last(std::span<const std::uint8_t> bytes, std::size_t count) {
    return bytes.subspan(bytes.size() - std::min(bytes.size(), count));
}

bool ReadAt(std::ifstream& file, std::streamoff offset, std::vector<std::uint8_t>& out) {
    // A seek fails while an earlier failure is still flagged. The byte count alone decides the
    // result, so reading zero bytes succeeds.
    file.clear();
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return file.gcount() == static_cast<std::streamsize>(out.size());
}

}  // namespace

std::optional<OggInfo> OggInfo::Read(const std::string& path, std::string& error) {
    // Opened at its end so that the first position read is the file's size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open";
        return std::nullopt;
    }
    const std::streamoff end = file.tellg();
    if (end < 0) {
        error = "cannot read";
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(end);
    // In a small file the head and the tail overlap, which does no harm as they are parsed
    // separately. An empty file gives two empty buffers and is turned down by ParseHead.
    std::vector<std::uint8_t> head(std::min(size, kHeadBytes));
    std::vector<std::uint8_t> tail(std::min(size, kMaxPageBytes));
    if (!ReadAt(file, 0, head) || !ReadAt(file, end - static_cast<std::streamoff>(tail.size()), tail)) {
        error = "cannot read";
        return std::nullopt;
    }
    return ParsePages(head, tail, error);
}

std::optional<OggInfo> OggInfo::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    return ParsePages(bytes.first(std::min(bytes.size(), kHeadBytes)), Last(bytes, kMaxPageBytes), error);
}

}  // namespace engine
