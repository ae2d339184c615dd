/*
 * Shows the month of daily puzzles, starts the chosen day's next one and records its win. Each
 * showing runs ShowMonth, which clears the grid, loads the list, builds the cells, selects a day
 * and saves the list. Selecting a day copies its record to CurInfo, from which OnClickPlay picks
 * the puzzle and notes the day it belongs to. SaveItemInfo later writes the medal to that noted
 * day and sets a flag, which ShowReward uses up to start the animation. A check on every clock
 * update moves an open calendar to a new date.
 */
#include "board/modes/DailyUI.h"

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/DailyBattleInfo.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyItem.h"
#include "board/modes/DailyMonth.h"
#include "engine/platform/Device.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"

namespace {

const std::string kBattle = "BattleBtnListView/";

// Runs on the TimeManager, not on the screen, so it can outlive the screen. For that reason the
// screen reference is tested after each wait before the raw ui pointer is used again.
engine::Routine RewardAnimation(DailyUI* ui, engine::ObjectRef screen, int daily) {
    co_await engine::WaitSeconds{0.7};
    if (!screen.Get()) co_return;
    // Another day may have been chosen during the wait; the medal then must not pop in on that
    // day's cell.
    if (DailyItem* cell = ui->targetItem(); cell && cell->info.daily == daily) {
        if (daily >= 1 && daily <= static_cast<int>(ui->itemInfoList.size()))
            ui->itemInfoList[static_cast<size_t>(daily - 1)] = cell->info;
        cell->SetmedalsByEffect(cell->info.medals);
    }
    co_await engine::WaitSeconds{1.4};
    // The glow marks the next puzzle's Play button; after the day's last puzzle there is none to mark.
    if (!screen.Get()) co_return;
    engine::SceneObject* play = ui->playButton.Get();
    if (!play || !play->activeSelf()) co_return;
    ui->SetActive(ui->unLockEffect, true);
    co_await engine::WaitSeconds{0.1};
    if (!screen.Get()) co_return;
    ui->SetActive(ui->flashTran, true);
}

}  // namespace

DailyItem* DailyUI::Cell(int daily) const {
    if (daily < 1 || daily > static_cast<int>(itemList.size())) return nullptr;
    return ItemHolder::ItemOf<DailyItem>(itemList[static_cast<size_t>(daily - 1)]);
}

// Null while the grid is down, because DestroyCells empties itemList but m_chosenDay stays.
DailyItem* DailyUI::targetItem() const { return Cell(m_chosenDay); }

void DailyUI::OnCreated() {
    BaseUI::OnCreated();
    TitleFont = Bind(sceneObject, "TitleFont");
    CalendarView = Bind(sceneObject, "CalendarView");
    backBtn = Bind(sceneObject, "BackBtn");
    calendarText = Bind(sceneObject, "CalendarView/CalendarTitleBg/CalendarText");
    // DayLayout is looked up under CalendarView, and flashTran further down under playButton, so
    // each parent has to be bound before its child.
    dayLayout = Bind(CalendarView, "DayLayout");
    playButton = Bind(sceneObject, kBattle + "PlayButton");
    flashTran = Bind(playButton, "TransparentImage");
    unLockEffect = Bind(sceneObject, kBattle + "BtnEffect");
    Line1 = Bind(sceneObject, kBattle + "Linebg/Line1");
    Line2 = Bind(sceneObject, kBattle + "Linebg/Line2");
    GouAndJianTouParent1 = Bind(sceneObject, kBattle + "EasyBtn/CoinBg");
    GouAndJianTouParent2 = Bind(sceneObject, kBattle + "MediumBtn/CoinBg");
    GouAndJianTouParent3 = Bind(sceneObject, kBattle + "HardBtn/CoinBg");
    JianTouImage1 = Bind(sceneObject, kBattle + "EasyBtn/CoinBg/JianTouImage");
    GouImage1 = Bind(sceneObject, kBattle + "EasyBtn/CoinBg/GouImage");
    GouImage2 = Bind(sceneObject, kBattle + "MediumBtn/CoinBg/GouImage");
    GouImage3 = Bind(sceneObject, kBattle + "HardBtn/CoinBg/GouImage");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(playButton, [this] { OnClickPlay(); });
    // The arrow bounces for as long as the screen lives.
    if (engine::SceneObject* arrow = JianTouImage1.Get())
        JTJumpSequence = engine::TweenLocalY(arrow, 290, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    if (UIManager::IsBangs()) {
        MoveDown(backBtn, 80, Shift::Local);
        MoveDown(TitleFont, 80, Shift::Local);
        MoveDown(CalendarView, 80, Shift::Local);
        GrowTopBar(80);
    }
    // FollowTheDate runs at each update, so it has to return early on the usual path where the
    // date has not changed.
    if (auto clock = TimeManager::Instance()) Subscribe("frames", clock->OnUpdate, [this] { FollowTheDate(); });
}

void DailyUI::Active() {
    BaseUI::Active();
    ShowMonth();
}

void DailyUI::ShowMonth() {
    // The old cells go first, because LayoutDailyItem clears itemList without destroying what it
    // refers to.
    DestroyCells();
    const engine::CalendarTime today = engine::Device::clock().Local();
    m_shownDate = DateOf(today);
    LayoutDailyItem();
    SetText(calendarText, DailyMonth::MonthName(today.month));
    // Saved only after the layout has filled itemInfoList, so a freshly built month replaces the
    // stale stored one at once.
    GameData::SaveListData("DailyItemInfoList", itemInfoList);
    SetFlash(1);
}

// 9 March 2024 gives (2024 * 100 + 3) * 100 + 9 = 20240309. Month and day take two digits each, so
// two dates never share a number.
int DailyUI::DateOf(const engine::CalendarTime& t) { return (t.year * 100 + t.month) * 100 + t.day; }

void DailyUI::FollowTheDate() {
    // Nothing happens while hidden or before the first showing. When another screen is on top,
    // m_shownDate is left as it is, so the test passes again at later updates until the calendar
    // is laid out anew.
    if (!isActive() || m_shownDate == 0 || DateOf(engine::Device::clock().Local()) == m_shownDate) return;
    // Only while it is the screen on top: a daily puzzle played over it keeps the day and month it started on
    // (its win goes there); the next showing lays out the new day.
    if (UIManager::GetCurrentShowUI() != "DailyUI") return;
    // Left open over midnight: the calendar moves to the new day (and, on the 1st, to the new month) as if it
    // had just been opened, with the new day chosen.
    m_chosenDay = 0;
    ShowMonth();
}

void DailyUI::DestroyCells() {
    for (const engine::ObjectRef& ref : itemList)
        if (engine::SceneObject* cell = ref.Get()) engine::SceneObject::Destroy(cell);
    // What is left in the grid are the leading blanks, which itemList does not hold. The loop
    // relies on Destroy taking the child out of the grid at once, since childCount has to fall for
    // it to end.
    if (engine::SceneObject* grid = dayLayout.Get())
        while (grid->childCount() > 0) engine::SceneObject::Destroy(grid->GetChild(0));
    itemList.clear();
}

void DailyUI::LayoutDailyItem() {
    const engine::CalendarTime today = engine::Device::clock().Local();
    itemInfoList = DailyMonth::Load(today);
    itemList.clear();
    engine::SceneObject* grid = dayLayout.Get();
    if (!grid || itemInfoList.empty()) return;
    // One blank for each weekday before the 1st: a month starting on Wednesday (3) gets three.
    // They stay out of itemList so that a cell's index remains its day minus one.
    for (int i = 0; i < itemInfoList.front().weedDay; ++i) UIManager::CreateItem("DailyItem", grid, std::any());
    int medalled = 0;
    for (const DailyItemInfo& record : itemInfoList) {
        auto cell = UIManager::CreateItem<DailyItem>(grid);
        if (!cell) continue;
        cell->today = today.day;
        cell->SetData(record);
        cell->onclick = [this](const DailyItemInfo& info) { DailyItemOnlick(info); };
        itemList.push_back(cell->sceneObject);
        if (record.medals >= 0) ++medalled;
    }
    // Reported at most once per calendar day, at the first layout. The steps add up: 16 days with
    // a medal send the 3, 7 and 15 events together.
    if (GameData::GetIntData("dailyChallengeFinishDay") != today.dayOfYear) {
        GameData::SaveIntData("dailyChallengeFinishDay", today.dayOfYear);
        if (medalled >= 3) GameTools::AddDesignEvent_GA("1_3d_dailyday_act_0_0");
        if (medalled >= 7) GameTools::AddDesignEvent_GA("1_7d_dailyday_act_0_0");
        if (medalled >= 15) GameTools::AddDesignEvent_GA("1_15d_dailyday_act_0_0");
        if (medalled >= 30) GameTools::AddDesignEvent_GA("1_30d_dailyday_act_0_0");
    }
    // A day chosen earlier stays chosen while it is a day of this month up to today; otherwise today is.
    const int day = m_chosenDay >= 1 && m_chosenDay <= today.day && m_chosenDay <= static_cast<int>(itemList.size())
                        ? m_chosenDay
                        : today.day;
    // Selection comes last because DailyItemSelected ignores a day that has no cell in itemList
    // yet.
    if (day >= 1 && day <= static_cast<int>(itemInfoList.size()))
        DailyItemSelected(itemInfoList[static_cast<size_t>(day - 1)]);
}

void DailyUI::DailyItemOnlick(const DailyItemInfo& info) {
    // Days still to come cannot be chosen. The clock is read at the tap, not taken from the
    // layout.
    if (info.daily > engine::Device::clock().Local().day) return;
    DailyItemSelected(info);
}

void DailyUI::DailyItemSelected(const DailyItemInfo& info) {
    // With no grid laid out itemList is empty, so the call changes nothing and the earlier choice
    // is kept.
    if (static_cast<int>(itemList.size()) < info.daily || info.daily < 1) return;
    // Every cell is told, not just the new one, so the mark leaves the day chosen before.
    for (size_t i = 0; i < itemList.size(); ++i)
        if (DailyItem* cell = ItemHolder::ItemOf<DailyItem>(itemList[i]))
            cell->SetCurrent(static_cast<int>(i) + 1 == info.daily);
    m_chosenDay = info.daily;
    CurInfo = info;
    SetBottomItemList(info);
}

void DailyUI::SetBottomItemList(const DailyItemInfo& info) {
    // Everything is switched off first and each case turns on only what it needs, so no mark
    // remains from the day shown before.
    for (const auto& part : {Line1, Line2, GouImage1, GouImage2, GouImage3, JianTouImage1}) SetActive(part, false);
    SetActive(playButton, true);
    engine::ObjectRef plate;
    switch (info.medals) {
        case 0:
            SetActive(Line1, true);
            SetActive(GouImage1, true);
            plate = GouAndJianTouParent2;
            break;
        case 1:
            for (const auto& part : {Line1, Line2, GouImage1, GouImage2}) SetActive(part, true);
            plate = GouAndJianTouParent3;
            break;
        case 2:
            for (const auto& part : {Line1, Line2, GouImage1, GouImage2, GouImage3}) SetActive(part, true);
            // All three puzzles are won: there is no next one, so Play goes away and the arrow and
            // flash below are skipped.
            SetActive(playButton, false);
            return;
        default:
            plate = GouAndJianTouParent1;
            break;
    }
    if (engine::SceneObject* arrow = JianTouImage1.Get(); arrow && plate.Get()) {
        arrow->SetParent(plate.Get(), true);
        const float y = arrow->localPosition().y;
        // The endless bounce heads for 290, so a height from 270 to 290 is kept and the arrow goes
        // on from there. Any other is reset: 283 stays, 310 becomes 270.
        arrow->SetLocalPosition({49, y >= 270 && y <= 290 ? y : 270, 0});
        arrow->SetActive(true);
    }
    SetActive(flashTran, true);
}

void DailyUI::OnClickPlay() {
    const DailyMonth::Puzzle next = DailyMonth::NextPuzzle(CurInfo.medals);
    engine::SceneObject* play = playButton.Get();
    // NextPuzzle answers Easy for medal 2 too, so this test is what stops a finished day from
    // being started again.
    if (!play || !play->activeSelf()) return;
    auto manager = UIManager::CreateManager<DailyBattleManager>("DailyBattleManager");
    if (!manager) return;
    const engine::CalendarTime today = engine::Device::clock().Local();
    // The day is noted apart from m_chosenDay, and before StartGame, because the win has to find
    // the day the puzzle began on. A record without month or year takes today's.
    m_playedDay = CurInfo.daily;
    m_playedMonth = CurInfo.month != 0 ? CurInfo.month : today.month;
    m_playedYear = CurInfo.year != 0 ? CurInfo.year : today.year;
    targetDiff = next.difficulty;
    manager->StartGame(DailyBattleInfo{next.name, next.difficulty, next.coin, next.exp});
}

// The list is preferred to CurInfo because it holds the medal as last saved; CurInfo serves when
// the chosen day is not in the list.
int DailyUI::TargetMedals() const {
    if (m_chosenDay >= 1 && m_chosenDay <= static_cast<int>(itemInfoList.size()))
        return itemInfoList[static_cast<size_t>(m_chosenDay - 1)].medals;
    return CurInfo.medals;
}

void DailyUI::SaveItemInfo() {
    // The medal goes to the day the puzzle was started on, in the month list of that month, even when the win
    // comes after midnight.
    const int index = m_playedDay - 1;
    const bool sameMonth = !itemInfoList.empty() && itemInfoList.front().month == m_playedMonth &&
                           itemInfoList.front().year == m_playedYear;
    // A win is dropped when no puzzle is pending, the list is of another month, the day is outside
    // it, or the day already has that medal or a higher one. The last test also makes a second
    // call for the same win harmless.
    if (targetDiff < 0 || !sameMonth || index < 0 || index >= static_cast<int>(itemInfoList.size()) ||
        itemInfoList[static_cast<size_t>(index)].medals >= targetDiff) {
        targetDiff = -1;
        return;
    }
    showRewardEffect = true;
    DailyItemInfo& record = itemInfoList[static_cast<size_t>(index)];
    record.medals = targetDiff;
    // CurInfo has to follow the new medal, or the next Play would start the same puzzle again.
    CurInfo = record;
    SetBottomItemList(record);
    GameData::SaveListData("DailyItemInfoList", itemInfoList);
    static const char* const events[] = {"1_1_dailychallenge_act_0_0", "1_2_dailychallenge_act_0_0",
                                         "1_3_dailychallenge_act_0_0"};
    // The index fits the three names: negative values returned above, and OnClickPlay sets 0, 1 or
    // 2.
    GameTools::AddDesignEvent_GA(events[targetDiff]);
}

void DailyUI::ShowReward() {
    if (!showRewardEffect) return;
    // Cleared at once, so one saved win gives one animation however often this is called.
    showRewardEffect = false;
    // The cell was laid out with the new medal already on it; it is hidden here so that the
    // routine can pop it in. The glow and flash also go off until the routine brings them back.
    if (DailyItem* cell = targetItem()) cell->ShowMedalsImages(false);
    SetActive(unLockEffect, false);
    SetActive(flashTran, false);
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, RewardAnimation(this, sceneObject, m_chosenDay));
}

void DailyUI::SetFlash(int active) {
    engine::SceneObject* flash = flashTran.Get();
    if (auto image = flash ? flash->GetComponent<engine::ui::Image>() : nullptr)
        image->material.SetInt("Active", active);
}

void DailyUI::OnShowEffectComplete() {
    BaseUI::OnShowEffectComplete();
    if (auto home = UIManager::Get<HomeScreen>()) home->HideBluePoint();
    // MainUI_Second is hidden only when the show effect is over, and only if the calendar was not
    // closed in the meantime. BackBtnOnclick activates it again.
    if (isActive() && UIManager::GetUIInstance("MainUI_Second")) UIManager::Hide("MainUI_Second", UIEffect::Nothing);
}

// The cells go, but m_chosenDay, CurInfo and itemInfoList stay, so TargetMedals and SaveItemInfo
// still work while a puzzle is being played.
void DailyUI::Hide() {
    BaseUI::Hide();
    DestroyCells();
    SetActive(unLockEffect, false);
    SetFlash(0);
}

void DailyUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("DailyUI", UIEffect::RightOut);
    if (BaseUI* home = UIManager::GetUIInstance("MainUI_Second")) home->Active();
}
