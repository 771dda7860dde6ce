#pragma once

namespace game {

/// Called when the player casts. The name keeps the game's historical spelling, with a Cyrillic "с"
/// as its tenth letter; type it by copying.
class IStartCatсhingListener {
public:
    virtual ~IStartCatсhingListener() = default;
    virtual void StartCatching() = 0;
};

}  // namespace game
