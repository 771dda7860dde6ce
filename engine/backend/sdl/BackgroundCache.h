#pragma once

#include "engine/core/Color.h"
#include "engine/render/BackgroundSelection.h"

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

/// An opaque texture the size of the target holding the frame's clear and its still items, drawn once and
/// copied each frame with one unblended 1:1 copy, so that only the other items are drawn from scratch.
/// A copy costs about one target of pixels, so the cache is used only where it saves more than that and
/// only once the same items have stayed still for a few frames: a scene that changes every frame (the
/// camera moving) is drawn directly, as without the cache. The texture is forgotten when the renderer
/// loses its targets or its device.
class BackgroundCache {
public:
    enum class Plan {
        Direct,  ///< draw every item
        Build,   ///< draw the clear and the held items into Target(), then Copy() and draw the others
        Copy,    ///< Copy(), then draw the items not held
    };

    explicit BackgroundCache(SDL_Renderer* renderer);
    ~BackgroundCache();
    BackgroundCache(const BackgroundCache&) = delete;
    BackgroundCache& operator=(const BackgroundCache&) = delete;

    /// Decides how to draw this frame. `previous` tells each entry's place in the last frame
    /// (FrameDifference), `cached` is BackgroundSelection's choice for `entries`; Held() tells afterwards
    /// which items the cache holds.
    Plan Decide(std::span<const BackgroundSelection::Entry> entries, std::span<const int> previous,
                const std::vector<bool>& cached, int width, int height, Color clear);
    const std::vector<bool>& Held() const { return m_held; }
    /// The texture to draw the held items into (Build only).
    SDL_Texture* Target() const { return m_texture; }
    /// Draws the cache over `area` of the current target, all of it when null; false when it could not.
    bool Copy(const SDL_Rect* area);
    void Forget();

    std::size_t Builds() const { return m_builds; }  ///< times the cache was drawn
    std::size_t Copies() const { return m_copies; }  ///< copies made of it, one per part of a frame

private:
    static int OnEvent(void* self, SDL_Event* event);
    /// Moves the held flags from the last frame's items to the same items among this frame's `count`;
    /// a held item gone or changed leaves the texture out of date.
    void CarryOver(std::span<const int> previous, std::size_t count);
    /// The pixels the held items cover, against the target's.
    bool Worthwhile(std::span<const BackgroundSelection::Entry> entries, const std::vector<bool>& held,
                    int width, int height) const;
    /// Keeps of `held` only what may still come from a cache drawn before: items unchanged and under no
    /// item drawn from scratch before them.
    void StillValid(std::span<const BackgroundSelection::Entry> entries, std::vector<bool>& held);
    bool MakeTexture(int width, int height);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    Color m_clear{};
    bool m_refused = false;    // no texture of this size could be made: do not ask again every few frames
    bool m_valid = false;      // the texture holds the clear and m_held as they are now
    std::vector<bool> m_held;  // the items in the texture, or to go into it
    int m_stillFrames = 0;     // frames m_held has stayed the same while it was not drawn
    std::size_t m_builds = 0;
    std::size_t m_copies = 0;
    std::atomic<bool> m_lost{false};  // set by SDL's event watch, which may run on another thread
    std::vector<BackgroundSelection::Entry> m_check;
    std::vector<bool> m_kept;
    std::vector<bool> m_carried;
    BackgroundSelection m_selection;
};

}  // namespace engine
