/*
 * Plays the back sound, then hides the notice by its registered name.
 */
#include "home/OpenLockUI.h"

#include "app/MusicManager.h"
#include "app/UIManager.h"

void OpenLockUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("OpenLockUI", UIEffect::RightOut);
}
