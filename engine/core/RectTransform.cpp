/*
 * Works out a rectangle from its parent's rectangle, its anchors, sizeDelta and pivot, and
 * converts between its local space and the world. Sizes resolve upwards through ParentRect until a
 * root canvas or an object without a usable parent. Setters solve the same formulas backwards.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

// With no parent rectangle the result is empty, so the anchors add nothing and the size is just
// sizeDelta.
Rect RectTransform::ParentRect() const {
    SceneObject* owner = sceneObject();
    if (!owner || !owner->parent()) return {};
    RectTransform* pr = owner->parent()->rectTransform();
    if (!pr) return {};
    return pr->rect();
}

Rect RectTransform::rect() const {
    if (const Rect* kept = m_keptRect.Get()) return *kept;
    Vec2 size;
    if (isRootCanvas) {
        size = rootSize;
    } else {
        Rect pr = ParentRect();
        size = {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    }
    // The local origin sits at the pivot: size 200 by 100 with pivot (0.5, 0.5) starts at (-100,
    // -50).
    Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    m_keptRect.Keep(r);
    return r;
}

Vec2 RectTransform::AnchorReference() const {
    if (isRootCanvas) return {};
    Rect pr = ParentRect();
    Vec2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return {Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
}

// Solves the size formula in rect() for sizeDelta: a parent 400 wide, anchors 0 to 1 and size 300
// give -100.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    TransformCacheScope::Invalidate();
    Rect pr = ParentRect();
    if (horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * Vec2{1 - pivot.x, 1 - pivot.y}; }

// Moves the lower-left corner and leaves offsetMax as it was, since the pivot shift makes up for
// the changed size.
void RectTransform::SetOffsetMin(Vec2 v) {
    TransformCacheScope::Invalidate();
    // Must be taken before sizeDelta changes, because offsetMin() is derived from it.
    Vec2 offset = v - offsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + offset * Vec2{1 - pivot.x, 1 - pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 v) {
    TransformCacheScope::Invalidate();
    Vec2 offset = v - offsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + offset * pivot;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = sceneObject() ? sceneObject()->WorldMatrix() : Affine2{};
    // Corner order is lower-left, upper-left, upper-right, lower-right in local space.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    if (!sceneObject()) return world;
    return sceneObject()->WorldMatrix().Inverse().Apply(world);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // A singular matrix would map every point to the local origin, which usually lies inside the
    // rectangle, so it is rejected first.
    if (!sceneObject() || sceneObject()->WorldMatrix().Determinant() == 0) return false;
    return rect().Contains(WorldToLocal(world));
}

}  // namespace engine
