#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// The format of a WAV file as its header tells it: enough to know how long a sound lasts without
/// decoding it. Reading checks every field it relies on and walks a bounded number of chunks.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;  ///< samples per channel

    double Duration() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    /// Reads the header of the file at `path`; on failure nothing, and `error` says what is wrong.
    static std::optional<WavInfo> Read(const std::string& path, std::string& error);
    /// The same for a file held in memory (a truncated data chunk counts only the bytes present).
    static std::optional<WavInfo> Parse(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
