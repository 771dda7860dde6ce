#include "engine/backend/sdl/ImageCache.h"

#include "engine/backend/sdl/PreloadedImages.h"
#include "engine/backend/sdl/SdlThreadCleanup.h"
#include "engine/backend/sdl/StoppableFile.h"
#include "engine/core/Log.h"
#include "engine/io/BackgroundLoader.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Larger files are not art we ship; reading them whole (SVG) or decoding them could exhaust memory.
constexpr Sint64 kMaxFileBytes = 32 * 1024 * 1024;

bool IsAbsolute(std::string_view name) {
    return !name.empty() && (name.front() == '/' || name.front() == '\\');
}

// A PNG states its size in the first 24 bytes; checking it keeps a forged header from making the decoder
// allocate gigabytes.
bool PngSizeAcceptable(SDL_RWops* file, int& width, int& height) {
    std::array<unsigned char, 24> header{};
    const Sint64 start = SDL_RWtell(file);
    const std::size_t got = SDL_RWread(file, header.data(), 1, header.size());
    SDL_RWseek(file, start, RW_SEEK_SET);
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got < header.size() || !std::equal(kSignature.begin(), kSignature.end(), header.begin())) return true;
    auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t w = bigEndian(16);
    const std::uint32_t h = bigEndian(20);
    width = static_cast<int>(std::min<std::uint32_t>(w, 1U << 30));
    height = static_cast<int>(std::min<std::uint32_t>(h, 1U << 30));
    return w <= ImageCache::kMaxRasterSide * 2U && h <= ImageCache::kMaxRasterSide * 2U;
}

// Takes `surface` and returns it mirrored left to right as ARGB; nullptr when that fails.
SDL_Surface* Mirrored(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr || SDL_LockSurface(argb) != 0) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(argb->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::reverse(row, row + argb->w);
    }
    SDL_UnlockSurface(argb);
    return argb;
}

}  // namespace

std::size_t ImageCache::KeyHash::operator()(KeyView key) const {
    const std::size_t name = std::hash<std::string_view>{}(key.name);
    const std::size_t rest = static_cast<std::size_t>(key.bucket) * 2U + (key.mirrored ? 1U : 0U);
    return name ^ (rest + 0x9e3779b97f4a7c15ULL + (name << 6) + (name >> 2));
}

ImageCache::ImageCache(SDL_Renderer* renderer, std::string dataRoot)
    : m_renderer(renderer), m_dataRoot(std::move(dataRoot)) {
    // SDL's software renderer builds temporary surfaces for every smoothly scaled copy; its nearest
    // scaling allocates nothing, and SVG rasters are drawn within an eighth of their size anyway.
    SDL_RendererInfo info{};
    m_smoothScaling = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (!m_dataRoot.empty() && m_dataRoot.back() != '/') m_dataRoot.push_back('/');
    ChooseFormats();
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0)
        m_targetScale = CanvasViewport(width, height).Scale();
    AtlasLibrary::Attach(*this);
}

void ImageCache::ChooseFormats() {
    // Copies between surfaces of one layout are plain row copies in the software renderer; any other
    // pair goes through a converting blitter. A window is usually XRGB8888, and ARGB8888 is the
    // blended layout that matches it.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    const auto* formats = info.texture_formats;
    const auto* end = formats + std::min<Uint32>(info.num_texture_formats, std::size(info.texture_formats));
    auto listed = [&](Uint32 format) { return std::find(formats, end, format) != end; };
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;
    const Uint32 target = window != nullptr ? SDL_GetWindowPixelFormat(window) : kArgb;
    const auto* withAlpha =
        std::find_if(formats, end, [](Uint32 format) { return SDL_ISPIXELFORMAT_ALPHA(format); });
    m_blendedFormat = listed(kArgb) ? kArgb : withAlpha != end ? *withAlpha : kArgb;
    m_opaqueFormat = listed(target) ? target : m_blendedFormat;
}

ImageCache::~ImageCache() {
    AtlasLibrary::Detach(*this);
    for (auto& [key, entry] : m_pages)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : m_textures) SDL_DestroyTexture(entry.texture);
    for (auto& [name, entry] : m_pixelTextures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool ImageCache::IsSvgName(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    constexpr std::string_view kExtension = ".svg";
    return std::equal(tail.begin(), tail.end(), kExtension.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

int ImageCache::SvgBucket(float drawnSide) {
    // Strictly larger than drawn, so a raster is always copied scaled: SDL's software renderer rebuilds a
    // surface's blit mapping (an allocation) whenever its copies switch between scaled and unscaled.
    constexpr unsigned kMinimum = 8;
    const float wanted =
        std::isnan(drawnSide) ? 0.0f : std::clamp(drawnSide + 1.0f, 0.0f, float{kMaxRasterSide});
    const unsigned side = std::max(kMinimum, static_cast<unsigned>(std::ceil(wanted)));
    const unsigned step = std::max(kMinimum, std::bit_floor(side - 1U) / 8U);
    return static_cast<int>(std::min((side + step - 1U) / step * step, unsigned{kMaxRasterSide}));
}

ImageCache::Picture ImageCache::Get(std::string_view name, float drawnSide, bool mirrored,
                                    std::uint64_t frame) {
    if (name.empty()) return {};
    const bool svg = IsSvgName(name);
    // Before the list of missing files: a picture drawn while its page was still arriving is not
    // missing once the page is there.
    if (svg)
        if (const Picture atlased = FromAtlas(name, mirrored, frame); atlased.texture != nullptr)
            return atlased;
    if (m_missing.find(name) != m_missing.end()) return {};
    if (name.rfind("pixels:", 0) == 0) {
        const PixelImage* image = PixelImage::Find(std::string(name));
        return {image ? PixelTexture(*image) : nullptr};
    }
    const int bucket = svg ? SvgBucket(drawnSide) : 0;
    auto found = m_textures.find(KeyView{name, bucket, mirrored});
    if (found == m_textures.end()) {
        SDL_Texture* texture = Load(name, svg, bucket, mirrored);
        if (texture == nullptr) {
            m_missing.emplace(name);
            return {};
        }
        found =
            m_textures.emplace(Key{std::string(name), bucket, mirrored}, Entry{texture, frame, svg}).first;
    }
    found->second.lastUsed = frame;
    return {found->second.texture};
}

ImageCache::Picture ImageCache::FromAtlas(std::string_view name, bool mirrored, std::uint64_t frame) {
    const AtlasIndex* index = AtlasLibrary::Index();
    if (index == nullptr) return {};
    const AtlasIndex::Atlas* atlas =
        index->Holder(name, AtlasIndex::NearestScale(index->Scales(), m_targetScale), mirrored);
    if (atlas == nullptr) {
        // A mirrored copy the atlas lacks is made from the file as before, quietly: only a picture
        // missing altogether means the atlas is out of date.
        if (!mirrored && m_notInAtlas.emplace(name).second)
            Log::Warning("image: " + std::string(name) + " is in no atlas; rasterised when drawn");
        return {};
    }
    const AtlasIndex::Entry& entry = (mirrored ? atlas->mirrored : atlas->images).find(name)->second;
    const AtlasIndex::Page& page = atlas->pages[entry.page];
    const AtlasLibrary::PageKey key{static_cast<std::size_t>(atlas - index->Atlases().data()), entry.page};
    SDL_Texture* texture = PageTexture(key, page.opaque);
    if (texture == nullptr) return {};
    m_pages[key].lastUsed = frame;
    // A hundredth of a pixel on: the software renderer turns coordinates back into whole source pixels
    // by truncation, and the exact edge could land a hair below it. SDL refuses coordinates past 1.
    constexpr float kOn = 0.01f;
    const auto width = static_cast<float>(page.width);
    const auto height = static_cast<float>(page.height);
    return {texture,
            (static_cast<float>(entry.x) + kOn) / width,
            (static_cast<float>(entry.y) + kOn) / height,
            std::min(1.0f, (static_cast<float>(entry.x + entry.width) + kOn) / width),
            std::min(1.0f, (static_cast<float>(entry.y + entry.height) + kOn) / height),
            entry.width,
            entry.height,
            entry.opaque};
}

SDL_Texture* ImageCache::PageTexture(AtlasLibrary::PageKey key, bool opaque) {
    const auto found = m_pages.find(key);
    if (found != m_pages.end()) return found->second.complete ? found->second.texture : nullptr;
    SDL_Surface* surface = AtlasLibrary::TakeWaiting(key);
    if (surface == nullptr) surface = AtlasLibrary::ReadPage(key, UploadFormat(opaque));
    if (surface == nullptr) {
        m_pages[key] = {nullptr, 0, 0, true};
        return nullptr;
    }
    AdoptPageRows(key, *surface, surface->h);
    SDL_FreeSurface(surface);
    return m_pages[key].texture;
}

void ImageCache::AdoptPageRows(AtlasLibrary::PageKey key, const SDL_Surface& surface, int rows) {
    auto found = m_pages.find(key);
    if (found == m_pages.end())
        found = m_pages.emplace(key, PageEntry{CreatePageTexture(key, surface)}).first;
    PageEntry& entry = found->second;
    rows = std::min(rows, surface.h);
    if (entry.texture == nullptr || rows <= entry.rows) return;
    const SDL_Rect band{0, entry.rows, surface.w, rows - entry.rows};
    const auto* first =
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(entry.rows) * surface.pitch;
    if (SDL_UpdateTexture(entry.texture, &band, first, surface.pitch) != 0) {
        Log::Warning("image: cannot upload " + AtlasLibrary::PagePath(key) + ": " + SDL_GetError() +
                     "; its pictures are rasterised when drawn instead");
        SDL_DestroyTexture(entry.texture);
        entry = {nullptr, 0, 0, true};
        return;
    }
    entry.rows = rows;
    entry.complete = rows == surface.h;
}

SDL_Texture* ImageCache::CreatePageTexture(AtlasLibrary::PageKey key, const SDL_Surface& surface) {
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, surface.format->format, SDL_TEXTUREACCESS_STATIC, surface.w, surface.h);
    if (texture == nullptr) {
        Log::Warning("image: cannot make a texture of " + AtlasLibrary::PagePath(key) + ": " +
                     SDL_GetError() + "; its pictures are rasterised when drawn instead");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, m_smoothScaling ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

SDL_Texture* ImageCache::PixelTexture(const PixelImage& image) {
    PixelEntry& entry = m_pixelTextures[image.Name()];
    int width = 0;
    int height = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height);
    if (!entry.texture || width != image.Width() || height != image.Height()) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                          image.Width(), image.Height());
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.version = 0;
    }
    if (entry.version != image.Version()) {
        // Color is four bytes r, g, b, a: ABGR8888 on a little-endian machine.
        SDL_UpdateTexture(entry.texture, nullptr, image.Pixels().data(), image.Width() * 4);
        entry.version = image.Version();
    }
    return entry.texture;
}

void ImageCache::EndFrame(std::uint64_t frame) {
    for (auto it = m_pixelTextures.begin(); it != m_pixelTextures.end();) {
        if (PixelImage::Find(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = m_pixelTextures.erase(it);
    }
    // A page delivered ahead of its first draw counts as used when it arrives.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->second.lastUsed == 0) it->second.lastUsed = frame;
        if (it->second.texture && frame - it->second.lastUsed > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.evictable && frame - it->second.lastUsed > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* ImageCache::Load(std::string_view name, bool svg, int bucket, bool mirrored) {
    const std::string path = IsAbsolute(name) ? std::string(name) : m_dataRoot + std::string(name);
    // A background load may have decoded it already.
    SDL_Surface* surface = PreloadedImages::Take(std::string(name), bucket);
    if (surface == nullptr) surface = LoadSurface(path, svg, bucket);
    if (surface == nullptr) return nullptr;
    // A mirrored copy rather than mirrored texture coordinates: the software renderer turns a flipped
    // upright quad into a rotating copy that allocates several surfaces per draw.
    if (mirrored && (surface = Mirrored(surface)) == nullptr) {
        Log::Warning("image: cannot mirror " + path + ": " + SDL_GetError());
        return nullptr;
    }
    ++m_loads;
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, m_blendedFormat, 0);
    SDL_FreeSurface(surface);
    SDL_Texture* texture = native != nullptr ? SDL_CreateTextureFromSurface(m_renderer, native) : nullptr;
    SDL_FreeSurface(native);
    if (texture == nullptr) {
        Log::Warning("image: cannot make a texture of " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, m_smoothScaling ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

SDL_Surface* ImageCache::LoadSurface(const std::string& path, bool svg, int bucket) {
    SDL_Surface* surface = ReadSurface(path, svg, bucket);
    SdlThreadCleanup::OnLoadWorker();
    return surface;
}

SDL_Surface* ImageCache::ReadSurface(const std::string& path, bool svg, int bucket) {
    SDL_RWops* file = StoppableFile::Open(path);
    if (file == nullptr) {
        Log::Warning("image: cannot open " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const Sint64 bytes = SDL_RWsize(file);
    if (bytes > kMaxFileBytes) {
        SDL_RWclose(file);
        Log::Warning("image: " + path + " is larger than 32 MiB; not loaded");
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (svg) {
        // SDL_image 2.6 leaks the parsed image when it finds no drawing, so text that is not SVG at all
        // is turned away first.
        if (IMG_isSVG(file) == 0) {
            SDL_RWclose(file);
            Log::Warning("image: " + path + " is not an SVG file");
            return nullptr;
        }
        // The loader fits the drawing into bucket x bucket keeping its aspect, so the longer side of the
        // raster matches the longer side it is drawn at.
        surface = IMG_LoadSizedSVG_RW(file, bucket, bucket);
        SDL_RWclose(file);
    } else {
        int width = 0;
        int height = 0;
        if (!PngSizeAcceptable(file, width, height)) {
            SDL_RWclose(file);
            Log::Warning("image: " + path + " claims " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels; not loaded");
            return nullptr;
        }
        surface = IMG_Load_RW(file, 1);
    }
    // A load stopped as the game ends has nothing to report.
    if (surface == nullptr && !BackgroundLoader::StopRequested())
        Log::Warning("image: cannot decode " + path + ": " + IMG_GetError());
    return surface;
}

}  // namespace engine
