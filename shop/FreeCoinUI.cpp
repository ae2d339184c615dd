/*
 * Closes the free-coin list with the back sound and the RightOut effect.
 */
#include "shop/FreeCoinUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"

void FreeCoinUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("FreeCoinUI", UIEffect::RightOut);
}
