#pragma once

#include "engine/app/EventPump.h"
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/WindowGeometry.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Application;
class SdlRenderer;

/// Runs the game in a resizable SDL window, the portrait canvas letterboxed in it: mouse or the first
/// finger as the touch, Escape or the phone's back key as back, focus loss and minimising as focus and
/// pause events, closing the window as quit. F11 or Alt+Enter switch fullscreen; the window's size,
/// place and fullscreen state are remembered in the settings store. Frames follow vsync where the
/// renderer really waits for it and are paced to the display's refresh rate where it does not. The
/// window's events are pumped by the frame loop, at the start of every frame.
class SdlWindowBackend final : public EventPump {
public:
    struct Options {
        int width = 540;  ///< size of a first window, before one is remembered
        int height = 960;
        std::string title = "Fishing";
        std::string iconPath;  ///< PNG of the window's icon, if set
        bool fullscreen = false;
        std::optional<std::int64_t> frameLimit;  ///< end after this many frames
        std::string shotAtEnd;                   ///< PNG of the last frame, if set
    };

    SdlWindowBackend(Application& app, Options options);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    /// 0 on a normal end, 1 when the window could not be made.
    int Run();

    bool PumpEvents() override;
    bool FrameShown() const override { return Visible(); }

private:
    bool Open();
    bool OpenWindow(bool openGl);
    /// Asks for `driver` (one of `drivers`, SDL's list) when named, then for SDL's own first.
    bool OpenRenderer(const std::vector<std::string>& drivers, const std::string& driver);
    /// Where the GL renderer just made rasterises on the CPU, replaces it with SDL's software renderer;
    /// true when it stays anyway (the user's setting).
    bool SwitchOffCpuGl(const std::vector<std::string>& drivers);
    /// Where the window's pixels stay from frame to frame, has the renderer draw only what changed.
    void ShowChangesOnly();
    void SetIcon();
    int RefreshRate() const;
    /// False when the application must end.
    bool HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    Vec2 WindowToCanvas(float x, float y) const;
    bool Visible() const { return !m_minimised && !m_hidden; }
    /// Sleeps what the pacer says after a shown frame; while nothing is shown, until an event comes.
    void PaceFrame();
    /// Restores a minimised window and raises it, as a tap on the game's notification asks.
    void BringToFront();
    void ToggleFullscreen();
    bool IsFullscreen() const;
    /// Keeps the size and place of the window while it is neither fullscreen, maximised nor minimised.
    void NoteWindowedGeometry();
    void RememberGeometry();

    Application& m_app;
    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_cpuGl = false;  // OpenGL rasterised on the CPU draws, as the user asked
    std::int64_t m_fingerId = -1;
    std::optional<FramePacer> m_pacer;
    WindowGeometry m_geometry;
    bool m_minimised = false;
    bool m_hidden = false;
};

}  // namespace engine
