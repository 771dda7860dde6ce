// The Ogg Vorbis page reader over arbitrary bytes: what it accepts has a format the mixer can open
// and a length within a day. Seeds: fuzz/corpus/ogg (two of the game's sounds).

#include "engine/audio/OggInfo.h"

#include "fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<engine::OggInfo> info = engine::OggInfo::Parse({data, size}, error);
    if (!info) {
        if (error.empty()) fuzz::Die("ogg fuzz", "a refusal without a reason");
        return 0;
    }
    if (info->channels < 1 || info->channels > 8 || info->sampleRate < 1000 || info->sampleRate > 384000)
        fuzz::Die("ogg fuzz", "an implausible format accepted");
    if (info->Duration() > 24 * 3600.0) fuzz::Die("ogg fuzz", "a length beyond a day accepted");
    return 0;
}
