#pragma once

namespace engine {
class StateRegistry;
}

namespace game {

class MuseumControl;

/// The museum's section of the state that scenario scripts dump and check: whether it is open, the
/// selected tab, each tab's lists, flag, mark, scroll position and tiles, and the icon's animations.
class MuseumState {
public:
    static void Register(engine::StateRegistry& registry, MuseumControl& museum);
};

}  // namespace game
