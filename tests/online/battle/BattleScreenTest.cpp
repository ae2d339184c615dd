// The two-player battle on its real screen, driven by a test controller in the quick-match seat: the board,
// the player's and the opponent's claims, the rush, the clock and the end, as one client sees them.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/items/AvatarItem.h"
#include "app/platform/GameTools.h"
#include "board/WordItem.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/BaseEmojiItem.h"
#include "shop/EmojiListUI.h"
#include "tests/online/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;

class BattleScreenTest : public BattleFixture {
protected:
    BattleScreenTest() {
        data.playerList.clear();
        data.playerList.emplace_back(11);
        data.playerList.emplace_back(22);
    }

    WordItem* Entry(const std::string& word) {
        auto found = controller->battleWordDic.Find(word);
        return found ? BaseAutoNetWorkBattleManager::WordItemOf(*found) : nullptr;
    }
    // A child of the battle screen or of the picker, by name.
    std::string At(const std::string& name) {
        const bool picker = name.rfind("Emoji", 0) == 0;
        const std::string root = picker ? "Canvas/NormalRoot/EmojiListUI" : "Canvas/NormalRoot/AutoNetWorkBattleUI";
        if (auto obj = rig.Find(root)) {
            if (auto found = obj->FindDeep(name.substr(0, name.find('/'))))
                return name.find('/') == std::string::npos ? PathOf(found)
                                                           : PathOf(found) + name.substr(name.find('/'));
        }
        return root + "/" + name;
    }
    static std::string PathOf(engine::SceneObject* obj) {
        std::string path = obj->name();
        for (auto p = obj->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }
    float WidthOf(const std::string& name) {
        auto obj = rig.Find(At(name));
        return obj && obj->rectTransform() ? obj->rectTransform()->sizeDelta.x : -1;
    }
    bool Called(const std::string& method, const std::string& arg) {
        for (const auto& call : rig.android().calls())
            if (call.method == method && !call.args.empty())
                if (auto text = std::get_if<std::string>(&call.args[0]); text && *text == arg) return true;
        return false;
    }
    // Lets the rush banner play out, so claims count again.
    void AfterRush() { rig.RunFor(3.5); }
};

TEST_F(BattleScreenTest, TheBoardsOfTheSmallestAndLargestBattles) {
    struct Case {
        int difficulty;
        float cell, offset;
        std::string last;
    };
    for (const Case& c : {Case{1, 125, 30, "Grid0907"}, Case{6, 75, 0, "Grid1513"}}) {
        SCOPED_TRACE(c.difficulty);
        Open(c.difficulty, 42);
        AutoNetWorkBattleUI* ui = Screen();
        ASSERT_NE(ui, nullptr);
        const auto info = battletest::BoardOf(c.difficulty);
        engine::SceneObject* grid = ui->wordGrid.Get();
        ASSERT_EQ(grid->childCount(), static_cast<size_t>(info.rows * info.columns));
        EXPECT_EQ(grid->GetChild(0)->name(), "Grid0000");
        EXPECT_EQ(grid->LastChild()->name(), c.last);
        EXPECT_FLOAT_EQ(grid->GetChild(0)->rectTransform()->sizeDelta.x, c.cell);
        EXPECT_FLOAT_EQ(grid->localPosition().y, c.offset);
        EXPECT_EQ(controller->amountOfWords, info.wordCount);
        EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_ScheduleText")), "0 / " + std::to_string(info.wordCount));
        // Every word of the list is on the board as the player sees it.
        for (const std::string& word : ui->wordList) EXPECT_TRUE(LocateWord(Board(), word).has_value()) << word;
        EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_TimeText")), GameTools::TimeToTimeString(info.timeLimit));
        UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
        rig.Steps(2);
    }
}

TEST_F(BattleScreenTest, APlayerFindsEveryWordThroughTheRushAndTheBattleEndsOnce) {
    Open(1, 2024);
    AutoNetWorkBattleUI* ui = Screen();
    const std::vector<std::string> words = ui->wordList;
    const auto info = battletest::BoardOf(1);
    int expected = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const int score = Entry(word)->letterScore;
        Claim(word, i % 2 == 1);
        EXPECT_TRUE(Entry(word) == nullptr || Entry(word)->IsDown()) << word;
        expected += score;
        const int open = static_cast<int>(words.size() - i - 1);
        if (open == info.startDouble) {
            // The rush doubles some open words and freezes the player's claims while its banner plays.
            EXPECT_TRUE(controller->hungDetermine);
            int doubled = 0;
            for (size_t j = i + 1; j < words.size(); ++j) doubled += Entry(words[j])->letterScore == 2;
            EXPECT_EQ(doubled, info.doubleCount);
            const std::string next = words[i + 1];
            Claim(next);
            EXPECT_FALSE(Entry(next)->IsDown()) << "a claim during the rush banner counts";
            AfterRush();
            EXPECT_FALSE(controller->hungDetermine);
        }
        if (i + 1 < words.size()) {
            EXPECT_EQ(controller->myBattleScore, expected);
        }
    }
    // The last claim ended the battle; a second end does nothing, and the result opens once, 1 s later.
    EXPECT_TRUE(controller->BattleEnded());
    controller->EndGame();
    rig.RunFor(1.2);
    GameResultUI* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isActive());
    ASSERT_EQ(ResultFillings(), 1);
    EXPECT_EQ(ResultScores(), std::make_pair(expected, 0));
    // Offered: a rematch and a new opponent, the opponent still there.
    EXPECT_TRUE(result->rematchBtn.Get()->activeSelf());
    EXPECT_TRUE(result->newOpponentBtn.Get()->activeSelf());
    EXPECT_FALSE(result->playerLeft.Get()->activeSelf());
    EXPECT_EQ(controller->myBattleScore, 0);
}

TEST_F(BattleScreenTest, OpponentClaimsCountOnlyBetweenTheCellsThatSpellTheirWord) {
    Open(2, 77);
    AutoNetWorkBattleUI* ui = Screen();
    const std::string word = ui->wordList[0];
    const auto [start, end] = Ends(word);
    // A claim naming a cell that is not an end of the word is dropped.
    controller->DetermineWordByNet(word, start, "Grid0000" == end ? "Grid0101" : "Grid0000");
    EXPECT_FALSE(Entry(word)->IsDown());
    EXPECT_EQ(controller->enemyBattleScore, 0);
    EXPECT_TRUE(rig.log().ContainsPart("does not run between the cells it names"));
    // Named either way round, it counts for the opponent: red score, progress, and a found entry.
    controller->DetermineWordByNet(word, end, start);
    EXPECT_TRUE(Entry(word)->IsDown());
    EXPECT_EQ(controller->enemyBattleScore, 1);
    EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_RedScore")), "1");
    EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_ScheduleText")), "1 / " + std::to_string(ui->wordList.size()));
    // The same word again, or one not on the board, changes nothing.
    controller->DetermineWordByNet(word, start, end);
    controller->DetermineWordByNet("ZZZZ", start, end);
    EXPECT_EQ(controller->enemyBattleScore, 1);
    // The player's own claim of a word the opponent found is silent.
    Claim(word);
    EXPECT_EQ(controller->myBattleScore, 0);
}

// On the guest (this side here), a host claim of a word the guest already has takes it over only when the host
// says it had not yet received the guest's claim, and only within the tie window: a host answering each claim
// once it has seen it, or owning up to less than it did before, or coming late, takes nothing back.
TEST_F(BattleScreenTest, AGuestGivesUpAWordOnlyForAHostClaimSentBeforeTheGuestsArrived) {
    ASSERT_FALSE(NetWorkManager::IsPlayerHost());
    Open(1, 515);
    const std::vector<std::string> words = Screen()->wordList;
    struct Row {
        const char* what;
        int word;      // claimed by this side first, then by the host
        int seen;      // of this side's claims, the host's message says it had received
        double later;  // seconds between the two claims
        bool givenUp;
    };
    const Row rows[] = {
        {"sent before the guest's claim arrived", 0, 0, 0, true},
        {"sent after the host had received it", 1, 2, 0, false},
        {"sent before the guest's third claim arrived", 2, 2, 0, true},
        {"the same word again, claiming to have seen less", 1, 0, 0, false},
        {"after the tie window", 3, 0, BaseAutoNetWorkBattleManager::kTieWindow + 0.5, false},
    };
    int mine = 0, theirs = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string& word = words[static_cast<size_t>(row.word)];
        if (!Entry(word)->IsDown()) {
            Claim(word);
            ++mine;
        }
        rig.RunFor(std::max(row.later, BaseAutoNetWorkBattleManager::kClaimInterval));
        const auto [start, end] = Ends(word);
        controller->DetermineClaimByNet(word, start, end, row.seen);
        if (row.givenUp) {
            --mine;
            ++theirs;
        }
        EXPECT_EQ(controller->myBattleScore, mine);
        EXPECT_EQ(controller->enemyBattleScore, theirs);
        EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_RedScore")), std::to_string(theirs));
    }
}

// A correct drag that is dropped without a sound (during the rush banner, or of a word the opponent took a
// moment earlier) leaves neither the top word bar nor the letter bubble behind.
TEST_F(BattleScreenTest, ASilentlyDroppedDragClearsTheTopWordBarAndTheBubble) {
    for (const bool duringRush : {true, false}) {
        SCOPED_TRACE(duringRush ? "during the rush banner" : "a word the opponent just took");
        Open(1, 4242);
        const std::vector<std::string> words = Screen()->wordList;
        const auto info = battletest::BoardOf(1);
        std::string dropped;
        if (duringRush) {
            for (size_t i = 0; static_cast<int>(words.size() - i) > info.startDouble; ++i) Claim(words[i]);
            ASSERT_TRUE(controller->hungDetermine);
            dropped = words.back();
        } else {
            dropped = words[0];
            const auto [start, end] = Ends(dropped);
            controller->DetermineWordByNet(dropped, start, end);
            ASSERT_TRUE(Entry(dropped)->IsDown());
        }
        const int mine = controller->myBattleScore;
        Claim(dropped);
        rig.RunFor(1.0);
        EXPECT_EQ(controller->myBattleScore, mine);
        ASSERT_NE(Screen()->topFont.Get(), nullptr);
        EXPECT_EQ(Screen()->topFont.Get()->text, "");
        engine::SceneObject* bar = Screen()->ListLine.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(!bar->activeInHierarchy() || bar->localScale().x == 0) << "the top word bar stays up";
        engine::SceneObject* bubble = controller->bubbleItem.Get();
        EXPECT_TRUE(!bubble || !bubble->activeInHierarchy()) << "the letter bubble stays up";
        controller->AbandonBattle();
        rig.RunFor(0.5);
    }
}

TEST_F(BattleScreenTest, AClaimAfterTheResultOpenedOrTheBattleWasLeftTouchesNothing) {
    Open(1, 5);
    const std::vector<std::string> words = Screen()->wordList;
    const auto [start, end] = Ends(words[0]);
    controller->EndGame();
    // Until the result opens, claims still count.
    controller->DetermineWordByNet(words[0], start, end);
    EXPECT_EQ(controller->enemyBattleScore, 1);
    rig.RunFor(1.2);
    ASSERT_EQ(ResultFillings(), 1);
    EXPECT_EQ(ResultScores(), std::make_pair(0, 1));
    const auto [s2, e2] = std::make_pair(start, end);
    controller->DetermineWordByNet(words[1], s2, e2);
    EXPECT_TRUE(rig.log().ContainsPart("a claim outside a running battle is ignored"));
    EXPECT_EQ(controller->enemyBattleScore, 0);

    // A battle left before its end shows no result and its clock stops.
    Open(1, 6);
    controller->AbandonBattle();
    rig.RunFor(2);
    EXPECT_EQ(ResultFillings(), 1);
    EXPECT_FALSE(Screen()->ClockRunning());
}

TEST_F(BattleScreenTest, ASelectionThatIsABattleWordIsClaimedAsItStandsNotReversed) {
    Open(1, 9);
    AutoNetWorkBattleUI* ui = Screen();
    const std::string word = ui->wordList[0];
    const std::string reversed(word.rbegin(), word.rend());
    // The board holds the word's reverse as a second target.
    auto item = dynamic_cast<WordItem*>(UIManager::CreateItem("WordItem", ui->Content.Get(), std::any{}));
    ASSERT_NE(item, nullptr);
    item->SetItemData(reversed);
    controller->battleWordDic[reversed] = item->sceneObject;
    controller->leftoverWordDic[reversed] = item->sceneObject;
    controller->DetermineWord(word);
    EXPECT_TRUE(Entry(word)->IsDown());
    EXPECT_FALSE(item->IsDown());
    // Read backwards, a selection of a word that only exists forwards still counts as that word.
    const std::string other = ui->wordList[1];
    controller->DetermineWord(std::string(other.rbegin(), other.rend()));
    EXPECT_TRUE(Entry(other)->IsDown());
}

// The race's clock runs on real time: a side whose window stalled (its frame clamped to the engine's longest)
// takes the stalled seconds off on the frame it comes back, and a stall past the end ends the race at once, as the
// other side's clock has ended it.
TEST_F(BattleScreenTest, AfterAStallTheClockShowsAndEndsAtRealTime) {
    const double opened = rig.engine().realtimeSinceStartup();
    Open(1, 3);
    AutoNetWorkBattleUI* ui = Screen();
    const int limit = ui->info.timeLimit;
    ASSERT_GT(limit, 20);
    rig.RunFor(1.5);
    const double gameTime = rig.engine().time().time;
    rig.Stall(5.0);
    EXPECT_NEAR(rig.engine().time().time - gameTime, engine::Engine::kMaxFrameDeltaSec, 1e-6);
    // Each whole real second since the battle opened is one tick; the first shows the full time.
    const int ticks = static_cast<int>(rig.engine().realtimeSinceStartup() - opened);
    ASSERT_EQ(ticks, 7);
    EXPECT_EQ(ui->timeLeft, limit - ticks);
    EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_TimeText")), GameTools::TimeToTimeString(limit - ticks + 1));
    rig.Stall(limit);
    EXPECT_FALSE(ui->ClockRunning());
    EXPECT_EQ(rig.TextOf(At("NetWorkBattleUI_TimeText")), GameTools::TimeToTimeString(0));
    EXPECT_FALSE(controller->BattleEnded());
    rig.RunFor(1.1);  // the time-up banner
    EXPECT_TRUE(controller->BattleEnded());
}

TEST_F(BattleScreenTest, TheClockRunsOnUnderTheSettingsAndTheEndComesAtZero) {
    Open(1, 3);
    AutoNetWorkBattleUI* ui = Screen();
    const int start = ui->timeLeft;
    // The settings deactivate the battle screen for 5 s: the race clock keeps counting.
    ui->sceneObject.Get()->SetActive(false);
    rig.RunFor(5.0);
    ui->sceneObject.Get()->SetActive(true);
    EXPECT_LE(ui->timeLeft, start - 4);
    // The last seconds: the alert shows from 10 s, the banner falls at 0 and the battle ends a second later.
    ui->timeLeft = 10;
    rig.RunFor(1.05);
    EXPECT_TRUE(rig.IsActive(At("NetWorkBattleUI_RedAlert")));
    ASSERT_TRUE(rig.RunUntil([ui] { return !ui->ClockRunning(); }, 1200));
    EXPECT_FALSE(controller->BattleEnded());
    rig.RunFor(1.1);
    EXPECT_TRUE(controller->BattleEnded());
    rig.RunFor(1.2);
    EXPECT_EQ(ResultFillings(), 1);
}

TEST_F(BattleScreenTest, TheScoreBarMovesEachPartToItsShareAndANewTargetReplacesTheOld) {
    Open(1, 1);
    AutoNetWorkBattleUI* ui = Screen();
    const std::string green = "NetWorkBattleUI_GreenImge", red = "NetWorkBattleUI_RedImge";
    EXPECT_FLOAT_EQ(WidthOf(green), 500);
    EXPECT_FLOAT_EQ(WidthOf(red), 500);
    ui->SetGreenScore(1);
    rig.Steps(3);
    ui->SetGreenScore(3);
    ui->SetRedScore(1);
    rig.Steps(200);
    EXPECT_FLOAT_EQ(WidthOf(red), 250);
    EXPECT_FLOAT_EQ(WidthOf(green), 750);
    ui->SetGreenScore(0);
    ui->SetRedScore(0);
    EXPECT_FLOAT_EQ(WidthOf(green), 500);
    rig.Steps(5);
    EXPECT_FLOAT_EQ(WidthOf(red), 500);
}

// However fast emoji come, each side shows one bubble, the latest: the bubble items on the screen stay at two.
TEST_F(BattleScreenTest, EachSideShowsOneBubbleTheLatestOfAFlood) {
    Open(1, 1);
    auto bubbles = [this] {
        size_t n = 0;
        if (engine::SceneObject* popups = rig.Find("Canvas/PopupRoot"))
            for (const auto& child : popups->children())
                if (child->name().rfind("BubbleEmojiItem", 0) == 0) ++n;
        return n;
    };
    for (int frame = 0; frame < 200; ++frame) {
        for (int k = 0; k < 5; ++k)
            controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, (frame * 5 + k) % 52);
        if (frame % 10 == 0) controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftUp, frame % 52);
        rig.Step();
        ASSERT_LE(bubbles(), 2u) << "frame " << frame;
    }
    EXPECT_EQ(bubbles(), 2u);
    // The opponent's bubble is its last emoji: index 999 % 52 = 11, emoji 3 of set 2.
    engine::SceneObject* theirs = controller->BubbleOfSide(1);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->name(), "BubbleEmojiItem2");
    EXPECT_TRUE(theirs->FindDeep("BubbleEmojiItem_3")->activeSelf());
    ASSERT_NE(controller->BubbleOfSide(0), nullptr);
    EXPECT_EQ(controller->BubbleOfSide(0)->name(), BaseEmojiItem::TemplateForIndex(190 % 52));
    // Left alone, the last two float away as before.
    rig.RunFor(3.5);
    EXPECT_EQ(bubbles(), 0u);
}

// A name wider than the badge's label is drawn cut, with the dots, within the label.
TEST_F(BattleScreenTest, ALongOpponentNameIsDrawnCut) {
    data.playerList[1].name = std::string(32, 'W');
    data.playerList[0].name = "Ann";
    Open(1, 1);
    auto label = [this](const char* pos) -> engine::ui::Text* {
        engine::SceneObject* at = rig.Find(At(pos));
        engine::SceneObject* name = at ? at->FindDeep("AvatarItem_Name_Big") : nullptr;
        return name ? name->GetComponent<engine::ui::Text>() : nullptr;
    };
    engine::ui::Text* theirs =
        label(NetWorkManager::IsPlayerHost() ? "NetWorkBattleUI_EnemyAvatarPos" : "NetWorkBattleUI_MyAvatarPos");
    engine::ui::Text* mine =
        label(NetWorkManager::IsPlayerHost() ? "NetWorkBattleUI_MyAvatarPos" : "NetWorkBattleUI_EnemyAvatarPos");
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->text, "Ann");
    ASSERT_TRUE(theirs->text.ends_with(AvatarItem::kCutMark)) << theirs->text;
    EXPECT_EQ(theirs->text.rfind("WWWW", 0), 0u);
    EXPECT_LT(theirs->text.size(), 32u);
    EXPECT_LE(theirs->preferredWidth(), theirs->sceneObject()->rectTransform()->sizeDelta.x);
}

TEST_F(BattleScreenTest, EmojiBubblesAndThePickerPages) {
    Open(1, 1);
    // Emoji 2 of set 12 is index 50, in the last set's bubble; indices past the sets use the first set's.
    controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftUp, 50);
    controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, 53);
    rig.Steps(2);
    EXPECT_NE(rig.Find("Canvas/PopupRoot/BubbleEmojiItem8"), nullptr);
    EXPECT_NE(rig.Find("Canvas/PopupRoot/BubbleEmojiItem0"), nullptr);
    EXPECT_TRUE(rig.IsActive("Canvas/PopupRoot/BubbleEmojiItem8/BubbleEmojiItem_2"));
    EXPECT_TRUE(Called("UmenStatistics", "Emoji_Cat_3_use"));
    rig.RunFor(3.5);
    EXPECT_EQ(rig.Find("Canvas/PopupRoot/BubbleEmojiItem8"), nullptr);

    // Four owned sets make two pages; turning to the second makes its set current.
    data.gamePlayer.emojiHaveList = {0, 1, 2, 12};
    data.gamePlayer.emojiType = 1;
    EmojiListUI* picker = controller->ShowEmojiListByTypeAndPositon(EmojiType::Emoji_1, EmojiListPosition::Bottom);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->allPage, 2);
    EXPECT_EQ(picker->currentPage, 0);
    EXPECT_EQ(rig.TextOf(At("EmojiLIstUI_PageText")), "1/2");
    picker->RightBtnOnlick();
    EXPECT_EQ(rig.TextOf(At("EmojiLIstUI_PageText")), "2/2");
    EXPECT_EQ(data.gamePlayer.emojiType, 12);
    EXPECT_TRUE(rig.IsActive(At("EmojiListUI_EmojiPos/EmojiType_8")));
    EXPECT_FALSE(rig.IsActive(At("EmojiListUI_EmojiPos/EmojiType_1")));
    picker->RightBtnOnlick();  // past the end: clamped
    EXPECT_EQ(picker->currentPage, 1);
    int chosen = -1;
    picker->onEmojiOnlick.Add([&chosen](int index) { chosen = index; });
    picker->EmojiOnlick_2();
    EXPECT_EQ(chosen, 50);
    EXPECT_TRUE(picker->onEmojiOnlick.Empty());
}

}  // namespace
