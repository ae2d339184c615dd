/*
 * Keeps the pointer-inside, pressed and selected flags of a control from handler calls; a press on
 * an interactable control also requests selection through its engine's event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Selectable::Selectable(const Selectable& other)
    : Component(other), interactable(other.interactable), targetGraphicPath(other.targetGraphicPath) {
    CopyReference(other, other.targetGraphic, targetGraphic, targetGraphicPath);
}

void Selectable::OnCreated() {
    if (!targetGraphicPath.empty())
        if (auto o = ResolveObjectPath(sceneObject(), targetGraphicPath)) targetGraphic = o->GetComponent<Graphic>();
    // Also reached when the path led to an object without a Graphic, which leaves the reference
    // null.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the object itself; one non-interactable CanvasGroup at any level is enough to
    // block it.
    for (const SceneObject* o = sceneObject(); o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

// ExecuteEvents skips disabled handlers, so a release or exit meanwhile would go unseen and leave
// a flag stuck.
void Selectable::OnDisabled() { m_pointerInside = m_pointerDown = m_hasSelection = false; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pointerDown = true;
    if (Engine* e = engine())
        if (EventSystem* es = EventSystemOf(*e)) es->SetSelectedGameObject(sceneObject());
}

// Not gated by IsInteractable, so a control switched off mid-press still drops its pressed flag.
void Selectable::OnPointerUp(PointerEventData&) { m_pointerDown = false; }
void Selectable::OnPointerEnter(PointerEventData&) { m_pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { m_pointerInside = false; }
void Selectable::OnSelect(PointerEventData*) { m_hasSelection = true; }
void Selectable::OnDeselect(PointerEventData*) { m_hasSelection = false; }

}  // namespace engine::ui
