/*
 * Plays the back sound and slides the notice out by name.
 */
#include "home/dialogs/OpenLockUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"

void OpenLockUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("OpenLockUI", UIEffect::RightOut);
}
