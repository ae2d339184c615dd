// The mode controllers on the real battle, result, calendar and dialog screens, with a double of the home
// screen registered under its class name: whole games played headless to the end, and the values each
// controller hands to the screens that pay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/BoardGeometry.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/ClassicBattleManager.h"
#include "board/modes/ClassicUI.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyUI.h"
#include "board/modes/ModeClasses.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneBattleManager.h"
#include "board/modes/StandAloneGameUI.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "results/ResultClasses.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"
#include "shop/BuyType.h"
#include "shop/CoinUI.h"
#include "shop/UnlockCategoriesUI.h"
#include "tests/app/AppFixture.h"
#include "tests/board/BoardSearch.h"

namespace {

// Grid cells hang under this path by the name GridName gives them, so prefix plus name addresses
// one cell of the stand-alone board.
const std::string kWordGrid = "Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/";

// Each test seeds the shared game record, starts a mode controller and then drives the real
// screens. A controller can read the record while it is being created, so the record has to be
// seeded first.
class ModesPlayTest : public AppFixture {
protected:
    // The same singleton the controllers read and pay into, so a value set here is what they see,
    // and their rewards can be checked here.
    GameData& data = GameData::Instance();

    explicit ModesPlayTest(rig::RigOptions options = {}) : AppFixture(options) {
        RegisterModeClasses();
        RegisterResultClasses();
        StartMain();
        for (const char* name :
             {"ClassicUI", "UnlockCategoriesUI", "CategoriesItem", "StandAloneGameUI", "StandLevelItem"}) {
            engine::SceneObject* bare = engine::SceneObject::Create(std::string(name) + "Template");
            bare->AddComponent<engine::RectTransform>();
            if (std::string(name) == "ClassicUI") {
                // The list's content, where the tiles go.
                auto view = engine::SceneObject::Create("ClassicUI_CategoriesView", bare);
                auto scroll = engine::SceneObject::Create("CategoriesScrollView", view);
                engine::SceneObject::Create("Content", engine::SceneObject::Create("Viewport", scroll));
            }
            // ATileWithoutItsPictureStillShowsItsNameProgressAndLock reads these parts through the
            // tile's references without a null check, so they must exist in the template.
            if (std::string(name) == "CategoriesItem") {
                // Enough of a tile to read what it shows.
                for (const char* text : {"StandAloneItem_Name", "CategriesItem_ScheduleText"})
                    engine::SceneObject::Create(text, bare)->AddComponent<engine::ui::Text>();
                for (const char* image : {"CategriesItem_Avator", "StandAloneItem_LockImage"})
                    engine::SceneObject::Create(image, bare)->AddComponent<engine::ui::Image>();
            }
            if (std::string(name) == "StandAloneGameUI") {
                auto view = engine::SceneObject::Create("StandAloneGameUI_StandView", bare);
                auto scroll = engine::SceneObject::Create("StandScrollView", view);
                engine::SceneObject::Create("Content", engine::SceneObject::Create("Viewport", scroll));
            }
            // The template is switched off so that it does not itself stand in the scene as a
            // visible screen.
            bare->SetActive(false);
            UIManager::allPrefabs().Set(name, engine::ObjectRef(bare));
        }
    }

    template <typename T>
    T* Screen(const char* name) {
        // Looks up an instance without creating one: the result is null until the screen has been
        // made, and also null when it is of another type than T.
        return dynamic_cast<T*>(UIManager::GetUIInstance(name));
    }
    // Null until a first game has put the battle screen up. Several tests dereference the result
    // directly, so they must start a game before calling this.
    StandAloneBattleUI* Battle() { return Screen<StandAloneBattleUI>("StandAloneBattleUI"); }
    // Short and long word lists: every chip inside the visible word panel, none over another.
    void ExpectChipsInsideThePanel();
    // The title a result screen shows.
    std::string Title(const char* screen) {
        // The categories result keeps its title under a different object name from the other two
        // result screens. All three have it below SettlementUI_Card.
        return rig.TextOf(
            std::string("Canvas/NormalRoot/") + screen + "/SettlementUI_Card/" +
            (std::string(screen) == "SettlementCategoriesUI" ? "SettlementUI_TitleText" : "SettlementUI_LevelName"));
    }

    // Lets the show effects end and takes the how-to-play overlay of level 1 away.
    void Settle() {
        rig.RunFor(1.0);
        // The overlay is hidden without an effect, so the two steps below are enough before the
        // board is used.
        if (UIManager::GetUIInstance("HowToPlayUI")) UIManager::Hide("HowToPlayUI", UIEffect::Nothing);
        rig.Steps(2);
    }

    // Drags every word of the game from its first to its last cell, as a player would, reading the screen.
    void PlayToEnd() {
        StandAloneBattleUI* ui = Battle();
        ASSERT_NE(ui, nullptr);
        // gridColumns counts the lines of the board and gridRows the letters in a line. The hard
        // category game has gridRows 12 and gridColumns 14, which gives 14 strings of 12
        // characters here.
        std::vector<std::string> board(static_cast<size_t>(ui->gridColumns),
                                       std::string(static_cast<size_t>(ui->gridRows), '?'));
        for (int r = 0; r < ui->gridColumns; ++r)
            for (int c = 0; c < ui->gridRows; ++c) {
                // A cell whose text is not exactly one character stays '?', which keeps the later
                // letters at their right positions.
                std::string text = rig.TextOf(kWordGrid + GridName(r, c) + "/LetterItem/LetterItem_LetterText");
                if (text.size() == 1) board[static_cast<size_t>(r)][static_cast<size_t>(c)] = text[0];
            }
        // A copy, so the loop does not depend on the screen's own list while the drags move the
        // game on and finally end it.
        const std::vector<std::string> words = ui->wordList;
        // Without this check an empty list would skip the loop and look like a game played to the
        // end. A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_FALSE(words.empty());
        for (const std::string& word : words) {
            // The board was read once before the first drag, so every word is located on the
            // letters as they stood at the start.
            auto ends = Locate(board, word);
            ASSERT_TRUE(ends) << word;
            // The drag goes over the cell objects on the screen, so finding the word and ending
            // the game are left to the game's own input handling.
            ASSERT_TRUE(rig.DragBetween(kWordGrid + GridName(ends->first.row, ends->first.column),
                                        kWordGrid + GridName(ends->second.row, ends->second.column), 4))
                << word;
            rig.Steps(2);
        }
    }

    static std::optional<std::pair<CellPos, CellPos>> Locate(const std::vector<std::string>& board,
                                                             const std::string& word) {
        return LocateWord(board, word);
    }

    ChallengeBattleManager* Challenge() {
        // Creating the manager can already change the record: with a counter of 2 and a highest
        // level of 5, the counter reads 5 afterwards.
        return dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
    }
};

TEST_F(ModesPlayTest, ChallengeFirstWinPaysOnceAndReplayAndNextPickTheRightLevels) {
    // Counter and highest level both start at 0, so winning the level at index 0 is a first win
    // and has to raise both to 1.
    data.standLastCount(0);
    data.gamePlayer.highestAloneLevel = 0;
    ChallengeBattleManager* manager = Challenge();
    ASSERT_NE(manager, nullptr);
    // Guards the level table: with a short or empty list the starts below would not test a normal
    // level.
    ASSERT_GE(manager->itemInfoList.size(), 100u);
    // Status 3 starts the level the counter points at, here index 0.
    manager->OnChallengeBtnOnclick(3);
    Settle();
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 0);
    PlayToEnd();
    // The board's count stays full under the result: every word was found.
    const std::string count = rig.TextOf("Canvas/NormalRoot/StandAloneBattleUI/ScheduleText");
    EXPECT_EQ(count, std::to_string(Battle()->wordList.size()) + " / " + std::to_string(Battle()->wordList.size()));
    auto success = Screen<SettlementUI>("SettlementUI");
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->addExp, 12);
    EXPECT_EQ(success->addCoin, 20);
    // After a win the title is one past the raised counter: index 0 was won, the counter is 1, and
    // the title says 2. The failure screen names the level lost instead, so index 4 gives "Level -
    // 5" in a later test.
    EXPECT_EQ(Title("SettlementUI"), "Level - 2");
    EXPECT_EQ(data.gamePlayer.highestAloneLevel, 1);
    EXPECT_EQ(data.standLastCount(), 1);

    // Replay plays the level just won; winning it again pays nothing and leaves the counter.
    rig.RunFor(0.5);
    // The button is tapped on the screen rather than called, so this also checks that it can be
    // reached and is wired to the controller.
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementUI/SettlementUI_RestartButton"));
    rig.RunFor(1.6);
    Settle();
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 0);
    PlayToEnd();
    // The result screen is the same object filled a second time, so the pointer from the first win
    // is still good. Winning index 0 again reaches level 1, which is not above the highest level
    // of 1, so nothing is paid.
    EXPECT_EQ(success->addExp, 0);
    EXPECT_EQ(success->addCoin, 0);
    EXPECT_EQ(data.standLastCount(), 1);
    // Next takes the counter.
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementUI/SettlementUI_NextBtn"));
    rig.RunFor(1.6);
    Settle();
    // The counter stayed at 1 through the replay, so Next moves to index 1 although index 0 was
    // played twice.
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 1);
    EXPECT_TRUE(Battle()->isActive());
    EXPECT_FALSE(success->isActive());
}

TEST_F(ModesPlayTest, TheCounterFollowsTheLevelWonEvenWithoutReward) {
    // The counter lags behind the highest level, a state that creating the controller has to
    // repair.
    data.standLastCount(2);
    data.gamePlayer.highestAloneLevel = 5;
    ChallengeBattleManager* manager = Challenge();
    EXPECT_EQ(data.standLastCount(), 5);  // brought up at start
    // The record brought a higher level from elsewhere while the counter stood at 3.
    data.standLastCount(3);
    data.gamePlayer.highestAloneLevel = 7;
    manager->OnChallengeBtnOnclick(3);
    Settle();
    // Reports the win straight to the controller, which skips playing the board. The type must
    // match the kind of game running, as the category call further down shows.
    manager->EndOfJudgment(StandAloneBattleType::LevelType);
    auto success = Screen<SettlementUI>("SettlementUI");
    ASSERT_NE(success, nullptr);
    // Index 3 was won, which makes level 4. That is below the highest level of 7, so there is no
    // reward and the record stays, yet the counter still goes from 3 to 4.
    EXPECT_EQ(success->addExp, 0);
    EXPECT_EQ(data.gamePlayer.highestAloneLevel, 7);
    EXPECT_EQ(data.standLastCount(), 4);
    // A category end does nothing to a level.
    const int coins = data.gamePlayer.coin;
    manager->EndOfJudgment(StandAloneBattleType::CategoriesType);
    EXPECT_EQ(data.gamePlayer.coin, coins);
    EXPECT_EQ(data.standLastCount(), 4);
}

TEST_F(ModesPlayTest, ChallengeLostAndPastTheLastLevel) {
    // With the counter at 4 the level played is index 4, which the failure title shows as level 5.
    data.standLastCount(4);
    data.gamePlayer.highestAloneLevel = 4;
    ChallengeBattleManager* manager = Challenge();
    manager->OnChallengeBtnOnclick(3);
    Settle();
    // Takes the way out offered when time is up, so the loss reaches the controller without the
    // clock having to run down.
    Battle()->TimeOutBackOnclick();
    auto failed = Screen<SettlementFailedUI>("SettlementFailedUI");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(Title("SettlementFailedUI"), "Level - 5");
    failed->restartBtnOnclick();
    Settle();
    // A restart after a loss plays the same index, and the loss leaves the counter alone.
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 4);
    EXPECT_EQ(data.standLastCount(), 4);

    // Indexes run from 0, so a counter equal to the list size is one past the last level. The
    // controller then shows a dialog and starts no game.
    data.standLastCount(static_cast<int>(manager->itemInfoList.size()));
    manager->OnChallengeBtnOnclick(3);
    auto popups = Screen<PopupsUI>("PopupsUI");
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->popupsType, PopupsType::COMPLETE_LEVEL);
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/PopupsUI/PopupsUI_OneView/PopupsUI_InfoText"), "Coming soon!");
    // Statuses other than 1, 2 and 3 do nothing.
    data.standLastCount(0);
    manager->OnChallengeBtnOnclick(7);
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 4);
}

TEST_F(ModesPlayTest, DailyHintSendsNoAnalyticsAndSavesNothing) {
    UIManager::Show("DailyUI", UIEffect::Nothing);
    auto manager = dynamic_cast<DailyBattleManager*>(UIManager::CreateManager("DailyBattleManager"));
    ASSERT_NE(manager, nullptr);
    manager->StartGame(DailyBattleInfo{"Daily - Easy", 0, 20, 5});
    Settle();
    // Set after the game has started. The hint takes 120 coins, so 240 leaves 120.
    data.gamePlayer.coin = 240;
    // The saved record is captured after the coins are set but before the hint, so the comparison
    // at the end covers just what the hint does.
    const std::string saved = GameData::GetStringData("infos");
    // Empties the recorded platform calls, so events sent while the game was starting do not count
    // against the hint.
    rig.android().Clear();
    Battle()->PromptBtnOnclick();
    EXPECT_EQ(data.gamePlayer.coin, 120);
    EXPECT_EQ(StandAloneBattleUI::hiteCount(), 1);
    EXPECT_EQ(rig.android().CountOf("SendGAEventByZubra"), 0);
    EXPECT_EQ(rig.android().CountOf("SendAdjustEventByZubra"), 0);
    // The coins in memory have changed by now, and the saved text still has to be identical.
    EXPECT_EQ(GameData::GetStringData("infos"), saved);
}

TEST_F(ModesPlayTest, DailyPuzzlesPayOnlyAboveTheDaysMedalAndReturnToTheCalendar) {
    auto calendar = dynamic_cast<DailyUI*>(UIManager::Show("DailyUI", UIEffect::Nothing));
    ASSERT_NE(calendar, nullptr);
    auto manager = dynamic_cast<DailyBattleManager*>(UIManager::CreateManager("DailyBattleManager"));
    ASSERT_NE(manager, nullptr);
    // Play picks the difficulty that follows the day's medal: Easy when there is none, and Medium
    // once Easy is won.
    calendar->OnClickPlay();
    Settle();
    // A daily puzzle is named after the level row it uses: "5" for Easy, "15" for Medium and, in
    // the log message at the end, "55" for Hard. Its index is -1, so it is no position in the
    // challenge list.
    EXPECT_EQ(Battle()->battleInfo.levelName, "5");
    EXPECT_EQ(Battle()->battleInfo.levelIndex, -1);
    PlayToEnd();
    auto success = Screen<SettlementUI>("SettlementUI");
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->addExp, 5);
    EXPECT_EQ(success->addCoin, 20);
    EXPECT_EQ(Title("SettlementUI"), "Daily - Easy");
    // A daily win offers no replay, unlike a challenge win, whose restart button is tapped in the
    // first test.
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/SettlementUI/SettlementUI_RestartButton"));
    // The medal is raised with the reward, before any button.
    EXPECT_EQ(calendar->TargetMedals(), 0);
    success->backBtnOnclick();
    EXPECT_EQ(calendar->TargetMedals(), 0);
    EXPECT_TRUE(calendar->isActive());

    // Medium after Easy is paid; the same Medium win reported again with the Medium medal is not.
    calendar->OnClickPlay();
    Settle();
    EXPECT_EQ(Battle()->battleInfo.levelName, "15");
    // Reported without playing the board. Easy's medal is 0 and Medium's is 1, so this win is
    // above the day's medal and is paid.
    manager->EndOfJudgment(StandAloneBattleType::LevelType);
    EXPECT_EQ(success->addExp, 10);
    success->backBtnOnclick();
    EXPECT_EQ(calendar->TargetMedals(), 1);
    // The medal is now 1 and the win is again Medium. Since 1 is not above 1, the result shows
    // zero for both rewards.
    manager->EndOfJudgment(StandAloneBattleType::LevelType);
    EXPECT_EQ(success->addExp, 0);
    EXPECT_EQ(success->addCoin, 0);

    // A lost puzzle returns to the calendar without a medal.
    manager->FailedChallenge({});
    auto failed = Screen<SettlementFailedUI>("SettlementFailedUI");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(Title("SettlementFailedUI"), "Daily - Medium");
    failed->backBtnOnclick();
    EXPECT_EQ(calendar->TargetMedals(), 1);
    EXPECT_TRUE(calendar->isActive());

    // Without its row nothing starts.
    data.StandAloneLevelcofig.Clear();
    // With the level table emptied, the name on the battle screen must stay as it was, and the log
    // must tell which row was not found.
    const std::string before = Battle()->battleInfo.levelName;
    manager->StartGame(DailyBattleInfo{"Daily - Hard", 2, 60, 15});
    EXPECT_EQ(Battle()->battleInfo.levelName, before);
    EXPECT_TRUE(rig.log().ContainsPart("no level row \"55\""));
}

class ClassicPlayTest : public ModesPlayTest {
protected:
    // Both pointers are null until OpenList has run, so a test calls it before using them and
    // after seeding the owned categories and saved counts.
    ClassicBattleManager* manager = nullptr;
    ClassicUI* list = nullptr;

    void OpenList() {
        manager = dynamic_cast<ClassicBattleManager*>(UIManager::CreateManager("ClassicBattleManager"));
        ASSERT_NE(manager, nullptr);
        // Shows the list but does not wait for its tiles, which are made over the following
        // frames. A test that needs them runs time first.
        manager->OnClassicBtnOnclick();
        list = Screen<ClassicUI>("ClassicUI");
        ASSERT_NE(list, nullptr);
    }
};

TEST_F(ClassicPlayTest, TilesAreMadeOnceAndAHardGamePlaysToTheEndAndCounts) {
    // Clearing and then initialising gives the starting ownership: the first 20 categories owned
    // and the rest locked, hence the checks on tiles 19 and 20 below.
    data.gamePlayer.categoriesHaveList.clear();
    data.InitCategoriesHaveList();
    OpenList();
    // Next on the result screen before any tile exists does nothing.
    ASSERT_TRUE(list->Tiles().empty());
    // The battle screen is shown without a game, so its word list is empty and would fill if Next
    // started one.
    UIManager::Show("StandAloneBattleUI", UIEffect::Nothing);
    CategoriesResultScreen::nextBtnOnclick().Raise();
    EXPECT_TRUE(Battle()->wordList.empty());
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    // A tab pressed while the tiles are still being made.
    rig.Step();
    list->HardBtnOnlick();
    EXPECT_TRUE(list->creatingTiles());
    rig.RunFor(1.0);
    const auto tiles = list->Tiles();
    // One tile for each category in the word dictionary, in the same order, so a tile's index is
    // also its index in categoriesHaveList.
    ASSERT_EQ(tiles.size(), data.GameWordDic.Size());
    EXPECT_EQ(tiles[0]->itemInfo.battleInfo.difficulty, CategoriesDifficulty::Hard);
    EXPECT_TRUE(tiles[0]->onItemOnlick);
    EXPECT_FALSE(tiles[19]->itemInfo.isLock);
    EXPECT_TRUE(tiles[20]->itemInfo.isLock);
    // Opening the list again makes no new tile.
    manager->OnClassicBtnOnclick();
    rig.RunFor(0.5);
    EXPECT_EQ(list->Tiles().size(), tiles.size());

    tiles[0]->ItemOnlick();
    Settle();
    StandAloneBattleUI* ui = Battle();
    // The hard board has 14 lines of 12 letters and asks for 16 words of at most 10 letters.
    EXPECT_EQ(ui->gridRows, 12);
    EXPECT_EQ(ui->gridColumns, 14);
    EXPECT_EQ(ui->wordList.size(), 16u);
    for (const std::string& w : ui->wordList) EXPECT_LE(w.size(), 10u);
    PlayToEnd();
    // Progress is saved under the category name plus a suffix for the difficulty. All 16 words
    // count for hard, and the easy count stays at 0.
    EXPECT_EQ(GameData::GetIntData("Animals_HCount"), 16);
    EXPECT_EQ(GameData::GetIntData("Animals_ECount"), 0);
    auto result = Screen<SettlementCategoriesUI>("SettlementCategoriesUI");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Title("SettlementCategoriesUI"), "Animals");
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/SettlementCategoriesUI/SettlementUI_Card/SettementUI_SchedulePos/"
                         "SettlementUI_ScheduleText"),
              "16");
    // The tile shows the new count; Next plays the same category again on a new board.
    EXPECT_EQ(list->Tiles()[0]->itemInfo.hardSchedule, 16);
    // A copy is needed, because the next game replaces the screen's own list.
    const std::vector<std::string> firstWords = ui->wordList;
    CategoriesResultScreen::nextBtnOnclick().Raise();
    Settle();
    EXPECT_EQ(Battle()->categoriesInfo.name, "Animals");
    EXPECT_NE(Battle()->wordList, firstWords);  // the next words not yet found come first
}

TEST_F(ClassicPlayTest, ATileWithoutItsPictureStillShowsItsNameProgressAndLock) {
    // The category is added before the ownership list is built, so that list gets an entry for it.
    // It lands last, which is why back() finds both its entry and its tile.
    data.GameWordDic.Set("Nopicture", {"ONE", "TWO", "SIX", "TEN"});
    data.gamePlayer.categoriesHaveList.clear();
    data.InitCategoriesHaveList();
    data.gamePlayer.categoriesHaveList.back() = 0;  // the new last category is not owned
    // Saved before the list opens, since the tile reads its count when it is made: 2 found of the
    // 4 words above gives "2 / 4".
    GameData::SaveIntData("Nopicture_ECount", 2);
    OpenList();
    rig.RunFor(1.0);
    CategoriesItem* tile = list->Tiles().back();
    ASSERT_EQ(tile->itemInfo.name, "Nopicture");
    auto text = [tile](const engine::ObjectRef& ref) { return ref.Get()->GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(text(tile->levelNameText), "Nopicture");
    EXPECT_EQ(text(tile->scheduleText), "2 / 4");
    EXPECT_TRUE(tile->itemInfo.isLock);
    EXPECT_TRUE(tile->lockImage.Get()->activeSelf());
    // The progress text is filled in even for a locked tile, but its object is hidden and the lock
    // shown in its place. The name stays visible and is faded.
    EXPECT_FALSE(tile->scheduleText.Get()->activeSelf());
    EXPECT_FLOAT_EQ(tile->levelNameText.Get()->GetComponent<engine::ui::Text>()->color.a, 0.38f);
    // A category with its picture shows it.
    EXPECT_EQ(list->Tiles()[0]->levalAvator.Get()->GetComponent<engine::ui::Image>()->spriteName(), "Animals");
}

TEST_F(ClassicPlayTest, UnlockingForCoinsAndBuyingAll) {
    data.gamePlayer.categoriesHaveList.clear();
    data.InitCategoriesHaveList();
    OpenList();
    rig.RunFor(1.0);
    auto tiles = list->Tiles();
    // Tiles 21 and 22 are used below. Both lie past the 20 categories owned at the start, so they
    // begin locked.
    ASSERT_GT(tiles.size(), 22u);

    // 299 coins: the store opens and nothing is taken.
    data.gamePlayer.coin = 299;
    tiles[21]->ItemOnlick();
    auto dialog = Screen<UnlockCategoriesUI>("UnlockCategoriesUI");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isActive());
    dialog->UnlockOneBtnOnlick();
    EXPECT_EQ(data.gamePlayer.coin, 299);
    EXPECT_TRUE(Screen<CoinUI>("CoinUI")->isActive());
    EXPECT_EQ(data.gamePlayer.categoriesHaveList[21], 0);

    // 300 coins: unlocked, paid, saved, the tile and the home coins redrawn.
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    ASSERT_EQ(rig.TextOf("MainUI_CoinText"), "299");
    data.gamePlayer.coin = 300;
    // The dialog still stands for tile 21, the one that opened it, so no new tap is needed. The
    // exact price is enough, and 300 less 300 leaves 0.
    dialog->UnlockOneBtnOnlick();
    EXPECT_EQ(data.gamePlayer.coin, 0);
    EXPECT_EQ(data.gamePlayer.categoriesHaveList[21], 1);
    EXPECT_FALSE(list->Tiles()[21]->itemInfo.isLock);
    EXPECT_EQ(rig.TextOf("MainUI_CoinText"), "0");
    EXPECT_NE(GameData::GetStringData("infos"), "");

    // Buying all while the dialog is closed: every tile unlocks at once and none charges again.
    UIManager::Hide("UnlockCategoriesUI", UIEffect::Nothing);
    // Purchases of all kinds arrive through this one callback, so one for another product must
    // leave the categories locked.
    GameManager::Instance()->onPurchaseSuccessCallBack.Raise(std::string(BuyType::Buy_RemoveAds));
    EXPECT_TRUE(list->Tiles()[22]->itemInfo.isLock);
    GameManager::Instance()->onPurchaseSuccessCallBack.Raise(std::string(BuyType::Buy_All_Categories));
    // Checked without running a frame: the tiles have to be unlocked within the callback itself.
    for (CategoriesItem* tile : list->Tiles()) EXPECT_FALSE(tile->itemInfo.isLock) << tile->itemInfo.name;
    for (int32_t owned : data.gamePlayer.categoriesHaveList) EXPECT_EQ(owned, 1);
    // More than the price of 300, so a wrong charge would show. Tapping the tile must start its
    // game and leave all 500 coins.
    data.gamePlayer.coin = 500;
    list->Tiles()[22]->ItemOnlick();
    Settle();
    EXPECT_EQ(Battle()->categoriesInfo.name, list->Tiles()[22]->itemInfo.name);
    EXPECT_EQ(data.gamePlayer.coin, 500);
}

// The purchase may arrive before the dialog was ever opened in the run (a purchase finished after a restart).
TEST_F(ModesPlayTest, BuyingAllCategoriesUnlocksThemWithTheDialogNeverOpened) {
    // The precondition of this test: nothing has created the dialog, so the purchase has to be
    // handled elsewhere.
    ASSERT_EQ(UIManager::GetUIInstance("UnlockCategoriesUI"), nullptr);
    // One zero for each category, so the ones found afterwards can come only from the purchase.
    data.gamePlayer.categoriesHaveList.assign(data.GameWordDic.Size(), 0);
    GameManager::Instance()->onPurchaseSuccessCallBack.Raise(std::string(BuyType::Buy_All_Categories));
    ASSERT_EQ(data.gamePlayer.categoriesHaveList.size(), data.GameWordDic.Size());
    for (int32_t owned : data.gamePlayer.categoriesHaveList) EXPECT_EQ(owned, 1);
    EXPECT_NE(GameData::GetStringData("infos").find("\"categoriesHaveList\":[1,1"), std::string::npos);
    // Handling the purchase must not create the dialog as a side effect either.
    EXPECT_EQ(UIManager::GetUIInstance("UnlockCategoriesUI"), nullptr);
}

TEST_F(ModesPlayTest, LevelSelectButtonsFollowTheHighestLevelAndPlayTheirLevels) {
    // A highest level of 1 means index 0 is won, index 1 is next and index 2 is locked, as the
    // three button types below show.
    data.gamePlayer.highestAloneLevel = 1;
    data.standLastCount(1);
    auto manager = dynamic_cast<StandAloneBattleManager*>(UIManager::CreateManager("StandAloneBattleManager"));
    ASSERT_NE(manager, nullptr);
    // The screen is found without a Show call, so creating the controller has created it too.
    auto screen = Screen<StandAloneGameUI>("StandAloneGameUI");
    ASSERT_NE(screen, nullptr);
    screen->StandBtnOnlick();
    auto buttons = screen->LevelButtons();
    ASSERT_GE(buttons.size(), 100u);
    EXPECT_EQ(buttons[0]->itemInfo.itemType, StandLevelItemType::UnLock_Complete);
    EXPECT_EQ(buttons[1]->itemInfo.itemType, StandLevelItemType::Unlock_Nocomplete);
    EXPECT_EQ(buttons[2]->itemInfo.itemType, StandLevelItemType::Lock);
    ASSERT_TRUE(buttons[1]->onItemOnlick);

    buttons[2]->ItemOnlick();  // locked: nothing starts
    // No game has been started in this test yet, so a missing battle screen proves that the locked
    // button did nothing.
    EXPECT_EQ(UIManager::GetUIInstance("StandAloneBattleUI"), nullptr);
    buttons[1]->ItemOnlick();
    Settle();
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 1);
    PlayToEnd();
    auto success = Screen<SettlementUI>("SettlementUI");
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->addExp, 12);
    EXPECT_EQ(data.gamePlayer.highestAloneLevel, 2);
    // The level-select flow raises the highest level from 1 to 2, while the counter belongs to the
    // challenge mode and stays at 1.
    EXPECT_EQ(data.standLastCount(), 1);  // this flow does not move the counter
    // Next taps the following button, now the next to play.
    success->nextBtnOnclick();
    Settle();
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 2);
    success->backBtnOnclick();
    EXPECT_TRUE(screen->isActive());
}

// Giving up at time-up in the level-select flow is this flow's failure, not the challenge mode's; with the
// classic controller alive too, a categories result's Next plays only the game's own controller.
TEST_F(ModesPlayTest, LevelSelectHandlesOnlyItsOwnGames) {
    data.gamePlayer.highestAloneLevel = 1;
    // All three controllers are alive at once and could each answer the shared result events. Only
    // the one whose game is on the board may act.
    auto classic = dynamic_cast<ClassicBattleManager*>(UIManager::CreateManager("ClassicBattleManager"));
    auto challenge = dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
    auto manager = dynamic_cast<StandAloneBattleManager*>(UIManager::CreateManager("StandAloneBattleManager"));
    ASSERT_TRUE(classic && challenge && manager);
    classic->OnClassicBtnOnclick();  // the category list is up too, with its own tiles
    rig.RunFor(1);
    // The classic list needs tiles of its own. Without them its controller would have nothing to
    // play on Next, and the last check would pass for the wrong reason.
    ASSERT_FALSE(Screen<ClassicUI>("ClassicUI")->Tiles().empty());
    auto screen = Screen<StandAloneGameUI>("StandAloneGameUI");
    screen->StandBtnOnlick();
    screen->LevelButtons()[1]->ItemOnlick();
    Settle();
    // The challenge controller handles this same exit in its own games, so the title and the
    // restart below show which flow took it.
    Battle()->TimeOutBackOnclick();
    auto failed = Screen<SettlementFailedUI>("SettlementFailedUI");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(Title("SettlementFailedUI"), "Level - " + Battle()->battleInfo.levelName);
    failed->restartBtnOnclick();
    Settle();
    EXPECT_EQ(Battle()->battleInfo.levelIndex, 1);
    EXPECT_TRUE(manager->OwnsBoard());

    // A category game of the level-select screen; Next on its result starts exactly one new game, its own.
    screen->CategoriesBtnOnlick();
    rig.RunFor(1);
    ASSERT_FALSE(screen->Tiles().empty());
    manager->OnCategoriesItemOnlick(screen->Tiles()[0]);
    Settle();
    // The game number tells how many games a single Next starts: one controller answering gives
    // before + 1, while two would give before + 2.
    const int before = Battle()->gameId;
    CategoriesResultScreen::nextBtnOnclick().Raise();
    EXPECT_EQ(Battle()->gameId, before + 1);
    EXPECT_TRUE(manager->OwnsBoard());
}

// Short games put their chips in the small word areas: each chip lies inside the visible word panel and none
// covers another, whichever area the count picks (3 and 5 words the small areas, 8 the scrolling list).
// The chips measured with the font they are drawn with.
class WordChipsModesTest : public ModesPlayTest {
protected:
    WordChipsModesTest() : ModesPlayTest(rig::RigOptions{.drawing = true}) {}
};
// The same screens on a tall phone with a notch (1080 x 2340).
class TallPhoneModesTest : public ModesPlayTest {
protected:
    TallPhoneModesTest() : ModesPlayTest(rig::RigOptions{.screenWidth = 1080, .screenHeight = 2340, .drawing = true}) {}
};

void ModesPlayTest::ExpectChipsInsideThePanel() {
    engine::UiRenderer renderer(rig.engine());
    auto manager = dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
    ASSERT_NE(manager, nullptr);
    for (int count : {3, 5, 8}) {
        // The level is filled in by hand rather than taken from the table, so only the word count
        // differs between rounds.
        StandLevelItemInfo level;
        level.levelName = "7";
        level.levelIndex = 6;
        level.rows = 9;
        level.columns = 10;
        level.wordCount = count;
        level.maxLength = 7;
        level.time = 90;
        manager->StartGame(level, 4242);
        Settle();
        // Every requested word must have a chip entry. With fewer, the checks below would pass on
        // an easier layout.
        ASSERT_EQ(static_cast<int>(manager->battleWordDic.Size()), count);
        // World corners start at the bottom left and go round, so [0] holds the left and bottom
        // edges and [2] the right and top edges.
        engine::Vec2 panel[4];
        rig.Find("Canvas/NormalRoot/StandAloneBattleUI/WordScrollView/Viewport")
            ->rectTransform()
            ->GetWorldCorners(panel);
        std::vector<std::array<float, 4>> chips;  // left, bottom, right, top
        for (auto& [word, ref] : manager->battleWordDic) {
            engine::SceneObject* chip = ref.Get();
            ASSERT_TRUE(chip && chip->activeInHierarchy()) << word;
            engine::Vec2 c[4];
            chip->rectTransform()->GetWorldCorners(c);
            EXPECT_GE(c[0].x, panel[0].x) << count << " " << word;
            EXPECT_GE(c[0].y, panel[0].y) << count << " " << word;
            EXPECT_LE(c[2].x, panel[2].x) << count << " " << word;
            EXPECT_LE(c[2].y, panel[2].y) << count << " " << word;
            for (const auto& other : chips) {
                // Two boxes are apart if one ends before the other begins on either axis. Equal
                // edges count as apart, so chips spanning 0 to 100 and 100 to 180 may touch.
                const bool apart = c[2].x <= other[0] || other[2] <= c[0].x || c[2].y <= other[1] || other[3] <= c[0].y;
                EXPECT_TRUE(apart) << count << " words: " << word << " overlaps another chip";
            }
            // Stored after the comparison, so a chip is not tested against itself and each pair is
            // compared once.
            chips.push_back({c[0].x, c[0].y, c[2].x, c[2].y});
        }
        // Pictures are written only when the variable is set, and no check depends on them. The
        // name holds count and screen height, as in words_3_2340.png, so the two fixtures can
        // share a folder when their heights differ.
        if (const char* dir = std::getenv("WS_SHOT_DIR")) {
            engine::RenderSurface surface(engine::Screen::width(), engine::Screen::height());
            renderer.RenderScreen(surface);
            surface.SavePng(std::string(dir) + "/words_" + std::to_string(count) + "_" +
                            std::to_string(engine::Screen::height()) + ".png");
        }
        // Takes the board down, so the next count starts from a hidden screen.
        UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    }
}

TEST_F(WordChipsModesTest, WordChipsLieInsideTheWordPanelWithoutOverlapping) { ExpectChipsInsideThePanel(); }

TEST_F(TallPhoneModesTest, WordChipsLieInsideTheWordPanelWithoutOverlapping) { ExpectChipsInsideThePanel(); }

TEST_F(ModesPlayTest, LevelSelectTabsHighlightTheOneShown) {
    auto manager = dynamic_cast<StandAloneBattleManager*>(UIManager::CreateManager("StandAloneBattleManager"));
    ASSERT_NE(manager, nullptr);
    auto screen = Screen<StandAloneGameUI>("StandAloneGameUI");
    // The bare template has no tabs, so the test builds both and points the screen's highlight
    // fields at them. Each highlight sits under its own tab, which keeps the two TabBG objects
    // apart.
    auto standTab = engine::SceneObject::Create("StandAloneGameUI_StandBtn", screen->sceneObject.Get());
    auto relaxTab = engine::SceneObject::Create("StandAloneGameUI_CategoriesBtn", screen->sceneObject.Get());
    screen->standBlueImage = engine::ObjectRef(engine::SceneObject::Create("TabBG", standTab));
    screen->relaxBlueImage = engine::ObjectRef(engine::SceneObject::Create("TabBG", relaxTab));
    screen->StandBtnOnlick();
    EXPECT_TRUE(screen->standBlueImage->activeSelf());
    EXPECT_FALSE(screen->relaxBlueImage->activeSelf());
    // Switching back the other way shows that the old highlight is turned off as well as the new
    // one turned on.
    screen->CategoriesBtnOnlick();
    EXPECT_FALSE(screen->standBlueImage->activeSelf());
    EXPECT_TRUE(screen->relaxBlueImage->activeSelf());
}

TEST_F(ModesPlayTest, ClassicGuideShrinksAwayWhenTapped) {
    auto list = dynamic_cast<ClassicUI*>(UIManager::Show("ClassicUI", UIEffect::Nothing));
    ASSERT_NE(list, nullptr);
    auto guide = engine::SceneObject::Create("ClassicUI_GuideBG", list->sceneObject.Get());
    // Both fields point at one object, so its scale and its active state can be followed together.
    list->guideBg = list->guideImage = engine::ObjectRef(guide);
    list->GuideBgOnclick();
    // A quarter of a second is partway through the effect: the guide is still active but no longer
    // at scale 1. After 0.65 seconds in all it has to be off.
    rig.RunFor(0.25);
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_NE(guide->localScale().x, 1);  // shrinking (it swells a little first)
    rig.RunFor(0.4);
    EXPECT_FALSE(guide->activeSelf());
}

}  // namespace
