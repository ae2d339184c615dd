#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Scales a root canvas to the screen. With ScaleWithScreenSize the scale blends, in log space, the width ratio
// (match 0) and the height ratio (match 1) of the screen to the reference resolution.
class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    std::string TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // used by ConstantPixelSize

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFor(Vec2 screenSize) const;
    // The canvas size in its own units for the current screen.
    Vec2 canvasSize() const;
    float canvasWidth() const { return canvasSize().x; }
    float canvasHeight() const { return canvasSize().y; }
};

}  // namespace engine::ui
