#pragma once

#include <memory>
#include <string>

#include "app/ui/BaseUI.h"
#include "board/CategoriesInfo.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Subscription.h"

class GamePlayer;

// The dialog over the category list for a locked category: unlock it for coins, or buy all categories.
class UnlockCategoriesUI : public BaseUI, public CategoriesUnlockDialog {
public:
    static constexpr const char* kTemplateName = "UnlockCategoriesUI";
    engine::ObjectRef unlockAllBtn, unlockOneBtn, haveManey, backBtn, backGround, needManey;
    int unlockOneNeed;
    CategoriesInfo cInfo;

    UnlockCategoriesUI();
    ~UnlockCategoriesUI() override;
    void OnCreated() override;
    void Active() override;
    void SetTargetCategories(const CategoriesInfo& info) override;
    void RefreshUI();
    void UnlockOneBtnOnlick();
    void UnlockAllBtnOnlick();
    // The dialog's part of the purchase of all categories: its category is unlocked and it closes.
    void PayCallBack(const std::string& buyId);
    // The purchase of all categories as the coin economy grants it: OwnAllCategories is the change it saves, then
    // AllCategoriesGranted redraws the open lists, closes the dialog when made and reports the purchase.
    static void OwnAllCategories(GamePlayer& player);
    static void AllCategoriesGranted();
    // Redraws the unlocked category's tile and the home coins.
    void RefreshOtherUI(const CategoriesInfo& info);
    void EventStatistics(const CategoriesInfo& info);
    void BackBtnOnclick() override;
};
