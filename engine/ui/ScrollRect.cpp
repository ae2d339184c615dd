/*
 * Moves a content rectangle under a view by drag, scrollbar or remaining velocity, and reports
 * where it stands as a normalized position. CalculateOffset and the scrollbars work from bounds
 * held in members, so UpdateBounds is called before they are used and after the content moves.
 * Drag handlers place the content at once; OnLateTick then does the spring back, the glide, the
 * velocity tracking and the change event. Scrollbars are tied both ways: their listeners call
 * SetNormalizedAxis, while UpdateScrollbars writes back without notifying, so the two do not feed
 * each other.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformCacheScope.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiJson.h"

namespace engine::ui {

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Damps an overshoot so that it grows ever more slowly and stays below the view size: 100 pixels
// past the edge of a 100 pixel view give (1 - 1 / 1.55) * 100, about 35.5. The sign of the input
// is kept, and a zero view returns early because it is a divisor.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

}  // namespace

// A copy takes the settings and references, but not the listeners or a drag in progress.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentOf(other),
      contentPath(other.contentPath),
      viewportPath(other.viewportPath),
      horizontalScrollbarPath(other.horizontalScrollbarPath),
      verticalScrollbarPath(other.verticalScrollbarPath),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate) {
    CopyReference(other, other.content, content, contentPath);
    CopyReference(other, other.viewport, viewport, viewportPath);
    CopyReference(other, other.horizontalScrollbar, horizontalScrollbar, horizontalScrollbarPath);
    CopyReference(other, other.verticalScrollbar, verticalScrollbar, verticalScrollbarPath);
}

void ScrollRect::OnCreated() {
    SceneObject* self = sceneObject();
    auto rectAt = [self](const std::string& path) -> RectTransform* {
        SceneObject* o = path.empty() ? nullptr : ResolveObjectPath(self, path);
        return o ? o->rectTransform() : nullptr;
    };
    // A path that is empty or leads to no rectangle leaves the present reference alone.
    if (auto r = rectAt(contentPath)) content = r;
    if (auto r = rectAt(viewportPath)) viewport = r;
    if (!horizontalScrollbarPath.empty())
        if (auto o = ResolveObjectPath(self, horizontalScrollbarPath))
            horizontalScrollbar = o->GetComponent<Scrollbar>();
    if (!verticalScrollbarPath.empty())
        if (auto o = ResolveObjectPath(self, verticalScrollbarPath)) verticalScrollbar = o->GetComponent<Scrollbar>();
}

void ScrollRect::OnEnabled() { BindScrollbars(true); }

void ScrollRect::OnDisabled() {
    BindScrollbars(false);
    // A drag cut off here stays ended until the next OnBeginDrag, and enabling again does not
    // resume an old glide.
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::BindScrollbars(bool bind) {
    // The listener is stored in the bar, which may outlive this object, so it holds a Ref and
    // tests it at each call.
    Ref<ScrollRect> self(this);
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        // Removes every listener keyed by this object first, so binding twice still leaves one per
        // bar.
        while (bar->onValueChanged.RemoveByKey(this)) {
        }
        if (bind)
            bar->onValueChanged.Add(
                [self, axis](float v) {
                    if (ScrollRect* s = self.Get()) s->SetNormalizedAxis(v, axis);
                },
                this);
    }
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return sceneObject() ? sceneObject()->rectTransform() : nullptr;
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
    view = {};
    contentBounds = {};
    RectTransform* v = viewRect();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    TransformCacheScope keepTransforms;  // only reads: each rectangle and matrix up the chains once
    Rect vr = v->rect();
    view = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    // Starting from the opposite extremes lets the first corner set both ends. Taking all four
    // corners in view space gives the enclosing box even when the content is scaled or rotated
    // against the view.
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    const SceneObject* viewObject = v->sceneObject();
    const Affine2 worldToView = viewObject ? viewObject->WorldMatrix().Inverse() : Affine2{};
    for (auto& w : corners) {
        Vec2 p = viewObject ? worldToView.Apply(w) : w;
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view is padded to the view's size around the content's pivot.
    Vec2 size = mx - mn;
    Vec2 center = (mn + mx) * 0.5f;
    Vec2 excess = view.size() - size;
    // The padding keeps the pivot's side in place: content 0 to 100 with pivot 0 in a view 0 to
    // 200 has excess 100, so the centre moves from 50 to 100 and the bounds become 0 to 200.
    if (excess.x > 0) {
        center.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = view.size().y;
    }
    contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, cb;
    ComputeBounds(view, cb);
    float contentSize = Axis(cb.size(), axis), viewSize = Axis(view.size(), axis);
    // With nothing to scroll the division below would be by zero or nearly so, and the answer is
    // just one end or the other.
    if (contentSize <= viewSize || std::fabs(contentSize - viewSize) < 1e-4f)
        return Axis(view.min, axis) > Axis(cb.min, axis) ? 1.0f : 0.0f;
    // For a view 0 to 100 and content -50 to 250, this is 50 / 200 = 0.25.
    return (Axis(view.min, axis) - Axis(cb.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    // The length that does not fit in the view. Value 0 lines up the lower edges and 1 the upper
    // ones: with a view 0 to 100 and content 300 long, 0.25 puts the content's minimum at -50. The
    // value is not clamped here.
    float hidden = Axis(m_contentBounds.size(), axis) - Axis(m_viewBounds.size(), axis);
    float contentMin = Axis(m_viewBounds.min, axis) - value * hidden;
    float current = Axis(c->anchoredPosition, axis);
    float target = current + contentMin - Axis(m_contentBounds.min, axis);
    // Shifts of 0.01 or less are ignored and leave the velocity alone. A real jump stops the glide
    // on this axis, which would otherwise carry the content on from its new place.
    if (std::fabs(current - target) > 0.01f) {
        SetAxis(c->anchoredPosition, axis, target);
        SetAxis(m_velocity, axis, 0);
        UpdateBounds();
    }
}

// The correction that closes the gap between content and view edges if the content moved by delta;
// zero when there is none. It reads the member bounds, so delta counts from the position at which
// they were taken.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 mn = m_contentBounds.min, mx = m_contentBounds.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = m_viewBounds.max.x - mx.x;
        // Negative when the content's left edge lies inside the view: view 0 to 100 and content 20
        // to 320 give -20, the shift that closes the gap. The 0.001 margins ignore rounding noise.
        float minOffset = m_viewBounds.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = m_viewBounds.max.y - mx.y;
        float minOffset = m_viewBounds.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its coordinate here, so callers may compute both axes freely.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Stops a glide still under way before a drag begins.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    m_pointerStartLocal = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, m_pointerStartLocal);
    m_contentStartPosition = content->anchoredPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so the content returns
    // to the same spot under the pointer after it has been held at an edge.
    Vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // The bounds belong to the current position, so the offset is asked for the step from there,
    // not from the drag's start.
    Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content back at the edge; this gives part of the overshoot
        // back. Dragged 100 past the left edge of a 100 wide view, offset is -100 and the content
        // ends about 35.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so OnLateTick can let the content glide on.
    m_dragging = false;
}

void ScrollRect::UpdateScrollbars() {
    auto update = [&](Scrollbar* bar, int axis) {
        if (!bar) return;
        float contentSize = Axis(m_contentBounds.size(), axis);
        // The handle's share of the bar: a view of 100 over content of 300 gives a third. Empty
        // content fills the bar.
        bar->SetSize(contentSize > 0 ? Clamp01(Axis(m_viewBounds.size(), axis) / contentSize) : 1);
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    };
    update(horizontalScrollbar.Get(), 0);
    update(verticalScrollbar.Get(), 1);
}

void ScrollRect::OnLateTick() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const Engine* e = engine();
    // Unscaled time keeps the motion independent of the time scale.
    float dt = e ? e->time().unscaledDeltaTime : 0;
    Vec2 offset = CalculateOffset({});
    if (!m_dragging && (!(offset == Vec2{}) || !(m_velocity == Vec2{})) && dt > 0) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Axis(m_velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float cur = Axis(c->anchoredPosition, axis);
                // Past an edge the spring takes precedence over inertia and aims at the edge
                // itself, cur plus offset.
                SetAxis(position, axis, SmoothDamp(cur, cur + Axis(offset, axis), v, elasticity, dt));
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, which makes the slowdown
                // independent of frame length: rate 0.25 over 0.5 seconds halves 400 to 200. Below
                // 1 the speed is set to zero, as the decay alone would only approach it.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, axis, Axis(position, axis) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(m_velocity, axis, v);
        }
        // Corrects the step before it is written, so clamped content is not placed past an edge
        // first.
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0) {
        // m_prevPosition still holds the position of the last tick, so this must come before it is
        // refreshed below. Each tick closes part of the gap to the measured speed, 20% at dt 0.02,
        // and the cap at 1 prevents overshooting in long frames. Holding the pointer still lets
        // the velocity fade before release.
        Vec2 newVelocity = (c->anchoredPosition - m_prevPosition) * (1 / dt);
        float t = std::min(1.0f, dt * 10);
        m_velocity = m_velocity + (newVelocity - m_velocity) * t;
    }
    // The first pass has nothing to compare with, so it sets up the scrollbars without raising the
    // event; later passes do both when the bounds or the position changed.
    if (!m_havePrev || !(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        !(c->anchoredPosition == m_prevPosition)) {
        UpdateScrollbars();
        if (m_havePrev) onValueChanged.Raise(normalizedPosition());
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_prevPosition = c->anchoredPosition;
        m_havePrev = true;
    }
}

}  // namespace engine::ui
