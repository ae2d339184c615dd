/*
 * Writes the experience and coins of a finished level into two bound texts and starts the capture,
 * unless one is already pending.
 */
#include "results/ShareSettlementUI.h"

void ShareSettlementUI::OnCreated() {
    BaseShareUI::OnCreated();
    expText = Bind(sceneObject, "SettlementUI_ExpText");
    coinText = Bind(Bind(sceneObject, "SettlementUI_CoinImage"), "SettlementUI_CoinText");
}

void ShareSettlementUI::RefreshUI(int exp, int coin) {
    if (CapturePending()) return;
    SetText(expText, "EXP +" + std::to_string(exp));
    SetText(coinText, "+" + std::to_string(coin));
    BeginCapture(kReadHeight);
}
