// The time-up dialog on its real template and a scripted clock: its count, its prices and buttons, the coin
// store it opens when the coins are short, and a video that never pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/ui/Text.h"
#include "home/dialogs/PopupTimeOutUI.h"
#include "tests/common/DialogFixture.h"

namespace {

const std::string kRoot = "Canvas/NormalRoot/PopupTimeOutUI/";

class PopupTimeOutUITest : public DialogFixture {
protected:
    int backs = 0, coins = 0, videos = 0;

    PopupTimeOutUI* Open(int needCoin) {
        auto dialog = dynamic_cast<PopupTimeOutUI*>(UIManager::Show("PopupTimeOutUI", UIEffect::RightIn));
        EXPECT_NE(dialog, nullptr);
        dialog->RefreshUI(PopupTimeOutUIInfo(needCoin));
        dialog->onBackOnclick.Assign([this] { ++backs; });
        dialog->onCoinBtnOnclick.Assign([this] { ++coins; });
        dialog->onVideoBtnOnclick.Assign([this] { ++videos; });
        return dialog;
    }
    std::string Count() { return rig.TextOf(kRoot + "TimeOutText"); }
    engine::Color PriceColor(const char* view) {
        return rig.Find(kRoot + view + "/CoinBtn/CoinBtnText")->GetComponent<engine::ui::Text>()->color;
    }
    bool Up() { return rig.IsActive("Canvas/NormalRoot/PopupTimeOutUI"); }
};

TEST_F(PopupTimeOutUITest, CountsDownFromTenAndLosesTheLevelOnTheTickThatShowsZero) {
    Open(200);
    std::vector<std::string> shown{Count()};
    int frames = 0;
    while (backs == 0 && frames < 1200) {
        rig.Step();
        ++frames;
        if (Count() != shown.back()) shown.push_back(Count());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    // 10 shows twice (refresh and first tick): the level is lost 10 to 11 s after the refresh.
    EXPECT_GE(frames, 1000);
    EXPECT_LE(frames, 1115);  // a second of 0.01 s float frames takes 100 or 101 of them
    EXPECT_EQ(backs, 1);
    rig.RunFor(3.0);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(Up());
}

TEST_F(PopupTimeOutUITest, EnoughCoinsPayOnceWhiteAndAHiddenDialogCountsNoMore) {
    GameData::Instance().gamePlayer.coin = 200;
    Open(200);
    EXPECT_TRUE(rig.IsActive(kRoot + "OneBtnView"));
    EXPECT_FALSE(rig.IsActive(kRoot + "TwoBtnView"));
    EXPECT_EQ(rig.TextOf(kRoot + "OneBtnView/CoinBtn/CoinBtnText"), "200");
    EXPECT_EQ(PriceColor("OneBtnView"), engine::Color::White());
    rig.RunFor(0.5);
    Snapshot("PopupTimeOutUI_one");
    ASSERT_TRUE(rig.TapObject(kRoot + "OneBtnView/CoinBtn"));
    ASSERT_TRUE(rig.TapObject(kRoot + "OneBtnView/CoinBtn"));
    EXPECT_EQ(coins, 1);
    // The count stopped; the opener hides the dialog, and nothing counts on.
    rig.RunFor(12);
    EXPECT_EQ(backs, 0);

    Open(200);
    UIManager::Hide("PopupTimeOutUI", UIEffect::Nothing);
    rig.RunFor(12);
    EXPECT_EQ(backs, 0);
}

TEST_F(PopupTimeOutUITest, ShortOfCoinsTheStoreOpensAndTheCountRestartsWhenItHidesAfterAPurchase) {
    GameData::Instance().gamePlayer.coin = 50;
    auto dialog = Open(200);
    EXPECT_EQ(PriceColor("OneBtnView"), (engine::Color{0.78f, 0, 0, 1}));
    rig.RunFor(3.5);
    const std::string before = Count();
    ASSERT_TRUE(rig.TapObject(kRoot + "OneBtnView/CoinBtn"));
    EXPECT_EQ(coins, 0);
    BaseUI* coinStore = UIManager::GetUIInstance("CoinUI");
    ASSERT_TRUE(coinStore && coinStore->isActive());
    EXPECT_TRUE(dialog->waitingForStore());
    rig.RunFor(15);  // paused under the store
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(backs, 0);

    // A coin pack bought: the price turns white, but the count waits for the store to go.
    GameData::Instance().gamePlayer.coin = 400;
    dynamic_cast<CoinChangeSource*>(coinStore)->onCoinChange.Raise();
    EXPECT_EQ(PriceColor("OneBtnView"), engine::Color::White());
    rig.RunFor(3);
    EXPECT_EQ(Count(), before);
    UIManager::Hide("CoinUI", UIEffect::Nothing);
    rig.Step();
    EXPECT_EQ(Count(), "10");
    EXPECT_FALSE(dialog->waitingForStore());
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject(kRoot + "OneBtnView/CoinBtn"));
    EXPECT_EQ(coins, 1);
}

TEST_F(PopupTimeOutUITest, TheStoreClosedWithoutAPurchaseGivesTheCountBack) {
    GameData::Instance().gamePlayer.coin = 0;
    Open(200);
    rig.RunFor(2.5);
    const std::string before = Count();
    ASSERT_TRUE(rig.TapObject(kRoot + "OneBtnView/CoinBtn"));
    rig.RunFor(4);
    UIManager::Hide("CoinUI", UIEffect::Nothing);
    rig.Step();
    EXPECT_EQ(Count(), before);
    rig.RunFor(12);
    EXPECT_EQ(backs, 1);  // the count went on to 0
}

TEST_F(PopupTimeOutUITest, TheVideoButtonOnlyWithAVideoAndAVideoThatNeverPaysGivesTheDialogBack) {
    rig.android().SetBoolAnswer("HasVideo", true);
    Open(200);
    EXPECT_TRUE(rig.IsActive(kRoot + "TwoBtnView"));
    EXPECT_FALSE(rig.IsActive(kRoot + "OneBtnView"));
    rig.RunFor(2.5);
    Snapshot("PopupTimeOutUI_two");
    ASSERT_TRUE(rig.TapObject(kRoot + "TwoBtnView/VideoBtn"));
    ASSERT_TRUE(rig.TapObject(kRoot + "TwoBtnView/VideoBtn"));
    EXPECT_EQ(videos, 1);
    const std::string during = Count();
    rig.engine().SetFocus(false);
    rig.RunFor(20);
    EXPECT_EQ(Count(), during);
    // Back from the video without a reward: the count goes on and the buttons answer again.
    rig.engine().SetFocus(true);
    rig.RunFor(2);
    EXPECT_NE(Count(), during);
    ASSERT_TRUE(rig.TapObject(kRoot + "TwoBtnView/VideoBtn"));
    EXPECT_EQ(videos, 2);

    rig.android().SetBoolAnswer("HasVideo", false);
    Open(200);
    EXPECT_FALSE(rig.IsActive(kRoot + "TwoBtnView"));
}

}  // namespace
