#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// The format and length of an Ogg Vorbis file as its pages tell them, without decoding: channels and
/// rate from the identification header on the first page, the length from the granule position of the
/// last complete page. Reading looks at the first and the last 64 KB of the file only.
struct OggInfo {
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t frames = 0;  ///< samples per channel

    double Duration() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    /// Reads the file at `path`; on failure nothing, and `error` says what is wrong.
    static std::optional<OggInfo> Read(const std::string& path, std::string& error);
    /// The same for a file held in memory (a file cut short counts the audio of its complete pages).
    static std::optional<OggInfo> Parse(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
