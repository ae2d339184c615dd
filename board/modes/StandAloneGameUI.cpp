/*
 * Shows the level map and the category list as two tabs of one screen, and draws each level button
 * as won, next or locked by comparing its index with the player's highest level. The level list is
 * handed in first and only stored; the buttons are built from it when the level tab is first
 * opened, and later refreshes update those same buttons. Taps leave the screen through callbacks
 * that the controller hangs on the items, while tab and back presses are raised as static events.
 * The chosen category difficulty is not kept here but in StandAloneBattleManager, so screen and
 * controller work from one value.
 */
#include "board/modes/StandAloneGameUI.h"

#include <cmath>
#include <utility>

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneBattleManager.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// The static accessors below reach these events through GameState, so a controller can subscribe
// without holding a screen.
struct StandAloneGameEvents {
    engine::Event<> onBackBtnOnclick;
    engine::Event<> onStandBtnOnclick;
    engine::Event<> onRelaxBtnOnclick;
    engine::Event<> onCategoriesBtnOnlick;
};

}  // namespace

engine::Event<>& StandAloneGameUI::onBackBtnOnclick() { return GameState<StandAloneGameEvents>().onBackBtnOnclick; }
engine::Event<>& StandAloneGameUI::onStandBtnOnclick() { return GameState<StandAloneGameEvents>().onStandBtnOnclick; }
engine::Event<>& StandAloneGameUI::onRelaxBtnOnclick() { return GameState<StandAloneGameEvents>().onRelaxBtnOnclick; }
engine::Event<>& StandAloneGameUI::onCategoriesBtnOnlick() {
    return GameState<StandAloneGameEvents>().onCategoriesBtnOnlick;
}

using engine::SceneObject;

// ---- level button -------------------------------------------------------------------------------------

void StandLevelItem::OnCreated() {
    // The complete and incomplete pictures are bound under avatorIn, so that reference has to be
    // bound first. The lock is a sibling of avatorIn and can show while it is hidden. The whole
    // item serves as the button.
    BaseItem::OnCreated();
    avatorIn = Bind(sceneObject, "StandLevelItem_Avator/StandLevelItem_AvatorIn");
    avatorIn_Complete = Bind(avatorIn, "StandLevelItem_Complete");
    avatorIn_NoComplete = Bind(avatorIn, "StandLevelItem_NoComplete");
    avatorLock = Bind(sceneObject, "StandLevelItem_Avator/StandLevelItem_Lock");
    bgBai = Bind(avatorIn_NoComplete, "StandLevelItem_bai");
    bgHei = Bind(avatorIn_NoComplete, "StandLevelItem_hei");
    itemBtn = sceneObject;
    OnClick(itemBtn, [this] { ItemOnlick(); });
}

void StandLevelItem::SetItemData(const StandLevelItemInfo& info) {
    // Stored before SetType runs, which reads the level name from this copy and overwrites its
    // itemType; the type passed in therefore has no effect.
    itemInfo = info;
    if (SceneObject* obj = sceneObject.Get()) obj->SetLocalPosition(info.localPosition);
    // With highest at 3, indexes 0 to 2 are complete, 3 is open to play and 4 upwards are locked.
    // The value is read on each call, so a button shows a new win only once SetItemData runs
    // again.
    const int highest = GameData::Instance().gamePlayer.highestAloneLevel;
    if (info.levelIndex < highest)
        SetType(StandLevelItemType::UnLock_Complete);
    else if (info.levelIndex == highest)
        SetType(StandLevelItemType::Unlock_Nocomplete);
    else
        SetType(StandLevelItemType::Lock);
}

void StandLevelItem::SetType(StandLevelItemType type) {
    itemInfo.itemType = type;
    // Hiding the three pictures first lets a button change type again and again without an old
    // picture staying visible.
    for (auto* ref : {&avatorIn_Complete, &avatorIn_NoComplete, &avatorLock}) SetActive(*ref, false);
    const engine::ObjectRef* shown = type == StandLevelItemType::UnLock_Complete     ? &avatorIn_Complete
                                     : type == StandLevelItemType::Unlock_Nocomplete ? &avatorIn_NoComplete
                                                                                     : &avatorLock;
    // avatorIn is the parent of both unlocked pictures, so it has to be active for either of them
    // to appear.
    SetActive(avatorIn, type != StandLevelItemType::Lock);
    SetActive(*shown, true);
    // The label is looked up under the picture being shown, since the name belongs to that picture
    // and not to the button as a whole.
    SetText(Bind(*shown, "StandLevelItem_Name"), itemInfo.levelName);
}

void StandLevelItem::ItemOnlick() {
    // This check guards taps from the player and presses made in code by the controller alike, so
    // the type must be up to date before Next is used.
    if (itemInfo.itemType == StandLevelItemType::Lock) return;
    GameTools::UmenStatistics(itemInfo.levelName);
    if (onItemOnlick) onItemOnlick(this);
}

// ---- level list item ----------------------------------------------------------------------------------

void StandAloneItem::OnCreated() {
    BaseItem::OnCreated();
    nameText = Bind(sceneObject, "StandAloneItem_Name");
    rightNameText = Bind(sceneObject, "StandAloneItem_RightName");
    name2Text = Bind(sceneObject, "StandAloneItem_Name2");
    infoText = Bind(sceneObject, "StandAloneItem_Info");
    starImage = Bind(sceneObject, "StandAloneItem_StarImage");
    shineStar = Bind(starImage, "StandAloneItem_StarInImage");
    lockImage = Bind(sceneObject, "StandAloneItem_LockImage");
    itemBtn = sceneObject;
    OnClick(itemBtn, [this] { ItemOnlick(); });
}

void StandAloneItem::SetItemData(const StandLevelItemInfo& info, bool showRightName, bool showStar,
                                 const std::string& rightName, int index) {
    itemInfo = info;
    SetActive(starImage, false);
    SetActive(shineStar, false);
    SetActive(lockImage, true);
    SetActive(rightNameText, showRightName);
    if (showStar) {
        SetText(nameText, "Level - " + info.levelName);
        const int highest = GameData::Instance().gamePlayer.highestAloneLevel;
        if (info.levelIndex < highest) {
            SetActive(starImage, true);
            SetActive(shineStar, true);
            SetActive(lockImage, false);
        } else if (info.levelIndex == highest) {
            SetActive(starImage, true);
            SetActive(lockImage, false);
        }
    } else {
        SetActive(lockImage, false);
        SetText(nameText, info.levelName);
    }
    SetText(rightNameText, rightName);
    itemIndex = index;
}

void StandAloneItem::ShowStart(bool show) { SetActive(shineStar, show); }

void StandAloneItem::ItemOnlick() {
    SceneObject* lock = lockImage.Get();
    if (lock && lock->activeSelf()) return;
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    GameTools::UmenStatistics(itemInfo.levelName);
    if (onItemOnlick) onItemOnlick(this);
}

// ---- screen -------------------------------------------------------------------------------------------

void StandAloneGameUI::OnCreated() {
    BaseUI::OnCreated();
    backBtn = Bind(sceneObject, "StandAloneGameUI_BackBtn");
    standBtn = Bind(sceneObject, "StandAloneGameUI_StandBtn");
    relaxBtn = Bind(sceneObject, "StandAloneGameUI_CategoriesBtn");
    standBlueImage = Bind(standBtn, "TabBG");
    relaxBlueImage = Bind(relaxBtn, "TabBG");
    standText = Bind(standBtn, "StandAloneGameUI_TabText1");
    relaxText = Bind(relaxBtn, "StandAloneGameUI_TabText2");
    standView = Bind(sceneObject, "StandAloneGameUI_StandView");
    relaxView = Bind(sceneObject, "StandAloneGameUI_CategoriesView");
    // The scroll view is searched for at any depth under the level tab, then its content by a
    // fixed path. If either is absent, standContent stays empty.
    SceneObject* levels = standView.Get() ? standView.Get()->FindDeep("StandScrollView") : nullptr;
    standContent = engine::ObjectRef(levels ? levels->Find("Viewport/Content") : nullptr);
    emptyItem = Bind(standContent, "EmptyItem");
    blueItemBg = Bind(sceneObject, "StandAloneGameUI_BlueItemBg");
    categoriesScrollView = Bind(relaxView, "CategoriesScrollView");
    relaxContent =
        engine::ObjectRef(categoriesScrollView.Get() ? categoriesScrollView.Get()->Find("Viewport/Content") : nullptr);
    guideBg = Bind(sceneObject, "StandAloneGameUI_GuideBG");
    guideImage = Bind(guideBg, "StandAloneGameUI_Guide");
    BindTabs(relaxView, {"EasyBtn", "MediumBtn", "HardBtn", "ExtremeBtn"});
    OnClick(backBtn, [this] { BackBtnOnlick(); });
    OnClick(standBtn, [this] { StandBtnOnlick(); });
    OnClick(relaxBtn, [this] { CategoriesBtnOnlick(); });
    OnClick(guideBg, [this] { GuideBgOnclick(); });
    UIManager::KeepTapsOutOfTheNotch(guideBg.Get());
    if (UIManager::IsBangs()) {
        // A tall screen with a notch: the top bar grows, and what it holds and the lists below it move down 80.
        for (const char* part : {"StandAloneGameUI_BackBtn", "StandAloneGameUI_TitleFont", "StandAloneGameUI_TabBar"})
            if (SceneObject* o = Bind(sceneObject, part).Get(); o && o->rectTransform())
                o->rectTransform()->anchoredPosition.y -= 80;
        // Lowering only the top edge shortens the views and leaves their bottom edge in place: a
        // top offset of -200 becomes -280.
        for (const engine::ObjectRef& view : {standView, relaxView})
            if (SceneObject* o = view.Get(); o && o->rectTransform())
                o->rectTransform()->SetOffsetMax(o->rectTransform()->offsetMax() - engine::Vec2{0, 80});
        if (SceneObject* bar = Bind(sceneObject, "TopBg").Get(); bar && bar->rectTransform())
            bar->rectTransform()->sizeDelta.y += 80;
    }
    SelectClassic(false);
}

void StandAloneGameUI::OnShowEffectComplete() {
    BaseUI::OnShowEffectComplete();
    // The home screen is hidden only after the opening effect, so it stays visible behind the
    // incoming screen. If this screen was closed meanwhile, home must stay.
    if (isActive()) UIManager::Hide("MainUI_Second", UIEffect::Nothing);
    // The guide is shown once per player record: the value is set to 1 before the guide opens, so
    // later openings skip it.
    if (GameData::GetIntData("ShowAloneBtnGuide") == 0) {
        GameData::SaveIntData("ShowAloneBtnGuide", 1);
        SetActive(guideBg, true);
        if (SceneObject* image = guideImage.Get()) {
            // The picture starts at zero size so the tween has a full growth to play; OutBack
            // overshoots 1.3 briefly before settling there.
            image->SetLocalScale({0, 0, 0});
            engine::TweenScale(image, 1.3f, 0.5f).SetEase(engine::Ease::OutBack);
        }
    }
}

void StandAloneGameUI::Active() {
    BaseUI::Active();
    // Redraws the buttons whenever the screen becomes active, which picks up a highest level
    // changed meanwhile. The argument is a copy because the call overwrites standAloneInfoList.
    if (!standAloneInfoList.empty()) RefreshAloneUI(std::vector<StandLevelItemInfo>(standAloneInfoList));
    GameTools::ShowBanner();
}

void StandAloneGameUI::RefreshAloneUI(const std::vector<StandLevelItemInfo>& levels) {
    standAloneInfoList = levels;
    // A level's index is its position in the list, whatever the caller put there. Unlocking,
    // Restart and Next rely on this numbering from 0 without gaps.
    for (size_t i = 0; i < standAloneInfoList.size(); ++i) standAloneInfoList[i].levelIndex = static_cast<int>(i);
    auto buttons = LevelButtons();
    // Before the level tab was first opened there are no buttons, so only the list is updated.
    // Afterwards the loop stops at the shorter of the two, and extra levels get no new button.
    for (size_t i = 0; i < buttons.size() && i < standAloneInfoList.size(); ++i)
        buttons[i]->SetItemData(standAloneInfoList[i]);
}

std::vector<StandLevelItem*> StandAloneGameUI::LevelButtons() const {
    std::vector<StandLevelItem*> buttons;
    // References that no longer yield an item are left out, so the result holds no null but can be
    // shorter than m_levelButtons.
    for (const engine::ObjectRef& ref : m_levelButtons)
        if (auto button = ItemHolder::ItemOf<StandLevelItem>(ref)) buttons.push_back(button);
    return buttons;
}

void StandAloneGameUI::StandBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    onStandBtnOnclick().Raise();
    SetActive(standView, true);
    SetActive(relaxView, false);
    HighlightTab(true);
    UIManager::Hide("LoadingUI", UIEffect::Nothing);
    // Later openings reuse the buttons and the tap handlers already on them, and the completion
    // callback does not run again. If no button was made, for instance from an empty list, the
    // next opening tries once more.
    if (!m_levelButtons.empty()) return;
    // Every button is made at once, the first time the level tab opens.
    for (size_t i = 0; i < standAloneInfoList.size(); ++i) {
        auto button = UIManager::CreateItem<StandLevelItem>(standContent.Get());
        if (!button) continue;
        // This also places the button, so it must come before the map height is taken from the
        // last button's position.
        button->SetItemData(standAloneInfoList[i]);
        m_levelButtons.push_back(button->sceneObject);
    }
    // The map is as tall as its last button's height plus 600, so the last level scrolls into view.
    SceneObject* content = standContent.Get();
    SceneObject* last = m_levelButtons.empty() ? nullptr : m_levelButtons.back().Get();
    // Fabs turns a downward, negative position into a height: a last button at y -4200 makes the
    // map 4800 tall. The false argument selects the vertical axis.
    if (content && content->rectTransform() && last)
        content->rectTransform()->SetSizeWithCurrentAnchors(false, std::fabs(last->localPosition().y) + 600);
    // The new buttons were added behind the empty item, so it is moved back to the last place
    // among its siblings.
    if (SceneObject* empty = emptyItem.Get(); empty && empty->parent())
        empty->SetSiblingIndex(empty->parent()->childCount() - 1);
    // Runs last, because the controller walks LevelButtons here to hook the taps and would miss a
    // button made later.
    if (onStandListLoadingCompleted) onStandListLoadingCompleted();
}

void StandAloneGameUI::CategoriesBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    onCategoriesBtnOnlick().Raise();
    SetActive(relaxView, true);
    SetActive(standView, false);
    HighlightTab(false);
    // The tiles are redrawn at each opening of the tab. The list is copied so that the refresh
    // does not read from a list it may be rewriting.
    RefreshCategoriesUI(std::vector<CategoriesInfo>(categoriesInfoList));
    UIManager::Hide("LoadingUI", UIEffect::Nothing);
}

void StandAloneGameUI::RelaxBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    onRelaxBtnOnclick().Raise();
    SetActive(relaxView, true);
    SetActive(standView, false);
    HighlightTab(false);
    UIManager::Hide("LoadingUI", UIEffect::Nothing);
}

void StandAloneGameUI::HighlightTab(bool levels) {
    SetActive(standBlueImage, levels);
    SetActive(relaxBlueImage, !levels);
    // The chosen tab's label is white on its highlight, the other one dark on the bar.
    const engine::Color white{1, 1, 1, 1}, dark{0.2f, 0.24f, 0.33f, 1};
    for (auto [ref, on] : {std::pair{&standText, levels}, std::pair{&relaxText, !levels}}) {
        SceneObject* obj = ref->Get();
        if (auto text = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) text->color = on ? white : dark;
    }
}

void StandAloneGameUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    onBackBtnOnclick().Raise();
    UIManager::Hide("StandAloneGameUI", UIEffect::RightOut);
    if (auto home = UIManager::Get<HomeScreen>()) {
        // Set before Active, so the home screen can already see while it activates that the player
        // came back from here. HomeScreen has no Active of its own, which is why the screen is
        // fetched a second time by name.
        home->isAloneBack = true;
        if (auto screen = UIManager::GetUIInstance(HomeScreen::kTemplateName)) screen->Active();
    }
    FBHelper::FBLogEvent("SingleDuring", false, 0, SingleDuringParameter());
}

CategoriesDifficulty StandAloneGameUI::CurrentDifficulty() const {
    // The controller uses the same field to choose the board and to save the words found. Without
    // a controller the tabs show Easy.
    return StandAloneBattleManager::Instance() ? StandAloneBattleManager::Instance()->categoriesDifficulty
                                               : CategoriesDifficulty::Easy;
}

void StandAloneGameUI::SetDifficulty(CategoriesDifficulty difficulty) {
    // Without a controller the choice is dropped, and CurrentDifficulty goes on answering Easy.
    if (StandAloneBattleManager::Instance()) StandAloneBattleManager::Instance()->categoriesDifficulty = difficulty;
}
