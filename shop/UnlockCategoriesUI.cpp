/*
 * Offers a locked word category for coins, or all categories through a payment. The caller sets
 * the target category with SetTargetCategories, and the dialog redraws its price and balance
 * whenever it becomes active. A coin purchase changes the player record, refreshes the other open
 * screens, saves and closes. The payment is only started here: OwnAllCategories marks the record
 * and AllCategoriesGranted brings the screens up to date, both static so that they work without an
 * open dialog.
 */
#include "shop/UnlockCategoriesUI.h"

#include "app/GameManager.h"
#include "app/data/GameConfig.h"
#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/modes/ClassicUI.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneGameUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/BuyType.h"

using engine::SceneObject;

namespace {

void SetTextColor(const engine::ObjectRef& ref, const engine::Color& color) {
    SceneObject* obj = ref.Get();
    if (auto t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) t->color = color;
}

}  // namespace

// The price is taken once at construction, so the amount shown, the balance test and the charge
// all use the same number.
UnlockCategoriesUI::UnlockCategoriesUI() : unlockOneNeed(GameConfig::unlockOneCategoriesPrice) {}

UnlockCategoriesUI::~UnlockCategoriesUI() = default;

void UnlockCategoriesUI::OnCreated() {
    BaseUI::OnCreated();
    unlockAllBtn = Bind(sceneObject, "UnlockAllBtn");
    unlockOneBtn = Bind(sceneObject, "UnlockOneBtn");
    haveManey = Bind(sceneObject, "UnlockNeed_MoneyText");
    backBtn = Bind(sceneObject, "UnlockCategoriesUI_BackBtn");
    backGround = Bind(sceneObject, "UnlockCategoriesUI_BackGround");
    needManey = Bind(sceneObject, "UnlockOneBtn_MoneyText");
    OnClick(unlockAllBtn, [this] { UnlockAllBtnOnlick(); });
    OnClick(unlockOneBtn, [this] { UnlockOneBtnOnlick(); });
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(backGround, [this] { BackBtnOnclick(); });
    UIManager::KeepTapsOutOfTheNotch(backGround.Get());
}

void UnlockCategoriesUI::Active() {
    BaseUI::Active();
    RefreshUI();
}

// Keeps its own copy, so later changes to the lock flag here do not reach the caller's data. It
// has to be set before the buy button is used, as its index picks the entry that is unlocked.
void UnlockCategoriesUI::SetTargetCategories(const CategoriesInfo& info) { cInfo = info; }

void UnlockCategoriesUI::RefreshUI() {
    const int coins = GameData::Instance().gamePlayer.coin;
    SetText(needManey, std::to_string(unlockOneNeed));
    static const engine::Color kShort{0.78f, 0, 0, 1};
    SetText(haveManey, std::to_string(coins));
    if (coins < unlockOneNeed) SetTextColor(haveManey, kShort);
}

// The checks run in the order balance, valid index, already owned, and nothing is charged until
// all three have passed. Too few coins opens the coin source instead and leaves this dialog up,
// with its balance following what is gained there.
void UnlockCategoriesUI::UnlockOneBtnOnlick() {
    GameData& data = GameData::Instance();
    auto& owned = data.gamePlayer.categoriesHaveList;
    if (data.gamePlayer.coin < unlockOneNeed) {
        if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
            Subscribe("shopCoins", source->onCoinChange, [this] { RefreshUI(); });
        return;
    }
    // The index must lie inside the saved ownership list, which can be shorter than the list of
    // categories. Otherwise nothing is charged or unlocked.
    if (cInfo.index < 0 || static_cast<size_t>(cInfo.index) >= owned.size()) return;
    // Already owned (all bought meanwhile): nothing is charged.
    if (owned[static_cast<size_t>(cInfo.index)] == 1) {
        cInfo.isLock = false;
        RefreshOtherUI(cInfo);
        BackBtnOnclick();
        return;
    }
    // Ownership, the lock flag and the balance change before any redraw, because the screens
    // refreshed below are handed this same info and the coin display reads the record. Save
    // follows once both the entry and the charge are in place, so they are stored together.
    owned[static_cast<size_t>(cInfo.index)] = 1;
    cInfo.isLock = false;
    data.gamePlayer.coin -= unlockOneNeed;
    RefreshUI();
    RefreshOtherUI(cInfo);
    data.Save();
    BackBtnOnclick();
    FBHelper::FBLogEvent("FB_CategoriesUnlock", false, 0, {{"name", cInfo.name}});
    EventStatistics(cInfo);
}

// Starts the payment and nothing else; no category is marked as owned here.
void UnlockCategoriesUI::UnlockAllBtnOnlick() { GameTools::GamePay(std::string(BuyType::Buy_All_Categories)); }

// Ignores other purchases. The lock flag is cleared even when the dialog is not showing, but it
// closes only if it is active.
void UnlockCategoriesUI::PayCallBack(const std::string& buyId) {
    if (buyId != BuyType::Buy_All_Categories) return;
    cInfo.isLock = false;
    if (isActive()) BackBtnOnclick();
}

// Works on the record it is given and leaves saving to the caller.
void UnlockCategoriesUI::OwnAllCategories(GamePlayer& player) {
    auto& owned = player.categoriesHaveList;
    // Every category of the list is owned, including any the saved list had not reached yet.
    const size_t categories = GameData::Instance().GameWordDic.Size();
    // Growing the list fills only the new entries with 1, so the loop is still needed for the old
    // ones: 10 saved entries and 12 categories give 12 entries, all 1. A longer list is never cut.
    if (owned.size() < categories) owned.resize(categories, 1);
    for (int32_t& entry : owned) entry = 1;
}

// Does not touch the record, so ownership has to be marked separately. Each screen is updated only
// if it exists, and the dialog comes after the two lists.
void UnlockCategoriesUI::AllCategoriesGranted() {
    const std::string buyId(BuyType::Buy_All_Categories);
    FBHelper::FBLogEvent(buyId, false, 0, {});
    if (auto list = UIManager::Get<ClassicUI>()) list->UnlockAllCategoriesUI();
    if (auto levelSelect = UIManager::Get<StandAloneGameUI>()) levelSelect->UnlockAllCategoriesUI();
    if (auto dialog = UIManager::Get<UnlockCategoriesUI>()) dialog->PayCallBack(buyId);
    FBHelper::FBLogEvent("FB_CategoriesUnlockAll", true, 0, {});
}

// Expects the lock flag in `info` to be cleared already, since the screens get it as it stands.
// The home is told too because the balance may have changed.
void UnlockCategoriesUI::RefreshOtherUI(const CategoriesInfo& info) {
    if (auto list = UIManager::Get<ClassicUI>()) list->RefreshCategoriesUI(info);
    if (auto levelSelect = UIManager::Get<StandAloneGameUI>()) levelSelect->RefreshCategoriesUI(info);
    if (auto home = UIManager::Get<HomeScreen>()) home->OnCoinChange();
}

void UnlockCategoriesUI::EventStatistics(const CategoriesInfo& info) {
    static const char* names[] = {"Single_EasyUnlock", "Single_MediumUnlock", "Single_HardUnlock",
                                  "Single_ExtremeUnlock"};
    // The difficulty's number is the index into the names, so 0 logs "Single_EasyUnlock" and 3
    // "Single_ExtremeUnlock". A value outside 0 to 3 logs nothing, and reordering the enum would
    // mix up the events.
    const int d = static_cast<int>(info.battleInfo.difficulty);
    if (d >= 0 && d < 4) FBHelper::FBLogEvent(names[d], false, 0, {});
}

// Shared by the back button, a tap on the background and the end of a purchase, so the back sound
// plays in all of these cases.
void UnlockCategoriesUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("UnlockCategoriesUI", UIEffect::RightOut);
}
