// A newcomer's first minutes, from the splash on: the home with the new record's numbers, a classic game
// played to its end and back home, the first challenge level played and back, a coin pack bought from the
// home's coin button, today's three daily puzzles played from the home's daily button. Each step checks what
// the player sees and what was stored.
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "board/modes/ClassicUI.h"
#include "board/modes/ModeRules.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "home/MainUI_Second.h"
#include "shop/BuyType.h"
#include "tests/home/HomeFixture.h"

namespace {

class HomeTourTest : public HomeFixture {
protected:
    HomeTourTest() { engine::Device::SetClock(clock); }
    ~HomeTourTest() override { engine::Device::SetClock(nullptr); }

    // 2026-03-05 12:00, so the day's calendar stays one day for the whole tour.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1772712000);
};

TEST_F(HomeTourTest, ANewPlayerPlaysAClassicGameAChallengeLevelBuysCoinsAndPlaysTheDayFromTheHome) {
    StartFromSplash();
    GameData::Instance().dailyGiftGetDay(0);  // a newcomer has not seen today's gifts
    // The new record's numbers.
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"), "100");
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_Avatar/MainUI_LevelBg/MainUI_LevelText"), "1");
    EXPECT_EQ(ContentText("MainUI_QuickMatchBtn/MainUI_CupPos/MainUI_CupText"), "30");
    EXPECT_EQ(ContentText("MainUI_ChallengeBtn/MainUI_LevelPos/MainUI_LevelText"), "LEVEL 1");
    EXPECT_EQ(ContentText("MainUI_ClassicBtn/MainUI_StarPos/MainUI_StarText"), "0");
    // The first showing asks for no interstitial.
    EXPECT_EQ(Interstitials("backmenu"), 0);

    // The first visit of the day opens the sign-in gifts over the home: day 1's coins are claimed, saved at once,
    // and counted up on the home's balance before the track closes.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.IsActive("Canvas/NormalRoot/DailyGiftUI"); }, 400));
    rig.RunFor(0.6);
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView/ClaimBtn"));
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.IsActive("Canvas/NormalRoot/DailyGiftUI"); }, 600));
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 150);
    EXPECT_EQ(GameData::Instance().gamePlayer.dailyGiftCount, 2);
    rig.RunFor(0.5);
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"), "150");

    // Classic: the category list, its first tile, a whole game.
    ASSERT_TRUE(TapMode("MainUI_ClassicBtn"));
    auto list = Screen<ClassicUI>("ClassicUI");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(rig.RunUntil([&] { return !list->creatingTiles() && !list->Tiles().empty(); }, 300));
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "ClassicUI");
    const std::string category = list->Tiles().front()->itemInfo.name;
    const int easyWords = list->Tiles().front()->itemInfo.easyTotal;
    ASSERT_TRUE(rig.TapObject(
        "Canvas/NormalRoot/ClassicUI/ClassicUI_CategoriesView/CategoriesScrollView/Viewport/Content/CategoriesItem"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "StandAloneBattleUI"; }, 100));
    rig.RunFor(1.0);
    // The social network's events are logged calls, like the analytics.
    EXPECT_TRUE(
        rig.log().Contains("Social call: FBLogEvent(FB_EveryTimeCategories, every time, 0.000000, "
                           "difficulty=Easy, name=" +
                           category + ")"));
    const size_t words = Screen<StandAloneBattleUI>("StandAloneBattleUI")->wordList.size();
    PlayBoardToEnd();
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "SettlementCategoriesUI"; }, 200));
    EXPECT_EQ(ModeRules::FoundCount(category, CategoriesDifficulty::Easy), static_cast<int>(words));

    // Back from the result to the list, then the list's Back: home, with the stars of that game.
    rig.RunFor(4.0);  // the result's count and its save
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementCategoriesUI/SettlementUI_BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "ClassicUI"; }, 300));
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/ClassicUI/ClassicUI_BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "MainUI_Second"; }, 100));
    EXPECT_EQ(ContentText("MainUI_ClassicBtn/MainUI_StarPos/MainUI_StarText"),
              std::to_string(MainUI_Second::CountStars()));
    EXPECT_EQ(MainUI_Second::CountStars(), HomeRules::StarsOf(static_cast<int>(words), easyWords));
    EXPECT_EQ(Interstitials("backmenu"), 0);  // the list came back without one

    // Challenge: level 1 with its how-to-play card, played to the end.
    ASSERT_TRUE(TapMode("MainUI_ChallengeBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "HowToPlayUI"; }, 100));
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/HowToPlayUI/HowToPlayUI_BackButton"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "StandAloneBattleUI"; }, 200));
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/StandAloneBattleUI/LevelNameText"), "Level - 1");
    PlayBoardToEnd();
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "SettlementUI"; }, 200));
    EXPECT_EQ(GameData::Instance().standLastCount(), 1);
    EXPECT_EQ(store->GetInt("standLastCount", 0), 1);
    rig.RunFor(4.0);  // the first win is paid and saved

    // The saved record holds the first win.
    auto saved = GamePlayer::FromJson(store->GetString("infos", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->highestAloneLevel, 1);
    EXPECT_EQ(saved->coin, GameData::Instance().gamePlayer.coin);
    EXPECT_GT(saved->coin, 100);

    // The first single-player result asks for a rating; the player answers later.
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "RateUI"; }, 300));
    rig.RunFor(0.5);  // its slide-in
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/RateUI/RateUI_BottomBG/RateUI_LaterBtn"));
    rig.RunFor(0.5);

    // The result's Back: home again, on the next level, with the new balance, and this return asks for the
    // interstitial.
    rig.android().Clear();
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementUI/SettlementUI_BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "MainUI_Second"; }, 300));
    EXPECT_EQ(ContentText("MainUI_ChallengeBtn/MainUI_LevelPos/MainUI_LevelText"), "LEVEL 2");
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"), std::to_string(saved->coin));
    EXPECT_EQ(Interstitials("backmenu"), 1);

    // The coin button: a pack bought through the phone's store, its toast, the new balance on the home.
    rig.RunFor(0.6);
    Snapshot("tour_home_after_challenge");
    BuyPackFromHome(1, BuyType::Buy_360, 360);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/CoinUI/CoinUI_BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return Showing("MainUI_Second"); }, 100));
    rig.RunFor(0.6);
    EXPECT_EQ(HomeBalance(), std::to_string(saved->coin + 360));

    // The daily button: today's three puzzles, each to its result, their medals on today's cell; home again
    // with the day's coins.
    PlayTodaysDailiesFromHome();
    if (HasFatalFailure()) return;
    Snapshot("tour_calendar_with_medals");
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/DailyUI/BackBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return Showing("MainUI_Second"); }, 100));
    rig.RunFor(0.6);
    EXPECT_EQ(SavedCoins(), saved->coin + 360 + 120);
    EXPECT_EQ(HomeBalance(), std::to_string(SavedCoins()));
}

}  // namespace
