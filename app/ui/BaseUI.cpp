/*
 * Implements the common behaviour of a screen: showing, hiding, attaching to a parent or layer
 * with its layout kept, and small layout shifts. It also holds a click gate: BtnCanOnlick answers
 * whether a click counts and, while the gate is shut, starts a timed routine on TimeManager that
 * opens it again.
 */
#include "app/ui/BaseUI.h"

#include "app/platform/GameTools.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/CanvasGroup.h"

namespace {

engine::Routine WaitThenOpenGate(engine::Ref<BaseUI> ui, float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    // The screen may have been destroyed during the wait; the Ref then reads as null.
    if (!ui) co_return;
    ui->btnCanOnlick = true;
    ui->inTiming = false;
}

}  // namespace

void BaseUI::OnCreated() {
    if (isAwaked) return;
    isAwaked = true;
    gameWidth = 1080;
}

void BaseUI::Active() {
    GameTools::ChangeColor(transform.Get(), false);
    if (auto obj = sceneObject.Get()) obj->SetActive(true);
}

void BaseUI::Hide() {
    // Counts every call, including one on a screen that is already hidden.
    ++hides;
    if (auto obj = transform.Get()) {
        obj->SetLocalPosition({0, 0, 0});
        obj->SetLocalScale({1, 1, 1});
    }
    if (auto obj = sceneObject.Get()) obj->SetActive(false);
    InitUIStatus();
}

void BaseUI::OnShowEffectComplete() { UIManager::Hide("LoadingUI", UIEffect::Nothing); }

void BaseUI::Destroy() {
    if (auto obj = sceneObject.Get()) engine::SceneObject::Destroy(obj);
}

bool BaseUI::BtnCanOnlick() {
    if (btnCanOnlick) return true;
    // inTiming lets only one wait run at a time, so repeated clicks do not start more routines.
    // The click that starts the wait is itself refused.
    if (!inTiming) {
        inTiming = true;
        ResponseWaiting(1);
    }
    return false;
}

void BaseUI::ResponseWaiting(float waitTime) {
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, WaitThenOpenGate(engine::Ref<BaseUI>(this), waitTime));
}

void BaseUI::AnchorUISceneObject(engine::SceneObject* ui, engine::SceneObject* parent) {
    if (!ui) return;
    sceneObject = engine::ObjectRef(ui);
    transform = engine::ObjectRef(ui);
    auto rect = ui->rectTransform();
    // The layout is recorded before SetParent and written back afterwards, so the screen keeps its
    // authored place and size under the new parent.
    if (rect) {
        guiTyop = GUIType::Canvui;
        m_anchoredPosition = rect->anchoredPosition;
        m_sizeDelta = rect->sizeDelta;
    } else {
        guiTyop = GUIType::Legui;
        m_localPosition = ui->localPosition();
    }
    m_localScale = ui->localScale();
    engine::SceneObject* target = parent ? parent : UIManager::LayerRoot(type);
    // With no parent given and type None, the object stays where it is in the tree.
    if (parent || type != UIType::None) ui->SetParent(target);
    ui->SetLocalPosition({0, 0, 0});
    if (rect) {
        rect->anchoredPosition = m_anchoredPosition;
        rect->sizeDelta = m_sizeDelta;
    } else {
        ui->SetLocalPosition(m_localPosition);
    }
    ui->SetLocalScale(m_localScale);
}

bool BaseUI::isActive() const {
    auto obj = sceneObject.Get();
    return obj && obj->activeSelf();
}

void BaseUI::MoveDown(const engine::ObjectRef& part, float by, Shift shift) {
    engine::SceneObject* obj = part.Get();
    if (!obj) return;
    // Without a rect, an Anchored shift falls through to the local position.
    if (auto rect = obj->rectTransform(); shift == Shift::Anchored && rect) {
        rect->anchoredPosition.y -= by;
        return;
    }
    auto p = obj->localPosition();
    obj->SetLocalPosition({p.x, p.y - by, p.z});
}

void BaseUI::GrowTopBar(float by) {
    engine::SceneObject* bar = Bind("TopBg").Get();
    auto rect = bar ? bar->rectTransform() : nullptr;
    if (!rect) return;
    rect->sizeDelta.y += by;
    // Keeps the top edge in place while the bar grows downwards: by = 100 with pivot.y 0.5 moves
    // it down 50, and with pivot.y 1 not at all.
    rect->anchoredPosition.y -= by * (1 - rect->pivot.y);
}

void BaseUI::SetLeaving(bool leaving) {
    m_leaving = leaving;
    engine::SceneObject* obj = sceneObject.Get();
    if (!obj) return;
    auto* group = obj->GetComponent<engine::ui::CanvasGroup>();
    // A group is added only when leaving; on return, a screen without one has nothing to undo.
    if (!group && leaving) group = obj->AddComponent<engine::ui::CanvasGroup>();
    if (group) group->interactable = !leaving;
}
