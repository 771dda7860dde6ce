#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace soundgen {

/// Encodes PCM samples as one Ogg Vorbis stream (variable bit rate). The stream's serial number is
/// fixed and the encoder has no other source of change, so the same samples give the same bytes.
class OggVorbisEncoder {
public:
    /// `samples` are interleaved frames of `channels` values in -1..1; `quality` is Vorbis' own scale
    /// (-0.1 to 1). Nothing, with `error` set, when the encoder refuses the format.
    static std::optional<std::vector<std::uint8_t>> Encode(std::span<const float> samples, int channels,
                                                           int rate, float quality, std::string& error);
};

}  // namespace soundgen
