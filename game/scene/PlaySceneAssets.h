#pragma once

#include "engine/core/LoadJob.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Audio;
}  // namespace engine

namespace game {

/// The files the play scene draws and plays, as jobs of its background load: every picture under
/// `art/` of the data folder (the loading screen's own art aside) and every effect of the audio service.
class PlaySceneAssets {
public:
    /// Turns the pictures' names (relative to the data folder) into the jobs that load them; the
    /// backend's. Empty for a run that draws nothing ahead (headless): pictures are then read when first
    /// drawn.
    using ImageJob = std::function<std::vector<engine::LoadJob>(const std::vector<std::string>& names)>;
    /// More pictures than this are not the game's art; the rest are left to load when first drawn.
    static constexpr std::size_t kMaxPictures = 2048;

    static std::vector<std::string> PictureNames(const std::string& dataRoot);
    static std::vector<engine::LoadJob> Jobs(const std::string& dataRoot, engine::Audio& audio,
                                             const ImageJob& imageJob);
};

}  // namespace game
