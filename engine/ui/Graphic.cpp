/*
 * Looks up the rectangle and canvas through the scene object at each call, null without one, and
 * hit tests the plain rectangle, so no rectangle means no hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return sceneObject() ? sceneObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const { return sceneObject() ? sceneObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::Raycast(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine::ui
