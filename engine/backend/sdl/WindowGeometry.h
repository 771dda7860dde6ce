#pragma once

#include <optional>
#include <span>
#include <string>

namespace engine {

class SettingsStore;

/// Where the window was and how large, in screen points, and whether it was fullscreen: remembered in
/// the settings store between runs. Read back, every value is checked against the displays of this
/// run (a monitor may have gone): a refused value is logged and the default used in its place.
class WindowGeometry {
public:
    static constexpr int kMinimumWidth = 270;
    static constexpr int kMinimumHeight = 480;
    /// How much of the window must lie on a display for its remembered position to be used.
    static constexpr int kMinimumVisible = 64;

    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    struct Position {
        int x = 0;
        int y = 0;
    };

    int width = 540;
    int height = 960;
    /// Top left corner of the window's inside; unset centres the window on the first display.
    std::optional<Position> position;
    bool fullscreen = false;

    /// The geometry stored in `settings`, each part checked against `displays` (their bounds); parts that
    /// are missing or refused come from `defaults`.
    static WindowGeometry Recall(const SettingsStore& settings, std::span<const Area> displays,
                                 const WindowGeometry& defaults);
    /// Stores this geometry (the position only when it is set).
    void Remember(SettingsStore& settings) const;

private:
    void RecallSize(const SettingsStore& settings, std::span<const Area> displays);
    void RecallPosition(const SettingsStore& settings, std::span<const Area> displays);
    void RecallFullscreen(const SettingsStore& settings);
};

}  // namespace engine
