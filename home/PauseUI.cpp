/*
 * Plays the back sound and tells the listeners before the pause screen slides out.
 */
#include "home/PauseUI.h"

#include "app/UIManager.h"
#include "home/ScreenParts.h"

void PauseUI::BackBtnOnclick() {
    screen_parts::Play(MusicType::btnBack);
    backBtnOnclick.Raise();
    UIManager::Hide("PauseUI", UIEffect::RightOut);
}
