#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformCacheScope.h"

namespace engine {

// Rectangular layout of a UI object inside its parent's rectangle (y up). The object's local position is
// anchorReference + anchoredPosition, where anchorReference is the pivot-weighted point between the anchors.
class RectTransform : public ComponentOf<RectTransform> {
public:
    std::string TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    float anchoredZ = 0;
    Vec2 sizeDelta{100, 100};

    // Set by a root canvas: the rectangle size the canvas covers, in its own units.
    bool isRootCanvas = false;
    Vec2 rootSize{};

    // The rectangle in this object's own space (origin at its pivot). Worked out once per TransformCacheScope.
    Rect rect() const;
    Vec2 size() const {
        auto r = rect();
        return {r.width, r.height};
    }
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The point of the parent's rectangle the anchored position is measured from (parent's local space).
    Vec2 AnchorReference() const;
    // The parent's rectangle, or an empty one when the parent has none.
    Rect ParentRect() const;

    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // Whether a world-space point lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;
    // World point to a point in this rectangle's own space.
    Vec2 WorldToLocal(Vec2 world) const;

private:
    KeptValue<Rect> m_keptRect;
};

}  // namespace engine
