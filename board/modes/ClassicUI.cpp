/*
 * Draws the category list and its tiles. The controller passes in the records; the first call
 * schedules one CreateTile per record, and later calls redraw the tiles that exist. Each tile
 * keeps a copy of its record but recounts progress through ModeRules whenever it is drawn, so
 * saved words show up after a plain redraw. The tabs store the difficulty in ClassicBattleManager,
 * and a redraw stamps it on every record to select which count and total a tile shows. Taps leave
 * a tile through its onItemOnlick callback.
 */
#include "board/modes/ClassicUI.h"

#include <ctime>
#include <map>
#include <string>

#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/modes/ClassicBattleManager.h"
#include "board/modes/ModeRules.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

// Gives null both when the object is gone and when it lacks the component, so callers need a
// single check.
template <typename T>
T* Get(const engine::ObjectRef& ref) {
    SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Goes through Graphic, so one helper fades pictures and texts alike and leaves their colour as it
// was.
void SetAlpha(const engine::ObjectRef& ref, float alpha) {
    if (auto g = Get<engine::ui::Graphic>(ref)) g->color.a = alpha;
}

// The flash colour of each difficulty tab.
const engine::Color kTabColors[] = {
    {0, 0.59f, 1, 1}, {1, 0.655f, 0.11f, 1}, {1, 0.1f, 0.42f, 1}, {0.706f, 0.075f, 1, 1}};

}  // namespace

// ---- tile ---------------------------------------------------------------------------------------------

void CategoriesItem::OnCreated() {
    BaseItem::OnCreated();
    InitItem();
}

void CategoriesItem::InitItem() {
    levelNameText = Bind(sceneObject, "StandAloneItem_Name");
    levalAvator = Bind(sceneObject, "CategriesItem_Avator");
    lockImage = Bind(sceneObject, "StandAloneItem_LockImage");
    scheduleText = Bind(sceneObject, "CategriesItem_ScheduleText");
    itemMask = Bind(sceneObject, "StandAloneItem_Mask");
    starGrid = Bind(sceneObject, "CategriesItem_StarGrid");
    // Keeps the list at five entries if the tile is bound again.
    stars.clear();
    for (int i = 0; i < 5; ++i) {
        SceneObject* grid = starGrid.Get();
        // A star missing from the template is still stored as an empty reference, so position i in
        // the list keeps meaning star i.
        SceneObject* star = grid ? grid->Find("Start" + std::to_string(i) + "/StartIn") : nullptr;
        stars.emplace_back(star);
    }
    // The whole tile is the button, not a child of it.
    itemBtn = sceneObject;
    OnClick(itemBtn, [this] { ItemOnlick(); });
}

// Stores the record first, then draws from it. The count at the current difficulty is read afresh
// and replaces the one that came with the record; the lock is drawn last because it hides the
// progress text and dims the parts filled in before it.
void CategoriesItem::SetItemData(const CategoriesInfo& info) {
    itemInfo = info;
    // Fetches the picture only when the shown sprite has another name, so switching tabs does not
    // look it up again.
    if (auto picture = Get<engine::ui::Image>(levalAvator); picture && picture->spriteName() != info.name) {
        // A missing picture keeps whatever placeholder the template shows; the rest of the tile is drawn.
        if (auto sprite = ResourcesManager::Instance().GetCategries(info.name)) picture->sprite = sprite;
    }
    if (auto text = Get<engine::ui::Text>(levelNameText)) text->text = info.name;
    const CategoriesDifficulty d = itemInfo.battleInfo.difficulty;
    int count = 0, total = 0;
    // With an invalid difficulty both numbers stay 0 and the tile reads "0 / 0".
    if (ModeRules::IsDifficulty(d)) {
        count = ModeRules::FoundCount(info.name, d);
        switch (d) {
            case CategoriesDifficulty::Easy:
                itemInfo.easySchedule = count;
                total = itemInfo.easyTotal;
                break;
            case CategoriesDifficulty::Medium:
                itemInfo.mediumSchedule = count;
                total = itemInfo.mediumTotal;
                break;
            case CategoriesDifficulty::Hard:
                itemInfo.hardSchedule = count;
                total = itemInfo.hardTotal;
                break;
            // Extreme uses the fields without a prefix, schedule and total; the other three have
            // fields named after them.
            case CategoriesDifficulty::Extreme:
                itemInfo.schedule = count;
                total = itemInfo.total;
                break;
        }
    }
    if (auto text = Get<engine::ui::Text>(scheduleText))
        text->text = std::to_string(count) + " / " + std::to_string(total);
    ShowStars(count, total);
    ShowLock();
}

void CategoriesItem::ShowStars(int schedule, int total) {
    // Stars fill from the left: a result of 3 turns on stars 0, 1 and 2 and turns off 3 and 4.
    // Stars lit by an earlier draw are thus cleared when a tab with less progress is chosen.
    const int shown = ModeRules::StarsOf(schedule, total);
    for (size_t i = 0; i < stars.size(); ++i)
        if (SceneObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < shown);
}

void CategoriesItem::ShowLock() {
    // Runs before isLock is read, so the drawing below follows the player's ownership list and not
    // just the record passed in.
    ModeRules::ApplyOwnedLock(itemInfo, GameData::Instance().gamePlayer.categoriesHaveList);
    const bool locked = itemInfo.isLock;
    // Progress text and lock exclude each other: a locked tile shows no count.
    if (SceneObject* text = scheduleText.Get()) text->SetActive(!locked);
    if (SceneObject* lock = lockImage.Get()) lock->SetActive(locked);
    // Written on every draw, in both directions, so a tile that was dimmed while locked returns to
    // full strength once unlocked.
    const float alpha = locked ? 0.38f : 1.0f;
    SetAlpha(levalAvator, alpha);
    SetAlpha(lockImage, alpha);
    SetAlpha(levelNameText, alpha);
    if (SceneObject* grid = starGrid.Get())
        for (size_t i = 0; i < grid->childCount(); ++i)
            if (auto image = grid->GetChild(i)->GetComponent<engine::ui::Image>()) image->color.a = alpha;
}

// One flash takes 0.4 s: the mask gets the tab's colour at alpha 0, rises to 0.4 in 0.2 s and
// falls back to 0 in another 0.2 s.
void CategoriesItem::ShowColorShine(engine::Color targetColor) {
    auto mask = Get<engine::ui::Image>(itemMask);
    if (!mask) return;
    mask->color = {targetColor.r, targetColor.g, targetColor.b, 0};
    auto fade = [mask](float to) {
        return engine::TweenAlpha(
            engine::TweenTarget::Of(static_cast<engine::Component*>(mask)), [mask] { return mask->color; },
            [mask](engine::Color c) { mask->color = c; }, to, 0.2f);
    };
    // The second half starts from a callback, when the tile may already be destroyed. The
    // reference is tested first because fade holds a plain pointer to the mask.
    fade(0.4f).OnComplete([ref = itemMask, fade] {
        if (ref.Get()) fade(0);
    });
}

void CategoriesItem::ItemOnlick() {
    // Empty until the controller attaches its handlers after the last tile is made; a tap before
    // that does nothing.
    if (onItemOnlick) onItemOnlick(this);
}

// ---- list ---------------------------------------------------------------------------------------------

void ClassicUI::OnCreated() {
    BaseUI::OnCreated();
    ClassicUI_TitleFont = Bind(sceneObject, "ClassicUI_TitleFont");
    backBtn = Bind(sceneObject, "ClassicUI_BackBtn");
    relaxView = Bind(sceneObject, "ClassicUI_CategoriesView");
    categoriesScrollView = Bind(relaxView, "CategoriesScrollView");
    // Tiles are created under this Content object, looked up inside the scroll view; it stays
    // empty if the scroll view was not found.
    relaxContent =
        engine::ObjectRef(categoriesScrollView.Get() ? categoriesScrollView.Get()->Find("Viewport/Content") : nullptr);
    guideBg = Bind(sceneObject, "ClassicUI_GuideBG");
    // Image and overlay are the same object here, so the guide's closing tween shrinks the whole
    // overlay.
    guideImage = guideBg;
    BindTabs(relaxView, {"EasyBtn", "MediumBtn", "HardBtn", "ExtremeBtn"});
    OnClick(backBtn, [this] { BackBtnOnlick(); });
    OnClick(guideBg, [this] { GuideBgOnclick(); });
    UIManager::KeepTapsOutOfTheNotch(guideBg.Get());
    // Needs the tabs bound above. With false it only colours them, without sound, flash or redraw,
    // as there are no tiles yet.
    SelectClassic(false);
    if (UIManager::IsBangs()) {
        // A tall screen with a notch: the title, the Back button and the top of the list move down 80.
        for (SceneObject* o : {ClassicUI_TitleFont.Get(), backBtn.Get()}) {
            if (!o) continue;
            auto p = o->localPosition();
            o->SetLocalPosition({p.x, p.y - 80, p.z});
        }
        if (SceneObject* view = relaxView.Get(); view && view->rectTransform()) {
            // Lowering only the top edge shortens the view and leaves its bottom edge where it
            // was; moving the whole view would push its end down by 80 as well.
            auto top = view->rectTransform()->offsetMax();
            view->rectTransform()->SetOffsetMax({top.x, top.y - 80});
        }
        // The title bar behind them grows by as much, so they stay on it.
        if (SceneObject* bar = sceneObject.Get() ? sceneObject.Get()->Find("TopBg") : nullptr;
            bar && bar->rectTransform()) {
            auto bottom = bar->rectTransform()->offsetMin();
            bar->rectTransform()->SetOffsetMin({bottom.x, bottom.y - 80});
        }
    }
}

// The order of names matters: SelectClassic compares a tab's position with the numeric value of
// the difficulty, and handler i is attached to tab i. Names beyond the fourth are bound but get no
// handler.
void ClassicUI::BindTabs(const engine::ObjectRef& tabRoot, const std::vector<std::string>& names) {
    c_ClassicBtns.clear();
    for (const std::string& tab : names) c_ClassicBtns.push_back(Bind(tabRoot, tab));
    std::function<void()> handlers[] = {[this] { EasyBtnOnlick(); }, [this] { MediumBtnOnlick(); },
                                        [this] { HardBtnOnlick(); }, [this] { ExtremeBtnOnlick(); }};
    for (size_t i = 0; i < c_ClassicBtns.size() && i < 4; ++i) OnClick(c_ClassicBtns[i], handlers[i]);
}

// Falls back to Easy while no controller exists, so the screen can be created and coloured without
// one.
CategoriesDifficulty ClassicUI::CurrentDifficulty() const {
    return ClassicBattleManager::Instance() ? ClassicBattleManager::Instance()->categoriesDifficulty
                                            : CategoriesDifficulty::Easy;
}

void ClassicUI::SetDifficulty(CategoriesDifficulty difficulty) {
    if (ClassicBattleManager::Instance()) ClassicBattleManager::Instance()->categoriesDifficulty = difficulty;
}

// Destroyed tiles are skipped, so callers may use every pointer returned without a null check. The
// pointers are meant for immediate use; only the references in m_tiles are kept.
std::vector<CategoriesItem*> ClassicUI::Tiles() const {
    std::vector<CategoriesItem*> tiles;
    for (const engine::ObjectRef& ref : m_tiles)
        if (auto tile = ItemHolder::ItemOf<CategoriesItem>(ref)) tiles.push_back(tile);
    return tiles;
}

void ClassicUI::RefreshCategoriesUI(const std::vector<CategoriesInfo>& itemInfoList) {
    categoriesInfoList = itemInfoList;
    const CategoriesDifficulty d = CurrentDifficulty();
    // The difficulty is stamped on every record because a tile picks its count and total from its
    // own record, not from the selected tab.
    for (CategoriesInfo& info : categoriesInfoList) info.battleInfo.difficulty = d;
    auto tiles = Tiles();
    for (size_t i = 0; i < tiles.size() && i < categoriesInfoList.size(); ++i)
        tiles[i]->SetItemData(categoriesInfoList[i]);
    // Tiles still to come read their records when they are made.
    if (m_creating || !tiles.empty() || categoriesInfoList.empty()) return;
    // Leaves before m_creating is set, so a later call can still start the creation.
    if (!TimeManager::Instance()) return;
    // Set before the first delayed call, so a refresh arriving in between does not schedule a
    // second set of tiles.
    m_creating = true;
    // Record i is made after i * 0.01 s, so with 30 records the last comes at 0.29 s. The call
    // carries the index and not the record, and so shows whatever the list holds by then.
    for (size_t i = 0; i < categoriesInfoList.size(); ++i)
        After(static_cast<float>(i) * 0.01f, [this, i] { CreateTile(i); });
}

void ClassicUI::CreateTile(size_t index) {
    if (index < categoriesInfoList.size()) {
        auto tile = UIManager::CreateItem<CategoriesItem>(relaxContent.Get());
        if (tile) {
            tile->SetItemData(categoriesInfoList[index]);
            m_tiles.push_back(tile->sceneObject);
        }
    }
    // Tested outside the block above, so the last index ends the creation even if its tile could
    // not be made: with 20 records, index 19 gives 20 >= 20. The flag is cleared before the
    // callback, so a refresh made from inside it finds creation finished.
    if (index + 1 >= categoriesInfoList.size()) {
        m_creating = false;
        if (onCategoriesLoadingCompleted) onCategoriesLoadingCompleted();
    }
}

// Tiles are matched by name, and the search stops at the first match. Only progress and lock are
// taken from the finished game; the rest of the record, its difficulty included, stays the tile's
// own.
void ClassicUI::RefreshCategoriesUI(const CategoriesInfo& info) {
    if (!ModeRules::IsDifficulty(info.battleInfo.difficulty)) return;
    for (CategoriesItem* tile : Tiles()) {
        if (tile->itemInfo.name != info.name) continue;
        CategoriesInfo record = tile->itemInfo;
        record.easySchedule = info.easySchedule;
        record.mediumSchedule = info.mediumSchedule;
        record.hardSchedule = info.hardSchedule;
        record.schedule = info.schedule;
        // A category stays locked only if both records say so, so an old locked copy cannot lock
        // an unlocked tile again.
        record.isLock = record.isLock && info.isLock;
        tile->SetItemData(record);
        return;
    }
}

void ClassicUI::UnlockAllCategoriesUI() {
    for (CategoriesItem* tile : Tiles()) {
        tile->itemInfo.isLock = false;
        tile->ShowLock();
    }
    // The stored list must follow, since tab changes redraw from it and tiles still to be made
    // read it.
    for (CategoriesInfo& info : categoriesInfoList) info.isLock = false;
}

// Stores the difficulty first, because SelectClassic reads it back through CurrentDifficulty.
void ClassicUI::SelectDifficulty(CategoriesDifficulty difficulty) {
    SetDifficulty(difficulty);
    SelectClassic(true);
}

void ClassicUI::EasyBtnOnlick() { SelectDifficulty(CategoriesDifficulty::Easy); }
void ClassicUI::MediumBtnOnlick() { SelectDifficulty(CategoriesDifficulty::Medium); }
void ClassicUI::HardBtnOnlick() { SelectDifficulty(CategoriesDifficulty::Hard); }
void ClassicUI::ExtremeBtnOnlick() { SelectDifficulty(CategoriesDifficulty::Extreme); }

// Colours the tabs in every case; only with isShowEffect do the flash, the click sound and the
// redraw of the tiles follow.
void ClassicUI::SelectClassic(bool isShowEffect) {
    const int current = static_cast<int>(CurrentDifficulty());
    for (size_t i = 0; i < c_ClassicBtns.size(); ++i) {
        const bool chosen = static_cast<int>(i) == current;
        // The default unselected colour has alpha 0, so an unchosen tab's background vanishes and
        // its "Image" child is shown in its place.
        if (auto bg = Get<engine::ui::Image>(c_ClassicBtns[i])) bg->color = chosen ? SelectedColor : unSelecteColor;
        SceneObject* tab = c_ClassicBtns[i].Get();
        if (SceneObject* image = tab ? tab->Find("Image") : nullptr) image->SetActive(!chosen);
        if (auto label = tab ? tab->Find("Text") : nullptr)
            if (auto text = label->GetComponent<engine::ui::Text>()) text->color = chosen ? SelectedColor : textColor;
    }
    if (!isShowEffect) return;
    if (current >= 0 && current < 4) CategoriesShowColorShine(kTabColors[current]);
    MusicManager::Play(MusicType::btnButton);
    // Passes a copy, so the argument is not the very list being assigned. The call stamps the new
    // difficulty and redraws each tile's count, stars and lock.
    RefreshCategoriesUI(std::vector<CategoriesInfo>(categoriesInfoList));
}

void ClassicUI::CategoriesShowColorShine(engine::Color targetColor) {
    for (CategoriesItem* tile : Tiles()) tile->ShowColorShine(targetColor);
}

void ClassicUI::GuideBgOnclick() {
    SceneObject* image = guideImage.Get();
    // With nothing to shrink the overlay is hidden at once, so it does not stay over the list.
    if (!image) {
        if (SceneObject* guide = guideBg.Get()) guide->SetActive(false);
        return;
    }
    // The guide shrinks away, then its overlay goes.
    engine::TweenScale(image, 0.0f, 0.5f).SetEase(engine::Ease::InBack).OnComplete([overlay = guideBg] {
        if (SceneObject* guide = overlay.Get()) guide->SetActive(false);
    });
}

std::map<std::string, std::string> ClassicUI::SingleDuringParameter() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At 14:05:09 this is 50400 + 300 + 9 = 50709; with an enterSingleTime of 50000 the event
    // reports 709 seconds.
    const float sinceMidnight = static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const float spent = sinceMidnight - GameData::Instance().enterSingleTime;
    // The clock restarts at midnight, so play entered at 86000 and left at 100 gives a negative
    // difference, reported as 0.
    return {{"duringTime", std::to_string(spent > 0 ? static_cast<int>(spent) : 0)}};
}

void ClassicUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("ClassicUI", UIEffect::RightOut);
    if (auto home = UIManager::Get<HomeScreen>()) {
        // Set before Active() below, so the home screen already carries the flag when it is
        // activated.
        home->isAloneBack = true;
        if (auto screen = UIManager::GetUIInstance(HomeScreen::kTemplateName)) screen->Active();
    }
    FBHelper::FBLogEvent("SingleDuring", false, 0, SingleDuringParameter());
}
