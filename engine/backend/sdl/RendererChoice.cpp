#include "engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// SDL compares driver names without regard to case.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool Offers(std::span<const std::string> available, std::string_view name) {
    return std::ranges::any_of(available,
                               [name](const std::string& driver) { return SameName(driver, name); });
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
        choice.Expect(setting);
        choice.message = setting + ", as SDL_RENDER_DRIVER asks";
        return choice;
    }
    RendererChoice choice = ByRule(available);
    constexpr std::size_t kShown = 64;  // a line of the log, whatever the variable holds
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
    choice.Expect(available.empty() ? std::string() : available.front());
    choice.message =
        "no " + std::string(kPreferred) + " among " + Listed(available) + ", SDL's first that works";
    return choice;
}

void RendererChoice::Expect(std::string name) {
    openGl = SameName(std::string_view(name).substr(0, 6), "opengl");
    expected = std::move(name);
}

}  // namespace engine
