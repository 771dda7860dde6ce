#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class PixelImage;

/// Image textures of one SDL renderer, loaded by name from the data folder (or an absolute path) and kept:
/// a bitmap once, an SVG once per size bucket, rasterised near the size it is drawn at; a mirrored image is
/// a texture of its own. An image that cannot be loaded logs one warning and yields nullptr from then on.
/// Main thread only; lookups of cached images do not allocate.
class ImageCache {
public:
    static constexpr int kMaxRasterSide = 4096;
    /// SVG rasters not drawn for this many frames are dropped (bitmaps stay).
    static constexpr std::uint64_t kEvictAfterFrames = 600;

    ImageCache(SDL_Renderer* renderer, std::string dataRoot);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    /// `drawnSide` is the longer side of the destination in target pixels; it only matters for SVGs.
    SDL_Texture* Get(std::string_view name, float drawnSide, bool mirrored, std::uint64_t frame);
    void EndFrame(std::uint64_t frame);

    /// The raster size used for an SVG drawn `drawnSide` pixels long: always larger, by at most 1/8 plus a
    /// few pixels, with few sizes per octave so a tweened scale does not re-rasterise every frame.
    static int SvgBucket(float drawnSide);
    /// Reads an image file into a new surface (an SVG rasterised to fit `bucket` x `bucket`), refusing
    /// files and pictures too large to be art; nullptr, with a log line, when it cannot.
    static SDL_Surface* LoadSurface(const std::string& path, bool svg, int bucket);
    static bool IsSvgName(std::string_view name);

    std::size_t LoadCount() const { return m_loads; }
    std::size_t Size() const { return m_textures.size(); }

private:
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
