/*
 * Declares a card with just two changing texts, bound in OnCreated and written by RefreshUI before
 * capture.
 */
#pragma once

#include "results/BaseShareUI.h"

// The level and daily result card.
class ShareSettlementUI : public BaseShareUI {
public:
    static constexpr const char* kTemplateName = "ShareSettlementUI";
    static constexpr float kReadHeight = 1519;
    engine::ObjectRef expText, coinText;

    void OnCreated() override;
    void RefreshUI(int exp, int coin);
};
