// The coin economy and the coin store: purchases reported by the Android side, whatever screen shows, granted
// once each and saved; rewarded videos paid only when one was started; the once-only social coins; the toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/StandAloneBattleUI.h"
#include "engine/platform/AndroidBridge.h"
#include "home/MainUI_Second.h"
#include "shop/BubbleUI.h"
#include "shop/BuyType.h"
#include "shop/CoinEconomy.h"
#include "shop/CoinUI.h"
#include "shop/UnlockCategoriesUI.h"
#include "tests/shop/ShopFixture.h"

namespace {

class CoinStoreTest : public ShopFixture {
protected:
    CoinUI* OpenStore() {
        auto coinStore = dynamic_cast<CoinUI*>(UIManager::Show("CoinUI", UIEffect::Nothing));
        EXPECT_NE(coinStore, nullptr);
        return coinStore;
    }
    std::string Balance() { return rig.TextOf("Canvas/NormalRoot/CoinUI/CoinPos/CoinText"); }
    std::string Row(int k) {
        return "Canvas/NormalRoot/CoinUI/ShopUI_CoinView/ScrollView/Viewport/Content/Coin_Item" + std::to_string(k);
    }
    bool ToastShows(const std::string& face) { return rig.IsActive("Canvas/PopupRoot/BubbleUI/" + face); }
};

// The price is kept as text because it is pasted unchanged into the event name, and the coins
// serve both the balance check and that name.
struct PackCase {
    std::string_view id;
    int coins;
    const char* price;
};
const PackCase kPacks[] = {{BuyType::Buy_120, 120, "0.99"},
                           {BuyType::Buy_360, 360, "2.99"},
                           {BuyType::Buy_660, 660, "4.99"},
                           {BuyType::Buy_1440, 1440, "9.99"},
                           {BuyType::Buy_3120, 3120, "19.99"}};

TEST_F(CoinStoreTest, EveryPackIsGrantedOncePerReportAndSavedBeforeTheStoreWasEverOpened) {
    for (const PackCase& pack : kPacks) {
        SCOPED_TRACE(std::string(pack.id));
        const std::string amount = std::to_string(pack.coins);
        const int before = data.gamePlayer.coin;
        const int bought = StandAloneBattleUI::buySuccess();
        Report(std::string(pack.id));
        EXPECT_EQ(data.gamePlayer.coin, before + pack.coins);
        EXPECT_EQ(Saved().coin, before + pack.coins);
        EXPECT_EQ(StandAloneBattleUI::buySuccess(), bought + 1);
        EXPECT_TRUE(ToastShows("Type1"));
        EXPECT_EQ(rig.TextOf("Canvas/PopupRoot/BubbleUI/Type1/CoinImage/CoinText"), "+" + amount);
        // The same product reported again is a second purchase: granted again, its first-purchase event not sent.
        Report(std::string(pack.id));
        EXPECT_EQ(Saved().coin, before + 2 * pack.coins);
        EXPECT_EQ(CountSent("SendGAEventByZubra", "1_" + amount + "_coins_iap_pay_" + pack.price), 1);
        EXPECT_EQ(CountSent("SendGAEventByZubra", "2_" + amount + "_coins_iap_pay_" + pack.price), 2);
    }
    EXPECT_EQ(UIManager::GetUIInstance("CoinUI"), nullptr);
}

// A purchase counts towards the payer flags by being reported, even when its product is unknown
// and pays nothing.
TEST_F(CoinStoreTest, TheFirstFivePurchasesMarkThePayerFlagsAndUnknownProductsGrantNothing) {
    const char* flags[] = {"PayUser", "2pay", "3pay", "4pay", "5pay"};
    // The purchase of all categories is a known product, yet it stands among these because it too
    // adds no coins and raises no toast.
    const std::string reports[] = {"no.such.product", std::string(BuyType::Buy_All_Categories), "", "x", "y", "z"};
    const int coins = data.gamePlayer.coin;
    for (int n = 0; n < 6; ++n) {
        Report(reports[n]);
        // After report n the flags 0 to n are set and the later ones are still 0: n = 0 sets only
        // "PayUser", n = 2 has reached "3pay". The sixth report, n = 5, finds all five set and
        // leaves them at 1.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(GameData::GetIntData(flags[k]), k <= n ? 1 : 0) << n << flags[k];
    }
    EXPECT_EQ(data.gamePlayer.coin, coins);
    EXPECT_FALSE(data.gamePlayer.removeads);
    EXPECT_EQ(UIManager::GetUIInstance("BubbleUI"), nullptr);
}

// The purchase of all categories may be finished by the Android side before any screen of the run was opened (a
// purchase completed after a restart): the economy, the purchases' one listener, grants and saves it.
TEST_F(CoinStoreTest, AllCategoriesBoughtBeforeAnyScreenOpenedAreGrantedOnceAndSaved) {
    GameManager* manager = GameManager::Instance();
    // A second listener on this callback would grant each report twice.
    EXPECT_EQ(manager->onPurchaseSuccessCallBack.Count(), 1u);
    ASSERT_EQ(UIManager::GetUIInstance("UnlockCategoriesUI"), nullptr);
    ASSERT_EQ(UIManager::GetUIInstance("ClassicUI"), nullptr);
    const size_t categories = data.GameWordDic.Size();
    // The list is cut to three entries below, so the table must be longer for the grant to have
    // something to add.
    ASSERT_GT(categories, 3u);
    // A record from before the table grew: the grant reaches the categories it has no entry for yet.
    data.gamePlayer.categoriesHaveList.assign(3, 0);
    // The short list is written out as well, so the full list read back later can only come from a
    // save made by the grant.
    data.Save();
    int granted = 0;
    auto heard = CoinEconomy::Instance()->onPurchaseGranted.Subscribe([&](const std::string&) { ++granted; });
    const std::string all(BuyType::Buy_All_Categories);

    // The message goes by the names of the receiving object and method, with no screen involved in
    // the call.
    engine::AndroidBridge::Deliver("GameManager", "PurchaseSuccessCallBack", all);
    rig.Step();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Saved().categoriesHaveList, std::vector<int32_t>(categories, 1));
    EXPECT_EQ(GameData::GetIntData("PayUser"), 1);
    // One report must count as one purchase, so the flag of the second one stays clear until the
    // product is reported again below.
    EXPECT_EQ(GameData::GetIntData("2pay"), 0);
    EXPECT_EQ(UIManager::GetUIInstance("UnlockCategoriesUI"), nullptr);

    // Reported again while the category dialog shows: one more purchase, and the dialog closes.
    UIManager::Show("UnlockCategoriesUI", UIEffect::Nothing);
    engine::AndroidBridge::Deliver("GameManager", "PurchaseSuccessCallBack", all);
    rig.Step();
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(GameData::GetIntData("2pay"), 1);
    EXPECT_EQ(Saved().categoriesHaveList, std::vector<int32_t>(categories, 1));
    rig.RunFor(1);
    // The closed dialog still exists as an object, so it is its active state that is checked and
    // not a null instance.
    EXPECT_FALSE(UIManager::GetUIInstance("UnlockCategoriesUI")->isActive());
}

TEST_F(CoinStoreTest, RemoveAdsIsGrantedSavedAndNotOfferedAgain) {
    OpenStore();
    // The offer must show at first, or its absence after the purchase would prove nothing.
    EXPECT_TRUE(rig.IsActive(Row(5)));
    Report(std::string(BuyType::Buy_RemoveAds));
    EXPECT_TRUE(Saved().removeads);
    EXPECT_FALSE(rig.IsActive(Row(5)));
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/CoinUI/ShopUI_CoinView/ScrollView/Viewport/Content/TextItem"));
    EXPECT_EQ(rig.android().CountOf("CloseHomeShowInterstitial"), 1);
    EXPECT_TRUE(ToastShows("Type2"));
    Report(std::string(BuyType::Buy_RemoveAds));
    // The repeated report does not send the first-purchase event again.
    EXPECT_EQ(CountSent("SendGAEventByZubra", "1_removeads_coins_iap_pay_1.99"), 1);
    UIManager::Hide("CoinUI", UIEffect::Nothing);
    // Opening the store anew shows that the row is hidden because of the record, and not only by
    // the change made on the open screen.
    OpenStore();
    EXPECT_FALSE(rig.IsActive(Row(5)));
}

TEST_F(CoinStoreTest, OpenersHearOfPacksBoughtWhileTheStoreShowsAndTheBalanceFollowsTheRecord) {
    CoinUI* coinStore = OpenStore();
    int heard = 0;
    coinStore->onCoinChange.Add([&] { ++heard; });
    Report(std::string(BuyType::Buy_RemoveAds));
    EXPECT_EQ(heard, 0);
    Report(std::string(BuyType::Buy_360));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Balance(), std::to_string(Saved().coin));
    // Hiding empties the openers' list: a pack bought later is still granted, and nobody is called.
    UIManager::Hide("CoinUI", UIEffect::Nothing);
    Report(std::string(BuyType::Buy_120));
    EXPECT_EQ(heard, 1);
    data.gamePlayer.coin = 7;
    OpenStore();
    EXPECT_EQ(Balance(), "7");
}

TEST_F(CoinStoreTest, AVideoRewardIsKeptOnlyForAStartedVideoAndPaysOnce) {
    CoinUI* coinStore = OpenStore();
    auto economy = CoinEconomy::Instance();
    ASSERT_NE(economy, nullptr);
    const int coins = data.gamePlayer.coin;
    coinStore->GetCoinOnclick(6);
    EXPECT_EQ(rig.android().CountOf("showVideo"), 1);
    EXPECT_TRUE(economy->HasPendingVideo());
    // Within two minutes of the last video none starts, and no second reward is kept.
    coinStore->GetCoinOnclick(6);
    EXPECT_EQ(rig.android().CountOf("showVideo"), 1);
    EXPECT_TRUE(rig.IsActive(Row(6) + "/ItemBgGray"));
    GameManager::Instance()->RewardedCallBack("done");
    GameManager::Instance()->RewardedCallBack("done");
    EXPECT_EQ(Saved().coin, coins + 20);
    EXPECT_FALSE(economy->HasPendingVideo());
    EXPECT_EQ(Balance(), std::to_string(coins + 20));
    EXPECT_EQ(rig.TextOf("Canvas/PopupRoot/BubbleUI/Type1/CoinImage/CoinText"), "+20");
    // A reward with nothing asked pays nothing.
    clock->Advance(std::chrono::seconds(121));
    GameManager::Instance()->RewardedCallBack("done");
    EXPECT_EQ(Saved().coin, coins + 20);
    // A dropped request is not paid; a new one replaces an old one.
    const uint64_t first = economy->RequestVideo([&] { data.gamePlayer.coin += 1000; });
    ASSERT_NE(first, 0u);
    economy->DropVideo(first);
    GameManager::Instance()->RewardedCallBack("done");
    EXPECT_EQ(data.gamePlayer.coin, coins + 20);
}

// Ties a row to the bridge method its tap must call and to the getter that tells whether its coins
// were taken.
struct SocialCase {
    int row;
    const char* method;
    int32_t (GameData::*flag)() const;
};

TEST_F(CoinStoreTest, SocialRowsPayOnceAndOpenTheirPageOnEveryTap) {
    const SocialCase cases[] = {{7, "openIntent", &GameData::fBFreeCoin},
                                {8, "openIntent", &GameData::twitterFreeCoin},
                                {9, "ShareGame", &GameData::shareFreeCoin}};
    CoinUI* coinStore = OpenStore();
    for (const SocialCase& c : cases) {
        SCOPED_TRACE(c.row);
        const int coins = data.gamePlayer.coin;
        const int opened = rig.android().CountOf(c.method);
        EXPECT_TRUE(rig.IsActive(Row(c.row) + "/Coin_Buy"));
        EXPECT_EQ(rig.TextOf(Row(c.row) + "/Coin_Buy/MoneyText"), "100");
        coinStore->GetCoinOnclick(c.row);
        EXPECT_EQ(Saved().coin, coins + 100);
        EXPECT_EQ((data.*c.flag)(), 1);
        EXPECT_FALSE(rig.IsActive(Row(c.row) + "/Coin_Buy"));
        EXPECT_TRUE(rig.IsActive(Row(c.row) + "/CoinGou"));
        coinStore->GetCoinOnclick(c.row);
        EXPECT_EQ(rig.android().CountOf(c.method), opened + 2);
        EXPECT_EQ(Saved().coin, coins + 100);
    }
}

TEST_F(CoinStoreTest, BuyingAPackThroughTheAndroidSideShowsTheToastAndTheNewBalance) {
    // The answer has to be scripted before the tap, as it is what turns the BuyItem call into a
    // reported purchase.
    rig.android().CallBackOn("BuyItem", "GameManager", "PurchaseSuccessCallBack", std::string(BuyType::Buy_660));
    const int coins = data.gamePlayer.coin;
    OpenStore();
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject(Row(2) + "/Coin_Buy"));
    ASSERT_NE(rig.android().Last("BuyItem"), nullptr);
    ASSERT_TRUE(rig.RunUntil([&] { return data.gamePlayer.coin == coins + 660; }, 10));
    // The wait ends on the coin value and not on what the screen shows, so one more frame runs
    // before the texts are read.
    rig.Step();
    EXPECT_EQ(Balance(), std::to_string(coins + 660));
    EXPECT_TRUE(ToastShows("Type1"));
    // The toast stands, shrinks and goes within 1.5 s.
    rig.RunFor(1.6);
    EXPECT_FALSE(rig.IsActive("Canvas/PopupRoot/BubbleUI"));
}

TEST_F(CoinStoreTest, LeavingTheStoreSendsItsStayEvents) {
    // The limits are inclusive: 4 seconds send nothing, 5 send the first event and 10 send both,
    // the shorter one first.
    const std::pair<int, std::vector<const char*>> cases[] = {
        {4, {}}, {5, {"2_stay5s_storage_op_imp_0"}}, {10, {"2_stay5s_storage_op_imp_0", "2_stay10s_storage_op_imp_0"}}};
    for (const auto& [seconds, events] : cases) {
        SCOPED_TRACE(seconds);
        OpenStore();
        // Cleared after opening, so only calls made from here on are compared and no events of an
        // earlier round are left.
        rig.android().Clear();
        // The stay is measured on the scripted clock, so no frames need to run for it to grow.
        clock->Advance(std::chrono::seconds(seconds));
        rig.PressBack();
        rig.Step();
        // Other events may be sent on leaving too; only those with "stay" in their name are
        // compared, in the order they were sent.
        std::vector<std::string> stays;
        for (const std::string& e : Sent("SendGAEventByZubra"))
            if (e.find("stay") != std::string::npos) stays.push_back(e);
        EXPECT_EQ(stays, std::vector<std::string>(events.begin(), events.end()));
        // The store needs time to close before the next round opens it again.
        rig.RunFor(1);
        EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/CoinUI"));
    }
}

}  // namespace

namespace {

// The shop on the home's page and the category dialog read the record's balance whenever they show and after
// every grant, whichever screen changed the coins.
TEST_F(CoinStoreTest, TheShopPageAndTheCategoryDialogShowTheRecordsBalance) {
    const std::string pageCoins = "ShopView/ShopUI/CoinPos/CoinText";
    ASSERT_NE(rig.Find(pageCoins), nullptr);
    data.gamePlayer.coin = 150;
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    EXPECT_EQ(rig.TextOf(pageCoins), "150");
    // Coins spent on another screen (a category unlocked): the home redraws its coins, the page with them.
    data.gamePlayer.coin = 70;
    if (auto home = dynamic_cast<MainUI_Second*>(UIManager::GetUIInstance("MainUI_Second"))) home->OnCoinChange();
    EXPECT_EQ(rig.TextOf(pageCoins), "70");
    // Back on the home after a game that paid.
    data.gamePlayer.coin = 95;
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    EXPECT_EQ(rig.TextOf(pageCoins), "95");

    // The dialog opens the store for too few coins; a video paid there and a pack bought after the store closed
    // both show on the dialog at once.
    const std::string dialogCoins = "UnlockCategoriesUI/UnlockCategoriesUI_Panel/UnlockNeed/Money/UnlockNeed_MoneyText";
    auto dialog = dynamic_cast<UnlockCategoriesUI*>(UIManager::Show("UnlockCategoriesUI", UIEffect::Nothing));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(rig.Find(dialogCoins), nullptr);
    EXPECT_EQ(rig.TextOf(dialogCoins), "95");
    dialog->UnlockOneBtnOnlick();
    CoinUI* coinStore = dynamic_cast<CoinUI*>(UIManager::GetUIInstance("CoinUI"));
    ASSERT_NE(coinStore, nullptr);
    coinStore->GetCoinOnclick(6);
    GameManager::Instance()->RewardedCallBack("ok");
    EXPECT_EQ(data.gamePlayer.coin, 115);
    EXPECT_EQ(rig.TextOf(dialogCoins), "115");
    EXPECT_EQ(rig.TextOf(pageCoins), "115");
    coinStore->GetCoinOnclick(7);
    EXPECT_EQ(rig.TextOf(dialogCoins), "215");
    UIManager::Hide("CoinUI", UIEffect::Nothing);
    Report(std::string(BuyType::Buy_120));
    EXPECT_EQ(rig.TextOf(dialogCoins), "335");
    EXPECT_EQ(rig.TextOf(pageCoins), "335");
}

}  // namespace
