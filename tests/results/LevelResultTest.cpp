// The level and daily results on the real templates: what each win pays, when it reaches the disk, the timed
// count with the rate dialog or the advert, and the timings of Back, Next and Replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyItem.h"
#include "board/modes/DailyMonth.h"
#include "board/modes/DailyUI.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Device.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "home/MainUI_Second.h"
#include "home/dialogs/RateUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"
#include "tests/app/AppFixture.h"
#include "tests/results/ResultDoubles.h"

namespace {

using namespace result_doubles;

const std::string kResult = "Canvas/NormalRoot/SettlementUI/";

class LevelResultTest : public AppFixture {
protected:
    GameData& data = GameData::Instance();

    LevelResultTest() {
        Register();
        StartMain();
        data.gamePlayer = GamePlayer();
    }

    // The record as the disk holds it now.
    GamePlayer OnDisk() {
        engine::PreferenceStore disk(rig.dataFolder());
        return GameData::CreateByJson({{"infos", disk.GetString("infos")}});
    }
    std::string OnDiskString(const std::string& key) {
        engine::PreferenceStore disk(rig.dataFolder());
        return disk.GetString(key);
    }
    SettlementUI* Success() { return ScreenAs<SettlementUI>("SettlementUI"); }
    // The calendar shown afresh over this month's list, with today's medal at `medal`.
    DailyUI* ShowCalendarWithTodaysMedal(int medal) {
        auto month = DailyMonth::Fresh(engine::Device::clock().Local());
        month[static_cast<size_t>(engine::Device::clock().Local().day - 1)].medals = medal;
        GameData::SaveListData("DailyItemInfoList", month);
        if (UIManager::GetUIInstance("DailyUI")) UIManager::Hide("DailyUI", UIEffect::Nothing);
        auto calendar = dynamic_cast<DailyUI*>(UIManager::Show("DailyUI", UIEffect::Nothing));
        EXPECT_TRUE(calendar && calendar->TargetMedals() == medal);
        return calendar;
    }
    // Today's medal in the month list as the disk holds it now (-2 when the list does not read).
    int TodaysMedalOnDisk() {
        auto value = engine::json::Parse(OnDiskString("DailyItemInfoList"));
        if (!value) return -2;
        auto list = engine::json::ReadListShape<DailyItemInfo>(*value);
        const size_t today = static_cast<size_t>(engine::Device::clock().Local().day);
        return list && list->size() >= today ? (*list)[today - 1].medals : -2;
    }
    ChallengeBattleManager* Challenge() {
        return dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
    }
    // Starts the level the button status picks and wins it at once.
    void WinLevel(ChallengeBattleManager* manager, int status) {
        manager->OnChallengeBtnOnclick(status);
        rig.RunFor(0.6);
        if (UIManager::GetUIInstance("HowToPlayUI")) UIManager::Hide("HowToPlayUI", UIEffect::Nothing);
        manager->EndOfJudgment(StandAloneBattleType::LevelType);
    }
    std::vector<std::string> Triggers() {
        auto animator = rig.Find("Canvas/NormalRoot/SettlementUI")->GetComponent<engine::ui::Animator>();
        return animator ? animator->triggers() : std::vector<std::string>{};
    }
};

TEST_F(LevelResultTest, AFirstClearPaysAndSavesAtOnceAndAReplayPaysNothing) {
    struct Case {
        const char* what;
        int status;  // the challenge button's status: 3 the counter's level, 1 the one before
        int expCoins;
        const char* exp;
        const char* title;
        int highestAfter;
    };
    // Counter 4 and highest level 4 before: the fifth level is won, then replayed from the counter's level - 1.
    data.standLastCount(4);
    data.gamePlayer.highestAloneLevel = 4;
    auto manager = Challenge();
    ASSERT_NE(manager, nullptr);
    const Case cases[] = {{"first clear", 3, 20, "EXP +12", "Level - 6", 5},
                          {"replay", 1, 0, "EXP +0", "Level - 6", 5}};
    int coins = data.gamePlayer.coin;
    float exp = data.gamePlayer.exp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinLevel(manager, c.status);
        ASSERT_NE(Success(), nullptr);
        EXPECT_EQ(rig.TextOf(kResult + "SettlementUI_Card/SettlementUI_ExpText"), c.exp);
        EXPECT_EQ(rig.TextOf(kResult + "SettlementUI_Card/SettlementUI_CoinImage/SettlementUI_CoinText"),
                  "+" + std::to_string(c.expCoins));
        EXPECT_EQ(rig.TextOf(kResult + "SettlementUI_Card/SettlementUI_LevelName"), c.title);
        coins += c.expCoins;
        exp += c.expCoins ? 12 : 0;
        EXPECT_EQ(data.gamePlayer.coin, coins);
        EXPECT_FLOAT_EQ(data.gamePlayer.exp, exp);
        // On the disk as soon as it is shown, with the level that marks it paid.
        const GamePlayer saved = OnDisk();
        EXPECT_EQ(saved.coin, coins);
        EXPECT_EQ(saved.highestAloneLevel, c.highestAfter);
        EXPECT_EQ(Success()->addCoin, c.expCoins);
        rig.RunFor(4.0);
    }
    EXPECT_EQ(data.standLastCount(), 5);
}

TEST_F(LevelResultTest, DailyWinsPayAboveTheMedalAndSaveTheMedalInTheSameWrite) {
    struct Case {
        int medalBefore, difficulty, exp, coin;
    };
    const Case cases[] = {{-1, 0, 5, 20}, {0, 1, 10, 40}, {1, 2, 15, 60}, {2, 2, 0, 0}, {1, 1, 0, 0}};
    const char* names[] = {"Daily - Easy", "Daily - Medium", "Daily - Hard"};
    auto manager = dynamic_cast<DailyBattleManager*>(UIManager::CreateManager("DailyBattleManager"));
    ASSERT_NE(manager, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 10 + c.medalBefore);
        DailyUI* calendar = ShowCalendarWithTodaysMedal(c.medalBefore);
        ASSERT_NE(calendar, nullptr);
        const int coins = data.gamePlayer.coin;
        // The next puzzle starts from the calendar's Play; a puzzle already won is started as a replay.
        if (c.difficulty == c.medalBefore + 1) {
            calendar->OnClickPlay();
            EXPECT_EQ(manager->info.difficulty, c.difficulty);
        } else {
            manager->StartGame(
                DailyBattleInfo{names[c.difficulty], c.difficulty, 20 * (c.difficulty + 1), 5 * (c.difficulty + 1)});
        }
        rig.RunFor(0.5);
        // The pay comes from the medal the day held before this win.
        manager->EndOfJudgment(StandAloneBattleType::LevelType);
        EXPECT_EQ(rig.TextOf(kResult + "SettlementUI_Card/SettlementUI_ExpText"), "EXP +" + std::to_string(c.exp));
        EXPECT_EQ(rig.TextOf(kResult + "SettlementUI_Card/SettlementUI_LevelName"), names[c.difficulty]);
        EXPECT_FALSE(rig.IsActive(kResult + "SettlementUI_RestartButton"));
        EXPECT_EQ(data.gamePlayer.coin, coins + c.coin);
        const int medalAfter = std::max(c.medalBefore, c.difficulty);
        EXPECT_EQ(calendar->TargetMedals(), medalAfter);
        // Reward and medal reached the disk together.
        EXPECT_EQ(OnDisk().coin, coins + c.coin);
        EXPECT_EQ(TodaysMedalOnDisk(), medalAfter);
        // Back shows the calendar, the medal on today's cell, without raising the medal again.
        Success()->BackBtnOnclick();
        EXPECT_TRUE(calendar->isActive());
        rig.RunFor(1.2);
        EXPECT_FALSE(Success()->isActive());
        EXPECT_EQ(TodaysMedalOnDisk(), medalAfter);
        ASSERT_NE(calendar->targetItem(), nullptr);
        EXPECT_TRUE(
            calendar->targetItem()->sceneObject.Get()->Find("MedalsImage" + std::to_string(medalAfter))->activeSelf());
    }
    // The Replay button comes back on a challenge result.
    data.standLastCount(0);
    WinLevel(Challenge(), 3);
    EXPECT_TRUE(rig.IsActive(kResult + "SettlementUI_RestartButton"));
}

TEST_F(LevelResultTest, ALostGamePaysCountsAndSavesNothing) {
    DailyUI* calendar = ShowCalendarWithTodaysMedal(0);
    ASSERT_NE(calendar, nullptr);
    auto manager = dynamic_cast<DailyBattleManager*>(UIManager::CreateManager("DailyBattleManager"));
    calendar->OnClickPlay();
    EXPECT_EQ(manager->info.name, "Daily - Medium");
    rig.RunFor(0.5);
    const std::string before = OnDiskString("infos");
    const std::string month = OnDiskString("DailyItemInfoList");
    manager->FailedChallenge({});
    auto failed = ScreenAs<SettlementFailedUI>("SettlementFailedUI");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/SettlementFailedUI/SettlementUI_Card/SettlementUI_LevelName"),
              "Daily - Medium");
    rig.RunFor(5.0);
    EXPECT_EQ(data.singleGameCount(), 0);
    EXPECT_EQ(OnDiskString("infos"), before);
    EXPECT_EQ(rig.android().CountOf("showInterstitial"), 0);
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/DailyUI"));  // hidden under the result
    // Replay returns to the calendar 1 s after the press, without raising the medal; the screen goes 0.5 s later.
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementFailedUI/SettlementUI_RestartButton"));
    rig.RunFor(0.9);
    EXPECT_FALSE(calendar->isActive());
    rig.RunFor(0.2);
    EXPECT_TRUE(calendar->isActive());
    EXPECT_EQ(OnDiskString("DailyItemInfoList"), month);
    EXPECT_EQ(calendar->TargetMedals(), 0);
    rig.RunFor(0.6);
    EXPECT_FALSE(failed->isActive());
    EXPECT_FALSE(failed->restartBtnOnclick);
    // The medal shown stays the one the day had, with no reward animation to raise it.
    rig.RunFor(2.0);
    ASSERT_NE(calendar->targetItem(), nullptr);
    engine::SceneObject* cell = calendar->targetItem()->sceneObject.Get();
    EXPECT_TRUE(cell->Find("MedalsImage0")->activeSelf());
    EXPECT_FALSE(cell->Find("MedalsImage1")->activeSelf());
}

TEST_F(LevelResultTest, TheGameCountOpensTheRateDialogAtItsThresholdsAndOtherwiseTheAdvert) {
    struct Case {
        int countBefore;
        int never;
        bool rate;
    };
    // The thresholds without online parameters: the 2nd, 7th and 12th single game.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {6, 0, true}, {7, 0, false}, {1, 1, false}};
    auto manager = Challenge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore * 10 + c.never);
        data.singleGameCount(c.countBefore);
        data.neverShowRateUI(c.never);
        data.standLastCount(0);
        rig.android().Clear();
        WinLevel(manager, 3);
        rig.RunFor(0.4);  // the entry slide has ended
        EXPECT_EQ(data.singleGameCount(), c.countBefore);
        EXPECT_EQ(rig.IsActive("LoadingUI"), c.rate);
        rig.RunFor(3.3);
        EXPECT_EQ(data.singleGameCount(), c.countBefore);
        rig.RunFor(0.25);
        EXPECT_EQ(data.singleGameCount(), c.countBefore + 1);
        auto rate = ScreenAs<RateUI>("RateUI");
        EXPECT_EQ(rate && rate->isActive(), c.rate);
        EXPECT_EQ(rig.android().CountOf("showInterstitial"), c.rate ? 0 : 1);
        if (c.rate) {
            // "Never" stops the prompt for good; the handlers live for one showing.
            rate->onNeverBtnOnlick.Raise();
            EXPECT_EQ(data.neverShowRateUI(), 1);
            UIManager::Hide("RateUI", UIEffect::Nothing);
            EXPECT_TRUE(rate->onRateBtnOnlick.Empty());
        }
    }
}

TEST_F(LevelResultTest, NextAndBackTakeTheirTimeAndTheCountStillRunsAfterLeaving) {
    data.standLastCount(0);
    auto manager = Challenge();
    WinLevel(manager, 3);
    rig.RunFor(0.5);
    EXPECT_EQ(manager->lastPlayedIndex, 0);
    ASSERT_TRUE(rig.TapObject(kResult + "SettlementUI_NextBtn"));
    EXPECT_EQ(Triggers(), std::vector<std::string>{"outState"});
    rig.RunFor(0.9);
    EXPECT_EQ(manager->lastPlayedIndex, 0);
    rig.RunFor(0.15);
    EXPECT_EQ(manager->lastPlayedIndex, 1);  // the next level started 1 s after the press
    EXPECT_TRUE(Success()->isActive());
    rig.RunFor(0.5);
    EXPECT_FALSE(Success()->isActive());
    // The count of the game left before its step still happens, and the advert comes over the new game.
    rig.RunFor(2.0);
    EXPECT_EQ(data.singleGameCount(), 1);
    EXPECT_EQ(rig.android().CountOf("showInterstitial"), 1);

    // Back raises its action at once and hides the screen 1 s later.
    manager->EndOfJudgment(StandAloneBattleType::LevelType);
    rig.RunFor(0.5);
    UIManager::Show("StandAloneBattleUI", UIEffect::Nothing);
    Success()->BackBtnOnclick();
    EXPECT_TRUE(ScreenAs<MainUI_Second>("MainUI_Second")->isActive());
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/StandAloneBattleUI"));
    rig.RunFor(1.05);
    EXPECT_FALSE(Success()->isActive());
}

// The caption under the title names the level just won (the title names the one Next starts), and without Replay
// the Next button stands in the middle of its row, back beside Replay on the next showing.
TEST_F(LevelResultTest, TheCaptionNamesTheLevelWonAndNextIsCentredWithoutReplay) {
    const std::string card = "Canvas/NormalRoot/SettlementUI/SettlementUI_Card/";
    const std::string next = "Canvas/NormalRoot/SettlementUI/SettlementUI_NextBtn";
    data.standLastCount(6);
    UIManager::Show("SettlementUI", UIEffect::Nothing);
    StandLevelItemInfo level;
    level.levelIndex = 5;
    Success()->SaveData(true, "6", level);
    EXPECT_EQ(rig.TextOf(card + "SettlementUI_LevelName"), "Level - 7");
    EXPECT_EQ(rig.TextOf(card + "SettlementUI_Subtitle"), "Level 6 complete!");
    const float besideReplay = rig.Find(next)->rectTransform()->anchoredPosition.x;
    EXPECT_GT(besideReplay, 100);
    UIManager::Hide("SettlementUI", UIEffect::Nothing);

    UIManager::Show("SettlementUI", UIEffect::Nothing);
    Success()->HideRestartBtn();
    Success()->SaveData(10, 40, "Daily - Medium");
    EXPECT_EQ(rig.TextOf(card + "SettlementUI_Subtitle"), "Level complete!");
    EXPECT_FLOAT_EQ(rig.Find(next)->rectTransform()->anchoredPosition.x, 0);
    UIManager::Hide("SettlementUI", UIEffect::Nothing);
    UIManager::Show("SettlementUI", UIEffect::Nothing);
    EXPECT_FLOAT_EQ(rig.Find(next)->rectTransform()->anchoredPosition.x, besideReplay);
}

}  // namespace
