/*
 * Helpers that work on a screen through its object reference and do nothing when the object or the
 * needed component is absent. The delayed ones start a routine on the TimeManager and look at the
 * reference again after the wait, so a step never runs for a screen object that is gone. PlayOut
 * builds the exit of a level result from SetTrigger and After.
 */
#include "results/ResultParts.h"

#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ResultParts {

namespace {

// The parameters are taken by value because the routine outlives the call that started it: a
// reference would dangle after the first wait.
engine::Routine WaitThen(double seconds, engine::ObjectRef alive, std::function<void()> fn) {
    co_await engine::WaitSeconds{seconds};
    if (alive.Get()) fn();
}

}  // namespace

std::string TextOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    auto t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : std::string();
}

void SetTrigger(const engine::ObjectRef& ref, const std::string& trigger) {
    engine::SceneObject* obj = ref.Get();
    if (auto animator = obj ? obj->GetComponent<engine::ui::Animator>() : nullptr) animator->SetTrigger(trigger);
}

void SetShaderActive(const engine::ObjectRef& ref, bool active) {
    engine::SceneObject* obj = ref.Get();
    if (auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr)
        image->material.SetInt("Active", active ? 1 : 0);
}

int SecondsOfDay() { return static_cast<int>(GameTools::GetCurrentTime_HourMinuteSecond()); }

void After(double seconds, engine::ObjectRef alive, std::function<void()> fn) {
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, WaitThen(seconds, std::move(alive), std::move(fn)));
}

void PlayOut(const engine::ObjectRef& screen, const std::string& name, const int& showing, double wait,
             std::function<void()> action, double hideAfter) {
    SetTrigger(screen, "outState");
    // The number is copied now and compared with the live counter at the end. If the screen leaves
    // as showing 3 and is opened again as 4, the late hide sees 3 against 4 and leaves the new
    // showing alone. The action is not held back by this check.
    const int shown = showing;
    const int* counter = &showing;
    After(wait, screen, [screen, name, counter, shown, action = std::move(action), hideAfter] {
        if (action) action();
        auto hide = [name, counter, shown] {
            if (*counter == shown) UIManager::Hide(name, UIEffect::Nothing);
        };
        if (hideAfter > 0)
            After(hideAfter, screen, hide);
        else
            hide();
    });
}

void ClearTheNotch(const engine::ObjectRef& screen) {
    engine::SceneObject* root = screen.Get();
    if (!root || !UIManager::IsBangs()) return;
    // Both anchors must sit at the top; a part stretched from 0 to 1 stays where it is. The shift
    // is relative, so a second call on the same screen would move its parts by 160.
    for (size_t i = 0; i < root->childCount(); ++i)
        if (auto rect = root->GetChild(i)->rectTransform(); rect && rect->anchorMin.y >= 1 && rect->anchorMax.y >= 1)
            rect->anchoredPosition.y -= 80;
}

void OpenSettingsOver(const std::string& previous) {
    MusicManager::Play(MusicType::setting_in);
    UIManager::Show("SettingUI", UIEffect::RightIn);
    if (auto settings = UIManager::Get<SettingScreen>()) settings->previousUIName = previous;
    UIManager::Show("LoadingUI", UIEffect::Nothing);
}

}  // namespace ResultParts
