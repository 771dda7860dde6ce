#include "engine/backend/sdl/SdlWindowBackend.h"

#include "engine/app/Application.h"
#include "engine/backend/sdl/ImageCache.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// While nothing is shown the loop still runs now and then, for timers, replies and the quit request.
constexpr Uint32 kHiddenWaitMilliseconds = 100;

std::vector<WindowGeometry::Area> DisplayBounds() {
    std::vector<WindowGeometry::Area> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(index, &bounds) == 0)
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// The render drivers SDL was built with, in its order of preference: a driver's index is its place here.
std::vector<std::string> RenderDrivers() {
    std::vector<std::string> drivers;
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info;
        drivers.emplace_back(SDL_GetRenderDriverInfo(index, &info) == 0 ? info.name : "");
    }
    return drivers;
}

std::string UserRenderDriver() {
    const char* setting = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return setting ? setting : "";
}

// What the window asks of every renderer it tries first.
constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;

void LogChoice(const RendererChoice& choice) {
    if (choice.warning)
        Log::Warning("renderer: " + choice.message);
    else
        Log::Info("renderer: " + choice.message);
}

// GL_RENDERER of the current context, cut one byte past the longest name trusted; empty without one.
std::string GlRendererName() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return {};
    const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER));
    if (!name) return {};
    return std::string(name, strnlen(name, RendererChoice::kLongestGlRenderer + 1));
}

bool DrawsWithOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name).substr(0, 6) == "opengl";
}

// SDL's software renderer for a window draws into the window's surface, which keeps its pixels between
// frames; the offscreen one is made with SDL_CreateSoftwareRenderer and has no window.
bool DrawsIntoWindowSurface(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           SDL_RenderGetWindow(renderer) != nullptr;
}

double Seconds(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(Application& app, Options options)
    : m_app(app), m_options(std::move(options)) {}

SdlWindowBackend::~SdlWindowBackend() {
    m_app.Loop().SetEventPump(nullptr);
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
    const std::vector<std::string> drivers = RenderDrivers();
    const RendererChoice choice = RendererChoice::Make(UserRenderDriver(), drivers);
    LogChoice(choice);
    if (!OpenWindow(choice.openGl)) return false;
    if (!OpenRenderer(drivers, choice.driver)) return false;
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_app.GetResources().Root());
    ShowChangesOnly();
    m_app.SetRenderer(*m_renderer);
    m_app.Loop().SetEventPump(this);
    return true;
}

bool SdlWindowBackend::OpenWindow(bool openGl) {
    WindowGeometry defaults;
    defaults.width = m_options.width;
    defaults.height = m_options.height;
    m_geometry = WindowGeometry::Recall(m_app.Settings(), DisplayBounds(), defaults);
    const int x = m_geometry.position ? m_geometry.position->x : int{SDL_WINDOWPOS_CENTERED};
    const int y = m_geometry.position ? m_geometry.position->y : int{SDL_WINDOWPOS_CENTERED};
    const bool fullscreen = m_options.fullscreen || m_geometry.fullscreen;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    const auto create = [&](Uint32 more) {
        return SDL_CreateWindow(m_options.title.c_str(), x, y, m_geometry.width, m_geometry.height,
                                flags | more);
    };
    m_window = create(openGl ? Uint32{SDL_WINDOW_OPENGL} : Uint32{0});
    if (!m_window && openGl) {
        // Some video drivers (the dummy one, say) have no OpenGL: the renderer then falls back too.
        Log::Info(std::string("renderer: no OpenGL window (") + SDL_GetError() + "), a plain one instead");
        m_window = create(0);
    }
    if (!m_window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, WindowGeometry::kMinimumWidth, WindowGeometry::kMinimumHeight);
    return true;
}

bool SdlWindowBackend::OpenRenderer(const std::vector<std::string>& drivers, const std::string& driver) {
    // SDL stops batching draw calls for a driver asked for by name, in case the program mixes in its own
    // OpenGL calls; this one makes none, and batching is much of the renderers' speed.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // On X11 SDL's software renderer would otherwise show its frames through an OpenGL texture, a
    // full-window textured draw per frame that costs as much as the software drawing itself without a
    // GPU; X11's own image transfer is nearly free. Other video drivers may have no such transfer (SDL's
    // Wayland driver has none), so they keep SDL's choice.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video != nullptr && std::string_view(video) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const auto named = std::find(drivers.begin(), drivers.end(), driver);
    if (!driver.empty() && named != drivers.end()) {
        m_sdlRenderer =
            SDL_CreateRenderer(m_window, static_cast<int>(named - drivers.begin()), kRendererFlags);
        if (!m_sdlRenderer)
            Log::Warning("renderer: " + driver + " failed (" + SDL_GetError() + "), trying SDL's order");
    }
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, kRendererFlags);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_sdlRenderer && DrawsWithOpenGl(m_sdlRenderer)) m_cpuGl = SwitchOffCpuGl(drivers);
    if (!m_sdlRenderer) {
        Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(m_sdlRenderer, &info) == 0;
    const bool vsync = known && FramePacer::VsyncWaits(info.flags, info.name);
    if (known) Log::Info(std::string("renderer: drawing with ") + info.name);
    m_pacer.emplace(vsync, RefreshRate());
    return true;
}

bool SdlWindowBackend::SwitchOffCpuGl(const std::vector<std::string>& drivers) {
    // Asked before any texture exists, so nothing needs moving to the new renderer.
    const RendererChoice choice = RendererChoice::AfterGl(UserRenderDriver(), GlRendererName());
    LogChoice(choice);
    const auto software = std::find(drivers.begin(), drivers.end(), choice.driver);
    if (choice.driver.empty() || software == drivers.end()) return choice.cpuGlKept;
    // The window made for OpenGL stays: SDL's software renderer only needs its surface.
    SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer =
        SDL_CreateRenderer(m_window, static_cast<int>(software - drivers.begin()), SDL_RENDERER_SOFTWARE);
    if (m_sdlRenderer) return false;
    Log::Warning("renderer: " + choice.driver + " failed (" + SDL_GetError() + "), back to SDL's order");
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, kRendererFlags);
    return false;
}

void SdlWindowBackend::ShowChangesOnly() {
    if (DrawsIntoWindowSurface(m_sdlRenderer))
        m_renderer->ShowChangesOnly(m_window, SdlRenderer::KeptPixels::WindowSurface);
    else if (m_cpuGl)
        m_renderer->ShowChangesOnly(m_window, SdlRenderer::KeptPixels::GlBackBuffer);
}

int SdlWindowBackend::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindowBackend::SetIcon() {
    if (m_options.iconPath.empty()) return;
    SDL_Surface* icon = ImageCache::LoadSurface(m_options.iconPath, false, 0);
    if (!icon) return;
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

int SdlWindowBackend::Run() {
    if (!Open()) return 1;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    for (std::int64_t frame = 0;; ++frame) {
        const std::uint64_t frameStart = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(frameStart - last) / ticksPerSecond;
        last = frameStart;
        // A window out of sight draws nothing: the game keeps its state and waits, as on a phone.
        if (!m_app.RunFrame(elapsed, Visible())) break;
        const bool lastFrame = m_options.frameLimit && frame + 1 >= *m_options.frameLimit;
        if (lastFrame && !m_options.shotAtEnd.empty()) m_renderer->SaveScreenshot(m_options.shotAtEnd);
        if (Visible()) m_renderer->Present();
        if (lastFrame) break;
        // The icon is not part of the first frame: its picture is read once that frame is shown.
        if (frame == 0) SetIcon();
        PaceFrame();
    }
    RememberGeometry();
    return 0;
}

bool SdlWindowBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!HandleEvent(event)) return false;
    if (m_app.GetPlatform().TakeWindowToFrontRequest()) BringToFront();
    // A quit asked for while the events were handled (a pause handler's) ends the game before the frame.
    if (!m_app.GetPlatform().QuitRequested()) return true;
    m_app.Shutdown();
    return false;
}

void SdlWindowBackend::PaceFrame() {
    if (!Visible()) {
        SDL_WaitEventTimeout(nullptr, kHiddenWaitMilliseconds);
        return;
    }
    const double sleep = m_pacer->FrameShown(Seconds(SDL_GetPerformanceCounter()));
    if (sleep > 0.0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
}

void SdlWindowBackend::BringToFront() {
    // Restoring a maximised or fullscreen window would shrink it: only a minimised one is restored.
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void SdlWindowBackend::ToggleFullscreen() {
    const Uint32 mode = IsFullscreen() ? 0 : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP};
    if (SDL_SetWindowFullscreen(m_window, mode) != 0)
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

bool SdlWindowBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowBackend::NoteWindowedGeometry() {
    constexpr Uint32 kNotWindowed =
        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if ((SDL_GetWindowFlags(m_window) & kNotWindowed) != 0) return;
    WindowGeometry::Position position;
    SDL_GetWindowSize(m_window, &m_geometry.width, &m_geometry.height);
    SDL_GetWindowPosition(m_window, &position.x, &position.y);
    m_geometry.position = position;
}

void SdlWindowBackend::RememberGeometry() {
    m_geometry.fullscreen = IsFullscreen();
    m_geometry.Remember(m_app.Settings());
    m_app.Settings().Save();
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
            HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key);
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

void SdlWindowBackend::HandleWindowEvent(const SDL_Event& event) {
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
            m_renderer->RedrawAll();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            m_hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            m_hidden = false;
            m_renderer->RedrawAll();
            break;
        case SDL_WINDOWEVENT_MOVED:
            NoteWindowedGeometry();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            NoteWindowedGeometry();
            m_renderer->RedrawAll();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The screen lost what it showed of the window; the window's own pixels are intact.
            m_renderer->RedrawAll();
            break;
        default:
            break;
    }
}

void SdlWindowBackend::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) m_app.GetInput().BackKeyPressed();
    const bool altEnter =
        (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDL_SCANCODE_F11 || altEnter) ToggleFullscreen();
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
