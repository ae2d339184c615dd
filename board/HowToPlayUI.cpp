#include "board/HowToPlayUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/ui/Button.h"

void HowToPlayUI::OnCreated() {
    if (isAwaked) return;
    BaseUI::OnCreated();
    engine::SceneObject* root = transform.Get();
    backBtn = engine::ObjectRef(root ? root->FindDeep("HowToPlayUI_BackButton") : nullptr);
    if (auto obj = backBtn.Get())
        if (auto button = obj->GetComponent<engine::ui::Button>()) button->onClick.Add([this] { BackBtnOnlick(); });
}

void HowToPlayUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("HowToPlayUI", UIEffect::RightOut);
}
