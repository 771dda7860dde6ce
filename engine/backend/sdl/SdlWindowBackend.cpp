#include "engine/backend/sdl/SdlWindowBackend.h"

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

namespace engine {

SdlWindowBackend::SdlWindowBackend(Application& app, Options options)
    : m_app(app), m_options(std::move(options)) {}

SdlWindowBackend::~SdlWindowBackend() {
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::Open() {
    // Android delivers its back button as a key only when asked to.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the display: ") + SDL_GetError());
        return false;
    }
    m_window =
        SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         m_options.width, m_options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    m_vsync = m_sdlRenderer != nullptr;
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_app.GetResources().Root());
    m_app.SetRenderer(*m_renderer);
    return true;
}

int SdlWindowBackend::Run() {
    if (!Open()) return 1;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    for (std::int64_t frame = 0;; ++frame) {
        const std::uint64_t frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        bool running = true;
        while (running && SDL_PollEvent(&event)) running = HandleEvent(event);
        if (!running || m_app.GetPlatform().QuitRequested()) break;
        if (HttpClient* http = m_app.GetScene().GetServices().http) http->Poll();
        const double elapsed = static_cast<double>(frameStart - last) / ticksPerSecond;
        last = frameStart;
        // A minimised window draws nothing: the game keeps its state and waits, as on a phone.
        m_app.RunFrame(elapsed, !m_minimised);
        const bool lastFrame = m_options.frameLimit && frame + 1 >= *m_options.frameLimit;
        if (lastFrame && !m_options.shotAtEnd.empty()) m_renderer->SaveScreenshot(m_options.shotAtEnd);
        if (!m_minimised) m_renderer->Present();
        if (m_app.GetPlatform().QuitRequested()) {
            m_app.Shutdown();
            break;
        }
        if (lastFrame) break;
        PaceFrame(frameStart);
    }
    return 0;
}

void SdlWindowBackend::PaceFrame(std::uint64_t frameStart) const {
    // Without vsync (software fallback, some virtual displays) cap at 60 frames per second.
    if (m_vsync && !m_minimised) return;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    const double budget = 1.0 / 60.0;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

bool SdlWindowBackend::HandleEvent(const SDL_Event& event) {
    Input& input = m_app.GetInput();
    switch (event.type) {
        case SDL_QUIT:
            m_app.Shutdown();
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            m_app.Pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            m_app.Pause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_app.Focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_app.Focus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    m_app.Pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (m_minimised) m_app.Pause(false);
                    m_minimised = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                input.BackKeyPressed();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.PointerDown(
                    WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.PointerMove(
                    WindowToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.PointerUp(
                    WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger plays: the first one down, until it lifts.
            if (event.type == SDL_FINGERDOWN && m_fingerId < 0) m_fingerId = event.tfinger.fingerId;
            if (event.tfinger.fingerId != m_fingerId) break;
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(m_window, &width, &height);
            const Vec2 point = WindowToCanvas(event.tfinger.x * static_cast<float>(width),
                                              event.tfinger.y * static_cast<float>(height));
            if (event.type == SDL_FINGERDOWN) input.PointerDown(point);
            if (event.type == SDL_FINGERMOTION) input.PointerMove(point);
            if (event.type == SDL_FINGERUP) {
                input.PointerUp(point);
                m_fingerId = -1;
            }
            break;
        }
        default:
            break;
    }
    return true;
}

Vec2 SdlWindowBackend::WindowToCanvas(float x, float y) const {
    // Window coordinates are in points; the renderer's output may have more pixels (high DPI).
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    const float scaleX = static_cast<float>(m_renderer->TargetWidth()) / static_cast<float>(windowWidth);
    const float scaleY = static_cast<float>(m_renderer->TargetHeight()) / static_cast<float>(windowHeight);
    return m_renderer->Viewport().TargetToCanvas({x * scaleX, y * scaleY});
}

}  // namespace engine
