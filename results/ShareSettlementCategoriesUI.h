/*
 * Declares the card that RefreshUI fills from one ShareSettlementCategoriesInfo, through
 * references bound in OnCreated, before it is captured at the height kReadHeight.
 */
#pragma once

#include "results/BaseShareUI.h"
#include "results/ShareSettlementCategoriesInfo.h"

// The category result card.
class ShareSettlementCategoriesUI : public BaseShareUI {
public:
    static constexpr const char* kTemplateName = "ShareSettlementCategoriesUI";
    static constexpr float kReadHeight = 1519;
    engine::ObjectRef titleText, scheduleText, allText, expText, coinText, avatarPos, avatar;

    void OnCreated() override;
    void RefreshUI(const ShareSettlementCategoriesInfo& info);
};
