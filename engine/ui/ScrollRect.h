#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

// A scroll view: dragging moves `content` inside the viewport (or its own rectangle); after release the
// content glides on with its velocity, slowing by decelerationRate per second, and an elastic view springs
// back inside its bounds. Positions move in OnLateTick, after layout; onValueChanged tells the new
// normalized position. The drag handlers are virtual so a derived view can hand a drag to another one.
class ScrollRect : public ComponentOf<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    std::string TypeName() const override { return "ScrollRect"; }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    // Paths from this object, from a template; resolved when the object is created.
    std::string contentPath, viewportPath, horizontalScrollbarPath, verticalScrollbarPath;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vec2> onValueChanged;

    Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    // 0 at the left/bottom end of the content, 1 at the right/top end.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateTick() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    float NormalizedPosition(int axis) const;
    void SetNormalizedAxis(float value, int axis);
    void ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    void UpdateBounds() { ComputeBounds(m_viewBounds, m_contentBounds); }
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void UpdateScrollbars();
    void BindScrollbars(bool bind);

    Vec2 m_velocity{};
    bool m_dragging = false;
    Vec2 m_pointerStartLocal{};
    Vec2 m_contentStartPosition{};
    Bounds m_viewBounds, m_contentBounds;
    Bounds m_prevViewBounds, m_prevContentBounds;
    Vec2 m_prevPosition{};
    bool m_havePrev = false;
};

}  // namespace engine::ui
