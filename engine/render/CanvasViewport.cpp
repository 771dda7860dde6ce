#include "engine/render/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasViewport::CanvasViewport(int targetWidth, int targetHeight)
    : m_targetWidth(std::max(targetWidth, 1)), m_targetHeight(std::max(targetHeight, 1)) {
    const auto width = static_cast<float>(m_targetWidth);
    const auto height = static_cast<float>(m_targetHeight);
    m_scale = std::min(width / kCanvasSize.x, height / kCanvasSize.y);
    // Rounding the offset to whole pixels keeps the bar edges sharp; the scale itself stays exact, so the
    // canvas may overhang its rectangle by under half a pixel, which the clip hides.
    m_offset = {std::round((width - kCanvasSize.x * m_scale) * 0.5f),
                std::round((height - kCanvasSize.y * m_scale) * 0.5f)};
}

CanvasViewport::PixelRect CanvasViewport::CanvasRect() const {
    const Vec2 end = CanvasToTarget(kCanvasSize);
    const int x = static_cast<int>(m_offset.x);
    const int y = static_cast<int>(m_offset.y);
    const int right = std::min(static_cast<int>(std::round(end.x)), m_targetWidth);
    const int bottom = std::min(static_cast<int>(std::round(end.y)), m_targetHeight);
    return {x, y, right - x, bottom - y};
}

Vec2 CanvasViewport::PixelToCanvas(int x, int y) const {
    return TargetToCanvas({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

bool CanvasViewport::OnCanvas(Vec2 targetPoint) const {
    const PixelRect rect = CanvasRect();
    return targetPoint.x >= static_cast<float>(rect.x) && targetPoint.y >= static_cast<float>(rect.y) &&
           targetPoint.x < static_cast<float>(rect.x + rect.width) &&
           targetPoint.y < static_cast<float>(rect.y + rect.height);
}

}  // namespace engine
