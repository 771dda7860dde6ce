#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Which of SDL's render drivers the window asks for. OpenGL ES 2 comes first wherever SDL offers it:
/// on Mesa's llvmpipe it drew the play scene at 1080 x 1920 for less CPU than desktop OpenGL, at about
/// twice the frame rate unpaced (README, "Renderer drivers"), and it is the API phones have. Without it
/// SDL's own order stands. A driver named in SDL_RENDER_DRIVER is the user's choice and always wins; a
/// name SDL does not offer here is reported and the rule above applies.
class RendererChoice {
public:
    static constexpr std::string_view kPreferred = "opengles2";

    /// The driver to ask SDL for by name; empty lets SDL choose (the user's setting, or its own order).
    std::string driver;
    /// The driver expected to be made, and whether it draws with OpenGL: the window is then made for
    /// OpenGL at once, which spares SDL closing and reopening it.
    std::string expected;
    bool openGl = false;
    /// After a GL renderer was made: it rasterises on the CPU and stays (the user asked for it). Such a
    /// renderer keeps its back buffer after a present, which lets a frame redraw only what changed.
    bool cpuGlKept = false;
    /// Why, for the log line (after "renderer: "); `warning` marks a user setting that could not be followed.
    std::string message;
    bool warning = false;

    /// `userSetting` is SDL_RENDER_DRIVER (empty when unset); `available` the drivers SDL offers, in
    /// its order.
    static RendererChoice Make(std::string_view userSetting, std::span<const std::string> available);

    /// After a GL renderer was made: the software renderer's choice when `glRenderer` (GL_RENDERER, as
    /// read, empty when it could not be) names a rasteriser on the CPU and `userSetting` is empty, else
    /// the GL renderer kept (`driver` empty), with why in `message`. A name longer than
    /// `kLongestGlRenderer` or with characters no driver prints is not trusted: GL is kept, with a warning.
    static RendererChoice AfterGl(std::string_view userSetting, std::string_view glRenderer);

    static constexpr std::size_t kLongestGlRenderer = 256;
    static constexpr std::string_view kSoftware = "software";

private:
    static RendererChoice ByRule(std::span<const std::string> available);
    void Expect(std::string name);
};

}  // namespace engine
