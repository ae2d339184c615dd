#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/services/SeededRandom.h"
#include "app/services/TimeManager.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "board/BaseAloneBattleManager.h"
#include "board/BoardGeometry.h"
#include "board/LetterItem.h"
#include "board/NeighbourScreens.h"
#include "board/StandAloneBattleUI.h"
#include "board/WordItem.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/dialogs/PopupTimeOutUI.h"
#include "online_sdk/toolkit/Config.h"
#include "shop/CoinEconomy.h"
#include "shop/CoinUI.h"
#include "tests/app/AppFixture.h"
#include "tests/board/BoardSearch.h"

namespace {

const std::string kWordGrid = "Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/";

// A mode controller that only counts its completions and lost games.
class TestAloneBattleManager : public BaseAloneBattleManager, public FailedChallengeHandler {
public:
    // Goes up once for each game whose words are all found, so 1 after a game means that the end
    // was reported exactly once.
    int ends = 0;
    std::vector<SettlementUIInfo> failed;
    void EndOfJudgment(StandAloneBattleType) override { ++ends; }
    void FailedChallenge(const SettlementUIInfo& info) override { failed.push_back(info); }
};

// Keeps the manager for the whole test and the screen of the latest game; ui is null until a start
// helper or the test itself has shown the screen.
class SinglePlayerGameTest : public AppFixture {
protected:
    TestAloneBattleManager* manager = nullptr;
    StandAloneBattleUI* ui = nullptr;

    explicit SinglePlayerGameTest(rig::RigOptions options = {}) : AppFixture(options) {
        // Has to come before CreateManager below: managers are created by name, and this makes the
        // name yield the counting class, which the cast then accepts.
        ClassRegistry::RegisterManager<TestAloneBattleManager>("ChallengeBattleManager");
        StartMain();
        manager = dynamic_cast<TestAloneBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
    }

    // The category game of the fixture: 8 across, 10 down.
    void StartCategoryGame(std::vector<std::string> words, int across = 8, int down = 10, int seed = 4242) {
        // The screen is handed only the category, so the words are stored under the category's
        // name for it to look up.
        GameData::Instance().GameWordDic.Set("Fixture", words);
        CategoriesInfo category;
        category.name = "Fixture";
        category.total = static_cast<int>(words.size());
        // The third value is the number of words to play. Here it equals the length of the list,
        // so every listed word is in the game.
        category.battleInfo = {across, down, static_cast<int>(words.size()), 0, CategoriesDifficulty::Easy};
        // Seeded before the board is built, so the same words, size and seed give the same letters
        // again; the debug tint test depends on that.
        GameManager::SetRandomBySeed(seed);
        ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
        // ASSERT macros need a function that returns void, so the helper leaves its results in ui
        // and manager instead of returning them.
        ASSERT_NE(ui, nullptr);
        manager->battleType = StandAloneBattleType::CategoriesType;
        ui->Refresh(category);
        manager->BuildGame(ui);
        rig.Step();
    }

    void StartLevel(int time, int addTime, int needCoin) {
        StandLevelItemInfo level;
        // The name and the index reach the lost game's report as "Level - 7" and 6.
        level.levelName = "7";
        level.levelIndex = 6;
        level.rows = 8;
        level.columns = 10;
        level.wordCount = 4;
        level.maxLength = 0;
        level.time = time;
        level.addTime = addTime;
        level.needCoin = needCoin;
        // The short list's three words are in the pool too, so choosing four different words has
        // to skip repeats.
        GameData::Instance().targetWords_all = {"PLANET", "CAT", "GARDEN", "RIVER", "MOON", "OWL"};
        GameData::Instance().targetWords_4 = {"CAT", "MOON", "OWL"};
        GameManager::SetRandomBySeed(99);
        ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
        ASSERT_NE(ui, nullptr);
        ui->Refresh(level);
        manager->BuildGame(ui);
        rig.Step();
    }

    // The board as a player sees it: the letter in every cell, read from the screen.
    std::vector<std::string> ReadBoard() {
        // gridColumns counts the cells downwards and gridRows those across, the reverse of what
        // the names suggest. The category board of 8 across and 10 down gives ten strings of eight
        // letters.
        std::vector<std::string> rows(static_cast<size_t>(ui->gridColumns),
                                      std::string(static_cast<size_t>(ui->gridRows), '?'));
        for (int r = 0; r < ui->gridColumns; ++r)
            for (int c = 0; c < ui->gridRows; ++c) {
                std::string text = rig.TextOf(kWordGrid + GridName(r, c) + "/LetterItem/LetterItem_LetterText");
                // A cell without exactly one letter keeps its '?', which lets a test tell an
                // unfilled cell from a letter.
                if (text.size() == 1) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = text[0];
            }
        return rows;
    }

    static std::optional<std::pair<CellPos, CellPos>> Locate(const std::vector<std::string>& board,
                                                             const std::string& word) {
        // The result is the first match when start cells are tried row by row from the top left:
        // the cell of the word's first letter, then that of its last. Swapping the two in a drag
        // selects the word backwards.
        return LocateWord(board, word);
    }

    bool DragWord(CellPos from, CellPos to) {
        // The drag is given by cell names, not by coordinates, so it goes to the cells wherever
        // the screen's shape has put the board.
        return rig.DragBetween(kWordGrid + GridName(from.row, from.column), kWordGrid + GridName(to.row, to.column), 4);
    }

    // Reads the progress as the player sees it, "found / total".
    std::string Schedule() { return rig.TextOf("Canvas/NormalRoot/StandAloneBattleUI/ScheduleText"); }

    // Presses on cell `from` and moves onto `to`, a frame each, and holds on: a selection in progress. Returns
    // where the pointer stays, for its release; none when a cell is not on the board.
    std::optional<engine::Vec2> PressAndHold(CellPos from, CellPos to) {
        auto a = rig.ScreenCenterOf(rig.Find(kWordGrid + GridName(from.row, from.column)));
        auto b = rig.ScreenCenterOf(rig.Find(kWordGrid + GridName(to.row, to.column)));
        if (!a || !b) return std::nullopt;
        rig.PointerDown(*a);
        rig.Step();
        rig.PointerMove(*b);
        rig.Step();
        return b;
    }
    // Takes a screen point and not a cell, so a press can still be released after the board's
    // cells are gone.
    void Release(engine::Vec2 at) {
        rig.PointerUp(at);
        rig.Step();
    }
};

TEST_F(SinglePlayerGameTest, WholeCategoryGamePlaysToTheEnd) {
    const std::vector<std::string> words{"PLANET", "CAT", "GARDEN", "RIVER", "ELEPHANT", "MOON"};
    StartCategoryGame(words);
    EXPECT_EQ(Schedule(), "0 / 6");
    const std::vector<std::string> board = ReadBoard();
    for (const std::string& row : board) EXPECT_EQ(row.find('?'), std::string::npos) << row;
    // What the screen shows is the board the builder laid out.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(board[r][c], manager->layout.LetterAt(r, c));

    int found = 0;
    for (const std::string& word : words) {
        auto at = Locate(board, word);
        ASSERT_TRUE(at) << word;
        // Backwards half of the time: the selection reads either way.
        ASSERT_TRUE(found % 2 ? DragWord(at->second, at->first) : DragWord(at->first, at->second));
        rig.Step();
        ++found;
        EXPECT_TRUE(BaseAloneBattleManager::WordItemOf(*manager->battleWordDic.Find(word))->IsDown()) << word;
        if (found < 6) {
            EXPECT_EQ(Schedule(), std::to_string(found) + " / 6");
        }
    }
    EXPECT_EQ(manager->ends, 1);
    // The count stays full under the result that follows.
    EXPECT_EQ(Schedule(), "6 / 6");
    EXPECT_EQ(manager->firstLetterDic.Size(), 0u);
    // Each found word keeps its capsule as its mark; the selection's own capsule went at release.
    EXPECT_EQ(rig.Find("Canvas/NormalRoot/StandAloneBattleUI/Grids/WordBg")->childCount(), 6u);
}

// A tall phone with a notch moves the board down; drags must still land on the cells they cross.
class NotchedPhoneGameTest : public SinglePlayerGameTest {
protected:
    // The screen size is passed down to the base fixture because it has to be set before the main
    // screen starts and is laid out.
    NotchedPhoneGameTest() : SinglePlayerGameTest(rig::RigOptions{1080, 2340}) {}
};

TEST_F(NotchedPhoneGameTest, EveryWordIsFoundByDraggingItsCells) {
    const std::vector<std::string> words{"PLANET", "CAT", "GARDEN", "RIVER"};
    StartCategoryGame(words);
    const std::vector<std::string> board = ReadBoard();
    for (const std::string& word : words) {
        auto at = Locate(board, word);
        ASSERT_TRUE(at) << word;
        ASSERT_TRUE(DragWord(at->first, at->second));
        rig.Step();
        EXPECT_TRUE(BaseAloneBattleManager::WordItemOf(*manager->battleWordDic.Find(word))->IsDown()) << word;
    }
    EXPECT_EQ(manager->ends, 1);
}

TEST_F(SinglePlayerGameTest, MissAndRepeatCountNothing) {
    StartCategoryGame({"PLANET", "CAT", "GARDEN"});
    const std::vector<std::string> board = ReadBoard();
    auto cat = Locate(board, "CAT");
    ASSERT_TRUE(cat);
    // A tap is a one-letter word: a miss.
    ASSERT_TRUE(rig.TapObject(kWordGrid + GridName(cat->first.row, cat->first.column)));
    rig.Step();
    EXPECT_EQ(Schedule(), "0 / 3");
    ASSERT_TRUE(DragWord(cat->first, cat->second));
    rig.Step();
    EXPECT_EQ(Schedule(), "1 / 3");
    // CAT is already marked as found, so the same drag leaves the count at 1.
    ASSERT_TRUE(DragWord(cat->first, cat->second));
    rig.Step();
    EXPECT_EQ(Schedule(), "1 / 3");
    // Two of the three words are still open, so the end must not have been reported.
    EXPECT_EQ(manager->ends, 0);
}

TEST_F(SinglePlayerGameTest, WordTheBoardCannotHoldLeavesTheGame) {
    // Cleared first, so the line looked for below can only come from this game.
    rig.log().Clear();
    // 4 across and 3 rows: the 6-letter word fits nowhere.
    StartCategoryGame({"CAT", "PLANET", "OWL"}, 4, 3);
    EXPECT_TRUE(rig.log().Contains("the word fits nowhere on the board and is left out: PLANET"));
    // The total drops from 3 to 2 along with the word. Otherwise finding CAT and OWL would not be
    // enough to end the game.
    EXPECT_EQ(manager->amountOfWords, 2);
    EXPECT_EQ(Schedule(), "0 / 2");
    EXPECT_EQ(manager->battleWordDic.Find("PLANET"), nullptr);
    const std::vector<std::string> board = ReadBoard();
    for (const char* word : {"CAT", "OWL"}) {
        auto at = Locate(board, word);
        ASSERT_TRUE(at) << word;
        ASSERT_TRUE(DragWord(at->first, at->second));
        rig.Step();
    }
    EXPECT_EQ(manager->ends, 1);
}

TEST_F(SinglePlayerGameTest, HintNeedsOneHundredAndTwentyCoinsAndSavesThem) {
    StartCategoryGame({"PLANET", "CAT", "GARDEN"});
    GameData::Instance().gamePlayer.coin = 119;
    manager->OnPromptBtnOnclick();
    EXPECT_TRUE(UIManager::GetUIInstance("CoinUI") && UIManager::GetUIInstance("CoinUI")->isActive());
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 119);
    EXPECT_EQ(StandAloneBattleUI::openShop(), 1);
    UIManager::Hide("CoinUI", UIEffect::Nothing);

    GameData::Instance().gamePlayer.coin = 240;
    manager->OnPromptBtnOnclick();
    manager->OnPromptBtnOnclick();
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 0);
    EXPECT_EQ(StandAloneBattleUI::hiteCount(), 2);
    // Two hints bounce the first letters of two different words.
    int bouncing = 0;
    for (auto& [word, ref] : manager->firstLetterDic)
        if (LetterItem::Of(ref.Get())->isSelfing) ++bouncing;
    EXPECT_EQ(bouncing, 2);
    EXPECT_NE(GameData::GetStringData("infos").find("\"coin\":0"), std::string::npos);
}

TEST_F(SinglePlayerGameTest, ClockRunsOutOffersMoreTimeAndStopsTheBoard) {
    GameData::Instance().gamePlayer.coin = 500;
    StartLevel(3, 30, 200);
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/StandAloneBattleUI/NetWorkBattleUI_TimeView/NetWorkBattleUI_TimeText"),
              "00:03");
    EXPECT_EQ(ui->wordList.size(), 4u);
    rig.RunFor(4.05);  // ticks at 3, 2, 1, 0
    // The first tick comes after one second and each takes 1 off, so four ticks lead from 3 to -1.
    // At 0 the clock is not yet over; -1 marks it as run out.
    EXPECT_EQ(ui->timeLeft, -1);
    EXPECT_FALSE(ui->BoardTakesInput());
    // A drag now selects nothing.
    const std::vector<std::string> board = ReadBoard();
    auto word = Locate(board, ui->wordList[0]);
    ASSERT_TRUE(word);
    // The dialog follows the last tick by a second, so it must not exist yet.
    EXPECT_FALSE(UIManager::GetUIInstance("PopupTimeOutUI"));
    rig.RunFor(1.0);
    auto dialog = dynamic_cast<PopupTimeOutUI*>(UIManager::GetUIInstance("PopupTimeOutUI"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info.needCoin, 200);
    // Hidden first so that it does not cover the board: what refuses the drag below is then the
    // stopped clock alone.
    UIManager::Hide("PopupTimeOutUI", UIEffect::Nothing);
    DragWord(word->first, word->second);
    rig.Step();
    EXPECT_EQ(Schedule(), "0 / 4");

    // Raises the dialog's event directly, which tests the battle's answer to it without the
    // dialog's buttons: 500 - 200 leaves 300 coins.
    dialog->onCoinBtnOnclick.Raise();
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 300);
    EXPECT_NE(GameData::GetStringData("infos").find("\"coin\":300"), std::string::npos);
    EXPECT_EQ(ui->timeLeft, 30);  // set, not added
    EXPECT_TRUE(ui->BoardTakesInput());
    // The very drag that was refused a moment ago now counts, so the refusal left nothing behind
    // that blocks the board.
    DragWord(word->first, word->second);
    rig.Step();
    EXPECT_EQ(Schedule(), "1 / 4");

    // Giving up is reported as a lost game through FailedChallenge, carrying the level's name and
    // index.
    dialog->onBackOnclick.Raise();
    ASSERT_EQ(manager->failed.size(), 1u);
    EXPECT_EQ(manager->failed[0].name, "Level - 7");
    EXPECT_EQ(manager->failed[0].index, 6);
}

// A stall (a suspended window, a machine that froze) comes back as one frame no longer than the engine's longest:
// the level's clock loses the rest of the stalled time, so the player gets it back. Four 5 s stalls in a row are
// one second of game time and one tick at most, not four.
TEST_F(SinglePlayerGameTest, AStalledFrameMovesTheLevelClockOnlyByTheLongestFrame) {
    StartLevel(20, 30, 200);
    rig.RunFor(1.05);  // the first tick
    TimeManager* clock = TimeManager::Instance();
    ASSERT_NE(clock, nullptr);
    const int left = ui->timeLeft;
    const float untilTick = clock->timer;
    const double gameTime = rig.engine().time().time;
    rig.Stall(5.0);
    EXPECT_NEAR(rig.engine().time().time - gameTime, engine::Engine::kMaxFrameDeltaSec, 1e-6);
    EXPECT_NEAR(clock->timer, untilTick - engine::Engine::kMaxFrameDeltaSec, 1e-6);
    EXPECT_EQ(ui->timeLeft, left);
    for (int i = 0; i < 3; ++i) rig.Stall(5.0);
    EXPECT_GE(ui->timeLeft, left - 1);
    EXPECT_NEAR(rig.engine().time().time - gameTime, 4 * engine::Engine::kMaxFrameDeltaSec, 1e-6);
}

// Through the real time-up dialog, as a player: the clock runs out, more time is bought with the coin button and
// the level is won; the next time the player gives the time up and the level is lost.
TEST_F(SinglePlayerGameTest, TimeUpBoughtThenTheLevelWonAndTimeUpGivenUp) {
    const std::string dialogPath = "Canvas/NormalRoot/PopupTimeOutUI/";
    GameData::Instance().gamePlayer.coin = 250;
    StartLevel(2, 30, 200);
    // With 2 seconds on the clock the ticks fall at 1, 2 and 3 seconds and the dialog is due at 4;
    // half a second remains for it to come up.
    rig.RunFor(4.5);
    ASSERT_TRUE(rig.IsActive("Canvas/NormalRoot/PopupTimeOutUI"));
    rig.RunFor(0.5);
    EXPECT_EQ(rig.TextOf(dialogPath + "OneBtnView/CoinBtn/CoinBtnText"), "200");
    ASSERT_TRUE(rig.TapObject(dialogPath + "OneBtnView/CoinBtn"));
    // 250 - 200 = 50, which no longer pays for a second extension in the next level.
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 50);
    EXPECT_EQ(ui->timeLeft, 30);
    rig.RunFor(0.5);
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/PopupTimeOutUI"));
    const std::vector<std::string> board = ReadBoard();
    // Loops over a copy, so the loop does not depend on ui->wordList staying unchanged while the
    // words are being found.
    for (const std::string& word : std::vector<std::string>(ui->wordList)) {
        auto at = Locate(board, word);
        ASSERT_TRUE(at) << word;
        ASSERT_TRUE(DragWord(at->first, at->second));
        rig.Step();
    }
    EXPECT_EQ(manager->ends, 1);
    EXPECT_TRUE(manager->failed.empty());

    // The next level: the time runs out again and the player closes the dialog.
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    StartLevel(2, 30, 200);
    rig.RunFor(5);
    ASSERT_TRUE(rig.IsActive("Canvas/NormalRoot/PopupTimeOutUI"));
    EXPECT_EQ(rig.TextOf(dialogPath + "OneBtnView/CoinBtn/CoinBtnText"), "200");  // in red: 50 coins left
    ASSERT_TRUE(rig.TapObject(dialogPath + "BackBtn"));
    rig.PressBack();  // during the slide-out: nothing more
    rig.RunFor(0.5);
    ASSERT_EQ(manager->failed.size(), 1u);
    EXPECT_EQ(manager->failed[0].name, "Level - 7");
    // Still the one win of the first level: a lost level must not count as an end.
    EXPECT_EQ(manager->ends, 1);
}

// The settings screen deactivates the battle screen; a dialog that fell due meanwhile opens on the way back.
TEST_F(SinglePlayerGameTest, TimeUpDialogWaitsForTheScreenToComeBack) {
    StartLevel(1, 30, 200);
    rig.RunFor(2.5);  // ticks at 1 and 0; the dialog is due one second after 0
    ASSERT_EQ(ui->timeLeft, -1);
    // The dialog is due half a second from now, at 3 seconds, and that moment passes while the
    // screen is inactive.
    ui->sceneObject->SetActive(false);
    rig.RunFor(3);
    EXPECT_EQ(UIManager::GetUIInstance("PopupTimeOutUI"), nullptr);
    ui->sceneObject->SetActive(true);
    // One frame after the return is enough: the overdue dialog opens at once and does not wait its
    // second again.
    rig.Step();
    auto dialog = UIManager::GetUIInstance("PopupTimeOutUI");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isActive());
    // Once only.
    UIManager::Hide("PopupTimeOutUI", UIEffect::Nothing);
    // A second round of hiding and returning must not open the dialog again, since the earlier
    // return has used it up.
    ui->sceneObject->SetActive(false);
    ui->sceneObject->SetActive(true);
    rig.RunFor(2);
    EXPECT_FALSE(dialog->isActive());
}

TEST_F(SinglePlayerGameTest, TimeUpDialogIsNotOpenedForAGameThatEnded) {
    StartLevel(1, 30, 200);
    rig.RunFor(2.5);  // ticks at 1 and 0; the dialog is due one second after 0
    ASSERT_EQ(ui->timeLeft, -1);
    // The player leaves and starts the next game before the dialog is due.
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    StartLevel(90, 30, 200);
    // One second covers the half second the old dialog still had to wait and exactly one tick of
    // the new clock, hence 89 below.
    rig.RunFor(1.0);
    EXPECT_EQ(UIManager::GetUIInstance("PopupTimeOutUI"), nullptr);
    EXPECT_EQ(ui->timeLeft, 89);
}

TEST_F(SinglePlayerGameTest, VideoRewardIsOnePendingRequestDroppedWhenTheGameEnds) {
    // A clock moved by hand, because a video asked for too soon after the last one is refused; the
    // test can then let that wait pass at will.
    auto clock = std::make_shared<engine::FakeClock>(1772712000);
    engine::Device::SetClock(clock);  // ends with the engine
    StartLevel(1, 30, 200);
    rig.RunFor(3.0);
    auto dialog = dynamic_cast<PopupTimeOutUI*>(UIManager::GetUIInstance("PopupTimeOutUI"));
    auto economy = CoinEconomy::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(economy, nullptr);
    // The coin economy's handler is the only one: the battle asks it and subscribes nothing itself.
    const size_t standing = GameManager::Instance()->onRewardedCallBack.Count();
    dialog->onVideoBtnOnclick.Raise();
    // The second press must neither show another video nor add a second request.
    dialog->onVideoBtnOnclick.Raise();
    EXPECT_EQ(rig.android().CountOf("showVideo"), 1);
    EXPECT_TRUE(economy->HasPendingVideo());
    EXPECT_EQ(GameManager::Instance()->onRewardedCallBack.Count(), standing);
    // The reward sets the clock to the level's addTime of 30 and uses up the request.
    GameManager::Instance()->RewardedCallBack("ok");
    EXPECT_EQ(ui->timeLeft, 30);
    EXPECT_FALSE(economy->HasPendingVideo());
    // A second paid video grants nothing more.
    ui->timeLeft = 5;
    GameManager::Instance()->RewardedCallBack("ok");
    EXPECT_EQ(ui->timeLeft, 5);

    // The game ends with its video still playing: the request goes with it.
    clock->Advance(std::chrono::minutes(3));
    dialog->onVideoBtnOnclick.Raise();
    EXPECT_TRUE(economy->HasPendingVideo());
    // Without this drop a reward arriving later would pay out to a game that is over.
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    EXPECT_FALSE(economy->HasPendingVideo());
}

TEST_F(SinglePlayerGameTest, RefusedVideoWaitsForNoReward) {
    StartLevel(1, 30, 200);
    rig.RunFor(3.0);
    auto dialog = dynamic_cast<PopupTimeOutUI*>(UIManager::GetUIInstance("PopupTimeOutUI"));
    ASSERT_NE(dialog, nullptr);
    // A video watched a moment ago: the next one is refused.
    const auto now = engine::Device::clock().Local();
    // The last video is stored as a day and a second of that day; with both set to now, the wait
    // has only just begun.
    GameData::SaveIntData("LoginDay_Watch", now.dayOfYear);
    GameData::SaveIntData("WatchVideoTime", now.secondOfDay);
    dialog->onVideoBtnOnclick.Raise();
    EXPECT_FALSE(CoinEconomy::Instance()->HasPendingVideo());
    // The reward callback fires all the same, but with no request pending it must leave the clock
    // at -1.
    GameManager::Instance()->RewardedCallBack("ok");
    EXPECT_EQ(ui->timeLeft, -1);
}

// One rewarded video is pending for the whole game: a later request of another screen replaces the time-up one,
// and the reward then pays that screen alone; asked again, the time-up video takes the place back.
TEST_F(SinglePlayerGameTest, TheTimeUpVideoIsTheEconomysOnePendingRequest) {
    auto clock = std::make_shared<engine::FakeClock>(1772712000);
    engine::Device::SetClock(clock);  // ends with the engine
    StartLevel(1, 30, 200);
    rig.RunFor(3.0);
    auto dialog = dynamic_cast<PopupTimeOutUI*>(UIManager::GetUIInstance("PopupTimeOutUI"));
    ASSERT_NE(dialog, nullptr);
    GameData& data = GameData::Instance();
    const int coins = data.gamePlayer.coin;

    dialog->onVideoBtnOnclick.Raise();
    clock->Advance(std::chrono::minutes(3));
    auto coinStore = dynamic_cast<CoinUI*>(UIManager::Show("CoinUI", UIEffect::Nothing));
    ASSERT_NE(coinStore, nullptr);
    coinStore->GetCoinOnclick(6);
    EXPECT_EQ(rig.android().CountOf("showVideo"), 2);
    GameManager::Instance()->RewardedCallBack("ok");
    EXPECT_EQ(data.gamePlayer.coin, coins + 20);
    EXPECT_EQ(ui->timeLeft, -1);
    EXPECT_TRUE(dialog->isActive());

    // The store's request was paid; the dialog asks again and its own reward comes.
    clock->Advance(std::chrono::minutes(3));
    coinStore->GetCoinOnclick(6);
    clock->Advance(std::chrono::minutes(3));
    dialog->onVideoBtnOnclick.Raise();
    EXPECT_EQ(rig.android().CountOf("showVideo"), 4);
    GameManager::Instance()->RewardedCallBack("ok");
    EXPECT_EQ(ui->timeLeft, 30);
    EXPECT_EQ(data.gamePlayer.coin, coins + 20);
    EXPECT_FALSE(CoinEconomy::Instance()->HasPendingVideo());
}

TEST_F(SinglePlayerGameTest, HidingTheScreenDuringADragEndsTheSelectionAndClearsTheBoard) {
    StartCategoryGame({"PLANET", "CAT", "GARDEN"});
    // Columns 0 to 3 of the top row, four cells, hence the four letters expected below.
    auto to = PressAndHold({0, 0}, {0, 3});
    ASSERT_TRUE(to);
    EXPECT_NE(manager->startGrid.Get(), nullptr);
    EXPECT_EQ(manager->chosenWord.size(), 4u);
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    EXPECT_EQ(manager->startGrid.Get(), nullptr);
    EXPECT_TRUE(manager->chosenWord.empty());
    // Hiding the screen removes the cells as well, which is why the release below goes to the
    // point kept from the press.
    EXPECT_EQ(rig.Find(kWordGrid + "Grid0000"), nullptr);
    // The finger lifts only after the screen is gone; with the selection already ended there is
    // nothing left to judge.
    Release(*to);
    EXPECT_EQ(manager->ends, 0);
}

TEST_F(SinglePlayerGameTest, WideBoardRowCanBeSelectedInFull) {
    // 10 across and 8 rows: a ray as long as the rows would stop two cells short.
    StartCategoryGame({"CAT"}, 10, 8);
    // The length of a ray is the longer side of the board, here 10 across against 8 down.
    EXPECT_EQ(manager->ranksCount, 10);
    auto to = PressAndHold({3, 0}, {3, 9});
    ASSERT_TRUE(to);
    EXPECT_EQ(manager->chosenWord.size(), 10u);
    Release(*to);
}

TEST_F(SinglePlayerGameTest, OffTheBoardCellLogsAndSelectsNothing) {
    StartCategoryGame({"CAT"});
    // Just above the bottom edge is inside; the bottom edge itself is a row the index does not hold.
    EXPECT_NE(manager->GetGridByPos({manager->minX + 1, manager->minY + 1}), nullptr);
    // Exactly on the bottom edge the division gives row 10, one past the last row. The geometry
    // accepts that, so it is the cell lookup that fails and logs.
    EXPECT_EQ(manager->GetGridByPos({manager->minX + 1, manager->minY}), nullptr);
    EXPECT_TRUE(rig.log().Contains("gridDic not have this key = Grid100"));
    // The right edge lies outside the board, so here the geometry itself gives no cell.
    EXPECT_EQ(manager->GetGridByPos({manager->maxX, 0}), nullptr);
}

TEST_F(SinglePlayerGameTest, FirstLevelShowsHowToPlayUntilItsBackButton) {
    StandLevelItemInfo level;
    // The guide belongs to the level named "1"; the levels of the other tests do not wait for it.
    level.levelName = "1";
    level.rows = 8;
    level.columns = 10;
    level.wordCount = 2;
    level.time = 90;
    GameData::Instance().targetWords_all = {"PLANET", "CAT", "GARDEN"};
    GameData::Instance().targetWords_4 = {"CAT"};
    GameManager::SetRandomBySeed(5);
    ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    // The manager builds no board here: the guide comes from the screen's own refresh.
    ui->Refresh(level);
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/StandAloneBattleUI/NetWorkBattleUI_TimeView/NetWorkBattleUI_TimeText"),
              "01:30");
    rig.RunFor(0.4);
    // The guide is delayed, so at 0.4 seconds it must not have been created yet.
    EXPECT_EQ(UIManager::GetUIInstance("HowToPlayUI"), nullptr);
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "HowToPlayUI"; }, 30));
    rig.RunFor(1.0);  // the slide-in
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/HowToPlayUI/HowToPlayUI_BackButton"));
    ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "StandAloneBattleUI"; }, 200));
}

TEST_F(SinglePlayerGameTest, HowToPlayIsNotShownOnceThePlayerLeftTheFirstLevel) {
    StandLevelItemInfo level;
    level.levelName = "1";
    level.rows = 8;
    level.columns = 10;
    level.wordCount = 2;
    level.time = 90;
    GameData::Instance().targetWords_all = {"PLANET", "CAT", "GARDEN"};
    GameData::Instance().targetWords_4 = {"CAT"};
    GameManager::SetRandomBySeed(5);
    ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    ui->Refresh(level);
    // Leaves well within the delay: in the test before, the guide was still missing at 0.4
    // seconds.
    rig.RunFor(0.2);
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    rig.RunFor(2);
    auto guide = UIManager::GetUIInstance("HowToPlayUI");
    // Either outcome will do, a guide that was not created or one that exists but is hidden.
    EXPECT_TRUE(guide == nullptr || !guide->isActive());
}

// A game started straight after another (no hide between) keeps nothing of it: not its selection, not its hint order.
TEST_F(SinglePlayerGameTest, EveryGameStartsWithNoStateOfTheGameBefore) {
    StartCategoryGame({"PLANET", "CAT", "GARDEN"});
    auto to = PressAndHold({0, 0}, {0, 3});
    ASSERT_TRUE(to);
    ASSERT_FALSE(manager->chosenWord.empty());
    // Starts the second game while the finger is still down and four letters are selected, the
    // state most likely to leak across.
    StartCategoryGame({"RIVER", "CAT", "MOON"});
    EXPECT_TRUE(manager->chosenWord.empty());
    EXPECT_EQ(manager->startGrid.Get(), nullptr);
    std::vector<std::string> hintOrder;
    for (auto& [word, ref] : manager->firstLetterDic) hintOrder.push_back(word);
    // Hints go from the longest word to the shortest, 5, 4 and 3 letters, not in the order the
    // words were given. No word of the first game but CAT, which is in both, may appear.
    EXPECT_EQ(hintOrder, (std::vector<std::string>{"RIVER", "MOON", "CAT"}));
    Release(*to);
}

// A drag from the cell in row 3, column 2 of a board 5 across and 7 down, the pointer held at points between cells
// (in cell units from the board's top left corner, so cell (r, c) spans r..r+1 down and c..c+1 across). The cell
// under the pointer counts; off the eight rays the run ends at the ray cell nearest it, the earlier ray (right,
// left, down, up the screen, then the diagonals) on a tie; off the board the run stays as it was.
TEST_F(SinglePlayerGameTest, DragSelectsTheRunWorkedOutForEachPointerBetweenCells) {
    StartCategoryGame({"CAT"}, 5, 7);
    const std::vector<std::string> board = ReadBoard();
    auto centre = [this](int row, int column) {
        return rig.ScreenCenterOf(rig.Find(kWordGrid + GridName(row, column))).value_or(engine::Vec2{});
    };
    const engine::Vec2 origin = centre(0, 0), down = centre(1, 0) - origin, across = centre(0, 1) - origin;
    auto at = [&](float row, float column) { return origin + down * (row - 0.5f) + across * (column - 0.5f); };
    struct Case {
        float row, column;
        std::vector<CellPos> run;
    };
    const Case cases[] = {
        {3.05f, 2.95f, {{3, 2}}},                  // still on the start cell
        {3.5f, 3.95f, {{3, 2}, {3, 3}}},           // just short of the line between columns 3 and 4
        {3.5f, 4.05f, {{3, 2}, {3, 3}, {3, 4}}},   // just past it
        {4.95f, 3.5f, {{3, 2}, {4, 3}}},           // on the diagonal down to the right
        {5.05f, 3.5f, {{3, 2}, {4, 2}, {5, 2}}},   // (5,3) is off every ray: (5,2), (4,3), (5,4) tie, down wins
        {2.05f, 3.05f, {{3, 2}, {2, 3}}},          // by the corner of four cells, inside (2,3) on the diagonal up
        {1.95f, 3.05f, {{3, 2}, {2, 2}, {1, 2}}},  // across that corner, (1,3): (1,2) up ties (2,3), (1,4)
        {0.05f, 0.05f, {{3, 2}, {2, 1}, {1, 0}}},  // the top left cell: nearest is (1,0) on the diagonal
        {7.05f, 2.5f, {{3, 2}, {2, 1}, {1, 0}}},   // below the board
        {3.5f, 5.05f, {{3, 2}, {2, 1}, {1, 0}}},   // right of the board
    };
    rig.PointerDown(at(3.5f, 2.5f));
    rig.Step();
    ASSERT_NE(ui->topFont.Get(), nullptr);
    for (const Case& c : cases) {
        rig.PointerMove(at(c.row, c.column));
        rig.Step();
        std::string letters;
        for (CellPos cell : c.run) letters += board[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)];
        EXPECT_EQ(manager->chosenWord, letters) << c.row << "," << c.column;
        EXPECT_EQ(ui->topFont.Get()->text, letters) << c.row << "," << c.column;
        // The capsule lies centred between the start and the run's last cell.
        const CellPos last = c.run.back();
        engine::SceneObject* capsule = manager->wordBgImage.Get();
        ASSERT_NE(capsule, nullptr);
        const auto lastCentre = rig.Find(kWordGrid + GridName(last.row, last.column))->localPosition();
        const auto startCentre = rig.Find(kWordGrid + GridName(3, 2))->localPosition();
        EXPECT_FLOAT_EQ(capsule->localPosition().x, (startCentre.x + lastCentre.x) / 2) << c.row << "," << c.column;
        EXPECT_FLOAT_EQ(capsule->localPosition().y, (startCentre.y + lastCentre.y) / 2) << c.row << "," << c.column;
    }
    rig.PointerUp(at(3.5f, 5.05f));
    rig.Step();
}

TEST_F(SinglePlayerGameTest, LevelWordsComeFromTheShortListThenThePoolWithoutRepeats) {
    // The offset is the stream's first draw after seeding, reduced by the pool's size.
    const int32_t o = SeededRandom(99).Next(0, 2147483647) % 6;
    StartLevel(90, 30, 200);
    const std::vector<std::string> shortWords{"CAT", "MOON", "OWL"};
    const std::vector<std::string> pool{"PLANET", "CAT", "GARDEN", "RIVER", "MOON", "OWL"};
    std::vector<std::string> expected;
    // Walks round the list from the given place and takes the first word not yet chosen; a list
    // with no new word adds nothing.
    auto takeFrom = [&expected](const std::vector<std::string>& list, size_t from) {
        for (size_t step = 0; step < list.size(); ++step) {
            const std::string& w = list[(from + step) % list.size()];
            if (std::find(expected.begin(), expected.end(), w) == expected.end()) {
                expected.push_back(w);
                return;
            }
        }
    };
    // The first half of the four words comes from the short list. With an offset of 1: MOON, OWL,
    // then RIVER from the pool, then place 4, where MOON and OWL are taken already and the walk
    // wraps round to PLANET.
    for (size_t i = 0; i < 4; ++i) takeFrom(i < 2 ? shortWords : pool, static_cast<size_t>(o) + i);
    std::vector<std::string> chosen = ui->wordList;
    // Both sides are sorted because only the choice of words is tested here, not their order.
    std::sort(chosen.begin(), chosen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(chosen, expected) << "offset " << o;
}

TEST_F(SinglePlayerGameTest, TooFewDifferentLevelWordsLowerTheCount) {
    StandLevelItemInfo level;
    level.levelName = "9";
    level.rows = 8;
    level.columns = 10;
    level.wordCount = 4;
    level.time = 90;
    // Two different words for a count of four, the short list repeating one of them. They are
    // given in lower case and must appear on the board in capitals.
    GameData::Instance().targetWords_all = {"cat", "dog"};
    GameData::Instance().targetWords_4 = {"cat"};
    GameManager::SetRandomBySeed(3);
    ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    ui->Refresh(level);
    manager->BuildGame(ui);
    std::vector<std::string> chosen = ui->wordList;
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"CAT", "DOG"}));
    // The total follows the words really found for the level, 2, and not the 4 it asked for;
    // otherwise the level could not be won.
    EXPECT_EQ(Schedule(), "0 / 2");
}

TEST_F(SinglePlayerGameTest, CategoryGameStartsShortlyBeforeTheFirstWordNotFound) {
    std::vector<std::string> words;
    for (int i = 0; i < 10; ++i) words.push_back("WORD" + std::string(1, static_cast<char>('A' + i)));
    // Marks the first six words, WORDA to WORDF, as found in the saved data, which makes WORDG at
    // index 6 the first one still open.
    for (int i = 0; i < 6; ++i) GameData::SaveIntData("Fixture_E" + words[static_cast<size_t>(i)], 1);
    GameData::SaveIntData("Fixture_ECount", 6);
    GameData::Instance().GameWordDic.Set("Fixture", words);
    CategoriesInfo category;
    category.name = "Fixture";
    category.total = 10;
    category.battleInfo = {8, 10, 6, 0, CategoriesDifficulty::Easy};
    ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    // The start index is drawn at random, so twenty seeds check its bounds and not one lucky
    // value.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        ui->categoriesInfo = category;
        const int start = ui->GetStartIndex(category, words);
        EXPECT_GE(start, 4);  // r is below wordCount / 2 = 3
        EXPECT_LE(start, 6);
    }
    ui->Refresh(category);
    // Six words from a start of 4, 5 or 6 take in index 6 every time, so the player is sure to get
    // a word not found before.
    EXPECT_NE(std::find(ui->wordList.begin(), ui->wordList.end(), "WORDG"), ui->wordList.end());
}

TEST_F(SinglePlayerGameTest, ThemeAndGridLinesFollowTheSettingsInTheNextFrame) {
    StartCategoryGame({"CAT"});
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/StandAloneBattleUI/Grids/LineGrid"));
    EXPECT_GT(rig.Find("Canvas/NormalRoot/StandAloneBattleUI/Grids/LineGrid")->childCount(), 0u);
    // Only the settings change; nothing is called on the screen, which has to notice them by
    // itself in its next frame.
    GameData::Instance().gridType(1);
    GameData::Instance().colorType(6);
    rig.Step();
    EXPECT_FALSE(rig.Find("Canvas/NormalRoot/StandAloneBattleUI/Grids/LineGrid")->activeSelf());
    EXPECT_EQ(ui->curTheme, 6);
    ASSERT_NE(ui->Bigbackground.Get(), nullptr);
    // Theme 6 comes with a background picture while theme 3, set below, has none and must clear
    // the one left from before.
    EXPECT_NE(ui->Bigbackground.Get()->sprite, nullptr);
    GameData::Instance().colorType(3);
    rig.Step();
    EXPECT_EQ(ui->Bigbackground.Get()->sprite, nullptr);
}

TEST_F(SinglePlayerGameTest, BadBoardSettingsLogAndBuildNothingSelectable) {
    struct Case {
        int across, down;
        const char* line;
    };
    const Case cases[] = {
        {8, 1, "InitGridDic: a board needs at least two rows and two columns to be selected on"},
        {1, 6, "InitGridDic: a board needs at least two rows and two columns to be selected on"},
        {0, 6, "InitGridDic: the board of StandAloneBattleUI has no cells"},
    };
    for (const Case& c : cases) {
        rig.log().Clear();
        StartCategoryGame({"AB"}, c.across, c.down);
        EXPECT_TRUE(rig.log().Contains(c.line)) << c.across << "x" << c.down;
        // The middle of a board would normally be a cell; with bad settings no point may lead to
        // one.
        EXPECT_EQ(manager->GetGridByPos({0, 0}), nullptr);
        // Carries no expectation of its own: a touch on a board with nothing to select just has to
        // pass without trouble.
        rig.Tap({540, 960});
        rig.Step();
    }
    // The log is cleared at the start of each round, so after the loop it holds the last case
    // alone, the board of 0 across.
    EXPECT_TRUE(rig.log().ContainsPart("BuildGrids: no board of 0 across"));

    // A level with no clock time and an empty pool.
    rig.log().Clear();
    GameData::Instance().targetWords_all.clear();
    StandLevelItemInfo level;
    level.rows = 8;
    level.columns = 10;
    level.wordCount = 3;
    GameManager::SetRandomBySeed(1);
    ui->Refresh(level);
    manager->BuildGame(ui);
    EXPECT_TRUE(rig.log().Contains("BuildWords: the word pool of length 0 is empty"));
    // With no words to choose from, the total falls to 0 and the game is still built.
    EXPECT_EQ(Schedule(), "0 / 0");
    // The level sets no time of its own, yet the clock still has to run out and stop at -1.
    rig.RunFor(2.05);
    EXPECT_EQ(ui->timeLeft, -1);
}

TEST_F(SinglePlayerGameTest, ClockReachingZeroCancelsTheSelectionInProgress) {
    StartLevel(1, 30, 200);
    const std::vector<std::string> board = ReadBoard();
    auto word = Locate(board, ui->wordList[0]);
    ASSERT_TRUE(word);
    auto to = PressAndHold(word->first, word->second);
    ASSERT_TRUE(to);
    // Shows that the whole word was selected before the clock ran out, so a release in time would
    // have counted it.
    EXPECT_EQ(manager->chosenWord, ui->wordList[0]);
    rig.RunFor(2.05);  // ticks at 1 and 0
    EXPECT_EQ(manager->startGrid.Get(), nullptr);
    EXPECT_TRUE(manager->chosenWord.empty());
    // The finger lifts after the selection was cancelled, so the word must not count even though
    // the pointer still rests on its last cell.
    Release(*to);
    EXPECT_EQ(Schedule(), "0 / 4");
}

TEST_F(SinglePlayerGameTest, SquareBoardHasGridCountCellsEachWay) {
    ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    ASSERT_NE(ui, nullptr);
    ui->BuildGrids(6);
    EXPECT_EQ(ui->gridRows, 6);
    EXPECT_EQ(ui->gridColumns, 6);
    // 6 x 6 = 36 cells, numbered from 0, so the last one is Grid0505.
    EXPECT_EQ(ui->wordGrid.Get()->childCount(), 36u);
    EXPECT_NE(rig.Find(kWordGrid + "Grid0505"), nullptr);
}

// Outside the production build each word's new letters are tinted; the board itself, drawn from the shared
// stream, is the same letter for letter and draw for draw.
TEST_F(SinglePlayerGameTest, DebugTintLeavesTheBoardAndItsDrawsAlone) {
    const std::vector<std::string> words{"PLANET", "CAT", "GARDEN", "RIVER"};
    StartCategoryGame(words);
    const std::vector<std::string> formal = ReadBoard();
    const uint64_t formalDraws = manager->layout.draws;
    // Takes the next draw after the board is built. The same value in the second game shows that
    // the tint took nothing from the shared stream.
    const int32_t formalNext = GameManager::GetPseudoRandom();
    pvpsdk::Config::isFormal = false;
    StartCategoryGame(words);
    // Put back at once, because the flag is static and would otherwise stay switched for the tests
    // that follow.
    pvpsdk::Config::isFormal = true;
    EXPECT_EQ(ReadBoard(), formal);
    EXPECT_EQ(manager->layout.draws, formalDraws);
    EXPECT_EQ(GameManager::GetPseudoRandom(), formalNext);
    // The first new letter of each word carries its word's tint.
    for (const PlacedWord& w : manager->layout.words) {
        const int32_t cell = w.firstNewCell();
        // A negative index means that the word brought no new letter of its own, so there is no
        // tinted cell to look at.
        if (cell < 0) continue;
        // The cell index runs row by row, so dividing by the width gives the row and the remainder
        // the column: on 8 across, 19 is row 2, column 3.
        auto text = rig.Find(kWordGrid + GridName(cell / manager->layout.across, cell % manager->layout.across) +
                             "/LetterItem/LetterItem_LetterText")
                        ->GetComponent<engine::ui::Text>();
        // The tint is drawn at random, so only its range is checked and not an exact colour.
        EXPECT_GE(text->color.r, 0.3f) << w.word;
        EXPECT_LE(text->color.r, 0.8f) << w.word;
        EXPECT_GE(text->color.b, 0.3f) << w.word;
    }
}

}  // namespace
