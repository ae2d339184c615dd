/*
 * Runs a classic game from category list to result screen. The list screen is shown with fresh
 * records, and once its last tile exists every tile's tap is routed here. A tap starts a board
 * when the category is unlocked or owned, and otherwise opens the unlock dialog. The difficulty
 * the list's tabs write into categoriesDifficulty sizes the board and selects where found words
 * are saved. When the board reports its end, the words are saved before the list is redrawn,
 * because tiles recount their progress from the saved words.
 */
#include "board/modes/ClassicBattleManager.h"

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ClassicUI.h"
#include "board/modes/ModeRules.h"
#include "board/modes/ModeScreens.h"

ClassicBattleManager*& ClassicBattleManager::Instance() { return InstanceSlot<ClassicBattleManager>(); }

ClassicBattleManager::~ClassicBattleManager() {
    // Clears the slot only while it still points here, so destroying an old manager does not drop
    // a newer one that has registered since.
    if (Instance() == this) Instance() = nullptr;
}

void ClassicBattleManager::OnCreated() {
    BaseAloneBattleManager::OnCreated();
    Instance() = this;
    Subscribe("resultBack", CategoriesResultScreen::backBtnOnclick(),
              [this] { OnBackBtnOnlick_SettlementCategoriesUI(); });
    Subscribe("resultNext", CategoriesResultScreen::nextBtnOnclick(),
              [this] { OnNextBtnOnlick_SettlementCategoriesUI(); });
}

void ClassicBattleManager::OnClassicBtnOnclick() {
    auto list = UIManager::Show<ClassicUI>(UIEffect::RightIn);
    if (!list) return;
    // Set before the refresh below, which may start making tiles. When the tiles already exist no
    // creation starts, this callback stays silent, and the tiles keep the tap handlers they got
    // earlier.
    list->onCategoriesLoadingCompleted = [this] { OnCategoriesLoadingCompleted(); };
    list->RefreshCategoriesUI(ModeRules::CategoryRecords(categoriesDifficulty));
}

void ClassicBattleManager::OnCategoriesLoadingCompleted() {
    auto list = UIManager::Get<ClassicUI>();
    if (!list) return;
    for (CategoriesItem* tile : list->Tiles())
        tile->onItemOnlick = [this](BaseItem* item) { OnCategoriesItemOnlick(item); };
}

void ClassicBattleManager::OnCategoriesItemOnlick(BaseItem* item) {
    auto tile = dynamic_cast<CategoriesItem*>(item);
    if (!tile) return;
    // A reference into the tile's own record: the unlock here and the board settings written by
    // StartCategoriesGame stay in the tile.
    CategoriesInfo& info = tile->itemInfo;
    // A category owned meanwhile (bought with all the others) plays at once: no tile charges for it again.
    const auto& owned = GameData::Instance().gamePlayer.categoriesHaveList;
    // The size check covers an ownership list shorter than the category list: index 7 against 5
    // entries counts as not owned and leads to the dialog.
    if (info.isLock && info.index >= 0 && static_cast<size_t>(info.index) < owned.size() &&
        owned[static_cast<size_t>(info.index)] == 1) {
        info.isLock = false;
        tile->SetItemData(info);
    }
    if (!info.isLock) {
        StartCategoriesGame(info, categoriesDifficulty);
        return;
    }
    UIManager::Show("UnlockCategoriesUI", UIEffect::RightIn);
    if (auto dialog = UIManager::Get<CategoriesUnlockDialog>()) dialog->SetTargetCategories(info);
}

void ClassicBattleManager::StartCategoriesGame(CategoriesInfo& info, CategoriesDifficulty difficulty) {
    battleType = StandAloneBattleType::CategoriesType;
    // Without a board for this difficulty the grid size and word limits keep their previous
    // values, and the game still opens with them.
    if (auto board = ModeRules::ClassicBoard(difficulty)) {
        gridRows_New = board->rows;
        gridColumns_New = board->columns;
        ranksCount = board->columns;
        info.battleInfo.maxLength = board->maxLength;
        info.battleInfo.wordCount = board->wordCount;
    }
    // Must be set before the board gets the record: the list refresh after the game ignores a
    // record whose difficulty is invalid.
    info.battleInfo.difficulty = difficulty;
    info.battleInfo.columns = gridColumns_New;
    info.battleInfo.rows = gridRows_New;
    OpenBoard({.loading = BoardLoading::None, .areas = WordAreaRule::Classic},
              [&](StandAloneBattleUI& ui) { ui.Refresh(info); });
}

int ClassicBattleManager::SaveCategriesData(const std::string& categriesName,
                                            const std::vector<std::string>& selectedWords) {
    return ModeRules::SaveCategriesData(categriesName, categoriesDifficulty, selectedWords);
}

void ClassicBattleManager::EndOfJudgment(StandAloneBattleType type) {
    if (type != StandAloneBattleType::CategoriesType) return;
    auto ui = UIManager::Get<StandAloneBattleUI>();
    if (!ui) return;
    CategoriesInfo& info = ui->categoriesInfo;
    // Has to come before the list refresh below, since the tile reads its found count back through
    // ModeRules.
    SaveCategriesData(info.name, ui->wordList);
    UIManager::Show("SettlementCategoriesUI", UIEffect::RightIn);
    if (auto result = UIManager::Get<CategoriesResultScreen>()) result->Refresh(info);
    if (auto list = UIManager::Get<ClassicUI>()) list->RefreshCategoriesUI(info);
    // The subtraction turns totalTime from a start reading into elapsed seconds: a start of 1000
    // and a reading of 1090 leave 90, which is sent with the event.
    totalTime = static_cast<int>(GameTools::TimeDifferenceForTotalSeconds()) - totalTime;
    GameTools::AddDesignVelueEvent_GA(
        "0_" + info.name + "_" + ModeRules::DifficultyName(categoriesDifficulty) + "_time_level_0_0",
        static_cast<float>(totalTime));
}

void ClassicBattleManager::OnNextBtnOnlick_SettlementCategoriesUI() {
    if (!OwnsBoard()) return;  // another controller's game
    auto ui = UIManager::Get<StandAloneBattleUI>();
    auto list = UIManager::Get<ClassicUI>();
    if (!ui || !list) return;
    auto tiles = list->Tiles();
    if (tiles.empty()) return;
    const int n = static_cast<int>(tiles.size());
    // Folds the index into 0 to n - 1, negative values included: with 20 tiles, 20 gives 0 and -1
    // gives 19.
    const int index = ((ui->categoriesInfo.index % n) + n) % n;
    OnCategoriesItemOnlick(tiles[static_cast<size_t>(index)]);
}
