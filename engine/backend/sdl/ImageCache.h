#pragma once

#include "engine/backend/sdl/AtlasLibrary.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class PixelImage;

/// Image textures of one SDL renderer, loaded by name from the data folder (or an absolute path) and kept.
/// An SVG comes from the page of the build's atlas nearest the target's scale (one texture shared by every
/// picture on it), mirrored from its mirrored copy there; one the atlas lacks (logged once, or quietly
/// for a mirrored copy) is rasterised near the size it is drawn at, once per size bucket, a mirrored
/// raster being a texture of its own; a bitmap is read once. An
/// image that cannot be loaded logs one warning and yields no texture from then on. Textures are made in
/// the formats the target draws fastest from. Main thread only; lookups of cached images do not allocate.
class ImageCache {
public:
    static constexpr int kMaxRasterSide = 4096;
    /// SVG rasters and atlas pages not drawn for this many frames are dropped (bitmaps stay).
    static constexpr std::uint64_t kEvictAfterFrames = 600;

    /// A picture's texture and its part of it.
    struct Picture {
        SDL_Texture* texture = nullptr;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 1.0f;
        float v1 = 1.0f;
        /// Its size in texture pixels where drawing it at exactly that size copies it unscaled; 0 for a
        /// raster that is always drawn scaled.
        int width = 0;
        int height = 0;
        bool opaque = false;
    };

    ImageCache(SDL_Renderer* renderer, std::string dataRoot);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    /// `drawnSide` is the longer side of the destination in target pixels; it only matters for SVGs.
    Picture Get(std::string_view name, float drawnSide, bool mirrored, std::uint64_t frame);
    void EndFrame(std::uint64_t frame);

    /// Target pixels per canvas pixel, which chooses the atlas scale.
    void SetTargetScale(float scale) { m_targetScale = scale; }
    float TargetScale() const { return m_targetScale; }
    /// The pixel format pages are uploaded in: the target's own for opaque pages, and the one with
    /// alpha closest to it for the rest, of the formats the renderer lists.
    unsigned UploadFormat(bool opaque) const { return opaque ? m_opaqueFormat : m_blendedFormat; }
    /// Uploads the first `rows` rows of a page decoded by a background load (those not uploaded yet);
    /// the page is drawn from once all its rows are.
    void AdoptPageRows(AtlasLibrary::PageKey key, const SDL_Surface& surface, int rows);

    /// The raster size used for an SVG drawn `drawnSide` pixels long: always larger, by at most 1/8 plus a
    /// few pixels, with few sizes per octave so a tweened scale does not re-rasterise every frame.
    static int SvgBucket(float drawnSide);
    /// Reads an image file into a new surface (an SVG rasterised to fit `bucket` x `bucket`), refusing
    /// files and pictures too large to be art; nullptr, with a log line, when it cannot.
    static SDL_Surface* LoadSurface(const std::string& path, bool svg, int bucket);
    static bool IsSvgName(std::string_view name);

    std::size_t LoadCount() const { return m_loads; }
    std::size_t Size() const { return m_textures.size(); }
    /// Atlas pages uploaded.
    std::size_t PageCount() const { return m_pages.size(); }

private:
    /// LoadSurface, but leaving SDL's data of the thread in place.
    static SDL_Surface* ReadSurface(const std::string& path, bool svg, int bucket);
    struct KeyView {
        std::string_view name;
        int bucket;
        bool mirrored;
    };
    struct Key {
        std::string name;
        int bucket;
        bool mirrored;
        operator KeyView() const { return {name, bucket, mirrored}; }  // NOLINT: implicit, for lookups
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(KeyView key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const {
            return a.bucket == b.bucket && a.mirrored == b.mirrored && a.name == b.name;
        }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        bool evictable = false;
    };

    SDL_Texture* Load(std::string_view name, bool svg, int bucket, bool mirrored);
    /// The picture from the atlas at the target's scale; no texture when no atlas has it or its page
    /// cannot be read.
    Picture FromAtlas(std::string_view name, bool mirrored, std::uint64_t frame);
    /// The texture of a page whose rows are all uploaded, read now if no load delivered it; nullptr for
    /// a page that cannot be read (its pictures are rasterised).
    SDL_Texture* PageTexture(AtlasLibrary::PageKey key, bool opaque);
    SDL_Texture* CreatePageTexture(AtlasLibrary::PageKey key, const SDL_Surface& surface);
    void ChooseFormats();
    struct PageEntry {
        SDL_Texture* texture = nullptr;  ///< nullptr for a page that failed
        std::uint64_t lastUsed = 0;
        int rows = 0;  ///< rows uploaded so far
        bool complete = false;
    };
    std::map<AtlasLibrary::PageKey, PageEntry> m_pages;
    std::unordered_set<std::string, NameHash, std::equal_to<>> m_notInAtlas;
    float m_targetScale = 1.0f;
    unsigned m_opaqueFormat = 0;
    unsigned m_blendedFormat = 0;
    /// The texture of an in-memory picture, re-uploaded whenever its pixels changed.
    SDL_Texture* PixelTexture(const PixelImage& image);
    struct PixelEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    std::unordered_map<std::string, PixelEntry> m_pixelTextures;

    SDL_Renderer* m_renderer;
    bool m_smoothScaling;
    std::string m_dataRoot;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> m_textures;
    std::unordered_set<std::string, NameHash, std::equal_to<>> m_missing;
    std::size_t m_loads = 0;
};

}  // namespace engine
