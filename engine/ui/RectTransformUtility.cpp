/*
 * Carries points between world and object space through the objects' transforms and brings angles
 * into one turn, keeping no state.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                              Vec2& local) {
    local = {};
    if (!rect || !rect->sceneObject()) return false;
    Affine2 m = rect->sceneObject()->WorldMatrix();
    // A zero determinant means there is no inverse to apply.
    if (m.Determinant() == 0) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint) {
    return rect && rect->ContainsWorldPoint(screenPoint);
}

Vec2 RectTransformUtility::LocalToWorld(const SceneObject& object, Vec2 local) { return object.TransformPoint(local); }

Vec2 RectTransformUtility::WorldToLocal(const SceneObject& object, Vec2 world) {
    return object.InverseTransformPoint(world);
}

float RectTransformUtility::UnsignedAngle(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float, which lies outside the
    // range.
    if (a >= 360.0f) a = 0;
    return a;
}

float RectTransformUtility::ZAngle(const SceneObject& object) { return UnsignedAngle(object.localEulerAngles().z); }

}  // namespace engine::ui
