/*
 * Checks the palette PNG writer by a round trip: synthetic art is written to the temporary folder,
 * its header bytes are inspected, and the picture is loaded again and compared pixel by pixel with
 * the source. The comparison allows small differences, since a palette of 8-bit indices holds at
 * most 256 colours. A second test covers the failure path, where a message must come back with the
 * false result.
 */
#include "tools/atlasgen/PalettePng.h"
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace tools {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Flat-shaded art as the atlases hold it: a transparent border, solid shapes, an antialiased edge
// and a soft shadow fading out, on 64 x 64 pixels.
SurfacePtr Art() {
    SurfacePtr art(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Cover is 1 up to 23 pixels from the centre and 0 from 24 on; the shadow is 120 up to
            // 24 and fades to 0 at 30. At distance 23.5 the alpha is 127.5 + 120 * 0.5, cut to
            // 187; at 27 it is the shadow's 60 alone, in black.
            const double distance = std::hypot(x - 32.0, y - 32.0);
            const double cover = std::clamp(24.0 - distance, 0.0, 1.0);
            const auto shadow = static_cast<Uint8>(std::clamp(30.0 - distance, 0.0, 6.0) * 20.0);
            const Uint8 alpha =
                cover > 0.0 ? static_cast<Uint8>(255.0 * cover + shadow * (1.0 - cover)) : shadow;
            const bool stripe = (y / 8) % 2 == 0;
            const Uint32 pixel =
                cover > 0.0 ? SDL_MapRGBA(art->format, stripe ? 240 : 30, 120, stripe ? 40 : 200, alpha)
                            : SDL_MapRGBA(art->format, 0, 0, 0, alpha);
            // Pitch counts bytes, so it is divided by 4 to index 32-bit pixels.
            static_cast<Uint32*>(art->pixels)[y * art->pitch / 4 + x] = pixel;
        }
    return art;
}

TEST(PalettePng, WritesAPalettePictureThatReadsBackAsItWas) {
    const std::string path = (std::filesystem::temp_directory_path() / "palette-png-test.png").string();
    SurfacePtr art = Art();
    std::string error;
    ASSERT_TRUE(PalettePng::Write(*art, path, error)) << error;

    std::ifstream file(path, std::ios::binary);
    char header[26] = {};
    file.read(header, sizeof header);
    EXPECT_EQ(header[24], 8);  // bits per index
    EXPECT_EQ(header[25], 3);  // colour type: palette

    SurfacePtr read(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(read) << IMG_GetError();
    // The loaded picture may be indexed, while the loop below reads 32-bit pixels.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_EQ(argb->w, 64);
    ASSERT_EQ(argb->h, 64);
    double total = 0.0;
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Uint8 a[4];
            Uint8 b[4];
            SDL_GetRGBA(static_cast<Uint32*>(art->pixels)[y * art->pitch / 4 + x], art->format, a, a + 1,
                        a + 2, a + 3);
            SDL_GetRGBA(static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, b, b + 1,
                        b + 2, b + 3);
            // What shows is colour times alpha: under a clear pixel the colour is no matter.
            for (int c = 0; c < 3; ++c) {
                // Colours 240 and 236 at alpha 128 differ by 512 / 255, which is 2 in whole
                // numbers.
                const int difference = std::abs(a[c] * a[3] - b[c] * b[3]) / 255;
                total += difference;
                worst = std::max(worst, difference);
            }
            const int alpha = std::abs(a[3] - b[3]);
            total += alpha;
            worst = std::max(worst, alpha);
        }
    // The divisor counts four channels per pixel, three colours and alpha, so this is the mean
    // error per channel.
    EXPECT_LT(total / (64.0 * 64.0 * 4.0), 1.0);
    EXPECT_LE(worst, 24);
    // The clear border stays clear: nothing bleeds into the padding around a picture.
    EXPECT_EQ(static_cast<Uint32*>(argb->pixels)[0] >> 24, 0U);
    std::filesystem::remove(path);
}

TEST(PalettePng, ReportsAFileItCannotMake) {
    SurfacePtr art = Art();
    std::string error;
    EXPECT_FALSE(PalettePng::Write(*art, "/nonexistent-folder/page.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tools
