#pragma once

#include <vector>

#include "app/ui/BaseUI.h"
#include "board/modes/DailyItemInfo.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Subscription.h"
#include "engine/platform/Clock.h"
#include "engine/tween/TweenHandle.h"

class DailyItem;

// The calendar of daily puzzles: the current month up to today, and for the chosen day its Easy, Medium and Hard
// puzzles, won in that order. Play starts the next one through the daily controller; after a win the controller
// calls SaveItemInfo, shows the calendar again and calls ShowReward. The month list is kept under
// "DailyItemInfoList". The chosen day survives hides as a day number and a copy of its record; the cells are
// rebuilt on every show.
class DailyUI : public BaseUI, public DailyCalendar {
public:
    engine::ObjectRef TitleFont, CalendarView, backBtn, calendarText, dayLayout, playButton, flashTran, unLockEffect,
        Line1, Line2, GouAndJianTouParent1, GouAndJianTouParent2, GouAndJianTouParent3, GouImage1, GouImage2, GouImage3,
        JianTouImage1;
    engine::TweenHandle JTJumpSequence;
    // The chosen day's record.
    DailyItemInfo CurInfo;
    // The day cells in day order (index = day - 1), blanks left out.
    std::vector<engine::ObjectRef> itemList;
    std::vector<DailyItemInfo> itemInfoList;
    // The puzzle last started (0 Easy, 1 Medium, 2 Hard), -1 when none is pending.
    int targetDiff = -1;
    bool showRewardEffect = false;

    // The chosen day's cell; null while no grid is laid out.
    DailyItem* targetItem() const;

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    void BackBtnOnclick() override;

    int TargetMedals() const override;
    void SaveItemInfo() override;
    void ShowReward() override;

    void DailyItemOnlick(const DailyItemInfo& info);
    void DailyItemSelected(const DailyItemInfo& info);
    void SetBottomItemList(const DailyItemInfo& info);
    void OnClickPlay();

private:
    // Lays the current month out afresh (every showing, and at midnight while shown).
    void ShowMonth();
    void FollowTheDate();
    void DestroyCells();
    static int DateOf(const engine::CalendarTime& t);
    void LayoutDailyItem();
    void SetFlash(int active);
    DailyItem* Cell(int daily) const;

    // The chosen day (0 for none yet) and the month and year of the puzzle started last.
    int m_chosenDay = 0;
    int m_playedMonth = 0, m_playedYear = 0, m_playedDay = 0;
    // The date (yyyymmdd) the grid was laid out for; 0 before the first showing.
    int m_shownDate = 0;
};
