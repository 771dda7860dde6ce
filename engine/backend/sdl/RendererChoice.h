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
    /// Why, for the log line (after "renderer: "); `warning` marks a user setting that could not be followed.
    std::string message;
    bool warning = false;

    /// `userSetting` is SDL_RENDER_DRIVER (empty when unset); `available` the drivers SDL offers, in
    /// its order.
    static RendererChoice Make(std::string_view userSetting, std::span<const std::string> available);

private:
    static RendererChoice ByRule(std::span<const std::string> available);
    void Expect(std::string name);
};

}  // namespace engine
