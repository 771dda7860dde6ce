#pragma once

#include "engine/backend/sdl/BackgroundCache.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/ImageCache.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/render/BackgroundSelection.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/FrameDifference.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

/// Draws a DrawList through an SDL_Renderer it is given but does not own: the window's, or a software
/// renderer on an off-screen surface, so both share every line of drawing code. Render() leaves the frame
/// in the back buffer; a window calls Present() afterwards (after any screenshot). Items that stay still
/// are drawn once into a cached background (BackgroundCache) and copied from it while they stay so.
/// On a window that keeps its pixels between frames, only the parts that changed are drawn and shown
/// (FrameDamage). Main thread only.
class SdlRenderer final : public Renderer {
public:
    /// `dataRoot` is the folder relative image names start from.
    SdlRenderer(SDL_Renderer* renderer, std::string dataRoot);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list, Color clear) override;
    /// Reads the target back; for a window call it between Render() and Present().
    bool SaveScreenshot(const std::string& pngPath) override;
    Vec2 TextSize(std::string_view text, float fontSize, bool bold) override;
    int TargetWidth() const override;
    int TargetHeight() const override;

    void Present();
    /// Where a window's pixels stay from one frame to the next.
    enum class KeptPixels {
        WindowSurface,  ///< SDL's software renderer draws into the window's surface; parts are shown
        GlBackBuffer,   ///< OpenGL on the CPU copies its back buffer to the window and keeps it
    };
    /// From now on a frame draws only what changed, and in the window's surface shows only that. A back
    /// buffer is checked at the first present: one that does not keep its pixels ends this.
    void ShowChangesOnly(SDL_Window* window, KeptPixels kept);
    /// Draws and shows the next frame whole: the window's pixels on screen were lost (uncovered, resized,
    /// shown again).
    void RedrawAll() { m_damage.Forget(); }

    struct CacheStats {
        std::size_t imageLoads = 0;   ///< images decoded or rasterised since construction
        std::size_t textRenders = 0;  ///< texts rasterised since construction
        std::size_t images = 0;       ///< textures held now
        std::size_t texts = 0;
        std::size_t atlasPages = 0;        ///< atlas pages held now
        std::size_t backgroundBuilds = 0;  ///< times the still items were drawn into the cached background
        std::size_t backgroundCopies = 0;  ///< copies of it, one per part of a frame drawn over it
        std::size_t partFrames = 0;        ///< frames drawn and shown only where they changed
    };
    CacheStats Stats() const;

private:
    struct PixelArea {
        float x, y, w, h;
        /// The part of this area within the box from (left, top) to (right, bottom); no size when none.
        PixelArea Within(float left, float top, float right, float bottom) const;
    };
    /// A text's rendering and where it goes, in target pixels.
    struct PlacedText {
        SDL_Texture* texture = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    /// What an item of this frame is drawn from, found before anything is drawn.
    struct Prepared {
        ImageCache::Picture picture;
        PlacedText text;
    };

    /// Sizes the canvas to the target; a new size makes every item count as changed.
    void BeginFrame(int width, int height);
    /// Finds each item's picture or text, where it paints and what it is drawn from.
    void Prepare(const DrawList& list);
    BackgroundSelection::Area AreaOf(const DrawList& list, const DrawList::Item& item, Prepared& prepared,
                                     FrameDifference::Source& source);
    void Clear(Color clear, int width, int height);
    /// Whether this frame starts from a copy of the cached background, drawing it first if it is new.
    bool UseBackground(const DrawList& list, Color clear, int width, int height);
    void RedrawWholeTarget(int width, int height);
    /// Reads a row of the back buffer's pixels across the canvas, for the check of a GL back buffer.
    bool ReadCheckRow(std::vector<std::uint32_t>& pixels);
    void ShowWhole();
    /// Chooses the parts of the target this frame draws: all of it unless only changes are shown.
    void FindRedraw(bool cached, int width, int height);
    /// Draws `rect` of the frame from the cache and the items not held in it; false when the copy failed.
    bool DrawArea(const DrawList& list, const FrameDamage::Rect& rect);
    void DrawWhole(const DrawList& list, Color clear, int width, int height);
    /// Draws the items whose flag in `held` is `wanted` that reach into the area drawn now; every one
    /// when `held` is null.
    void DrawItems(const DrawList& list, const std::vector<bool>* held, bool wanted);
    /// Draws the clear and the held items into the cache.
    bool BuildBackground(const DrawList& list, Color clear, int width, int height);

    ImageCache::Picture PictureFor(const std::string& image, const DrawList::Sprite& sprite);
    void DrawSprite(const ImageCache::Picture& picture, const DrawList::Sprite& sprite);
    /// Moves an upright picture's corners onto whole pixels at its raster's size when it is drawn at
    /// about that size.
    static void SnapToPixels(const ImageCache::Picture& picture, float fill, Vec2 (&target)[4]);
    void DrawRect(const DrawList::Rect& rect);
    /// Fills an opaque upright rectangle given by its canvas corners (software renderer only).
    void FillUpright(const Vec2 (&corners)[4], Color color);
    void DrawCircle(const DrawList::Circle& circle);
    void DrawPolygon(std::span<const Vec2> points, Color color);
    void DrawLine(const DrawList::Line& line);
    PlacedText PlaceText(const std::string& text, const DrawList::Text& box);
    void DrawText(const PlacedText& placed, const DrawList::Text& box);

    /// Where an item with this clip may paint, in target pixels (within the canvas).
    PixelArea ClipArea(const DrawList::Clip& clip) const;
    /// Restricts drawing to the item's clip within the canvas; false when nothing of it can show.
    bool UseClip(const DrawList::Clip& clip);
    /// Geometry is batched while consecutive items share a texture (nullptr for solid colour) and
    /// whether they cover what is below them entirely (drawn without blending).
    void UseTexture(SDL_Texture* texture, bool opaque = false);
    void PushQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uv)[4]);
    void PushTargetQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uv)[4]);
    void PushVertex(Vec2 canvasPoint, Color color, Vec2 uv = {});
    void Flush();

    SDL_Renderer* m_renderer;
    bool m_software = false;  // SDL's software renderer draws
    CanvasViewport m_viewport;
    int m_width = 0;  // the target's size in the last frame
    int m_height = 0;
    PixelArea m_clip{};        // where drawing may paint now, in target pixels
    PixelArea m_canvasClip{};  // the canvas on the target
    PixelArea m_drawArea{};    // the part of the canvas drawn now
    bool m_partial = false;    // m_drawArea is a changed part of the frame, not all of it
    DrawList::Clip m_itemClip;
    FontLibrary m_fonts;
    ImageCache m_images;
    TextCache m_texts;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    bool m_batchOpaque = false;
    std::uint64_t m_frame = 0;
    std::vector<Prepared> m_prepared;  // per sorted item of this frame
    std::vector<BackgroundSelection::Entry> m_entries;
    std::vector<FrameDifference::Source> m_sources;
    std::vector<int> m_previous;  // per sorted item: its place in the last frame, if unchanged
    std::vector<bool> m_cached;
    FrameDifference m_difference;
    BackgroundSelection m_selection;
    BackgroundCache m_background;
    SDL_Window* m_window = nullptr;  // set when only changes are shown
    KeptPixels m_kept = KeptPixels::WindowSurface;
    bool m_checkBackBuffer = false;  // a GL back buffer's pixels are compared across the next present
    std::vector<std::uint32_t> m_beforePresent;
    std::vector<std::uint32_t> m_afterPresent;
    FrameDamage m_damage;
    std::vector<bool> m_fresh;
    FrameDamage::Rect m_wholeTarget;
    std::span<const FrameDamage::Rect> m_redraw;  // the parts of the target drawn this frame
    bool m_redrawWhole = true;
    bool m_shown = true;  // the last frame drawn was shown
    std::size_t m_partFrames = 0;
    std::vector<SDL_Rect> m_shownRects;
    std::string m_measureLine;
};

}  // namespace engine
