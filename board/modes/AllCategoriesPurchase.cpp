/*
 * Listens for successful purchases and turns the one for all categories into the unlock, through
 * the dialog if it exists and otherwise through its static grant.
 */
#include "board/modes/AllCategoriesPurchase.h"

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "board/modes/BuyType.h"
#include "board/modes/UnlockCategoriesUI.h"
#include "engine/core/Log.h"

void AllCategoriesPurchase::OnStarted() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("AllCategoriesPurchase: no game manager, the purchase of all categories is not taken");
        return;
    }
    // The handler captures this, so the subscription is held in a member of the same component.
    m_purchases = manager->onPurchaseSuccessCallBack.Subscribe([this](const std::string& id) { OnPurchase(id); });
}

void AllCategoriesPurchase::OnPurchase(const std::string& buyId) {
    // Other product ids arrive through the same callback and are ignored here.
    if (buyId != BuyType::Buy_All_Categories) return;
    // The dialog, once made, does its own part too (it closes); before that the grant alone.
    if (auto dialog = dynamic_cast<UnlockCategoriesUI*>(UIManager::GetUIInstance("UnlockCategoriesUI")))
        dialog->PayCallBack(buyId);
    else
        UnlockCategoriesUI::GrantAllCategories();
}
