#include "shop/FreeCoinUI.h"

#include "app/MusicManager.h"
#include "app/UIManager.h"

void FreeCoinUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("FreeCoinUI", UIEffect::RightOut);
}
