/*
 * Plays the back sound and slides the unlock notice out.
 */
#include "home/OpenLockUI.h"

#include "app/UIManager.h"
#include "home/ScreenParts.h"

void OpenLockUI::BackBtnOnlick() {
    screen_parts::Play(MusicType::btnBack);
    UIManager::Hide("OpenLockUI", UIEffect::RightOut);
}
