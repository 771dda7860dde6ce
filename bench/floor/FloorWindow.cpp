// The least a windowed SDL2 game does before its first frame: open a window of the given size, make
// the renderer SDL picks (vsync asked for, as the game does), clear and present, then quit. With a frame
// count it goes on presenting at 60 frames a second, for the memory and CPU figures of a running program.
//
//     fishing_floor_window WIDTH HEIGHT [FRAMES]

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// A number from the command line within [low, high], or `fallback` with a message.
int Argument(const char* text, int low, int high, int fallback) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error == std::errc() && stop == end && value >= low && value <= high) return value;
    std::fprintf(stderr, "fishing_floor_window: '%s' is not a number from %d to %d, using %d\n", text, low,
                 high, fallback);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? Argument(argv[1], 64, 8192, 540) : 540;
    const int height = argc > 2 ? Argument(argv[2], 64, 8192, 960) : 960;
    const int frames = argc > 3 ? Argument(argv[3], 1, 1000000, 1) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fishing_floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "fishing_floor_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // Xvfb has no vertical blank to wait for: hold the frame to its 60th of a second.
        const Uint64 due = start + frequency * static_cast<Uint64>(frame + 1) / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (frame + 1 < frames && due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
