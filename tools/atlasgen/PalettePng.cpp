#include "tools/atlasgen/PalettePng.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <libimagequant.h>
#include <memory>
#include <vector>
#include <zlib.h>
#include <zopfli/zopfli.h>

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
    std::vector<unsigned char> colours;  // red, green, blue of each entry
    std::vector<unsigned char> alphas;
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
        out.colours.insert(out.colours.end(),
                           {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
        out.alphas.push_back(palette->entries[i].a);
    }
    return true;
}

// PNG's numbers are four bytes, most significant first.
void AppendNumber(std::vector<unsigned char>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
}

// A PNG chunk: length, type, data and the CRC of type and data.
void AppendChunk(std::vector<unsigned char>& file, const char (&type)[5],
                 const std::vector<unsigned char>& data) {
    AppendNumber(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt));
    AppendNumber(file, static_cast<std::uint32_t>(crc));
}

std::vector<unsigned char> Header(int width, int height) {
    std::vector<unsigned char> header;
    AppendNumber(header, static_cast<std::uint32_t>(width));
    AppendNumber(header, static_cast<std::uint32_t>(height));
    // 8 bits per index, colour type 3 (palette), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    return header;
}

// Every row unfiltered (filter byte 0), which suits palette indices best, then deflated by zopfli:
// slow, and only at build time, it finds a tenth fewer bytes than zlib's highest level.
std::vector<unsigned char> ImageData(const Quantised& quantised, int width, int height) {
    std::vector<unsigned char> rows;
    rows.reserve(static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto row = quantised.indices.begin() + static_cast<std::ptrdiff_t>(y) * width;
        rows.push_back(0);
        rows.insert(rows.end(), row, row + width);
    }
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    unsigned char* compressed = nullptr;
    std::size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, rows.data(), rows.size(), &compressed, &size);
    std::vector<unsigned char> data(compressed, compressed + size);
    std::free(compressed);
    return data;
}

bool Save(const Quantised& quantised, int width, int height, const std::string& path, std::string& error) {
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", Header(width, height));
    AppendChunk(file, "PLTE", quantised.colours);
    AppendChunk(file, "tRNS", quantised.alphas);
    AppendChunk(file, "IDAT", ImageData(quantised, width, height));
    AppendChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) error = "the file cannot be written";
    return static_cast<bool>(out);
}

}  // namespace

bool PalettePng::Write(SDL_Surface& picture, const std::string& path, std::string& error) {
    Quantised quantised;
    return Quantise(picture, quantised, error) && Save(quantised, picture.w, picture.h, path, error);
}

}  // namespace tools
