// The least the headless game needs before its first frame, as a floor to measure its start against.
// The headless game opens no display and no audio device; what it cannot do without is SDL itself (the
// data folders, the device's languages, the software renderer on a plain surface that draws its frames
// for screenshots) and the C++ runtime. So this program links SDL2 and the C++ runtime only, asks SDL for
// the folders and languages, draws one 1080 x 1920 frame with the software renderer and quits.

#include <SDL.h>

#include <cstdio>

int main() {
    char* base = SDL_GetBasePath();
    char* pref = SDL_GetPrefPath("FishingFloor", "FishingFloor");
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SDL_free(locales);
    SDL_free(pref);
    SDL_free(base);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "fishing_floor_headless: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
