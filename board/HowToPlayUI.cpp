/*
 * Binds the back button, which plays a sound and slides the screen out; the isAwaked check keeps a
 * repeated OnCreated from registering the click twice.
 */
#include "board/HowToPlayUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/ui/Button.h"

void HowToPlayUI::OnCreated() {
    if (isAwaked) return;
    BaseUI::OnCreated();
    engine::SceneObject* root = transform.Get();
    backBtn = engine::ObjectRef(root ? root->FindDeep("HowToPlayUI_BackButton") : nullptr);
    OnClick(backBtn, [this] { BackBtnOnlick(); });
}

void HowToPlayUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("HowToPlayUI", UIEffect::RightOut);
}
