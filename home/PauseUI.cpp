/*
 * Plays the back sound, tells the listeners, then slides the screen out.
 */
#include "home/PauseUI.h"

#include "app/MusicManager.h"
#include "app/UIManager.h"

void PauseUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    backBtnOnclick.Raise();
    UIManager::Hide("PauseUI", UIEffect::RightOut);
}
