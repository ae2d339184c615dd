#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawRole.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Canvas;

// Something drawn inside a canvas rectangle. Hit tests see it while `raycastTarget` is on.
class Graphic : public Component {
public:
    static constexpr DrawRole kDrawRole = DrawRole::Graphic;
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object, or null when it is outside every canvas.
    Canvas* canvas() const;
    // Whether a screen point falls on this graphic (its own rectangle; masks are checked by the caller). The event
    // system passes over points outside the rectangle's bounds without asking: an override may only narrow it.
    virtual bool Raycast(Vec2 screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine::ui
