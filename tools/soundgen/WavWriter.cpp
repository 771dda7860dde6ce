/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and then writes
 * it in one go.
 */
#include "WavWriter.h"

#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {
namespace {

// WAV numbers are little-endian; shifting gives that order on any host. 44100 (0xAC44) becomes 44
// AC 00 00.
void Put32(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFU));
}

void Put16(std::vector<char>& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFFU));
    out.push_back(static_cast<char>((value >> 8) & 0xFFU));
}

}  // namespace

bool WavWriter::Write(const std::string& path, const Sound& sound, std::string& error) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBits = 16;
    constexpr std::uint32_t kBlock = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(sound.Size() * kBlock);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own field and the tag before it: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, kChannels);
    Put32(out, Sound::kRate);
    Put32(out, Sound::kRate * kBlock);
    Put16(out, kBlock);
    Put16(out, kBits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (const float sample : sound.Samples()) {
        // Without the clamp, louder samples would wrap to the opposite sign in 16 bits. Full scale
        // maps to 32767 and -32767, and the mask keeps the two's complement bits, so -1 is stored
        // as 0xFFFF.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint32_t>(value) & 0xFFFFU);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes the buffered bytes, so the check below also sees a failure of the last
    // write.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace soundgen
