/*
 * Works out a WAV file's format and length by walking its chunks. Read and Parse each wrap their
 * source in a `readAt` function, and Walk does the rest for both. It starts behind the 12-byte
 * file header, stops once it has the format and the data size, checks the format as a whole and
 * divides the data bytes by the size of one frame. A failure gives an empty result and a text in
 * `error`, which success leaves untouched.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace engine {
namespace {

// Sounds put their format first; anything past this many chunks is not a file we made.
constexpr int kMaxChunks = 64;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Puts the bytes together by value, so the host's byte order does not matter: 00 01 00 00 gives
// 256. Each byte is widened before its shift, as the top one could otherwise reach the sign bit of
// an int.
std::uint32_t Le32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

bool Tag(const std::uint8_t* bytes, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes);
}

// The chunk walk shared by files and memory: `readAt(offset, out, count)` fills `out` or fails.
template <typename ReadAt>
std::optional<WavInfo> Walk(std::uint64_t size, ReadAt readAt, std::string& error) {
    // One buffer serves the file header, the chunk headers and the format fields, so the chunk
    // size must be taken out before the body is read over it.
    std::array<std::uint8_t, 16> header{};
    if (size < 12 || !readAt(0, header.data(), 12)) {
        error = "too short for a WAV header";
        return std::nullopt;
    }
    if (!Tag(header.data(), "RIFF") || !Tag(header.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    // Optional, because a data chunk of 0 bytes is valid and differs from having found none.
    std::optional<std::uint64_t> dataBytes;
    std::uint16_t blockAlign = 0;
    std::uint64_t offset = 12;
    for (int chunk = 0; chunk < kMaxChunks && offset + 8 <= size && !(haveFormat && dataBytes); ++chunk) {
        if (!readAt(offset, header.data(), 8)) break;
        // Held in 64 bits, so that adding a size near 4 GiB to an offset cannot wrap.
        const std::uint64_t chunkSize = Le32(header.data() + 4);
        const std::uint64_t body = offset + 8;
        if (Tag(header.data(), "fmt ")) {
            if (chunkSize < 16 || body + 16 > size || !readAt(body, header.data(), 16)) {
                error = "format chunk is truncated";
                return std::nullopt;
            }
            const std::uint16_t format = Le16(header.data());
            info.channels = Le16(header.data() + 2);
            // The cap keeps the value within an int; the range check after the walk then refuses
            // it.
            info.sampleRate = static_cast<int>(std::min<std::uint32_t>(Le32(header.data() + 4), 0x7FFFFFFF));
            blockAlign = Le16(header.data() + 12);
            info.bitsPerSample = Le16(header.data() + 14);
            if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible) {
                error = "unsupported sample format " + std::to_string(format);
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(header.data(), "data")) {
            // The loop condition guarantees that body is not past size. A chunk that claims 1000
            // bytes with 400 left counts 400.
            dataBytes = std::min(chunkSize, size - body);
        }
        // Chunks are padded to an even size.
        offset = body + chunkSize + (chunkSize & 1U);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!dataBytes) {
        error = "no data chunk";
        return std::nullopt;
    }
    const bool knownBits = info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 24 ||
                           info.bitsPerSample == 32;
    // Passing this also proves that blockAlign is at least 1, which the division below needs.
    // Stereo at 16 bits must give 2 * 16 / 8 = 4.
    if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 384000 ||
        !knownBits || blockAlign != info.channels * info.bitsPerSample / 8) {
        error = "implausible format (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.sampleRate) + " Hz, " + std::to_string(info.bitsPerSample) + " bits)";
        return std::nullopt;
    }
    // 176400 bytes at 4 per frame make 44100 frames; an incomplete last frame is dropped.
    info.frames = *dataBytes / blockAlign;
    return info;
}

}  // namespace

std::optional<WavInfo> WavInfo::Read(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open";
        return std::nullopt;
    }
    // The file was opened at its end, so this position is its size.
    const std::streamoff end = file.tellg();
    if (end < 0) {
        error = "cannot read";
        return std::nullopt;
    }
    const auto readAt = [&file](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
        // A short read leaves the stream in a failed state, in which the next seek would fail as
        // well.
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        return file.gcount() == static_cast<std::streamsize>(count);
    };
    return Walk(static_cast<std::uint64_t>(end), readAt, error);
}

std::optional<WavInfo> WavInfo::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto readAt = [bytes](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
        // The offset is compared first so that the subtraction cannot wrap below zero.
        if (offset > bytes.size() || bytes.size() - offset < count) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
        return true;
    };
    return Walk(bytes.size(), readAt, error);
}

}  // namespace engine
