/*
 * Draws a DrawList through SDL, redoing as little as it can. Render first finds the picture or
 * text and the target area of the items, compares them with the previous frame, and from that
 * chooses between copying a cached background and drawing from scratch, and which rectangles to
 * redraw. Shapes are gathered as triangles in one batch until the texture, opacity or clip
 * changes, so whatever paints outside the batch must flush it first. Present comes after Render
 * and shows what Render left in the redraw members.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {
namespace {

// Joins the call operators of several lambdas in one object, so that std::visit picks the lambda
// by shape type; a shape that no lambda accepts does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Coordinates beyond this are garbage (an uninitialised or exploded value), not art; skipping them keeps
// the software rasteriser's fixed-point maths in range.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr Color kPlaceholder{255, 0, 255, 255};
// Serves both as the tolerance for calling an edge upright and as the nudge that makes it not
// upright.
constexpr float kUprightSlack = 0.01f;  // target pixels

// NaN and infinity fail as well as large values, so callers need no separate test for them.
bool Sane(float value) {
    return std::isfinite(value) && std::abs(value) < kMaxCoordinate;
}
bool Sane(Vec2 point) {
    return Sane(point.x) && Sane(point.y);
}

struct Rotation {
    explicit Rotation(float degrees)
        : cos(std::cos(degrees * std::numbers::pi_v<float> / 180.0f)),
          sin(std::sin(degrees * std::numbers::pi_v<float> / 180.0f)) {}
    // With y pointing down this turns clockwise on screen, as SDL's own angles do.
    Vec2 Apply(Vec2 v) const { return {v.x * cos - v.y * sin, v.x * sin + v.y * cos}; }
    float cos;
    float sin;
};

// `min` and `max` are offsets from `centre`, which is also the pivot. The order is top left, top
// right, bottom right, bottom left before turning; the texture coordinates and the index order of
// the quads rely on it, and so does the use of corners 0 and 2 as opposite ones.
void Corners(Vec2 centre, Vec2 min, Vec2 max, float rotation, Vec2 (&out)[4]) {
    const Rotation turn(rotation);
    out[0] = centre + turn.Apply({min.x, min.y});
    out[1] = centre + turn.Apply({max.x, min.y});
    out[2] = centre + turn.Apply({max.x, max.y});
    out[3] = centre + turn.Apply({min.x, max.y});
}

constexpr Vec2 kNoUv[4] = {};

// AreaOf and DrawSprite both ask this, so a sprite refused here gets no picture looked up and is
// not painted with the placeholder either.
bool Drawable(const DrawList::Sprite& sprite) {
    return std::clamp(sprite.fill, 0.0f, 1.0f) > 0.0f && Sane(sprite.centre) && Sane(sprite.size) &&
           Sane(sprite.rotation);
}

/// The corners of the part of a sprite its fill shows, on the canvas.
void SpriteCorners(const DrawList::Sprite& sprite, Vec2 (&out)[4]) {
    const float fill = std::clamp(sprite.fill, 0.0f, 1.0f);
    // The pivot stays the centre of the full sprite whatever the fill: 100 wide and filled to
    // 0.25, it spans -50 to -25 around the centre.
    const Vec2 half = sprite.size * 0.5f;
    Corners(sprite.centre, -half, {-half.x + sprite.size.x * fill, half.y}, sprite.rotation, out);
}

/// The version of a pixel image's contents, which change under the same name; 0 for any other picture.
std::uint64_t PixelVersion(const std::string& image) {
    if (image.rfind("pixels:", 0) != 0) return 0;
    const PixelImage* pixels = PixelImage::Find(image);
    return pixels != nullptr ? pixels->Version() : 0;
}

/// An area of target pixels, whose edges are whole already, as SDL takes it.
template <class Area>
SDL_Rect WholePixels(const Area& area) {
    return {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
            static_cast<int>(area.h)};
}

/// A bounding box in target pixels; empty until a point is added.
struct Box {
    // The ends start out crossed, so the first point in range replaces both.
    Vec2 low{kMaxCoordinate, kMaxCoordinate};
    Vec2 high{-kMaxCoordinate, -kMaxCoordinate};

    void Add(Vec2 point) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    Box Grown(float by) const { return {low - Vec2{by, by}, high + Vec2{by, by}}; }
};

Box TargetBox(const CanvasViewport& viewport, std::span<const Vec2> canvasPoints) {
    Box box;
    for (Vec2 point : canvasPoints) box.Add(viewport.CanvasToTarget(point));
    return box;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string dataRoot)
    : m_renderer(renderer),
      m_images(renderer, std::move(dataRoot)),
      m_texts(renderer, m_fonts),
      m_background(renderer) {
    SDL_RendererInfo info;
    // A renderer whose info cannot be read counts as not software, which only costs DrawRect its
    // shortcut.
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Room for 1024 quads of 4 vertices and 6 indices before anything reallocates; Flush clears
    // the vectors but keeps their memory.
    m_vertices.reserve(4096);
    m_indices.reserve(8192);
    m_measureLine.reserve(256);
}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::TargetWidth() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return width;
}

int SdlRenderer::TargetHeight() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return height;
}

void SdlRenderer::Present() {
    // FindRedraw resets this flag when it plans a frame. If it finds it still unset the next time,
    // the window lacks a frame that was drawn, and the damage history is dropped.
    m_shown = true;
    if (m_window == nullptr || m_kept == KeptPixels::GlBackBuffer) {
        ShowWhole();
        return;
    }
    if (m_redrawWhole) {
        SDL_RenderPresent(m_renderer);
        return;
    }
    // Nothing changed, so the window surface already shows this frame.
    if (m_redraw.empty()) return;
    // The window surface is shown by SDL, not by the renderer: what is queued must reach it first.
    SDL_RenderFlush(m_renderer);
    m_shownRects.clear();
    for (const FrameDamage::Rect& rect : m_redraw) m_shownRects.push_back({rect.x, rect.y, rect.w, rect.h});
    if (SDL_UpdateWindowSurfaceRects(m_window, m_shownRects.data(), static_cast<int>(m_shownRects.size())) ==
        0)
        return;
    Log::Warning(std::string("renderer: cannot show parts of the window (") + SDL_GetError() +
                 "); showing whole frames from now on");
    // Without a window FindRedraw stops planning parts, so each later frame covers the whole
    // target and is presented here by ShowWhole.
    m_window = nullptr;
    SDL_RenderPresent(m_renderer);
}

void SdlRenderer::ShowWhole() {
    // A back buffer shows whole at every present, and a frame with nothing new needs none.
    if (m_window != nullptr && !m_redrawWhole && m_redraw.empty()) return;
    // The check compares one row of pixels before and after a present. If the first read fails,
    // m_checkBackBuffer stays set and the next present tries again.
    const bool check = m_window != nullptr && m_checkBackBuffer && ReadCheckRow(m_beforePresent);
    SDL_RenderPresent(m_renderer);
    if (!check) return;
    m_checkBackBuffer = false;
    // A second read that fails counts as pixels not kept, the careful answer: whole frames are
    // right either way.
    if (ReadCheckRow(m_afterPresent) && m_afterPresent == m_beforePresent) return;
    Log::Info("renderer: the back buffer does not keep its pixels after a present; whole frames are drawn");
    m_window = nullptr;
}

// Reads a single row halfway down the canvas, row 360 for a canvas 720 high that starts at 0.
// False when the canvas has no width or SDL cannot read.
bool SdlRenderer::ReadCheckRow(std::vector<std::uint32_t>& pixels) {
    const SDL_Rect row =
        WholePixels(PixelArea{m_canvasClip.x, m_canvasClip.y + m_canvasClip.h * 0.5f, m_canvasClip.w, 1.0f});
    if (row.w <= 0) return false;
    pixels.assign(static_cast<std::size_t>(row.w), 0);
    return SDL_RenderReadPixels(m_renderer, &row, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                row.w * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

// Forgetting the damage makes the next frame a whole one, since nothing is known yet about what
// the window holds. Only a back buffer needs its pixels checked after a present.
void SdlRenderer::ShowChangesOnly(SDL_Window* window, KeptPixels kept) {
    m_window = window;
    m_kept = kept;
    m_checkBackBuffer = kept == KeptPixels::GlBackBuffer;
    m_damage.Forget();
}

SdlRenderer::CacheStats SdlRenderer::Stats() const {
    return {m_images.LoadCount(), m_texts.RenderCount(), m_images.Size(),       m_texts.Size(),
            m_images.PageCount(), m_background.Builds(), m_background.Copies(), m_partFrames};
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
    // The number goes to the image and text caches with each lookup and again at the end of the
    // frame, so they can tell what this frame used.
    ++m_frame;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    // The order matters: BeginFrame sets the viewport and clip that Prepare measures with, Prepare
    // fills the entries and sources that Compare reads, and Compare writes m_previous, from which
    // the changed flags for the selection come.
    BeginFrame(width, height);
    Prepare(list);
    m_difference.Compare(list, m_sources, m_previous);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].changed = m_previous[i] == FrameDifference::kNew;
    m_selection.Select(m_entries, m_cached);

    const bool cached = UseBackground(list, clear, width, height);
    FindRedraw(cached, width, height);
    // Stays true only while each area can be copied from the background. After the first failure
    // the remaining areas are skipped and the frame is drawn from scratch. With a background and
    // no areas to redraw, nothing is drawn at all.
    bool drawn = cached;
    for (const FrameDamage::Rect& rect : m_redraw) drawn = drawn && DrawArea(list, rect);
    if (!drawn) DrawWhole(list, clear, width, height);
    // The last item's clip would otherwise stay on the renderer after the frame.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_images.EndFrame(m_frame);
    m_texts.EndFrame(m_frame);
}

// True when the background holds what this frame needs, either from before or built just now. A
// build that fails gives false, and Render then draws the whole list.
bool SdlRenderer::UseBackground(const DrawList& list, Color clear, int width, int height) {
    switch (m_background.Decide(m_entries, m_previous, m_cached, width, height, clear)) {
        case BackgroundCache::Plan::Build:
            return BuildBackground(list, clear, width, height);
        case BackgroundCache::Plan::Copy:
            return true;
        case BackgroundCache::Plan::Direct:
            break;
    }
    return false;
}

// m_redraw only refers to the rectangle, which therefore lives in a member and not in a local.
void SdlRenderer::RedrawWholeTarget(int width, int height) {
    m_wholeTarget = {0, 0, width, height};
    m_redraw = {&m_wholeTarget, 1};
    m_redrawWhole = true;
}

void SdlRenderer::FindRedraw(bool cached, int width, int height) {
    // Whole is the starting answer, and the final one when no window is set to show changes only.
    RedrawWholeTarget(width, height);
    if (m_window == nullptr) return;
    // Parts are drawn over a copy of the cache; a frame drawn from scratch, or one after a frame that
    // was never shown, is drawn and shown whole.
    if (!cached || !m_shown) m_damage.Forget();
    m_shown = false;
    const std::vector<bool>& held = m_background.Held();
    m_fresh.resize(m_entries.size());
    // Fresh items are those the background does not hold, including any past the end of the held
    // list; they have to be drawn over the copy.
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_fresh[i] = !(i < held.size() && held[i]);
    m_redraw = m_damage.Find(m_entries, m_previous, m_fresh, width, height);
    m_redrawWhole = m_damage.Whole();
    if (!m_redrawWhole) ++m_partFrames;
}

bool SdlRenderer::DrawArea(const DrawList& list, const FrameDamage::Rect& rect) {
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    // The clip left by the previous area would cut this copy.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (!m_background.Copy(m_redrawWhole ? nullptr : &area)) return false;
    m_partial = !m_redrawWhole;
    // The copy above may cover the bars beside the canvas, but items are kept inside it. An area
    // lying wholly in the bars needs no items.
    m_drawArea =
        m_canvasClip.Within(static_cast<float>(rect.x), static_cast<float>(rect.y),
                            static_cast<float>(rect.x + rect.w), static_cast<float>(rect.y + rect.h));
    if (m_drawArea.w > 0.0f && m_drawArea.h > 0.0f) DrawItems(list, &m_background.Held(), false);
    // ClipArea cuts to m_drawArea, so the area goes back to the full canvas for whoever measures
    // next.
    m_drawArea = m_canvasClip;
    m_partial = false;
    return true;
}

void SdlRenderer::DrawWhole(const DrawList& list, Color clear, int width, int height) {
    // Replaces any plan of parts, so that Present shows everything that is drawn here.
    RedrawWholeTarget(width, height);
    Clear(clear, width, height);
    DrawItems(list, nullptr, false);
}

void SdlRenderer::BeginFrame(int width, int height) {
    // Areas are in target pixels, so those of the previous frame mean nothing at another size.
    if (width != m_width || height != m_height) m_difference.Forget();
    m_width = width;
    m_height = height;
    m_viewport = CanvasViewport(width, height);
    m_images.SetTargetScale(m_viewport.Scale());
    const CanvasViewport::PixelRect canvas = m_viewport.CanvasRect();
    m_canvasClip = {static_cast<float>(canvas.x), static_cast<float>(canvas.y),
                    static_cast<float>(canvas.width), static_cast<float>(canvas.height)};
    // Must be set before Prepare, whose areas are cut to it through ClipArea.
    m_drawArea = m_canvasClip;
}

void SdlRenderer::Prepare(const DrawList& list) {
    const std::span<const DrawList::Item* const> sorted = list.Sorted();
    // Grows but does not shrink, so it may be longer than the list. The entries and sources get
    // the exact length, because Render takes the item count from them.
    if (m_prepared.size() < sorted.size()) m_prepared.resize(sorted.size());
    m_entries.resize(sorted.size());
    m_sources.resize(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Clears what an earlier frame left at this index; AreaOf fills it only for sprites and
        // texts that can show.
        m_prepared[i] = {};
        m_sources[i] = {};
        m_entries[i].area = AreaOf(list, *sorted[i], m_prepared[i], m_sources[i]);
    }
}

BackgroundSelection::Area SdlRenderer::AreaOf(const DrawList& list, const DrawList::Item& item,
                                              Prepared& prepared, FrameDifference::Source& source) {
    const PixelArea clip = ClipArea(item.clip);
    // Written as a negation so that NaN counts as empty too. The item's picture or text is not
    // even looked up; DrawItems skips the item as well, because UseClip finds the same empty area.
    if (!(clip.w > 0.0f && clip.h > 0.0f)) return {};
    Box box;
    std::visit(
        Overloaded{
            [&](const DrawList::Sprite& sprite) {
                if (!Drawable(sprite)) return;
                prepared.picture = PictureFor(item.text, sprite);
                const ImageCache::Picture& picture = prepared.picture;
                // Besides the texture and its coordinates the source carries the version, so that
                // new contents under an unchanged name still differ from the previous frame.
                source = {picture.texture, picture.u0, picture.v0,
                          picture.u1,      picture.v1, PixelVersion(item.text)};
                Vec2 corners[4];
                SpriteCorners(sprite, corners);
                // Snapping to whole pixels moves an edge by up to a pixel and a half.
                box = TargetBox(m_viewport, corners).Grown(2.0f);
            },
            [&](const DrawList::Rect& rect) {
                Vec2 corners[4];
                Corners(rect.centre, rect.size * -0.5f, rect.size * 0.5f, rect.rotation, corners);
                box = TargetBox(m_viewport, corners);
            },
            [&](const DrawList::Circle& circle) {
                const Vec2 corners[2] = {circle.centre - Vec2{circle.radius, circle.radius},
                                         circle.centre + Vec2{circle.radius, circle.radius}};
                box = TargetBox(m_viewport, corners);
            },
            [&](const DrawList::Polygon& polygon) { box = TargetBox(m_viewport, list.Points(polygon)); },
            [&](const DrawList::Line& line) {
                // Half the width along both axes covers the line at any slope, since its edges lie
                // exactly that far from its middle.
                const Vec2 side{line.width * 0.5f, line.width * 0.5f};
                const Vec2 corners[4] = {line.from - side, line.from + side, line.to - side, line.to + side};
                box = TargetBox(m_viewport, corners);
            },
            [&](const DrawList::Text& text) {
                prepared.text = PlaceText(item.text, text);
                const PlacedText& placed = prepared.text;
                // A changed text or size shows up in the comparison through its texture.
                source.texture = placed.texture;
                if (placed.texture != nullptr)
                    box = {{std::round(placed.x), std::round(placed.y)},
                           {std::round(placed.x) + placed.width, std::round(placed.y) + placed.height}};
            },
        },
        item.shape);
    // The result holds edges, not a size: a box from 10 to 20 under a clip from 0 to 15 gives 9 to
    // 15. A box that got no point stays crossed, its low edge above its high one.
    const Box grown = box.Grown(1.0f);
    return {std::max(grown.low.x, clip.x), std::max(grown.low.y, clip.y),
            std::min(grown.high.x, clip.x + clip.w), std::min(grown.high.y, clip.y + clip.h)};
}

// The longer side decides, and absolute values keep mirrored sizes usable: 64 by -128 at a scale
// of 0.5 asks for a side of 64.
ImageCache::Picture SdlRenderer::PictureFor(const std::string& image, const DrawList::Sprite& sprite) {
    const float drawnSide =
        m_viewport.CanvasToTarget(std::max(std::abs(sprite.size.x), std::abs(sprite.size.y)));
    return m_images.Get(image, drawnSide, sprite.flipX, m_frame);
}

void SdlRenderer::Clear(Color clear, int width, int height) {
    const SDL_Rect canvasRect = WholePixels(m_canvasClip);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Without blending the fill writes the clear colour as it is, alpha included.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // A canvas of 800 by 600 in a target 1000 wide leaves bars: the target turns black first and
    // only the canvas gets the clear colour. When the canvas covers the target, one clear does.
    if (canvasRect.x > 0 || canvasRect.y > 0 || canvasRect.w < width || canvasRect.h < height) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(m_renderer, &canvasRect);
    } else {
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(m_renderer);
    }
}

// With `held` null every item is a candidate. Otherwise `wanted` true draws the items the
// background holds, to build it, and false draws the others over its copy.
void SdlRenderer::DrawItems(const DrawList& list, const std::vector<bool>* held, bool wanted) {
    // Art reaching past the canvas edge must not paint the bars.
    const SDL_Rect drawArea = WholePixels(m_drawArea);
    SDL_RenderSetClipRect(m_renderer, &drawArea);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_batchTexture = nullptr;
    m_batchOpaque = false;
    // m_clip and m_itemClip have to agree, because UseClip goes on using m_clip as long as an
    // item's clip equals m_itemClip.
    m_clip = m_drawArea;
    m_itemClip = {};
    const BackgroundSelection::Area area{m_drawArea.x, m_drawArea.y, m_drawArea.x + m_drawArea.w,
                                         m_drawArea.y + m_drawArea.h};
    const std::span<const DrawList::Item* const> sorted = list.Sorted();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const DrawList::Item& item = *sorted[i];
        // UseClip stands last because it flushes the batch and changes SDL's clip, which items
        // skipped for the other reasons must not cause. An item past the end of `held` is drawn on
        // either pass.
        if ((held != nullptr && i < held->size() && (*held)[i] != wanted) ||
            (m_partial && !m_entries[i].area.Overlaps(area)) || !UseClip(item.clip))
            continue;
        // The index matches because Prepare walked the same sorted list.
        const Prepared& prepared = m_prepared[i];
        std::visit(
            Overloaded{
                [&](const DrawList::Sprite& sprite) { DrawSprite(prepared.picture, sprite); },
                [&](const DrawList::Rect& rect) { DrawRect(rect); },
                [&](const DrawList::Circle& circle) { DrawCircle(circle); },
                [&](const DrawList::Polygon& polygon) { DrawPolygon(list.Points(polygon), polygon.color); },
                [&](const DrawList::Line& line) { DrawLine(line); },
                [&](const DrawList::Text& box) { DrawText(prepared.text, box); },
            },
            item.shape);
    }
    // Whatever is still batched must be out before the caller changes the render target or copies
    // the next area.
    Flush();
}

bool SdlRenderer::BuildBackground(const DrawList& list, Color clear, int width, int height) {
    if (SDL_SetRenderTarget(m_renderer, m_background.Target()) != 0) {
        Log::Warning(std::string("renderer: cannot draw into the cached background: ") + SDL_GetError());
        // The entry was planned but not drawn, so it must not be copied from in a later frame.
        m_background.Forget();
        return false;
    }
    Clear(clear, width, height);
    DrawItems(list, &m_background.Held(), true);
    // Back to the window's target, where DrawArea copies the finished background.
    SDL_SetRenderTarget(m_renderer, nullptr);
    return true;
}

SdlRenderer::PixelArea SdlRenderer::ClipArea(const DrawList::Clip& clip) const {
    if (!clip.active) return m_drawArea;
    const Vec2 low = m_viewport.CanvasToTarget(clip.low);
    const Vec2 high = m_viewport.CanvasToTarget(clip.high);
    // Rounded outwards, so a partly covered pixel stays in: 10.4 to 20.2 becomes 10 to 21.
    return m_drawArea.Within(std::floor(low.x), std::floor(low.y), std::ceil(high.x), std::ceil(high.y));
}

SdlRenderer::PixelArea SdlRenderer::PixelArea::Within(float left, float top, float right,
                                                      float bottom) const {
    const float fromX = std::max(x, left);
    const float fromY = std::max(y, top);
    const float toX = std::min(x + w, right);
    const float toY = std::min(y + h, bottom);
    // Areas that do not meet give a size of 0, not a negative one: 0 to 10 cut to 15 to 20 starts
    // at 15 with width 0.
    return {fromX, fromY, std::max(0.0f, toX - fromX), std::max(0.0f, toY - fromY)};
}

bool SdlRenderer::UseClip(const DrawList::Clip& clip) {
    // Items that share a clip, the usual run, neither break the batch nor touch SDL; if the shared
    // area is empty, they are all skipped here.
    if (clip == m_itemClip) return m_clip.w > 0.0f && m_clip.h > 0.0f;
    // The batch was gathered under the old clip and must be drawn before it changes.
    Flush();
    m_itemClip = clip;
    m_clip = ClipArea(clip);
    // An empty area paints nothing; SDL is not asked to clip to it.
    if (!(m_clip.w > 0.0f && m_clip.h > 0.0f)) return false;
    const SDL_Rect rect = WholePixels(m_clip);
    SDL_RenderSetClipRect(m_renderer, &rect);
    return true;
}

void SdlRenderer::DrawSprite(const ImageCache::Picture& picture, const DrawList::Sprite& sprite) {
    if (!Drawable(sprite)) return;
    const float fill = std::clamp(sprite.fill, 0.0f, 1.0f);
    Vec2 corners[4];
    SpriteCorners(sprite, corners);
    // A missing picture shows as a magenta quad that fades with the sprite's own alpha.
    if (picture.texture == nullptr) {
        UseTexture(nullptr);
        PushQuad(corners, {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, sprite.tint.a}, kNoUv);
        return;
    }
    // A flipped sprite has a mirrored texture, so filling reveals the left part of what is on screen.
    Vec2 uv[4] = {{0.0f, 0.0f}, {fill, 0.0f}, {fill, 1.0f}, {0.0f, 1.0f}};
    Vec2 target[4];
    for (int i = 0; i < 4; ++i) target[i] = m_viewport.CanvasToTarget(corners[i]);
    if (sprite.rotation == 0.0f) SnapToPixels(picture, fill, target);
    // The software renderer draws an upright textured quad as a scaled copy, and a scaled copy crossing
    // the target's edge goes through temporary surfaces; cutting the quad to the canvas first avoids that.
    if (sprite.rotation == 0.0f && target[1].x > target[0].x && target[3].y > target[0].y) {
        const Vec2 low = target[0];
        const Vec2 span = target[2] - target[0];
        const Vec2 clipLow{std::max(low.x, m_clip.x), std::max(low.y, m_clip.y)};
        const Vec2 clipHigh{std::min(target[2].x, m_clip.x + m_clip.w),
                            std::min(target[2].y, m_clip.y + m_clip.h)};
        // Nothing of the sprite lies inside the clip.
        if (!(clipHigh.x > clipLow.x && clipHigh.y > clipLow.y)) return;
        // The quad is already only the filled part, hence the factor `fill`. Starting at -50 with
        // a width of 200 and a clip from 0, a quarter is cut off: u starts at 0.25 when filled, at
        // 0.125 when half filled.
        const Vec2 uvLow{(clipLow.x - low.x) / span.x * fill, (clipLow.y - low.y) / span.y};
        const Vec2 uvHigh{(clipHigh.x - low.x) / span.x * fill, (clipHigh.y - low.y) / span.y};
        target[0] = clipLow;
        target[1] = {clipHigh.x, clipLow.y};
        target[2] = clipHigh;
        target[3] = {clipLow.x, clipHigh.y};
        uv[0] = uvLow;
        uv[1] = {uvHigh.x, uvLow.y};
        uv[2] = uvHigh;
        uv[3] = {uvLow.x, uvHigh.y};
    } else if (std::abs(target[0].x - target[1].x) < kUprightSlack ||
               std::abs(target[0].y - target[1].y) < kUprightSlack) {
        // Turned by a multiple of 90 degrees the quad is upright again, and the software renderer would
        // draw it as a rotating copy through temporary surfaces; off by a hair it rasterises triangles.
        target[0] += Vec2{kUprightSlack, kUprightSlack};
    }
    // The coordinates so far are of the whole picture; it may be a part of an atlas page.
    for (Vec2& point : uv)
        point = {picture.u0 + point.x * (picture.u1 - picture.u0),
                 picture.v0 + point.y * (picture.v1 - picture.v0)};
    // With an opaque picture and a full tint, blending would give the same pixels, so the batch
    // may copy them.
    UseTexture(picture.texture, picture.opaque && sprite.tint.a == 255);
    PushTargetQuad(target, sprite.tint, uv);
}

void SdlRenderer::SnapToPixels(const ImageCache::Picture& picture, float fill, Vec2 (&target)[4]) {
    // Drawn within a pixel of its raster's size, a picture is drawn at exactly that size on whole
    // pixels, which the software renderer copies unscaled.
    constexpr float kPixel = 1.0f;
    const Vec2 span = target[2] - target[0];
    const auto width = static_cast<float>(picture.width);
    const auto height = static_cast<float>(picture.height);
    // Both sides must be less than a pixel off. A raster 64 wide drawn from 10.3 to 74.9 is 0.6
    // too wide and ends up at 10 to 74; drawn 66 wide it stays scaled.
    if (picture.width == 0 || std::abs(span.x - width * fill) >= kPixel ||
        std::abs(span.y - height) >= kPixel)
        return;
    const Vec2 low{std::round(target[0].x), std::round(target[0].y)};
    const Vec2 high = low + Vec2{std::round(width * fill), height};
    target[0] = low;
    target[1] = {high.x, low.y};
    target[2] = high;
    target[3] = {low.x, high.y};
}

void SdlRenderer::DrawRect(const DrawList::Rect& rect) {
    if (!Sane(rect.centre) || !Sane(rect.size) || !Sane(rect.rotation)) return;
    const Vec2 half = rect.size * 0.5f;
    Vec2 corners[4];
    Corners(rect.centre, -half, half, rect.rotation, corners);
    const bool opaque = rect.color.a == 255;
    // FillUpright writes without blending and knows no angle, so it takes only opaque rectangles
    // that are not turned.
    if (m_software && opaque && rect.rotation == 0.0f) {
        FillUpright(corners, rect.color);
        return;
    }
    UseTexture(nullptr, opaque);
    PushQuad(corners, rect.color, kNoUv);
}

void SdlRenderer::FillUpright(const Vec2 (&corners)[4], Color color) {
    // SDL's software renderer rasterises an untextured quad as two triangles even when it is upright,
    // about twenty times slower than filling the rectangle, which covers the same pixels (a quad of no
    // width or height covers none).
    const Vec2 one = m_viewport.CanvasToTarget(corners[0]);
    const Vec2 other = m_viewport.CanvasToTarget(corners[2]);
    // A negative size swaps the corners, so they are put in order before the size is taken.
    const Vec2 low{std::min(one.x, other.x), std::min(one.y, other.y)};
    const Vec2 high{std::max(one.x, other.x), std::max(one.y, other.y)};
    if (!(high.x > low.x && high.y > low.y)) return;
    // The fill goes straight to the renderer, so earlier batched shapes must be painted first or
    // they would cover it. The blend mode may stay changed, as Flush sets the one it needs.
    Flush();
    m_batchTexture = nullptr;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    const SDL_FRect area{low.x, low.y, high.x - low.x, high.y - low.y};
    SDL_RenderFillRectF(m_renderer, &area);
}

void SdlRenderer::DrawCircle(const DrawList::Circle& circle) {
    if (!Sane(circle.centre) || !Sane(circle.radius) || !(circle.radius > 0.0f)) return;
    // About 0.3 target pixels of chord error at any size, within sane bounds.
    const float radius = m_viewport.CanvasToTarget(circle.radius);
    // A radius of 25 gives 20 segments; 4 would give 8 and is raised to 12; 2000 would give 179
    // and is cut to 128.
    const int segments = std::clamp(static_cast<int>(std::ceil(4.0f * std::sqrt(radius))), 12, 128);
    UseTexture(nullptr, circle.color.a == 255);
    // Taken after UseTexture, which may flush and so restart the vertices at 0.
    const int centre = static_cast<int>(m_vertices.size());
    PushVertex(circle.centre, circle.color);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float angle = step * static_cast<float>(i);
        PushVertex(circle.centre + Vec2(std::cos(angle), std::sin(angle)) * circle.radius, circle.color);
        // The remainder closes the fan: with 12 segments the last triangle joins rim points 12 and
        // 1.
        m_indices.insert(m_indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % segments});
    }
}

void SdlRenderer::DrawPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    // One bad point drops the whole polygon, since leaving it out would draw another shape.
    for (Vec2 point : points)
        if (!Sane(point)) return;
    UseTexture(nullptr, color.a == 255);
    const int first = static_cast<int>(m_vertices.size());
    for (Vec2 point : points) PushVertex(point, color);
    // A fan around the first point, which suits convex outlines: 5 points give the triangles 0 1
    // 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
}

void SdlRenderer::DrawLine(const DrawList::Line& line) {
    if (!Sane(line.from) || !Sane(line.to) || !Sane(line.width) || !(line.width > 0.0f)) return;
    const Vec2 along = line.to - line.from;
    const float length = along.Length();
    // A line of no length has no direction, and the next step divides by the length.
    if (!(length > 0.0f)) return;
    // At right angles to the line and half its width long: from (0, 0) to (10, 0) with width 4 it
    // is (0, 2), so the quad runs from y -2 to 2. The ends are flat, without caps.
    const Vec2 side = Vec2(-along.y, along.x) * (0.5f * line.width / length);
    const Vec2 corners[4] = {line.from - side, line.to - side, line.to + side, line.from + side};
    UseTexture(nullptr, line.color.a == 255);
    PushQuad(corners, line.color, kNoUv);
}

SdlRenderer::PlacedText SdlRenderer::PlaceText(const std::string& text, const DrawList::Text& box) {
    if (text.empty() || !Sane(box.boxOrigin) || !Sane(box.boxSize) || !Sane(box.fontSize)) return {};
    const int pixelSize = std::clamp(static_cast<int>(std::lround(m_viewport.CanvasToTarget(box.fontSize))),
                                     1, FontLibrary::kMaxPixelSize);
    // An unwrapped text passes 0, so a wrapped one keeps at least 1 however narrow its box.
    const int wrapWidth =
        box.wrap ? std::max(1, static_cast<int>(std::lround(m_viewport.CanvasToTarget(box.boxSize.x)))) : 0;
    const auto align = box.alignH == DrawList::AlignH::Centre  ? TextCache::LineAlign::Centre
                       : box.alignH == DrawList::AlignH::Right ? TextCache::LineAlign::Right
                                                               : TextCache::LineAlign::Left;
    const Vec2 size = box.boxSize * m_viewport.Scale();
    const TextCache::Texture* fitted = &m_texts.Get(text, pixelSize, box.bold, wrapWidth, align, m_frame);
    // A line wider than its box (a long translation on a button) is drawn smaller until it fits.
    // Glyph widths do not scale exactly with the size, so a few steps may be needed.
    constexpr int kFitSteps = 3;
    int fittedSize = pixelSize;
    // After the last step a line still too wide is used as it is. Sizes above 1 only, so that the
    // clamp below has a valid range.
    for (int step = 0; step < kFitSteps && !box.wrap && fitted->texture && fittedSize > 1 &&
                       static_cast<float>(fitted->width) > size.x && size.x >= 1.0f;
         ++step) {
        const float shrink = size.x / static_cast<float>(fitted->width);
        // Size 40, 200 wide in a box of 150, becomes 30. The upper bound makes each step at least
        // one size smaller, even if rounding would leave it unchanged.
        fittedSize = std::clamp(static_cast<int>(std::floor(static_cast<float>(fittedSize) * shrink)), 1,
                                fittedSize - 1);
        fitted = &m_texts.Get(text, fittedSize, box.bold, wrapWidth, align, m_frame);
    }
    const TextCache::Texture& rendered = *fitted;
    if (rendered.texture == nullptr) return {};

    const Vec2 origin = m_viewport.CanvasToTarget(box.boxOrigin);
    const auto width = static_cast<float>(rendered.width);
    const auto height = static_cast<float>(rendered.height);
    float x = origin.x;
    // The offset turns negative when the text is larger than its box, which then overhangs equally
    // on both sides.
    if (box.alignH == DrawList::AlignH::Centre) x += (size.x - width) * 0.5f;
    if (box.alignH == DrawList::AlignH::Right) x += size.x - width;
    float y = origin.y;
    if (box.alignV == DrawList::AlignV::Middle) y += (size.y - height) * 0.5f;
    if (box.alignV == DrawList::AlignV::Bottom) y += size.y - height;
    // The position is left unrounded; AreaOf and DrawText round it in the same way, so the area
    // matches what is painted.
    return {rendered.texture, x, y, width, height};
}

void SdlRenderer::DrawText(const PlacedText& placed, const DrawList::Text& box) {
    if (placed.texture == nullptr) return;
    // Text is a copy, not geometry: what is batched so far must reach the target first.
    Flush();
    m_batchTexture = nullptr;
    // The cache is asked without a colour, so one texture can serve texts of several colours, and
    // the modulation has to be set at each draw.
    SDL_SetTextureColorMod(placed.texture, box.color.r, box.color.g, box.color.b);
    SDL_SetTextureAlphaMod(placed.texture, box.color.a);
    // Whole pixels keep glyphs as sharp as they were rasterised.
    const SDL_FRect destination{std::round(placed.x), std::round(placed.y), placed.width, placed.height};
    SDL_RenderCopyF(m_renderer, placed.texture, nullptr, &destination);
}

// Must come before the vertices of a shape are pushed: a flush in between would separate them from
// their indices.
void SdlRenderer::UseTexture(SDL_Texture* texture, bool opaque) {
    if (texture != m_batchTexture || opaque != m_batchOpaque) {
        Flush();
        m_batchTexture = texture;
        m_batchOpaque = opaque;
    }
}

void SdlRenderer::PushVertex(Vec2 canvasPoint, Color color, Vec2 uv) {
    const Vec2 target = m_viewport.CanvasToTarget(canvasPoint);
    m_vertices.push_back({{target.x, target.y}, {color.r, color.g, color.b, color.a}, {uv.x, uv.y}});
}

// Takes canvas points and converts them; PushTargetQuad is for corners already in target pixels,
// such as those DrawSprite has snapped and cut.
void SdlRenderer::PushQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uv)[4]) {
    Vec2 target[4];
    for (int i = 0; i < 4; ++i) target[i] = m_viewport.CanvasToTarget(corners[i]);
    PushTargetQuad(target, color, uv);
}

void SdlRenderer::PushTargetQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uv)[4]) {
    // A quad wholly outside the area drawing may paint costs the renderer its setup all the same.
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // Touching the edge counts as outside. The test reads m_clip, so UseClip must already have run
    // for the item.
    if (right <= m_clip.x || left >= m_clip.x + m_clip.w || bottom <= m_clip.y || top >= m_clip.y + m_clip.h)
        return;
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(
            {{corners[i].x, corners[i].y}, {color.r, color.g, color.b, color.a}, {uv[i].x, uv[i].y}});
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void SdlRenderer::Flush() {
    if (m_indices.empty()) return;
    // Set at every flush because SDL keeps the mode on the texture or renderer, where an earlier
    // batch may have left the other one.
    const SDL_BlendMode blend = m_batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (m_batchTexture != nullptr)
        SDL_SetTextureBlendMode(m_batchTexture, blend);
    else
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    // Indices count from the start of the vertices, so both are emptied together.
    m_vertices.clear();
    m_indices.clear();
}

// Measures at the font size as given, without the viewport's scale, so the result does not depend
// on the target's size.
Vec2 SdlRenderer::TextSize(std::string_view text, float fontSize, bool bold) {
    if (text.empty() || !Sane(fontSize)) return {};
    TTF_Font* font = m_fonts.Get(static_cast<int>(std::lround(fontSize)), bold);
    if (font == nullptr) return {};
    int widest = 0;
    int lines = 0;
    // Going on while start equals the length counts the line after a final newline: "ab\n" has two
    // lines. An empty line adds height but no width.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // SDL_ttf wants a terminated string, which a piece of a view is not; the member buffer is
        // reused from line to line.
        m_measureLine.assign(text.substr(start, end - start));
        int width = 0;
        int height = 0;
        if (!m_measureLine.empty() && TTF_SizeUTF8(font, m_measureLine.c_str(), &width, &height) == 0)
            widest = std::max(widest, width);
        start = end + 1;
    }
    // The last line takes the full font height and those before it the line skip: 3 lines with
    // height 30 and skip 32 make 94.
    const int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) {
        Log::Error("screenshot: no render target: " + std::string(SDL_GetError()));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first step that fails, so the SDL error logged below belongs to that
    // step.
    bool saved = surface != nullptr &&
                 SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                      surface->pitch) == 0 &&
                 IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) Log::Error("screenshot: cannot write " + pngPath + ": " + SDL_GetError());
    // SDL accepts a null surface here, so the failed case needs no test of its own.
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
