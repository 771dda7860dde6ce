/*
 * Collects the names of the pictures under the art folder and of the sound effects, and turns both
 * into one list of load jobs. Jobs hands the sorted result of PictureNames to the caller's image
 * function, then appends a preload job for each sound that is not a melody. An art folder that
 * cannot be opened gives a warning and no names, so the sounds are still queued.
 */
#include "game/scene/PlaySceneAssets.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace game {
namespace {

constexpr const char* kArtFolder = "art";
constexpr const char* kLoadingArt = "art/loading/";

bool IsPicture(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".svg" || extension == ".png";
}

}  // namespace

std::vector<std::string> PlaySceneAssets::PictureNames(const std::string& dataRoot) {
    namespace fs = std::filesystem;
    const fs::path root(dataRoot);
    std::vector<std::string> names;
    std::error_code error;
    fs::recursive_directory_iterator it(root / kArtFolder, error);
    if (error) {
        engine::Log::Warning("loading: cannot list " + (root / kArtFolder).string() + ": " + error.message());
        return names;
    }
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        // A step that fails ends the walk; the names found so far are still sorted and returned.
        if (error) break;
        if (!it->is_regular_file(error) || !IsPicture(it->path())) continue;
        // generic_string gives forward slashes on every platform, which the kLoadingArt prefix
        // test below relies on.
        std::string name = it->path().lexically_relative(root).generic_string();
        if (name.rfind(kLoadingArt, 0) == 0) continue;
        if (names.size() == kMaxPictures) {
            engine::Log::Warning("loading: more than " + std::to_string(kMaxPictures) + " pictures under " +
                                 (root / kArtFolder).string() + "; the rest load when first drawn");
            break;
        }
        names.push_back(std::move(name));
    }
    // Directory order differs between file systems; a sorted list loads the same way everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<engine::LoadJob> PlaySceneAssets::Jobs(const std::string& dataRoot, engine::Audio& audio,
                                                   const ImageJob& imageJob) {
    std::vector<engine::LoadJob> jobs;
    // An empty function skips the directory walk as well.
    if (imageJob) jobs = imageJob(PictureNames(dataRoot));
    // Music streams from its file as it plays; only the effects are decoded ahead.
    for (const std::string& sound : audio.SoundNames())
        if (!AudioManager::IsMelody(sound)) jobs.push_back(audio.PreloadJob(sound));
    return jobs;
}

}  // namespace game
