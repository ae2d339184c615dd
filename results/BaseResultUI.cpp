/*
 * Gives the result screens a counted activation, a timed exit, a notch shift and a way to the
 * settings. Active raises the counter and PlayOut remembers its value. The delayed hide compares
 * the two before it acts.
 */
#include "results/BaseResultUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

void BaseResultUI::Active() {
    BaseUI::Active();
    ++m_showing;
}

void BaseResultUI::SetShaderActive(const engine::ObjectRef& ref, bool active) {
    if (auto image = ImageOf(ref)) image->material.SetInt("Active", active ? 1 : 0);
}

void BaseResultUI::PlayOut(double wait, std::function<void()> action, double hideAfter) {
    SetTrigger(sceneObject, "outState");
    const int shown = m_showing;
    After(wait, [this, shown, action = std::move(action), hideAfter] {
        // Runs before the hide is decided, so an action that activates this screen again raises
        // the count and the hide is skipped.
        if (action) action();
        auto hide = [this, shown] {
            if (SameShowing(shown)) UIManager::Hide(name, UIEffect::Nothing);
        };
        if (hideAfter > 0)
            After(hideAfter, hide);
        else
            hide();
    });
}

void BaseResultUI::ClearTheNotch() {
    engine::SceneObject* root = sceneObject.Get();
    if (!root || !UIManager::IsBangs()) return;
    // The shift is relative: a second call would lower the same parts by another 80, to 160 in
    // all.
    for (size_t i = 0; i < root->childCount(); ++i)
        if (auto rect = root->GetChild(i)->rectTransform(); rect && rect->anchorMin.y >= 1 && rect->anchorMax.y >= 1)
            rect->anchoredPosition.y -= 80;
}

void BaseResultUI::OpenSettingsOver() {
    MusicManager::Play(MusicType::setting_in);
    UIManager::Show("SettingUI", UIEffect::RightIn);
    if (auto settings = UIManager::Get<SettingScreen>()) settings->previousUIName = name;
    UIManager::Show("LoadingUI", UIEffect::Nothing);
}
