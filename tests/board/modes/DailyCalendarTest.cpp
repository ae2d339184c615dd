// The daily calendar: month lists across months, years and a leap February; a stored list reused only for its own
// month and year; the three puzzles of a day won in order through the daily controller, with their medals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/StandAloneBattleUI.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyItem.h"
#include "board/modes/DailyMonth.h"
#include "board/modes/DailyUI.h"
#include "board/modes/ModeScreens.h"
#include "engine/ui/Text.h"
#include "results/SettlementUI.h"
#include "tests/shop/ShopFixture.h"
#include "tests/shop/ShopLook.h"

namespace {

engine::CalendarTime Day(int64_t utcSeconds) { return engine::CalendarTime::FromSeconds(utcSeconds); }

TEST(DailyMonthTest, FreshListsFollowTheWeekdaysOfTheirMonth) {
    struct Case {
        int64_t utc;  // noon of a day of the month
        int days, firstWeekday, lastWeekday;
    };
    const Case cases[] = {
        {1772366400, 31, 0, 2},  // 2026-03-01, a Sunday: no blank cell
        {1785585600, 31, 6, 1},  // 2026-08-01, a Saturday: six blank cells
        {1834228800, 29, 2, 2},  // 2028-02-15, leap February from a Tuesday
        {1802865600, 28, 1, 0},  // 2027-02-17, February of 28 days from a Monday
        {1798718400, 31, 2, 4},  // 2026-12-31, the last day of a year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        const engine::CalendarTime today = Day(c.utc);
        auto list = DailyMonth::Fresh(today);
        ASSERT_EQ(static_cast<int>(list.size()), c.days);
        EXPECT_EQ(list.front().weedDay, c.firstWeekday);
        EXPECT_EQ(list.back().weedDay, c.lastWeekday);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].daily, static_cast<int>(i) + 1);
            EXPECT_EQ(list[i].medals, -1);
            EXPECT_EQ(list[i].month, today.month);
            EXPECT_EQ(list[i].year, today.year);
        }
        EXPECT_TRUE(DailyMonth::IsCurrent(list, today));
    }
}

TEST(DailyMonthTest, AStoredListServesOnlyItsOwnMonthOfItsOwnYear) {
    const engine::CalendarTime march2026 = Day(1772712000);  // 2026-03-05
    auto stored = DailyMonth::Fresh(Day(1741176000));        // 2025-03-05
    EXPECT_FALSE(DailyMonth::IsCurrent(stored, march2026));
    for (auto& r : stored) r.year = 0;  // a list saved before the year was kept
    EXPECT_FALSE(DailyMonth::IsCurrent(stored, march2026));
    auto current = DailyMonth::Fresh(march2026);
    current[4].medals = 1;
    EXPECT_TRUE(DailyMonth::IsCurrent(current, march2026));
    current.pop_back();
    EXPECT_FALSE(DailyMonth::IsCurrent(current, march2026));
    current = DailyMonth::Fresh(march2026);
    current[3].medals = 7;
    EXPECT_FALSE(DailyMonth::IsCurrent(current, march2026));

    const std::pair<int, DailyMonth::Puzzle> next[] = {
        {-1, {"Daily - Easy", 0, 20, 5}}, {0, {"Daily - Medium", 1, 40, 10}}, {1, {"Daily - Hard", 2, 60, 15}}};
    for (const auto& [medals, puzzle] : next) {
        auto p = DailyMonth::NextPuzzle(medals);
        EXPECT_EQ(p.name, puzzle.name);
        EXPECT_EQ(p.difficulty, puzzle.difficulty);
        EXPECT_EQ(p.coin, puzzle.coin);
        EXPECT_EQ(p.exp, puzzle.exp);
    }
}

class DailyCalendarTest : public ShopFixture {
protected:
    DailyUI* Open() {
        auto calendar = dynamic_cast<DailyUI*>(UIManager::Show("DailyUI", UIEffect::Nothing));
        EXPECT_NE(calendar, nullptr);
        return calendar;
    }
    const std::string kLadder = "Canvas/NormalRoot/DailyUI/BattleBtnListView/";
    // Wins the puzzle that Play started and leaves the result screen by its Back; answers the coins it paid.
    int WinAndGoBack() {
        rig.RunFor(0.6);
        EXPECT_NE(DailyBattleManager::Instance(), nullptr);
        if (!DailyBattleManager::Instance()) return -1;
        DailyBattleManager::Instance()->EndOfJudgment(StandAloneBattleType::LevelType);
        auto success = Screen<SettlementUI>("SettlementUI");
        EXPECT_NE(success, nullptr);
        if (!success) return -1;
        success->BackBtnOnclick();
        return success->addCoin;
    }
};

TEST_F(DailyCalendarTest, TheMonthShowsUpToTodayAndLaterDaysCannotBeChosen) {
    DailyUI* calendar = Open();
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/DailyUI/CalendarView/CalendarTitleBg/CalendarText"), "March");
    // 1 March 2026 is a Sunday: no blank cell before it.
    ASSERT_EQ(calendar->itemList.size(), 31u);
    EXPECT_EQ(rig.Find("Canvas/NormalRoot/DailyUI/CalendarView/DayLayout")->childCount(), 31u);
    ASSERT_NE(calendar->targetItem(), nullptr);
    EXPECT_EQ(calendar->targetItem()->info.daily, 5);
    auto colour = [&](int day) {
        return calendar->itemList[static_cast<size_t>(day - 1)]
            .Get()
            ->Find("DailyText")
            ->GetComponent<engine::ui::Text>()
            ->color.r;
    };
    EXPECT_FLOAT_EQ(colour(4), 0.27f);
    EXPECT_FLOAT_EQ(colour(5), 1.0f);
    EXPECT_FLOAT_EQ(colour(6), 0.56f);
    DailyItemInfo later;
    later.daily = 6;
    calendar->DailyItemOnlick(later);
    EXPECT_EQ(calendar->targetItem()->info.daily, 5);
    DailyItemInfo earlier;
    earlier.daily = 2;
    calendar->DailyItemOnlick(earlier);
    EXPECT_EQ(calendar->targetItem()->info.daily, 2);
    // The list is saved with its year at once.
    auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored[0].year, 2026);
}

// Left open from 23:59 to 00:01, the calendar takes the new day's taps without being reopened: it moves to the
// new day, and over a month's end to the new month.
TEST_F(DailyCalendarTest, ACalendarLeftOpenOverMidnightMovesToTheNewDay) {
    const struct {
        const char* name;
        int64_t at2359;
        const char* month;
        size_t days;
        int newDay;
    } cases[] = {{"a day inside the month", 1772755140, "March", 31, 6},  // 2026-03-05 23:59
                 {"the month's end", 1775001540, "April", 30, 1}};        // 2026-03-31 23:59
    const std::string title = "Canvas/NormalRoot/DailyUI/CalendarView/CalendarTitleBg/CalendarText";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->SetUtcSeconds(c.at2359);
        DailyUI* calendar = Open();
        rig.Step();
        EXPECT_EQ(rig.TextOf(title), "March");
        ASSERT_NE(calendar->targetItem(), nullptr);
        const int before = calendar->targetItem()->info.daily;
        EXPECT_NE(before, c.newDay);
        clock->Advance(std::chrono::minutes(2));
        rig.Steps(2);
        EXPECT_EQ(rig.TextOf(title), c.month);
        ASSERT_EQ(calendar->itemList.size(), c.days);
        EXPECT_EQ(rig.Find("Canvas/NormalRoot/DailyUI/CalendarView/DayLayout")->childCount(),
                  c.days + static_cast<size_t>(calendar->itemInfoList.front().weedDay));
        ASSERT_NE(calendar->targetItem(), nullptr);
        EXPECT_EQ(calendar->targetItem()->info.daily, c.newDay);
        EXPECT_EQ(calendar->CurInfo.month, c.month == std::string("April") ? 4 : 3);
        // The new day's cell reads as today and takes a tap.
        DailyItem* cell = calendar->targetItem();
        EXPECT_EQ(cell->today, c.newDay);
        DailyItemInfo earlier;
        earlier.daily = 1;
        calendar->DailyItemOnlick(earlier);
        calendar->DailyItemOnlick(cell->info);
        EXPECT_EQ(calendar->targetItem()->info.daily, c.newDay);
        EXPECT_TRUE(rig.IsActive(kLadder + "PlayButton"));
        const auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
        ASSERT_EQ(stored.size(), c.days);
        UIManager::Hide("DailyUI", UIEffect::Nothing);
    }
}

TEST_F(DailyCalendarTest, ADaysThreePuzzlesAreWonInOrderAndEachWinPopsItsMedal) {
    Open();
    const int medalsSeen[] = {0, 1, 2};
    const int paid[] = {20, 40, 60};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(rig.TapObject(kLadder + "PlayButton"));
        EXPECT_EQ(WinAndGoBack(), paid[step]);
        auto calendar = Screen<DailyUI>("DailyUI");
        ASSERT_TRUE(calendar->isActive());
        EXPECT_EQ(calendar->TargetMedals(), medalsSeen[step]);
        EXPECT_TRUE(rig.IsActive(kLadder +
                                 (step == 0   ? "EasyBtn"
                                  : step == 1 ? "MediumBtn"
                                              : "HardBtn") +
                                 "/CoinBg/GouImage"));
        // The new medal pops in on the day's cell after 0.7 s.
        const std::string medal = "MedalsImage" + std::to_string(step);
        engine::SceneObject* cell = calendar->itemList[4].Get();
        EXPECT_FALSE(cell->Find(medal)->activeSelf());
        rig.RunFor(0.8);
        EXPECT_TRUE(cell->Find(medal)->activeSelf());
        rig.RunFor(1.6);
    }
    EXPECT_FALSE(rig.IsActive(kLadder + "PlayButton"));
    auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored[4].medals, 2);
    // Another day keeps its own ladder.
    DailyItemInfo earlier;
    earlier.daily = 1;
    Screen<DailyUI>("DailyUI")->DailyItemOnlick(earlier);
    EXPECT_TRUE(rig.IsActive(kLadder + "PlayButton"));
}

TEST_F(DailyCalendarTest, AWinAfterMidnightGoesToTheMonthThePuzzleWasStartedIn) {
    clock->SetUtcSeconds(1775001540);  // 2026-03-31 23:59
    DailyUI* calendar = Open();
    ASSERT_EQ(calendar->targetItem()->info.daily, 31);
    ASSERT_TRUE(rig.TapObject(kLadder + "PlayButton"));
    clock->SetUtcSeconds(1775001660);  // 2026-04-01 00:01
    rig.RunFor(0.6);
    calendar->SaveItemInfo();
    auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored[30].month, 3);
    EXPECT_EQ(stored[30].medals, 0);
    // Shown again in April: a fresh month with today chosen.
    UIManager::Show("DailyUI", UIEffect::Nothing);
    calendar->ShowReward();
    rig.RunFor(2.5);
    EXPECT_EQ(calendar->itemList.size(), 30u);
    EXPECT_EQ(calendar->targetItem()->info.daily, 1);
    EXPECT_EQ(calendar->TargetMedals(), -1);
}

}  // namespace

class DailyCalendarLookTest : public ShopLookFirst, public ShopFixture, public ::testing::WithParamInterface<int> {
protected:
    DailyCalendarLookTest() : ShopFixture(LookOptions(1080, GetParam())) {}
};

TEST_P(DailyCalendarLookTest, CalendarWithMedals) {
    auto list = DailyMonth::Fresh(engine::Device::clock().Local());
    list[0].medals = 2;
    list[1].medals = 0;
    list[3].medals = 1;
    GameData::SaveListData("DailyItemInfoList", list);
    auto calendar = dynamic_cast<DailyUI*>(UIManager::Show("DailyUI", UIEffect::Nothing));
    ASSERT_NE(calendar, nullptr);
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/DailyUI", "DailyUI");
    const std::string ladder = "Canvas/NormalRoot/DailyUI/BattleBtnListView/";
    for (const char* step : {"EasyBtn", "MediumBtn", "HardBtn"})
        look.ExpectIconBesideLabel(rig, ladder + step + "/CoinBg", "CoinIcon", "CoinText");
    // A past day with two of its three puzzles won: two ticks and the arrow on the third.
    rig.Tap(*rig.ScreenCenterOf(calendar->itemList[3].Get()));
    rig.Steps(3);
    ASSERT_EQ(calendar->targetItem()->info.daily, 4);
    look.Check(rig, "Canvas/NormalRoot/DailyUI", "DailyUI_PastDay");
    // The arrow stands over the middle of the step it points at, whichever step that is.
    for (const auto& [day, step] : {std::pair{3, "HardBtn"}, std::pair{1, "MediumBtn"}, std::pair{2, "EasyBtn"}}) {
        SCOPED_TRACE(step);
        rig.Tap(*rig.ScreenCenterOf(calendar->itemList[static_cast<size_t>(day)].Get()));
        rig.Steps(3);
        engine::SceneObject* arrow = rig.Find("JianTouImage");
        engine::SceneObject* plate = rig.Find(ladder + step + "/CoinBg/PlateBg");
        ASSERT_TRUE(arrow && plate && arrow->activeInHierarchy());
        const look::Box a = look::WorldBox(*arrow), p = look::WorldBox(*plate);
        EXPECT_NEAR((a.x0 + a.x1) / 2, (p.x0 + p.x1) / 2, 2) << look::Describe(a) << " " << look::Describe(p);
    }
}

// A month of six weeks (August 2026 starts on a Saturday): its last row stays on the calendar's card.
TEST_P(DailyCalendarLookTest, ASixWeekMonth) {
    clock->SetUtcSeconds(1787140800);  // 2026-08-19 12:00
    UIManager::Show("DailyUI", UIEffect::Nothing);
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/DailyUI", "DailyUI_SixWeeks");
    engine::SceneObject* card = rig.Find("Canvas/NormalRoot/DailyUI/CalendarView");
    engine::SceneObject* days = rig.Find("Canvas/NormalRoot/DailyUI/CalendarView/DayLayout");
    ASSERT_TRUE(card && days);
    ASSERT_EQ(days->childCount(), 37u);
    EXPECT_TRUE(look::Inside(look::WorldBox(*days->GetChild(36)), look::WorldBox(*card)));
}

INSTANTIATE_TEST_SUITE_P(Phones, DailyCalendarLookTest, ::testing::Values(1920, 2340));
