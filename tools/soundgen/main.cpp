// Writes every sound of the game as an Ogg Vorbis file into the folder given on the command line, and
// a stamp file last, so that the build knows the set is complete. Output is the same on every run.

#include "EffectSounds.h"
#include "OggVorbisEncoder.h"
#include "ShantyMusic.h"
#include "Sound.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Vorbis quality 0.4: about 64 kbit/s for our mono sounds, where the synthesised timbres and the
// reverb tails no longer differ audibly from the uncompressed render.
constexpr float kQuality = 0.4f;

struct Entry {
    std::string name;
    std::function<soundgen::Sound()> make;
};

std::vector<Entry> Catalogue() {
    using soundgen::EffectSounds;
    std::vector<Entry> entries = {
        {"bg", soundgen::ShantyMusic::Render},
        {"Boat", EffectSounds::Boat},
        {"Bubble", EffectSounds::Bubble},
        {"Catch", EffectSounds::Catch},
        {"Coin", EffectSounds::Coin},
        {"Count", EffectSounds::Count},
        {"FishingReel", EffectSounds::FishingReel},
        {"RareCatch", EffectSounds::RareCatch},
        {"Reward", EffectSounds::Reward},
        {"Tap", EffectSounds::Tap},
        {"Underwater", EffectSounds::Underwater},
        {"WaterSplash", EffectSounds::WaterSplash},
        {"Redhot", EffectSounds::Redhot},
        {"maleVoiceLaughYes", [] { return EffectSounds::VoiceLaughYes(0); }},
    };
    for (int variant = 1; variant <= 7; ++variant)
        entries.push_back({"VoiceLaughYes_" + std::to_string(variant),
                           [variant] { return EffectSounds::VoiceLaughYes(variant); }});
    return entries;
}

bool WriteOgg(const std::filesystem::path& path, const soundgen::Sound& sound, std::string& error) {
    const auto bytes =
        soundgen::OggVorbisEncoder::Encode(sound.Samples(), 1, soundgen::Sound::kRate, kQuality, error);
    if (!bytes) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    file.close();
    if (!file) error = "cannot write " + path.string();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    const bool list = argc == 3 && std::string(argv[1]) == "--list";
    if (argc != 2 && !list) {
        std::fprintf(stderr, "usage: soundgen [--list] OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    const std::vector<Entry> catalogue = Catalogue();
    double seconds = 0.0;
    for (const Entry& entry : catalogue) {
        const soundgen::Sound sound = entry.make();
        std::string problem;
        if (!WriteOgg(folder / (entry.name + ".ogg"), sound, problem)) {
            std::fprintf(stderr, "soundgen: %s\n", problem.c_str());
            return 1;
        }
        seconds += sound.Duration();
        if (list)
            std::printf("%-18s %6.2f s  peak %.2f\n", entry.name.c_str(), sound.Duration(),
                        static_cast<double>(sound.Peak()));
    }
    std::ofstream(folder / "soundgen.stamp") << "complete\n";
    std::printf("soundgen: %zu sounds, %.1f s in all, in %s\n", catalogue.size(), seconds, folder.c_str());
    return 0;
}
