/*
 * Answers Back by playing the back sound and sliding the screen out.
 */
#include "shop/FreeCoinUI.h"

#include "app/MusicManager.h"
#include "app/UIManager.h"

void FreeCoinUI::BackBtnOnclick() {
    if (auto music = MusicManager::Instance()) music->PlaySound(MusicType::btnBack);
    UIManager::Hide("FreeCoinUI", UIEffect::RightOut);
}
