/*
 * Routes a drag to this view or the enclosing one. OnBeginDrag makes the choice in isSelf, and the
 * later drag calls follow it, so one view gets the begin, the moves and the end.
 */
#include "app/widgets/VHScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"

void VHScrollRect::OnCreated() {
    ScrollRect::OnCreated();
    if (!parentScroll)
        if (auto parent = sceneObject()->parent())
            parentScroll = parent->GetComponentInParent<engine::ui::ScrollRect>();
}

void VHScrollRect::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    engine::Vec2 move = eventData.position - eventData.pressPosition;
    bool mainlyVertical = std::fabs(move.y) > std::fabs(move.x);
    // Equal movement on both axes counts as sideways; without an enclosing view every drag stays
    // here.
    isSelf = !parentScroll || mainlyVertical == isVertical;
    if (isSelf)
        ScrollRect::OnBeginDrag(eventData);
    else if (auto parent = parentScroll.Get())
        parent->OnBeginDrag(eventData);
}

void VHScrollRect::OnDrag(engine::ui::PointerEventData& eventData) {
    if (isSelf)
        ScrollRect::OnDrag(eventData);
    else if (auto parent = parentScroll.Get())
        parent->OnDrag(eventData);
}

void VHScrollRect::OnEndDrag(engine::ui::PointerEventData& eventData) {
    if (isSelf)
        ScrollRect::OnEndDrag(eventData);
    else if (auto parent = parentScroll.Get())
        parent->OnEndDrag(eventData);
}
