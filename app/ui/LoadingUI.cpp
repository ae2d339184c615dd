#include "app/ui/LoadingUI.h"

#include "app/services/TimeManager.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

// Started on every showing; it only waits.
engine::Routine WaitFourSeconds() { co_await engine::WaitSeconds{4}; }

}  // namespace

void LoadingUI::AnchorUISceneObject(engine::SceneObject* ui, engine::SceneObject* parent) {
    type = UIType::PopUp;
    BaseUI::AnchorUISceneObject(ui, nullptr);
}

void LoadingUI::Active() {
    BaseUI::Active();
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, WaitFourSeconds());
}

void LoadingUI::Hide() {
    if (canHide) BaseUI::Hide();
}
