/*
 * Shows a ring that turns without end over a full-screen background, whose tap goes the same way
 * as the back action and closes the overlay without an effect.
 */
#include "home/dialogs/FullScreenCircleUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/tween/SceneTweens.h"

void FullScreenCircleUI::OnCreated() {
    BaseUI::OnCreated();
    loadingQuan = Bind(sceneObject, "LoadingImage");
    backGround = Bind(sceneObject, "FullScreenCircleUI_BackGround");
    // A loop count of -1 repeats forever, so one start at creation is enough.
    if (auto ring = loadingQuan.Get()) engine::TweenRotationZ(ring, -358, 1).SetEase(engine::Ease::Flash).SetLoops(-1);
    OnTap(backGround, [this] { BackBtnOnclick(); });
}

void FullScreenCircleUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("FullScreenCircleUI", UIEffect::Nothing);
}
