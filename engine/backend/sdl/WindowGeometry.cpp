/*
 * Reads the window's size, place and fullscreen state from the settings store and writes them
 * back. Recall starts from the defaults and each step overwrites only what it accepts, so an
 * absent or refused value leaves the default standing. The size comes before the position, whose
 * check uses the width just settled. Stored values are checked against the displays given now,
 * which may differ from those of the last run.
 */
#include "engine/backend/sdl/WindowGeometry.h"

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

#include <algorithm>
#include <variant>

namespace engine {
namespace {

// Recall and Remember share these names; changing one loses the value already stored under it.
const std::string kWidthKey = "window.width";
const std::string kHeightKey = "window.height";
const std::string kXKey = "window.x";
const std::string kYKey = "window.y";
const std::string kFullscreenKey = "window.fullscreen";

std::string Pair(int a, int b, const char* between) {
    return std::to_string(a) + between + std::to_string(b);
}

void Refuse(const SettingsStore& settings, const std::string& what, const std::string& reason,
            const std::string& instead) {
    Log::Warning(settings.Path() + ": " + what + " " + reason + ", using " + instead);
}

// The whole number stored under `key`; nothing when it is absent, or of another type (logged).
std::optional<int> StoredInt(const SettingsStore& settings, const std::string& key) {
    const auto found = settings.Values().find(key);
    if (found == settings.Values().end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    Refuse(settings, key, "is not a whole number", "the default");
    return std::nullopt;
}

// Both numbers of a pair, or nothing when either is absent (a half-written pair is logged).
std::optional<std::pair<int, int>> StoredPair(const SettingsStore& settings, const std::string& first,
                                              const std::string& second) {
    // Both are read before either is tested, so a width of the wrong type beside a good height
    // logs two warnings: its own and the broken pair's. With both absent, as before anything was
    // remembered, nothing is logged.
    const std::optional<int> a = StoredInt(settings, first);
    const std::optional<int> b = StoredInt(settings, second);
    if (a && b) return std::pair{*a, *b};
    if (a || b) Refuse(settings, first + " and " + second, "are not stored together", "the default for both");
    return std::nullopt;
}

// Length shared by two spans, 0 when they are apart or only touch. A window 540 wide at x -500
// shares 40 with a display 1920 wide at 0. The 0LL widens the sums, so a stored position near the
// limit of int cannot overflow.
long long Overlap(int start, int length, int otherStart, int otherLength) {
    const long long from = std::max<long long>(start, otherStart);
    const long long to = std::min<long long>(0LL + start + length, 0LL + otherStart + otherLength);
    return std::max(0LL, to - from);
}

// One display must hold the whole size, an exact fit included; two side by side do not add up. An
// empty list of displays refuses every size.
bool FitsOnSomeDisplay(int width, int height, std::span<const WindowGeometry::Area> displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const WindowGeometry::Area& display) {
        return width <= display.width && height <= display.height;
    });
}

// The top of the window (where it is dragged from) must lie on a display, not only some corner of it.
bool TopOnSomeDisplay(int x, int y, int width, std::span<const WindowGeometry::Area> displays) {
    constexpr int kEdge = WindowGeometry::kMinimumVisible;
    return std::any_of(displays.begin(), displays.end(), [&](const WindowGeometry::Area& display) {
        // Across, kEdge units in view are enough. Down, the strip tested is itself kEdge high, so
        // all of it must lie on the display: with a display starting at y 0, a window at y -1 is
        // refused.
        return Overlap(x, width, display.x, display.width) >= kEdge &&
               Overlap(y, kEdge, display.y, display.height) >= kEdge;
    });
}

}  // namespace

WindowGeometry WindowGeometry::Recall(const SettingsStore& settings, std::span<const Area> displays,
                                      const WindowGeometry& defaults) {
    WindowGeometry geometry = defaults;
    geometry.RecallSize(settings, displays);
    geometry.RecallPosition(settings, displays);
    geometry.RecallFullscreen(settings);
    return geometry;
}

void WindowGeometry::RecallSize(const SettingsStore& settings, std::span<const Area> displays) {
    const auto size = StoredPair(settings, kWidthKey, kHeightKey);
    if (!size) return;
    const auto [storedWidth, storedHeight] = *size;
    const std::string what = "window size " + Pair(storedWidth, storedHeight, " x ");
    // Width and height still hold the defaults here, so this names what a refusal falls back to.
    const std::string instead = Pair(width, height, " x ");
    if (storedWidth < kMinimumWidth || storedHeight < kMinimumHeight)
        Refuse(settings, what, "is smaller than " + Pair(kMinimumWidth, kMinimumHeight, " x "), instead);
    else if (!FitsOnSomeDisplay(storedWidth, storedHeight, displays))
        Refuse(settings, what, "is larger than every display", instead);
    else {
        width = storedWidth;
        height = storedHeight;
    }
}

void WindowGeometry::RecallPosition(const SettingsStore& settings, std::span<const Area> displays) {
    const auto stored = StoredPair(settings, kXKey, kYKey);
    if (!stored) return;
    const auto [storedX, storedY] = *stored;
    if (!TopOnSomeDisplay(storedX, storedY, width, displays)) {
        Refuse(settings, "window position " + Pair(storedX, storedY, ", "), "is off every display",
               "the centre");
        return;
    }
    position = Position{storedX, storedY};
}

void WindowGeometry::RecallFullscreen(const SettingsStore& settings) {
    const std::optional<int> stored = StoredInt(settings, kFullscreenKey);
    if (!stored) return;
    // Another number, such as 2, is refused instead of being taken as true, and the default stays.
    if (*stored != 0 && *stored != 1) {
        Refuse(settings, kFullscreenKey + " " + std::to_string(*stored), "is neither 0 nor 1",
               fullscreen ? "1" : "0");
        return;
    }
    fullscreen = *stored == 1;
}

// Changes only the values in the store; the caller has to save it afterwards.
void WindowGeometry::Remember(SettingsStore& settings) const {
    settings.SetInt(kWidthKey, width);
    settings.SetInt(kHeightKey, height);
    if (position) {
        settings.SetInt(kXKey, position->x);
        settings.SetInt(kYKey, position->y);
    } else {
        // A position left from an earlier run would otherwise be recalled next time; with both
        // keys gone, the default place is used.
        settings.DeleteKey(kXKey);
        settings.DeleteKey(kYKey);
    }
    settings.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace engine
