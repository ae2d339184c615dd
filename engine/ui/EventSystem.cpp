/*
 * Turns each frame's pointer events into handler calls on scene objects. Process feeds the events
 * in order to Press, Move and Release, which first hit-test the position, then update hover,
 * press, drag and selection. They share one m_pointer, so what a press stores decides what later
 * moves and the release do. Hit tests walk the engine's shared draw list from the top and keep
 * bounds between tests, numbered by m_hitTest, to skip most of the exact work.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TransformCacheScope.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

constexpr double kDoubleClickSec = 0.3;

// Nearest object that is at or above both; null when either is null or they stand in separate
// trees.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : m_engine(engine), m_hitList(DrawListOf(engine)) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    Engine* e = Engine::Current();
    return e ? EventSystemOf(*e) : nullptr;
}

// Number of the hit test that last found this place or one above it changed. Parents are asked
// first, and a place already checked in this test answers at once, so siblings share the walk up.
uint64_t EventSystem::PlaceChangedAt(int32_t index) const {
    KeptPlace& kept = m_keptPlaces[static_cast<size_t>(index)];
    if (kept.checked == m_hitTest) return kept.changed;
    const DrawPlace& place = m_hitList.places()[static_cast<size_t>(index)];
    const uint64_t above = place.parent >= 0 ? PlaceChangedAt(place.parent) : 0;
    const RectTransform* rt = place.object->rectTransform();
    // A check older than m_hitListSince belongs to an earlier collection, where this index may
    // have meant another object, so its fields can't be compared.
    if (kept.checked < m_hitListSince || !SamePlaceFields(*place.object, rt, kept.fields)) {
        kept.fields = PlaceFieldsOf(*place.object, rt);
        kept.changed = m_hitTest;
    } else {
        // A parent's change reaches children checked later: if test 6 saw the parent move and this
        // child is first checked again in test 7, it still gets 6, and bounds made in test 5 are
        // redone.
        kept.changed = std::max(kept.changed, above);
    }
    kept.checked = m_hitTest;
    return kept.changed;
}

// Cheap rejection before Graphic::Raycast: false means the point is surely outside, true only that
// the full test must decide. Items with no rectangle or place have no bounds to keep and go
// through.
bool EventSystem::MayHit(size_t index, Vec2 p) const {
    const DrawItem& item = m_hitList.items()[index];
    const RectTransform* rt = item.owner ? item.owner->rectTransform() : nullptr;
    if (!rt || item.place < 0) return true;
    KeptBounds& bounds = m_keptBounds[index];
    const uint64_t changed = PlaceChangedAt(item.place);
    if (bounds.at < m_hitListSince || changed > bounds.at) {
        Vec2 corners[4];
        rt->GetWorldCorners(corners);
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        // The full test goes back through the inverse matrix: a point on the edge may round either way.
        const float slack = 0.5f + 1e-4f * (std::abs(x0) + std::abs(x1) + std::abs(y0) + std::abs(y1));
        // Corners spanning 0..100 by 0..50 give a slack of 0.5 + 0.0001 * 150 = 0.515, so x from
        // -0.515 to 100.515 passes.
        bounds = {m_hitTest, x0 - slack, y0 - slack, x1 + slack, y1 + slack};
    }
    // Written so that bounds that are not a number let the point through to the full test.
    return !(p.x < bounds.x0 || p.x > bounds.x1 || p.y < bounds.y0 || p.y > bounds.y1);
}

// Hands `take` the hits topmost first, as the list is drawn back to front and read here from its
// end; `take` returns false to stop.
template <typename Take>
void EventSystem::ForEachHit(Vec2 p, Take&& take) const {
    TransformCacheScope keepTransforms;  // a hit test only reads the tree
    m_hitList.Collect(m_engine);
    ++m_hitTest;
    // The walk was redone, so indices may mean other items. Moving m_hitListSince up to this test
    // outdates all kept entries without clearing them; the arrays only grow.
    if (m_keptCollection != m_hitList.collection()) {
        m_keptCollection = m_hitList.collection();
        m_hitListSince = m_hitTest;
        if (m_keptPlaces.size() < m_hitList.places().size()) m_keptPlaces.resize(m_hitList.places().size());
        if (m_keptBounds.size() < m_hitList.items().size()) m_keptBounds.resize(m_hitList.items().size());
    }
    const auto& items = m_hitList.items();
    for (size_t index = items.size(); index-- > 0;) {
        const DrawItem* it = &items[index];
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !MayHit(index, p) || !g->Raycast(p)) continue;
        bool clipped = std::any_of(it->clips.begin(), it->clips.end(),
                                   [p](const RectTransform* r) { return !r->ContainsWorldPoint(p); });
        if (clipped) continue;
        if (!take(RaycastResult{g->sceneObject(), g, it->sortingOrder})) return;
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<RaycastResult> hits;
    ForEachHit(p, [&](const RaycastResult& hit) {
        hits.push_back(hit);
        return true;
    });
    return hits;
}

RaycastResult EventSystem::RaycastFirst(Vec2 p) const {
    RaycastResult first;
    ForEachHit(p, [&](const RaycastResult& hit) {
        first = hit;
        return false;
    });
    return first;
}

bool EventSystem::IsPointerOverGameObject() const {
    return RaycastFirst(m_engine.input().mousePosition()).sceneObject != nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object, PointerEventData* eventData) {
    // A handler that changes the selection from inside this call is ignored, which keeps the two
    // notices from nesting.
    if (m_selecting) return;
    if (m_selected.Get() == object) return;
    m_selecting = true;
    SceneObject* old = m_selected.Get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    // Changed between the notices: OnDeselect still finds the old object selected, OnSelect
    // already the new one.
    m_selected = object;
    ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(eventData); });
    m_selecting = false;
}

void EventSystem::Process(const Input& input) {
    for (const auto& e : input.frameEvents()) ProcessEvent(e);
    // Runs after the events, so an object selected by this frame's press is updated in the same
    // frame, and also in frames with no events.
    if (SceneObject* s = m_selected.Get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(s, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            Press(e.position);
            break;
        case InputEventType::PointerMove:
            Move(e.position);
            break;
        case InputEventType::PointerUp:
            Release(e.position);
            break;
        default:
            break;
    }
}

// Must run before any handler is called, since they read the position, delta and hit from
// m_pointer. The delta is measured from the previous event, not the previous frame.
RaycastResult EventSystem::UpdatePosition(Vec2 position) {
    m_pointer.delta = position - m_pointer.position;
    m_pointer.position = position;
    m_pointer.pointerCurrentRaycast = RaycastFirst(position);
    return m_pointer.pointerCurrentRaycast;
}

void EventSystem::HandleEnterExit(SceneObject* newEnter) {
    PointerEventData& d = m_pointer;
    SceneObject* oldEnter = d.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // A copy, because the handlers get `d` and could change its hovered list during the loop.
        auto hovered = d.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        d.pointerEnter.Reset();
        if (!newEnter) return;
    }
    if (oldEnter == newEnter) return;
    // Only the branches below the common object change: going from one child of a panel to another
    // exits the first and enters the second, while the panel stays hovered.
    SceneObject* common = CommonRoot(oldEnter, newEnter);
    for (SceneObject* t = oldEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(d.hovered, [t](const ObjectRef& r) { return r.Get() == t || !r.Get(); });
    }
    d.pointerEnter = newEnter;
    // The chain is held as references before any handler runs, so an object destroyed by an
    // earlier OnPointerEnter reads as null and isn't added to hovered.
    std::vector<ObjectRef> entered;
    for (SceneObject* t = newEnter; t && t != common; t = t->parent()) entered.emplace_back(t);
    for (auto& r : entered) {
        ExecuteEvents::Execute<IPointerEnterHandler>(r.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        if (r.Get()) d.hovered.push_back(r);
    }
}

void EventSystem::Press(Vec2 position) {
    if (m_pressed) Release(m_pointer.position);  // a lost release: finish the old press first
    PointerEventData& d = m_pointer;
    RaycastResult hit = UpdatePosition(position);
    SceneObject* current = hit.sceneObject;
    HandleEnterExit(current);

    d.eligibleForClick = true;
    // The jump from the last known position to the press is not a drag movement.
    d.delta = {};
    d.dragging = false;
    d.used = false;
    d.pressPosition = position;
    d.pointerPressRaycast = hit;

    // Pressing anywhere outside the selected object deselects it. Nothing new is selected here;
    // that is left to handlers.
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (selectHandler != m_selected.Get()) SetSelectedGameObject(nullptr, &d);

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

    double now = m_engine.time().unscaledTime;
    // Timed from press to press on the same object: presses at 0.0, 0.2 and 0.4 s count 1, 2, 3,
    // and one at 0.8 s starts again at 1.
    if (pressed && pressed == m_lastPress.Get() && now - d.clickTime < kDoubleClickSec)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    m_lastPress = pressed;

    d.pointerPress = pressed;
    d.rawPointerPress = current;
    // The drag target is chosen at the press and kept until release, wherever the pointer goes.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    m_pressed = true;
}

void EventSystem::Move(Vec2 position) {
    PointerEventData& d = m_pointer;
    RaycastResult hit = UpdatePosition(position);
    HandleEnterExit(hit.sceneObject);
    if (!m_pressed) return;
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        Vec2 off = d.position - d.pressPosition;
        // Compared as squares: with a threshold of 10, an offset of (6, 8) gives 100, not below
        // 100, so the drag begins.
        if (off.x * off.x + off.y * off.y < dragThreshold * dragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag taken by another object, such as a scroll view around a button, cancels the press:
    // the button gets its pointer up but no click. When one object takes both, the click stays
    // possible.
    if (d.pointerPress.Get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    if (d.delta.x == 0 && d.delta.y == 0) return;
    // Read again, as the begin or up handler may have destroyed the object.
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Vec2 position) {
    PointerEventData& d = m_pointer;
    RaycastResult hit = UpdatePosition(position);
    if (m_pressed) {
        m_pressed = false;
        SceneObject* pressed = d.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        SceneObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.sceneObject);
        // A click needs the release over the same click handler that was pressed; sliding off
        // gives only the pointer up.
        if (pressed && pressed == upHandler && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
        d.pointerDrag.Reset();
        d.dragging = false;
    }
    // Hover ends with the release, even over an object, until the next press or move finds it
    // again.
    HandleEnterExit(nullptr);
}

}  // namespace engine::ui
