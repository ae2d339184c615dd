#include "home/dialogs/PauseUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"

void PauseUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    backBtnOnclick.Raise();
    UIManager::Hide("PauseUI", UIEffect::RightOut);
}
