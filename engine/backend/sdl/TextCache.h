#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

/// Rendered texts of one SDL renderer, kept as white textures keyed by (string, pixel size, bold, wrap
/// width, line alignment); colour and alpha are applied when drawing, so a fade or a colour change costs
/// nothing. A text not drawn for kEvictAfterFrames frames is dropped. Lookups of cached texts do not
/// allocate, so a static HUD costs one hash per text per frame.
class TextCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 120;

    enum class LineAlign : std::uint8_t { Left, Centre, Right };

    struct Texture {
        SDL_Texture* texture = nullptr;  ///< nullptr for an empty text or one that failed (logged once)
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `wrapWidth` 0 breaks lines only at '\n'; `align` places the lines of a multi-line text.
    const Texture& Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, LineAlign align,
                       std::uint64_t frame);
    void EndFrame(std::uint64_t frame);

    std::size_t RenderCount() const { return m_renders; }
    std::size_t Size() const { return m_entries.size(); }

private:
    struct KeyView {
        std::string_view text;
        int pixelSize;
        int wrapWidth;
        bool bold;
        LineAlign align;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        std::string text;
        int pixelSize;
        int wrapWidth;
        bool bold;
        LineAlign align;
        operator KeyView() const { return {text, pixelSize, wrapWidth, bold, align}; }  // NOLINT: lookups
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(KeyView key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const { return a == b; }
    };
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };

    Texture Render(const Key& key);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> m_entries;
    std::size_t m_renders = 0;
};

}  // namespace engine
