/*
 * Runs the single-player levels and categories: it opens the level-select screen, turns taps on
 * its buttons and tiles into a game on the board, and settles that game when it ends. A tap
 * arrives through the callback hung on the item and leads to OpenBoard, with battleType recording
 * which kind is being played. EndOfJudgment then saves the result, updates the level-select screen
 * and opens a result screen. Restart and Next on a level press its button again instead of opening
 * the board directly, so they depend on m_playedIndex and on the buttons having been created.
 */
#include "board/modes/StandAloneBattleManager.h"

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeRules.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneGameUI.h"

StandAloneBattleManager*& StandAloneBattleManager::Instance() { return InstanceSlot<StandAloneBattleManager>(); }

namespace {

StandAloneGameUI* LevelSelect() { return UIManager::Get<StandAloneGameUI>(); }

}  // namespace

StandAloneBattleManager::~StandAloneBattleManager() {
    // Clears the slot only while it still points here, so destroying an older manager does not
    // unregister a newer one.
    if (Instance() == this) Instance() = nullptr;
}

void StandAloneBattleManager::OnCreated() {
    BaseAloneBattleManager::OnCreated();
    Instance() = this;
    Subscribe("standBtn", StandAloneGameUI::onStandBtnOnclick(), [this] { OnStandBtnOnlick(); });
    Subscribe("relaxBtn", StandAloneGameUI::onRelaxBtnOnclick(), [this] { OnRelaxBtnOnlick(); });
    Subscribe("resultBack", CategoriesResultScreen::backBtnOnclick(), [] {});
    // Next on the categories result plays the same category again.
    Subscribe("resultNext", CategoriesResultScreen::nextBtnOnclick(), [this] {
        auto ui = UIManager::Get<StandAloneBattleUI>();
        auto screen = LevelSelect();
        // The result event is static and not tied to one controller, so Next is ignored unless
        // this manager holds the board and its last game was a category.
        if (!ui || !screen || !OwnsBoard() || battleType != StandAloneBattleType::CategoriesType) return;
        auto tiles = screen->Tiles();
        if (tiles.empty()) return;
        const int n = static_cast<int>(tiles.size());
        // The double modulo brings the index into 0 to n - 1: with 10 tiles, 12 gives 2 and -1
        // gives 9. Going through the tap handler repeats the lock check and uses the current
        // difficulty.
        OnCategoriesItemOnlick(tiles[static_cast<size_t>(((ui->categoriesInfo.index % n) + n) % n)]);
    });
}

void StandAloneBattleManager::OnStarted() {
    BaseAloneBattleManager::OnStarted();
    auto screen = UIManager::Show<StandAloneGameUI>(UIEffect::RightIn);
    if (!screen) return;
    screen->RefreshAloneUI(ModeRules::LevelList());
    // The screen makes its buttons when the level tab first opens and runs this callback
    // afterwards, so their taps can't simply be hooked here.
    screen->onStandListLoadingCompleted = [this] {
        if (auto s = LevelSelect())
            for (StandLevelItem* button : s->LevelButtons())
                button->onItemOnlick = [this](BaseItem* b) { OnAloneItemOnclick(b); };
    };
    // Set ahead of the refresh below, so a completion reported during that call already finds its
    // handler.
    screen->onCategoriesLoadingCompleted = [this] { OnCategoriesLoadingCompleted(); };
    screen->RefreshCategoriesUI(ModeRules::CategoryRecords(categoriesDifficulty));
}

void StandAloneBattleManager::OnStandListLoadingCompleted() {
    if (auto screen = LevelSelect())
        for (StandLevelItem* button : screen->LevelButtons())
            button->onItemOnlick = [this](BaseItem* b) { OnAloneItemOnclick(b); };
}

void StandAloneBattleManager::OnCategoriesLoadingCompleted() {
    auto screen = LevelSelect();
    if (!screen) return;
    for (CategoriesItem* tile : screen->Tiles())
        tile->onItemOnlick = [this](BaseItem* item) { OnCategoriesItemOnlick(item); };
    UIManager::AddEffectToUI(screen, UIEffect::RightIn);
}

void StandAloneBattleManager::OnAloneItemOnclick(BaseItem* item) {
    auto button = dynamic_cast<StandLevelItem*>(item);
    if (!button) return;
    GameData::Instance().standLastCount(button->itemInfo.levelIndex);
    StartLevel(button->itemInfo);
}

void StandAloneBattleManager::StartLevel(const StandLevelItemInfo& info) {
    battleType = StandAloneBattleType::LevelType;
    // Restart and Next get no level info of their own; they find their level through this index.
    m_playedIndex = info.levelIndex;
    OpenBoard({}, [&](StandAloneBattleUI& ui) { ui.Refresh(info); });
}

void StandAloneBattleManager::RefreshLevelButtons(StandAloneGameUI& screen) {
    // Passes a copy, because RefreshAloneUI assigns to the very list it would otherwise be reading
    // from.
    screen.RefreshAloneUI(std::vector<StandLevelItemInfo>(screen.standAloneInfoList));
}

void StandAloneBattleManager::FailedChallenge(const SettlementUIInfo& info) {
    UIManager::Show("SettlementFailedUI", UIEffect::RightIn);
    auto failed = UIManager::Get<FailureScreen>();
    if (!failed) return;
    failed->backBtnOnclick = [] {
        UIManager::HideAll();
        UIManager::Show("StandAloneGameUI", UIEffect::Nothing);
    };
    failed->restartBtnOnclick = [this] { TapLevel(m_playedIndex); };
    failed->RefreshUI(info);
}

// Presses a level button in code, so the lock check in ItemOnlick still applies and a locked level
// does not start. Without buttons nothing happens. The index wraps: with 20 buttons, Next after
// the last level asks for 20 and presses button 0.
void StandAloneBattleManager::TapLevel(int index) {
    auto screen = LevelSelect();
    if (!screen) return;
    auto buttons = screen->LevelButtons();
    if (buttons.empty()) return;
    const int n = static_cast<int>(buttons.size());
    buttons[static_cast<size_t>(((index % n) + n) % n)]->ItemOnlick();
}

void StandAloneBattleManager::OnCategoriesItemOnlick(BaseItem* item) {
    auto tile = dynamic_cast<CategoriesItem*>(item);
    if (!tile) return;
    // A reference, so the board settings written below stay in the tile's own record.
    CategoriesInfo& info = tile->itemInfo;
    if (info.isLock) {
        UIManager::Show("UnlockCategoriesUI", UIEffect::RightIn);
        if (auto dialog = UIManager::Get<CategoriesUnlockDialog>()) dialog->SetTargetCategories(info);
        return;
    }
    battleType = StandAloneBattleType::CategoriesType;
    if (auto board = ModeRules::ClassicBoard(categoriesDifficulty)) {
        const CategoriesDifficulty d = categoriesDifficulty;
        info.battleInfo = *board;
        // Must follow the copy, which replaces the whole battleInfo, its difficulty included.
        info.battleInfo.difficulty = d;
    }
    OpenBoard({.loading = BoardLoading::None, .areas = WordAreaRule::Classic},
              [&](StandAloneBattleUI& ui) { ui.Refresh(info); });
}

void StandAloneBattleManager::EndOfJudgment(StandAloneBattleType type) {
    auto ui = UIManager::Get<StandAloneBattleUI>();
    if (!ui) return;
    if (type == StandAloneBattleType::CategoriesType) {
        CategoriesInfo& info = ui->categoriesInfo;
        ModeRules::SaveCategriesData(info.name, categoriesDifficulty, ui->wordList);
        UIManager::Show("SettlementCategoriesUI", UIEffect::RightIn);
        // The words are saved before this because the result screen reloads the progress into
        // info; the category list is redrawn after it, from the same, now updated, record.
        if (auto result = UIManager::Get<CategoriesResultScreen>()) result->Refresh(info);
        if (auto screen = LevelSelect()) screen->RefreshCategoriesUI(info);
        totalTime = static_cast<int>(GameTools::TimeDifferenceForTotalSeconds()) - totalTime;
        GameTools::AddDesignVelueEvent_GA(
            "0_" + info.name + "_" + ModeRules::DifficultyName(categoriesDifficulty) + "_time_level_0_0",
            static_cast<float>(totalTime));
        return;
    }
    const StandLevelItemInfo info = ui->battleInfo;
    GameData& data = GameData::Instance();
    // highestAloneLevel is the zero-based index of the next level to win. With it at 4, winning
    // index 4 gives 4 < 5, a first win that raises it to 5; replaying index 2 gives 4 < 3, so
    // nothing changes.
    const bool firstWin = data.gamePlayer.highestAloneLevel < info.levelIndex + 1;
    // The level won and its reward reach the disk in one write.
    LocalPrefsHelper::Batch batch;
    if (firstWin) data.gamePlayer.highestAloneLevel = info.levelIndex + 1;
    // The buttons follow the new highest level at once, so Next can play the level just opened.
    if (auto screen = LevelSelect(); screen && firstWin) RefreshLevelButtons(*screen);
    UIManager::Show("SettlementUI", UIEffect::RightIn);
    if (auto success = UIManager::Get<SuccessScreen>()) {
        success->backBtnOnclick = [] {
            UIManager::HideAll();
            UIManager::Show("StandAloneGameUI", UIEffect::Nothing);
        };
        success->nextBtnOnclick = [this] { TapLevel(m_playedIndex + 1); };
        success->restartBtnOnclick = [this] { TapLevel(m_playedIndex); };
        // Passing firstWin keeps a replayed level from paying its reward again. The batch above is
        // still in scope here, so this save belongs to it.
        success->SaveData(firstWin, info.levelName, info);
    }
    GameTools::UmenLevelFinish(info.levelName);
}
