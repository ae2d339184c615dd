#pragma once

#include <memory>
#include <string>

#include "app/BaseUI.h"
#include "board/CategoriesInfo.h"
#include "engine/core/Subscription.h"

// The dialog over the category list for a locked category: unlock it for coins, or buy all categories.
class UnlockCategoriesUI : public BaseUI {
public:
    engine::ObjectRef unlockAllBtn, unlockOneBtn, haveManey, backBtn, backGround, needManey;
    int unlockOneNeed;
    CategoriesInfo cInfo;

    UnlockCategoriesUI();
    ~UnlockCategoriesUI() override;
    void OnCreated() override;
    void Active() override;
    void SetTargetCategories(const CategoriesInfo& info);
    void RefreshUI();
    void UnlockOneBtnOnlick();
    void UnlockAllBtnOnlick();
    // Buying all categories owns every category at once and unlocks the open list's tiles; the purchase reaches
    // it through the start-up subscription (AllCategoriesPurchase).
    void PayCallBack(const std::string& buyId);
    // The grant alone: every category owned and saved, the open lists redrawn.
    static void GrantAllCategories();
    // Redraws the unlocked category's tile and the home coins.
    void RefreshOtherUI(const CategoriesInfo& info);
    void EventStatistics(const CategoriesInfo& info);
    void BackBtnOnclick() override;

private:
    engine::Subscription m_shopCoins;
};
