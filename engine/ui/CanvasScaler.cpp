/*
 * Computes the pixels-per-unit scale and, by dividing the screen by it, the canvas size; sizes or
 * factors that are not positive give 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // A ratio of 2 in width and 1 in height at match 0.5 gives 2^0.5, about 1.41.
    return std::pow(2.0f, Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 CanvasScaler::canvasSize() const {
    Vec2 screen = ScreenSizeOf(*this);
    float s = ScaleFor(screen);
    return {screen.x / s, screen.y / s};
}

}  // namespace engine::ui
