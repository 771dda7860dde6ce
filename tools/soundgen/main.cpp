// Writes every sound of the game as a WAV file into the folder given on the command line, and a
// stamp file last, so that the build knows the set is complete. Output is the same on every run.

#include "EffectSounds.h"
#include "ShantyMusic.h"
#include "Sound.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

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
        if (!soundgen::WavWriter::Write((folder / (entry.name + ".wav")).string(), sound, problem)) {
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
