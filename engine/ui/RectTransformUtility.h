#pragma once

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Conversions between screen pixels and rectangles. UI world space is screen pixels, so no camera is needed.
struct RectTransformUtility {
    // The screen point in the rectangle's own space (origin at its pivot); false when the rectangle is
    // degenerate (zero scale), leaving `local` at zero.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint);
    static Vec2 WorldToScreenPoint(Vec2 world) { return world; }
    // Local point of `object` to world space and back.
    static Vec2 LocalToWorld(const SceneObject& object, Vec2 local);
    static Vec2 WorldToLocal(const SceneObject& object, Vec2 world);
    // The object's z rotation read back in [0, 360).
    static float ZAngle(const SceneObject& object);
    // Any angle in degrees brought into [0, 360).
    static float UnsignedAngle(float degrees);
};

}  // namespace engine::ui
