#pragma once

#include <string>

namespace soundgen {

class Sound;

/// Writes a sound as a 16-bit PCM mono WAV file at the sound's rate.
class WavWriter {
public:
    /// False (with `error` set) when the file cannot be written completely.
    static bool Write(const std::string& path, const Sound& sound, std::string& error);
};

}  // namespace soundgen
