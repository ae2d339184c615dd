#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawRole.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// The screen of the engine `component` is in, in pixels (the default screen while it is in no scene).
Vec2 ScreenSizeOf(const Component& component);

// A UI layer. A root canvas (no canvas above it) covers the screen: it sits at the screen centre with the
// scaler's scale, so world space is screen pixels (origin lower-left, y up) and its rectangle is the screen
// in canvas units. A nested canvas with overrideSorting draws (and takes hits) as its own layer.
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr DrawRole kDrawRole = DrawRole::Canvas;
    std::string TypeName() const override { return "Canvas"; }

    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    // The topmost canvas above (or this).
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (of the root canvas).
    float scaleFactor() const;
    // The order this canvas draws at: its own when root or overriding, else its parent layer's.
    int effectiveSortingOrder() const;

    // Places a root canvas over the screen; called by the layout pass and when the canvas wakes.
    void ApplyScreenLayout();

    void OnCreated() override;
    void OnEnabled() override;
};

}  // namespace engine::ui
