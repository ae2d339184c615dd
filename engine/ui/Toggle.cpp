/*
 * Holds an on/off state and settles each change with the group before announcing it. Taps and
 * setters meet in Set, which may call the group, which in turn calls Set on the other toggles.
 * Enabling and disabling join and leave the group, so it counts enabled members.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiJson.h"

namespace engine::ui {

Toggle::Toggle(const Toggle& other)
    : ComponentOf(other), graphicPath(other.graphicPath), groupPath(other.groupPath), m_isOn(other.m_isOn) {
    CopyReference(other, other.graphic, graphic, graphicPath);
    CopyReference(other, other.m_group, m_group, groupPath);
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    if (!graphicPath.empty())
        if (auto o = ResolveObjectPath(sceneObject(), graphicPath)) graphic = o->GetComponent<Graphic>();
    if (!groupPath.empty())
        if (auto o = ResolveObjectPath(sceneObject(), groupPath)) m_group = o->GetComponent<ToggleGroup>();
    // The graphic must be resolved first, as this applies the initial state to it without raising
    // an event.
    UpdateGraphic();
}

void Toggle::OnEnabled() {
    if (ToggleGroup* g = m_group.Get()) g->RegisterToggle(this);
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
    m_group = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        // A toggle that joins while on turns the group's other toggles off, with their callbacks.
        if (m_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    bool before = m_isOn;
    // Stored before asking the group, so AnyTogglesOn sees the new state and toggles switched off
    // in the nested calls find this one on and stay off.
    m_isOn = value;
    ToggleGroup* g = m_group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switching off the last toggle that is on is undone here when the group forbids it; the
        // state then equals `before` and no event is raised.
        if (m_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    if (m_isOn == before) return;
    UpdateGraphic();
    // Comes last: the other toggles have already been switched off and have raised their own
    // events.
    if (sendCallback) onValueChanged.Raise(m_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace engine::ui
