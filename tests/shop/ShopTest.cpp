// The emoji and avatar shop: buying sets and avatars for coins, refusing what cannot be bought, choosing the avatar
// in use, and living both as the home's page and over other screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/StandAloneBattleUI.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/BuyType.h"
#include "shop/GiftTrack.h"
#include "shop/ShopAvatorItem.h"
#include "shop/ShopRules.h"
#include "shop/ShopUI.h"
#include "tests/shop/ShopFixture.h"
#include "tests/shop/ShopLook.h"

namespace {

const std::string kShop = "Canvas/NormalRoot/ShopUI/";
const std::string kEmoji = "ShopUI_EmojiView/ScrollView/Viewport/Content/";

class ShopTest : public ShopFixture {
protected:
    ShopUI* Open(ShopType page) {
        auto shop = dynamic_cast<ShopUI*>(UIManager::Show("ShopUI", UIEffect::Nothing));
        EXPECT_NE(shop, nullptr);
        if (shop) shop->SetData(page);
        return shop;
    }
    ShopAvatorItem* Cell(ShopUI* shop, const std::string& name) {
        auto it = shop->avatorItemDic.find(name);
        if (it == shop->avatorItemDic.end() || !it->second.Get()) return nullptr;
        return dynamic_cast<ShopAvatorItem*>(it->second.Get()->GetComponent<ItemHolder>()->item());
    }
    bool Showing(const char* name) {
        BaseUI* ui = UIManager::GetUIInstance(name);
        return ui && ui->isActive();
    }
    bool Owns(int set) {
        const auto owned = Saved().emojiHaveList;
        return std::find(owned.begin(), owned.end(), set) != owned.end();
    }
};

TEST_F(ShopTest, AnEmojiSetIsBoughtOnceForItsPriceAndListedFirst) {
    ShopUI* shop = Open(ShopType::EMOJI);
    int spent = 0, redDots = 0;
    auto a = ShopSpending::onCoinChange().Subscribe([&] { ++spent; });
    auto b = ShopUI::onRedPointNeedRefresh().Subscribe([&] { ++redDots; });
    // 199 coins do not buy a 200-coin set: nothing is spent, the coin store is offered.
    data.gamePlayer.coin = 199;
    shop->EmojiCoinFunding(200, 3);
    EXPECT_EQ(data.gamePlayer.coin, 199);
    EXPECT_FALSE(Owns(3));
    EXPECT_TRUE(Showing("PopupsUI"));
    UIManager::Hide("PopupsUI", UIEffect::Nothing);
    // 200 buy it: 0 left, saved, owned, and a second tap of the same frame buys nothing more.
    data.gamePlayer.coin = 200;
    ASSERT_TRUE(rig.Find(kShop + kEmoji + "Shop_Item3/Shop_Buy"));
    shop->EmojiCoinFunding(200, 3);
    shop->EmojiCoinFunding(200, 3);
    EXPECT_EQ(Saved().coin, 0);
    EXPECT_TRUE(Owns(3));
    EXPECT_EQ(std::count(data.gamePlayer.emojiHaveList.begin(), data.gamePlayer.emojiHaveList.end(), 3), 1);
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(redDots, 1);
    EXPECT_TRUE(rig.IsActive("Canvas/PopupRoot/BubbleUI/Type2"));
    EXPECT_TRUE(rig.IsActive(kShop + kEmoji + "Shop_Item3/Shop_Have"));
    EXPECT_FALSE(rig.IsActive(kShop + kEmoji + "Shop_Item3/Shop_Buy"));
    EXPECT_EQ(rig.TextOf(kShop + "CoinPos/CoinText"), "0");
    shop->SetData(ShopType::EMOJI);
    engine::SceneObject* rows = rig.Find(kShop + "ShopUI_EmojiView/ScrollView/Viewport/Content");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetChild(0)->name(), "Shop_Item3");
}

TEST_F(ShopTest, OnlyTheSetsOnSaleHaveAPrice) {
    const std::pair<int, int32_t> prices[] = {{0, -1},  {1, 50},  {2, 100}, {3, 200},  {4, 200},  {5, 300}, {6, 400},
                                              {7, 500}, {8, 600}, {9, 600}, {10, 600}, {11, 800}, {12, -1}};
    for (auto [set, price] : prices) EXPECT_EQ(ShopRules::EmojiPrice(set), price) << set;
    EXPECT_EQ(ShopRules::EmojiSetOfRow("Shop_ItemD2"), 10);
    EXPECT_EQ(ShopRules::EmojiSetOfRow("EmptyItem"), -1);
    EXPECT_EQ(ShopRules::AvatarLabel("Avator_1"), "2_girl");
    EXPECT_EQ(ShopRules::AvatarLabel("Avator_0"), "");
    EXPECT_EQ(ShopRules::AvatarLabel("Avator_99"), "");
    const std::pair<const char*, int32_t> days[] = {
        {"Avator_24", 14}, {"Avator_25", 15}, {"Avator_26", 29}, {"Avator_27", 30}, {"Avator_3", 0}};
    for (auto [name, day] : days) EXPECT_EQ(ShopRules::GiftDayOfAvatar(name), day) << name;
}

TEST_F(ShopTest, AvatarRowsWithoutAUsablePriceAreRefusedAtLoad) {
    engine::OrderedMap<std::string, int32_t> table;
    table.Set("Avator_1", 0);
    table.Set("Broken", -1);  // what a price that does not parse reads as
    table.Set("Avator_6", 200);
    ShopRules::RefuseBadAvatarRows(table);
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_FALSE(table.Contains("Broken"));
    EXPECT_TRUE(rig.log().ContainsPart("AvatorShop: row Broken is refused"));
}

TEST_F(ShopTest, AnAvatarIsBoughtOnceChosenAloneAndGiftAvatarsOnlyHint) {
    data.gamePlayer.coin = 450;
    ShopUI* shop = Open(ShopType::AVATOR);
    ShopAvatorItem* bear = Cell(shop, "Avator_6");  // 200 coins
    ShopAvatorItem* free = Cell(shop, "Avator_1");
    ShopAvatorItem* gift = Cell(shop, "Avator_24");
    ASSERT_TRUE(bear && free && gift);
    EXPECT_EQ(bear->info.type, ShopAvatorType::Unacquired);
    EXPECT_EQ(free->info.type, ShopAvatorType::Unselected);
    EXPECT_EQ(gift->info.natureType, ShopAvatorNatureType::Daily);
    EXPECT_EQ(gift->info.getDay, 14);
    EXPECT_TRUE(gift->infoBtn.Get()->activeSelf());
    EXPECT_FALSE(gift->buyBtn.Get()->activeSelf());
    // A tap on a cell not owned does nothing; buying twice in one frame pays once.
    shop->OnShopAvatorItemOnlick(bear);
    EXPECT_EQ(data.gamePlayer.avatorName, "");
    shop->OnBuyAvatorBtnOnlick(bear);
    shop->OnBuyAvatorBtnOnlick(bear);
    EXPECT_EQ(Saved().coin, 250);
    EXPECT_EQ(bear->info.type, ShopAvatorType::Unselected);
    // The gift-only avatar is never sold.
    shop->OnBuyAvatorBtnOnlick(gift);
    EXPECT_EQ(Saved().coin, 250);
    // Choosing: the only one in use, saved.
    shop->OnShopAvatorItemOnlick(bear);
    EXPECT_EQ(Saved().avatorName, "Avator_6");
    EXPECT_EQ(bear->info.type, ShopAvatorType::Selected);
    shop->OnShopAvatorItemOnlick(free);
    EXPECT_EQ(Saved().avatorName, "Avator_1");
    EXPECT_EQ(bear->info.type, ShopAvatorType::Unselected);
    EXPECT_EQ(free->info.type, ShopAvatorType::Selected);
    // Too few coins: nothing bought.
    ShopAvatorItem* pilot = Cell(shop, "Avator_14");  // 400
    shop->OnBuyAvatorBtnOnlick(pilot);
    EXPECT_EQ(pilot->info.type, ShopAvatorType::Unacquired);
    EXPECT_EQ(Saved().coin, 250);
    // An avatar a sign-in gift gave shows as owned at the next showing of the page.
    data.gamePlayer.shopAvatorHaveList.push_back("Avator_24");
    shop->SetData(ShopType::AVATOR);
    EXPECT_EQ(gift->info.type, ShopAvatorType::Unselected);
    EXPECT_TRUE(gift->checkBoxImage.Get()->activeSelf());
}

TEST_F(ShopTest, TheShopGoesBackIntoTheHomesPageOrItsLayer) {
    // The home embedded it at start-up in its page "ShopView", without a back button.
    auto shop = Screen<ShopUI>("ShopUI");
    ASSERT_NE(shop, nullptr);
    engine::SceneObject* page = shop->transform.Get()->parent();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name(), "ShopView");
    EXPECT_FALSE(shop->backBtn.Get()->activeSelf());
    // On the page it covers the page and nothing else (the page's neighbours stay free to tap).
    auto fillsPage = [&] {
        const auto corners = [&](engine::SceneObject* o) {
            const auto centre = rig.ScreenCenterOf(o);  // lays out first
            const engine::Rect rect = o->rectTransform()->rect();
            const engine::Vec2 low = o->TransformPoint({rect.x, rect.y});
            const engine::Vec2 high = o->TransformPoint({rect.xMax(), rect.yMax()});
            return std::vector<float>{centre->x, centre->y, low.x, low.y, high.x, high.y};
        };
        return corners(shop->transform.Get()) == corners(page);
    };
    EXPECT_TRUE(fillsPage());
    // Opened over everything it has its back button; closing puts it back into the page, still shown.
    Open(ShopType::AVATOR);
    EXPECT_TRUE(shop->backBtn.Get()->activeSelf());
    EXPECT_EQ(shop->transform.Get()->parent()->name(), "NormalRoot");
    shop->BackBtnOnlick();
    rig.RunFor(1);
    EXPECT_EQ(shop->transform.Get()->parent(), page);
    EXPECT_TRUE(shop->isActive());
    EXPECT_FALSE(shop->backBtn.Get()->activeSelf());
    EXPECT_TRUE(fillsPage());
    // Hiding every screen, as a result's way home does, leaves it on its page as it was.
    UIManager::HideAll();
    EXPECT_EQ(shop->transform.Get()->parent(), page);
    EXPECT_TRUE(fillsPage());
    // A shop that has no page to go back to is hidden under its layer.
    shop->fristParent = {};
    Open(ShopType::EMOJI);
    UIManager::Hide("ShopUI", UIEffect::Nothing);
    EXPECT_FALSE(shop->isActive());
    EXPECT_EQ(shop->transform.Get()->parent()->name(), "NormalRoot");
}

TEST_F(ShopTest, TheBattleScreenRedrawsItsCoinsWhenTheShopSpends) {
    auto battle = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    ASSERT_NE(battle, nullptr);
    data.gamePlayer.coin = 300;
    ShopUI* shop = Open(ShopType::EMOJI);
    shop->EmojiCoinFunding(50, 1);
    EXPECT_EQ(rig.TextOf("StandAloneBattleUI_CoinText"), "250");
}

class ShopPagesLookTest : public ShopLookFirst, public ShopFixture, public ::testing::WithParamInterface<int> {
protected:
    ShopPagesLookTest() : ShopFixture(LookOptions(1080, GetParam())) {}
};

TEST_P(ShopPagesLookTest, BothPages) {
    data.gamePlayer.emojiHaveList = {0, 2};
    data.gamePlayer.shopAvatorHaveList = {"Avator_7"};
    data.gamePlayer.avatorName = "Avator_7";
    auto shop = dynamic_cast<ShopUI*>(UIManager::Show("ShopUI", UIEffect::Nothing));
    ASSERT_NE(shop, nullptr);
    shop->SetData(ShopType::EMOJI);
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/ShopUI", "ShopUI_Emoji");
    const std::string rows = "Canvas/NormalRoot/ShopUI/ShopUI_EmojiView/ScrollView/Viewport/Content/";
    look.ExpectIconBesideLabel(rig, rows + "Shop_Item0/Shop_Have", "HaveIcon", "HaveText");
    look.ExpectIconBesideLabel(rig, rows + "Shop_ItemD3/Shop_Buy", "CoinIcon", "MoneyText");
    shop->SetData(ShopType::AVATOR);
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/ShopUI", "ShopUI_Avatar");
    auto priced = shop->avatorItemDic.find("Avator_20");
    ASSERT_NE(priced, shop->avatorItemDic.end());
    engine::SceneObject* buy = priced->second.Get()->Find("ShopAvatorItem_BuyBtn");
    ASSERT_TRUE(buy && buy->activeInHierarchy());
    look.ExpectIconBesideLabel(*buy, "CoinIcon", "MoneyText");
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopPagesLookTest, ::testing::Values(1920, 2340));

// Too few coins, from the emoji page or the avatar page: the get-more dialog first; its button puts up the loading
// overlay and opens the coin store 0.8 s later, where a pack bought redraws the shop's balance.
TEST_F(ShopTest, TooFewCoinsLeadThroughTheGetMoreDialogToTheStoreThatRedrawsTheShop) {
    const std::string kDialog = "Canvas/NormalRoot/PopupsUI/PopupsUI_GetMoreView";
    rig.android().CallBackOn("BuyItem", "GameManager", "PurchaseSuccessCallBack", std::string(BuyType::Buy_120));
    data.gamePlayer.coin = 10;
    data.Save();
    ShopUI* shop = Open(ShopType::EMOJI);
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject(kShop + kEmoji + "Shop_Item1/Shop_Buy"));  // 50 coins
    EXPECT_EQ(Saved().coin, 10);
    EXPECT_FALSE(Owns(1));
    EXPECT_TRUE(rig.IsActive(kDialog));
    rig.RunFor(1);
    EXPECT_FALSE(Showing("CoinUI"));

    ASSERT_TRUE(rig.TapObject(kDialog + "/PopupsUI_GetMoreBtn"));
    EXPECT_TRUE(Showing("LoadingUI"));
    EXPECT_FALSE(Showing("CoinUI"));
    rig.RunFor(0.6);
    EXPECT_FALSE(Showing("CoinUI"));
    rig.RunFor(0.3);
    ASSERT_TRUE(Showing("CoinUI"));
    rig.RunFor(0.5);
    EXPECT_FALSE(Showing("LoadingUI"));
    ASSERT_TRUE(
        rig.TapObject("Canvas/NormalRoot/CoinUI/ShopUI_CoinView/ScrollView/Viewport/Content/Coin_Item0/Coin_Buy"));
    ASSERT_TRUE(rig.RunUntil([&] { return data.gamePlayer.coin == 130; }, 10));
    EXPECT_EQ(rig.TextOf(kShop + "CoinPos/CoinText"), "130");
    rig.PressBack();
    rig.RunFor(1);
    ASSERT_FALSE(Showing("CoinUI"));

    // The avatar page takes the same way.
    shop->SetData(ShopType::AVATOR);
    ShopAvatorItem* pilot = Cell(shop, "Avator_14");  // 400
    ASSERT_NE(pilot, nullptr);
    shop->OnBuyAvatorBtnOnlick(pilot);
    EXPECT_EQ(pilot->info.type, ShopAvatorType::Unacquired);
    ASSERT_TRUE(rig.IsActive(kDialog));
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject(kDialog + "/PopupsUI_GetMoreBtn"));
    rig.RunFor(0.9);
    EXPECT_TRUE(Showing("CoinUI"));
    EXPECT_EQ(Saved().coin, 130);
}

// A sign-in hint shows the set or avatar it promises and its day, and the gift track gives exactly that gift on
// that day's claim.
TEST_F(ShopTest, TheSignInHintsShowTheGiftTheTrackGivesOnTheirDay) {
    const std::string kHint = "Canvas/NormalRoot/PopupGiftUI/";
    auto sprite = [&](const std::string& path) {
        engine::SceneObject* obj = rig.Find(kHint + path);
        auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : std::string();
    };
    auto trackGives = [&](int day) {
        for (const GiftItemInfo& cell : GiftTrack::Block(day, data.giftListDic))
            if (cell.status == GiftItemStatus::selected) return cell;
        return GiftItemInfo{};
    };

    ShopUI* shop = Open(ShopType::EMOJI);
    rig.RunFor(0.5);
    // Set 12 stands at the end of the list: the player scrolls down to it.
    const std::string info = kShop + kEmoji + "Shop_Item8/Shop_InfoBtn";
    for (int drag = 0; drag < 4 && rig.ScreenCenterOf(rig.Find(info))->y < 300; ++drag) {
        rig.Drag({540, 400}, {540, 1400}, 10);
        rig.RunFor(1);
    }
    ASSERT_TRUE(rig.TapObject(info));
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.IsActive(kHint + "EmojiView"));
    EXPECT_FALSE(rig.IsActive(kHint + "AvatarView"));
    EXPECT_EQ(rig.TextOf(kHint + "PopupGiftUI_InfoText"), "Sign in for 7 days to get this emoji");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sprite("EmojiView/EmojiImage" + std::to_string(i)), "emoji_8_" + std::to_string(i));
    EXPECT_EQ(trackGives(7).type, GiftType::emoji);
    EXPECT_EQ(trackGives(7).data, "emoji_8_");
    rig.TapObject(kHint + "OKBtn");
    rig.RunFor(1);
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/PopupGiftUI"));

    shop->SetData(ShopType::AVATOR);
    const std::pair<const char*, int> avatars[] = {
        {"Avator_24", 14}, {"Avator_25", 15}, {"Avator_26", 29}, {"Avator_27", 30}};
    for (auto [name, day] : avatars) {
        SCOPED_TRACE(name);
        ShopAvatorItem* cell = Cell(shop, name);
        ASSERT_NE(cell, nullptr);
        shop->OnBuyAvatorBtnOnlick(cell);
        ASSERT_TRUE(rig.IsActive(kHint + "AvatarView"));
        EXPECT_FALSE(rig.IsActive(kHint + "EmojiView"));
        EXPECT_EQ(rig.TextOf(kHint + "PopupGiftUI_InfoText"),
                  "Sign in for " + std::to_string(day) + " days to get this avatar");
        EXPECT_EQ(sprite("AvatarView/AvatarImage/AvatarIn"), name);
        EXPECT_EQ(trackGives(day).type, GiftType::avatar);
        EXPECT_EQ(trackGives(day).data, name);
    }
}

}  // namespace
