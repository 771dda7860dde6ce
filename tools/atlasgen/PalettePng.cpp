#include "tools/atlasgen/PalettePng.h"

#include <SDL.h>

#include <cstdio>
#include <libimagequant.h>
#include <memory>
#include <png.h>
#include <vector>

namespace tools {
namespace {

// Deleters as types: the quantiser's functions carry attributes a function pointer type would drop.
struct LiqDeleter {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};
template <typename T>
using LiqPtr = std::unique_ptr<T, LiqDeleter>;

struct Quantised {
    std::vector<unsigned char> indices;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
};

// The quantiser reads bytes in the order r, g, b, a: ABGR8888 on a little-endian machine, RGBA8888 on
// a big-endian one, which SDL names RGBA32.
bool Quantise(SDL_Surface& picture, Quantised& out, std::string& error) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    std::vector<void*> rows(static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        rows[static_cast<std::size_t>(y)] = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    LiqPtr<liq_attr> attr(liq_attr_create());
    LiqPtr<liq_image> image(liq_image_create_rgba_rows(attr.get(), rows.data(), rgba->w, rgba->h, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        error = "the colours cannot be quantised";
        return false;
    }
    LiqPtr<liq_result> result(raw);
    liq_set_dithering_level(result.get(), 1.0f);
    out.indices.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()) !=
        LIQ_OK) {
        error = "the pixels cannot be mapped to the palette";
        return false;
    }
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        out.colours.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
        out.alphas.push_back(palette->entries[i].a);
    }
    return true;
}

bool Save(const Quantised& quantised, int width, int height, const std::string& path, std::string& error) {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    png_structp png =
        file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "the file cannot be made";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG cannot be written";
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, quantised.colours.data(), static_cast<int>(quantised.colours.size()));
    png_set_tRNS(png, info, quantised.alphas.data(), static_cast<int>(quantised.alphas.size()), nullptr);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(
            png, quantised.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PalettePng::Write(SDL_Surface& picture, const std::string& path, std::string& error) {
    Quantised quantised;
    return Quantise(picture, quantised, error) && Save(quantised, picture.w, picture.h, path, error);
}

}  // namespace tools
