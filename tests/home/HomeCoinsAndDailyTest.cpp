// The coin store and the daily calendar reached from the home's own buttons, driven by taps: a pack bought
// through the Android side lands on the home's balance; today's three puzzles, played from the calendar to the
// real result screen, leave their medals on today's cell and their coins on the record.
#include <string>

#include "app/data/GameData.h"
#include "board/modes/DailyItemInfo.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "shop/BuyType.h"
#include "tests/home/HomeFixture.h"

namespace {

class HomeCoinsAndDailyTest : public HomeFixture {
protected:
    HomeCoinsAndDailyTest() { engine::Device::SetClock(clock); }
    ~HomeCoinsAndDailyTest() override { engine::Device::SetClock(nullptr); }

    // 2026-03-05 12:00, a Thursday.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1772712000);
};

TEST_F(HomeCoinsAndDailyTest, APackBoughtFromTheHomesCoinButtonShowsItsToastAndLandsOnTheHomesBalance) {
    StartAtHome();
    const int coins = GameData::Instance().gamePlayer.coin;
    BuyPackFromHome(2, BuyType::Buy_660, 660);
    if (HasFatalFailure()) return;

    // Back on the home the balance stands; a purchase the phone completes later, with the store closed, is
    // granted, saved and shown there too.
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/CoinUI/CoinUI_BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return Showing("MainUI_Second"); }, 100));
    rig.RunFor(0.6);
    EXPECT_EQ(HomeBalance(), std::to_string(coins + 660));
    engine::AndroidBridge::Deliver("GameManager", "PurchaseSuccessCallBack", std::string(BuyType::Buy_120));
    rig.RunFor(0.3);
    EXPECT_EQ(SavedCoins(), coins + 780);
    EXPECT_EQ(HomeBalance(), std::to_string(coins + 780));
    EXPECT_EQ(rig.TextOf("Canvas/PopupRoot/BubbleUI/Type1/CoinImage/CoinText"), "+120");
}

TEST_F(HomeCoinsAndDailyTest, TodaysThreeDailyPuzzlesFromTheHomesDailyButtonLeaveTheirMedalsOnTodaysCell) {
    StartAtHome();
    const int coins = GameData::Instance().gamePlayer.coin;
    PlayTodaysDailiesFromHome();
    if (HasFatalFailure()) return;
    // Only today's cell has a medal in the saved month.
    auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
    ASSERT_EQ(stored.size(), 31u);
    for (const DailyItemInfo& day : stored) EXPECT_EQ(day.medals, day.daily == 5 ? 2 : -1) << day.daily;

    // The calendar's Back: the home, with the day's coins on its balance.
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/DailyUI/BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return Showing("MainUI_Second"); }, 100));
    rig.RunFor(0.6);
    EXPECT_EQ(HomeBalance(), std::to_string(coins + 120));
    EXPECT_EQ(SavedCoins(), coins + 120);
}

}  // namespace
