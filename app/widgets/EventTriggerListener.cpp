/*
 * Passes each event to the matching callback through Raise, which hands over the listener's object
 * and drops the event data. Get finds or adds the listener, so a caller can assign callbacks to
 * the result straight away.
 */
#include "app/widgets/EventTriggerListener.h"

#include "engine/core/SceneObject.h"

EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (auto listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

// A callback may destroy the object or replace the callback, so each one runs from a copy.
void EventTriggerListener::Raise(const VoidDelegate& callback) {
    // Calling an empty std::function would throw, so events without a callback end here.
    if (!callback) return;
    VoidDelegate call = callback;
    // Nothing of this listener may be used after the call, as it may no longer exist.
    call(sceneObject());
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData&) { Raise(onClick); }
void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData&) { Raise(onDown); }
void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData&) { Raise(onEnter); }
void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData&) { Raise(onExit); }
void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData&) { Raise(onUp); }
void EventTriggerListener::OnSelect(engine::ui::PointerEventData*) { Raise(onSelect); }
void EventTriggerListener::OnUpdateSelected() { Raise(onUpdateSelect); }
void EventTriggerListener::OnBeginDrag(engine::ui::PointerEventData&) { Raise(onBeginDrag); }
void EventTriggerListener::OnEndDrag(engine::ui::PointerEventData&) { Raise(onEndDrag); }
