#pragma once

#include <map>
#include <string>

#include "app/ui/BaseUI.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "shop/ShopNeighbours.h"
#include "shop/ShopRules.h"

class BaseItem;

// The emoji and avatar shop. The home embeds it as its shop page ("ShopView", no back button); other screens open
// it over everything with a back button, and closing puts it back into the home's page. Purchases are granted by
// the coin economy: coins, owned set or avatar and the save in one step.
class ShopUI : public BaseUI, public ShopScreen, public ShopPage, public ShopSpending {
public:
    static constexpr const char* kTemplateName = "ShopUI";
    engine::ObjectRef titleFont, upLine, coinPos, backBtn, emojiBtn, avatorBtn, emojiView, avatorView, emojiContent,
        avatorContent, coinText, coinBtn, fristParent, preItemTran;
    std::map<int, engine::ObjectRef> emojiItemDic;
    // Avatar cells by avatar name; the account picture's under "FBPlayerAvatar".
    std::map<std::string, engine::ObjectRef> avatorItemDic;

    // ShopSpending::onCoinChange() is raised after the shop spent coins. Its red-dot event
    // (ShopPage::onRedPointNeedRefresh()) is raised after an emoji set was bought.

    void OnCreated() override;
    void Hide() override;
    void BackBtnOnlick() override;

    // Shows a page and redraws everything; called after every showing.
    void SetData(ShopType type) override;
    void SetData(int page) override { SetData(static_cast<ShopType>(page)); }
    // Redraws the owned marks of sets and avatars from the record (a sign-in gift may have added some).
    void RefreshOwned();
    void OnCoinChange() override;
    void EmojiCoinFunding(int32_t coin, int emojiType);
    void OnBuyAvatorBtnOnlick(BaseItem* item);
    void OnShopAvatorItemOnlick(BaseItem* item);
    void OnGetMoreBtnOnlick();
    void CoinBtnOnlick();

private:
    void RefreshEmojiStates();
    void BuildAvatarCells();
    void RefreshAvatarStates();
    void ShowBlue(const engine::ObjectRef& row);
    void Embedding();
    void NotEnoughCoins();
    static void EventStatistics(const std::string& name, bool use);

    // Where the shop sits on the home's shop page, taken when it is embedded and given back when a shop shown
    // over another screen returns to the page.
    engine::Vec2 m_pageAnchoredPosition{}, m_pageSizeDelta{};
};
