#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Application;
class SdlRenderer;

/// Runs the game in a resizable portrait SDL window with vsync: mouse or the first finger as the
/// touch, Escape or the phone's back key as back, focus loss and minimising as focus and pause events,
/// closing the window as quit.
class SdlWindowBackend {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Fishing";
        std::optional<std::int64_t> frameLimit;  ///< end after this many frames
        std::string shotAtEnd;                   ///< PNG of the last frame, if set
    };

    SdlWindowBackend(Application& app, Options options);
    ~SdlWindowBackend();
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    /// 0 on a normal end, 1 when the window could not be made.
    int Run();

private:
    bool Open();
    /// False when the application must end.
    bool HandleEvent(const SDL_Event& event);
    Vec2 WindowToCanvas(float x, float y) const;
    void PaceFrame(std::uint64_t frameStart) const;

    Application& m_app;
    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    std::int64_t m_fingerId = -1;
    bool m_minimised = false;
    bool m_vsync = false;
};

}  // namespace engine
