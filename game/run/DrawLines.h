#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

#include <memory>
#include <vector>

namespace engine {
class BoxCollider2D;
class PixelImage;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Rubs out the pixels of its sprite under the finger: an editable copy of the picture is shown in
/// its place, and while the pointer is held over a box collider a disc of `erSize` pixels (a band,
/// along a drag) turns fully transparent.
class DrawLines : public engine::Component {
public:
    struct Hit {
        engine::Vec2 point;
        const engine::BoxCollider2D* collider = nullptr;
    };
    struct PixelPosition {
        int x = 0;
        int y = 0;
    };

    std::unique_ptr<engine::PixelImage> m_Texture;
    std::vector<engine::Color> m_Colors;
    Hit hit;
    engine::SpriteRenderer* spriteRend = nullptr;
    engine::Color zeroAlpha{0, 0, 0, 0};
    int erSize = 20;
    PixelPosition lastPos;
    bool Drawing = false;
    /// Pixels per world unit of the editable copy.
    float pixelsPerUnit = 100.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Erases around the hit point (and along the stroke since the last one).
    void UpdateTexture();
};

}  // namespace game
