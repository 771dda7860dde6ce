/*
 * Decides which SDL render driver to ask for, in two stages. Make works before a renderer exists,
 * from the user's setting and the drivers on offer; AfterGl works once OpenGL's renderer name is
 * known and may switch to software drawing. Both only fill in a RendererChoice, with the reason in
 * its message, and leave acting on it to the caller.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Takes unsigned char because std::tolower is undefined for negative values, which a plain char
// above 0x7f can have.
bool SameLetter(unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
}

// SDL compares driver names without regard to case.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, SameLetter);
}

bool Offers(std::span<const std::string> available, std::string_view name) {
    return std::ranges::any_of(available,
                               [name](const std::string& driver) { return SameName(driver, name); });
}

bool Contains(std::string_view text, std::string_view part) {
    // std::search, not std::ranges::search: clang 14 cannot build the latter with libstdc++ 12.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), SameLetter) != text.end();
}

// True for an empty text as well, so AfterGl tests for that separately.
bool Printable(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}

// Mesa's names for its CPU rasterisers; "Software Rasterizer" is what its older swrast reports.
bool RasterisedOnCpu(std::string_view glRenderer) {
    constexpr std::string_view kNames[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::ranges::any_of(kNames,
                               [glRenderer](std::string_view name) { return Contains(glRenderer, name); });
}

std::string Listed(std::span<const std::string> available) {
    std::string list;
    for (const std::string& driver : available) list += (list.empty() ? "" : ", ") + driver;
    return list.empty() ? "none" : list;
}

}  // namespace

RendererChoice RendererChoice::Make(std::string_view userSetting, std::span<const std::string> available) {
    const std::string setting(userSetting);
    if (setting.empty()) return ByRule(available);
    if (Offers(available, setting)) {
        RendererChoice choice;
        // The driver field stays empty here: SDL follows the variable by itself.
        choice.Expect(setting);
        choice.message = setting + ", as SDL_RENDER_DRIVER asks";
        return choice;
    }
    RendererChoice choice = ByRule(available);
    constexpr std::size_t kShown = 64;  // a line of the log, whatever the variable holds
    // The rule's own message is kept at the end, so the log also tells what is used instead.
    choice.message = "SDL_RENDER_DRIVER='" + setting.substr(0, kShown) +
                     "' is not one of the drivers here (" + Listed(available) + "); " + choice.message;
    choice.warning = true;
    return choice;
}

RendererChoice RendererChoice::ByRule(std::span<const std::string> available) {
    RendererChoice choice;
    if (Offers(available, kPreferred)) {
        choice.driver = kPreferred;
        choice.Expect(choice.driver);
        choice.message = choice.driver + ", the fastest one offered";
        return choice;
    }
    // Only a forecast: driver stays empty, so SDL can go on to a later driver when the first one
    // fails.
    choice.Expect(available.empty() ? std::string() : available.front());
    choice.message =
        "no " + std::string(kPreferred) + " among " + Listed(available) + ", SDL's first that works";
    return choice;
}

RendererChoice RendererChoice::AfterGl(std::string_view userSetting, std::string_view glRenderer) {
    RendererChoice choice;
    constexpr std::size_t kShown = 64;
    if (glRenderer.empty() || glRenderer.size() > kLongestGlRenderer || !Printable(glRenderer)) {
        choice.warning = true;
        choice.message = "OpenGL's renderer name (" + std::to_string(glRenderer.size()) +
                         " bytes) cannot be read, so OpenGL draws";
        return choice;
    }
    const std::string named = "OpenGL here is '" + std::string(glRenderer.substr(0, kShown)) + "'";
    // A name that matches none of the known CPU rasterisers counts as a GPU, so an unknown driver
    // keeps OpenGL.
    if (!RasterisedOnCpu(glRenderer)) {
        choice.message = named + ", a GPU's: OpenGL draws";
        return choice;
    }
    if (!userSetting.empty()) {
        choice.cpuGlKept = true;
        choice.message = named + ", drawn on the CPU; OpenGL draws, as SDL_RENDER_DRIVER asks";
        return choice;
    }
    choice.driver = kSoftware;
    choice.Expect(choice.driver);
    choice.message =
        named + ", drawn on the CPU, where SDL's software renderer costs less: " + choice.driver + " draws";
    return choice;
}

void RendererChoice::Expect(std::string name) {
    // Six letters cover the whole family: "opengles2" is cut to "opengl" and matches, "software"
    // to "softwa" and does not. This has to come before the name is moved away.
    openGl = SameName(std::string_view(name).substr(0, 6), "opengl");
    expected = std::move(name);
}

}  // namespace engine
