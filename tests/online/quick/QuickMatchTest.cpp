/*
 * Checks the quick match from its rule tables up to its screens. The rule tests call the static
 * functions with fixed rows; the others boot the game with the real controller and move game time
 * and a fake wall clock together in steps of a tenth of a second. Most time limits are tested from
 * both sides, with one check just before the limit and one just after. The look tests run the same
 * flow at two screen heights and measure where labels, coins and badges are drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/quick/MatchListUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "online/result/GameResultUI.h"
#include "shop/BuyType.h"
#include "tests/app/AppFixture.h"
#include "tests/rig/ScreenLook.h"

namespace {

// Pins the six difficulties and the numbers their battles pay. In each row the draw coins equal
// the entry fee and the win coins are twice the fee, so a draw gives the stake back: difficulty 4
// costs 80, a draw pays 80 and a win 160. A change to one of the three has to keep the others in
// step if that balance is to hold.
TEST(QuickMatchRulesTest, TableFeesAndUnlockLevels) {
    struct Row {
        int difficulty, rows, columns, time, words, winCoin, drawCoin, winCup, fee;
        float winScore;
    };
    const Row rows[] = {{1, 8, 10, 120, 9, 40, 20, 6, 20, 4},       {2, 10, 12, 150, 11, 80, 40, 15, 40, 5},
                        {3, 10, 12, 180, 13, 120, 60, 24, 60, 6},   {4, 12, 14, 180, 13, 160, 80, 32, 80, 6},
                        {5, 12, 14, 210, 15, 240, 120, 52, 120, 7}, {6, 14, 16, 240, 17, 320, 160, 72, 160, 8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.difficulty);
        AutoNetWorkBattleInfo info = QuickMatchRules::BattleInfo(r.difficulty);
        EXPECT_EQ(info.rows, r.rows);
        EXPECT_EQ(info.columns, r.columns);
        EXPECT_EQ(info.timeLimit, r.time);
        EXPECT_EQ(info.wordCount, r.words);
        EXPECT_EQ(info.winCoin, r.winCoin);
        EXPECT_EQ(info.drawCoin, r.drawCoin);
        EXPECT_EQ(info.lostCoin, 0);
        EXPECT_EQ(info.winCup, r.winCup);
        // Cups are symmetric, the loss being the negated win, while a loss pays no coins at all.
        EXPECT_EQ(info.lostCup, -r.winCup);
        EXPECT_EQ(info.winScore, r.winScore);
        EXPECT_EQ(static_cast<int>(info.difficulty), r.difficulty);
        EXPECT_EQ(QuickMatchRules::EntryFee(r.difficulty), r.fee);
    }
    // Numbers on both sides of the range 1 to 6 must give zeros, so an invalid difficulty neither
    // charges nor pays.
    for (int outside : {0, 7, -1}) {
        EXPECT_EQ(QuickMatchRules::BattleInfo(outside).winCoin, 0);
        EXPECT_EQ(QuickMatchRules::EntryFee(outside), 0);
    }
    // Which of Amateur..Genius a level opens.
    struct Unlock {
        int level;
        std::vector<bool> open;
    };
    // Position d - 1 of a row belongs to difficulty d. Levels 19 and 20 stand next to each other
    // to fix the exact level at which the sixth difficulty opens.
    const Unlock unlocks[] = {{1, {true, false, false, false, false, false}},
                              {4, {true, true, false, false, false, false}},
                              {9, {true, true, true, true, false, false}},
                              {19, {true, true, true, true, true, false}},
                              {20, {true, true, true, true, true, true}}};
    for (const Unlock& u : unlocks)
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(QuickMatchRules::Unlocked(d, u.level), u.open[static_cast<size_t>(d - 1)])
                << "level " << u.level << " difficulty " << d;
}

// The rows with the flag off follow the pace plus and minus 8 s, with the low end held at 2: a
// pace of 20 gives 12 to 28, and a pace of 5 gives 2 to 13 instead of -3 to 13. With the flag on,
// the low end is 6 in both rows and the high end is unchanged.
TEST(QuickMatchRulesTest, PaceBoundsSamplesAndOpponentExperience) {
    struct Wait {
        float t;
        bool empty;
        float low, high;
    };
    for (const Wait& w : {Wait{20, false, 12, 28}, Wait{14, false, 6, 22}, Wait{5, false, 2, 13}, Wait{0, false, 2, 8},
                          Wait{20, true, 6, 28}, Wait{0, true, 6, 8}}) {
        auto [low, high] = QuickMatchRules::ClaimWait(w.t, w.empty);
        EXPECT_FLOAT_EQ(low, w.low) << w.t;
        EXPECT_FLOAT_EQ(high, w.high) << w.t;
    }
    // The pace moves by a fiftieth of the distance to the sample: 20 + 0.02 x (10 - 20) = 19.8.
    EXPECT_NEAR(*QuickMatchRules::PaceAfterSample(20, 10), 19.8f, 1e-5);
    EXPECT_NEAR(*QuickMatchRules::PaceAfterSample(0.5f, 0), 0.49f, 1e-5);
    // A gap of 80 s is no usable sample; the empty optional tells the caller so, where averaging
    // it in would have given 21.2.
    EXPECT_FALSE(QuickMatchRules::PaceAfterSample(20, 80).has_value());
    EXPECT_FLOAT_EQ(*QuickMatchRules::PaceAfterSample(0, 0), 0);
    // The two numbers are added, 300 + 500 = 800, and the callback is asked when too little is
    // left. Sums of 0 and of 0.9 both yield its 7, so a remainder below one point counts as
    // nothing.
    EXPECT_FLOAT_EQ(QuickMatchRules::OpponentExp(300, 500, [] { return 7; }), 800);
    EXPECT_FLOAT_EQ(QuickMatchRules::OpponentExp(300, -300, [] { return 7; }), 7);
    EXPECT_FLOAT_EQ(QuickMatchRules::OpponentExp(300.9f, -300, [] { return 7; }), 7);
}

TEST(GameResultRulesTest, OutcomesAndStakes) {
    struct Case {
        int mine, theirs;
        bool left;
        int result;
    };
    // An opponent who left loses whatever the score says: 1-5 turns into a win, and so does 0-0,
    // which would otherwise be a draw.
    for (const Case& c : {Case{3, 3, false, GameResultUI::kDraw}, Case{4, 2, false, GameResultUI::kWin},
                          Case{1, 5, false, GameResultUI::kLoss}, Case{1, 5, true, GameResultUI::kWin},
                          Case{0, 0, true, GameResultUI::kWin}})
        EXPECT_EQ(GameResultUI::Decide(c.mine, c.theirs, c.left), c.result) << c.mine << "-" << c.theirs;
    // The first two entries of the stakes are the cups and coins of the battle's row: 32 and 160
    // for a win here, -32 and 0 for a loss, 0 and 80 for a draw. The third is positive even after
    // a loss.
    const AutoNetWorkBattleInfo veteran = QuickMatchRules::BattleInfo(4);
    EXPECT_EQ(GameResultUI::Stakes(GameResultUI::kWin, veteran), (std::vector<int>{32, 160, 22}));
    EXPECT_EQ(GameResultUI::Stakes(GameResultUI::kLoss, veteran), (std::vector<int>{-32, 0, 10}));
    EXPECT_EQ(GameResultUI::Stakes(GameResultUI::kDraw, veteran), (std::vector<int>{0, 80, 16}));
}

// The game on the rig with the real quick controller and screens, on a wall clock the test moves along.
class QuickMatchFixture : public AppFixture {
protected:
    GameData& data = GameData::Instance();
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1767200000);
    QuickAutoNetWorkBattleManager* quick = nullptr;

    // The fake clock is installed before the app starts, so startup already reads it. The
    // controller comes last, after the loads; a failed cast leaves `quick` null, which several
    // tests assert against first.
    explicit QuickMatchFixture(rig::RigOptions options = {}) : AppFixture(options) {
        engine::Device::SetClock(clock);
        StartMain();
        FinishLoads();
        rig.Steps(2);
        quick = dynamic_cast<QuickAutoNetWorkBattleManager*>(UIManager::CreateManager("QuickAutoNetWorkBattleManager"));
    }
    // Takes the fake clock out again, so that it does not stay installed for whatever test runs
    // next in the process.
    ~QuickMatchFixture() override { engine::Device::SetClock(nullptr); }

    // Game time and the wall clock run together.
    void Run(double seconds) {
        // Rounded, not truncated: 0.3 / 0.1 is slightly below 3 in floating point and would lose a
        // frame. Half a step rounds up, so Run(0.25) plays three frames, 0.3 s.
        const int frames = static_cast<int>(std::lround(seconds / 0.1));
        for (int i = 0; i < frames; ++i) {
            rig.Steps(1, 0.1f);
            clock->Advance(std::chrono::milliseconds(100));
        }
    }
    // Runs on a tenth of a second at a time from `elapsed` seconds into the matching until a seat is taken, 16 s at
    // most; when it was taken.
    double RunUntilSeated(double elapsed) {
        // A filled player list is the sign that the seat is taken. If nobody comes, the loop ends
        // at about 16 s, which fails the callers' check against 15.15: the 15 s limit plus one
        // step and some rounding.
        while (data.playerList.empty() && elapsed < 16) {
            Run(0.1);
            elapsed += 0.1;
        }
        return elapsed;
    }
    // A screen that was never created counts as not showing, so tests can ask for it at any
    // moment.
    bool Showing(const char* name) {
        BaseUI* ui = UIManager::GetUIInstance(name);
        return ui && ui->isActive();
    }
    AutoNetWorkBattleUI* Battle() {
        return dynamic_cast<AutoNetWorkBattleUI*>(UIManager::GetUIInstance("AutoNetWorkBattleUI"));
    }
};

// Follows one match against the computer from the fee to the settled loss, with numbers small
// enough to trace: 25 coins less the fee of 20 leave 5, and 30 cups less 6 for the loss leave 24.
TEST_F(QuickMatchFixture, TheComputerTakesTheSeatClaimsAtItsPaceAndTheResultSettlesOnce) {
    ASSERT_NE(quick, nullptr);
    data.gamePlayer.coin = 25;
    data.gamePlayer.cupCount = 30;
    const int games = data.gamePlayer.totalNumber;
    ASSERT_TRUE(quick->GotoCoinShop(1));
    quick->StartMatch(1);
    EXPECT_EQ(data.matchType, 1);
    EXPECT_TRUE(Showing("QuickMatchUI"));
    Run(10.9);
    EXPECT_TRUE(data.playerList.empty()) << "seated before 11 s";
    EXPECT_LE(RunUntilSeated(10.9), 15.15);
    ASSERT_EQ(data.playerList.size(), 2u);
    // The computer sits at index 0, the host's place, which is why this side must not be the host.
    EXPECT_TRUE(data.playerList[0].isAI);
    EXPECT_FALSE(data.playerList[0].name.empty());
    EXPECT_TRUE(NetWorkManager::IsGameBot());
    EXPECT_FALSE(NetWorkManager::IsPlayerHost());
    EXPECT_TRUE(QuickAutoNetWorkBattleManager::stopAIMatching());
    // The battle opens 4 s after the seat was taken, and the fee is taken then.
    Run(3.8);
    // The two checks, 3.8 s and 4.2 s after the seat was seen taken, enclose the 4 s opening. The
    // coins stay whole until then, so a match given up earlier costs nothing.
    EXPECT_FALSE(quick->BattleOpen());
    EXPECT_EQ(data.gamePlayer.coin, 25);
    Run(0.4);
    ASSERT_TRUE(quick->BattleOpen());
    EXPECT_EQ(data.gamePlayer.coin, 5);

    // One own find right away: the pace entry moves towards the short gap.
    const float before = data.gamePlayer.matchAIAdaptiveTime[0];
    ASSERT_FALSE(quick->firstLetterDic.Empty());
    // Copied, because the claim takes the word out of the dictionary the reference would point
    // into.
    const std::string mine = quick->firstLetterDic.begin()->first;
    Run(2.0);
    quick->DetermineWord(mine);
    // A find about 2 s after the opening: 0.02 x (2 - 20) off the entry.
    EXPECT_NEAR(data.gamePlayer.matchAIAdaptiveTime[0], before + 0.02f * (2.0f - before), 0.05f);
    EXPECT_EQ(quick->myBattleScore, 1);

    // The computer's claims come at least 12 and at most 28 s apart at Student (pace near 20).
    std::vector<double> at;
    // Stamps are taken when the opponent's score changes and count from here, not from the
    // opening. Only the gaps between claims are therefore compared, and the wait before the first
    // one is left out.
    int score = quick->enemyBattleScore;
    double now = 0;
    // 130 s is just a stop for the loop; the battle's own clock of 120 s should end it sooner.
    while (quick->BattleOpen() && !quick->BattleEnded() && now < 130) {
        Run(0.1);
        now += 0.1;
        if (quick->enemyBattleScore != score) {
            score = quick->enemyBattleScore;
            at.push_back(now);
        }
    }
    ASSERT_GE(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) {
        // The lower bound sits under 12 because the own find has moved the pace from 20 to about
        // 19.64, which puts the shortest wait near 11.64, and the stamps lie on a grid of 0.1 s.
        EXPECT_GE(at[i] - at[i - 1], 11.4) << i;
        EXPECT_LE(at[i] - at[i - 1], 27.9 + 0.2) << i;
    }
    // The clock runs out; the result opens and settles a loss once.
    Run(3.0);
    ASSERT_TRUE(Showing("GameResultUI"));
    EXPECT_EQ(data.gamePlayer.totalNumber, games + 1);
    EXPECT_EQ(data.gamePlayer.cupCount, 24);
    const int coins = data.gamePlayer.coin;
    auto result = dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI"));
    ASSERT_NE(result, nullptr);
    // A loss is certain by now: the player found one word and the computer has at least the three
    // claims asserted above.
    EXPECT_EQ(result->result, GameResultUI::kLoss);
    // A second refresh of the same battle, even with another score, may redraw the screen but must
    // not book another game or take the cups again.
    result->Refresh(quick->myBattleScore, 9, false);
    EXPECT_EQ(data.gamePlayer.totalNumber, games + 1);
    EXPECT_EQ(data.gamePlayer.cupCount, 24);
    EXPECT_EQ(data.gamePlayer.coin, coins);
    // Against the computer the rematch is closed within 6 to 9 s.
    Run(9.5);
    EXPECT_FALSE(
        UIManager::GetUIInstance("GameResultUI")->sceneObject.Get()->Find("GameResultUI_RematchBtn")->activeSelf());
}

// A rematch agreed while the last result still slides in: the end of that slide leaves the new battle on screen
// (the result of a battle no longer current plays none of its sequence).
TEST_F(QuickMatchFixture, ARematchOpenedWhileTheResultSlidesInStaysOnScreen) {
    ASSERT_NE(quick, nullptr);
    // StartMatch is skipped here, so the match type and the difficulty it would deal with are set
    // by hand before the battle opens.
    data.matchType = 1;
    data.gamePlayer.coin = 500;
    BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Student;
    quick->OpenNetWorkBattleModelByQuick();
    rig.RunFor(1.0);
    ASSERT_TRUE(quick->BattleOpen());
    quick->EndGame();
    ASSERT_TRUE(rig.RunUntil([&] { return Showing("GameResultUI"); }, 200));
    BaseUI* result = UIManager::GetUIInstance("GameResultUI");
    // The case exists only while the slide is still running; had it finished, the new battle would
    // open over a result at rest and the test would prove nothing.
    ASSERT_TRUE(result->showEffect);
    const int serial = quick->battleSerial();
    quick->OpenNetWorkBattleModelByQuick();
    // Each opening raises the serial by one, which tells the new battle from the one the sliding
    // result belongs to.
    ASSERT_EQ(quick->battleSerial(), serial + 1);
    rig.RunFor(1.0);
    EXPECT_TRUE(quick->BattleOpen());
    EXPECT_TRUE(Showing("AutoNetWorkBattleUI"));
    EXPECT_FALSE(Showing("GameResultUI"));
    EXPECT_FALSE(Showing("LoadingUI"));
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "AutoNetWorkBattleUI");
}

// Short of the entry fee: no match, the get-more dialog, and 0.8 s after its button the coin store, whose packs
// redraw the home's balance at once.
TEST_F(QuickMatchFixture, TooFewCoinsForTheFeeOfferTheCoinStore) {
    ASSERT_NE(quick, nullptr);
    const std::string homeCoins =
        "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView/MainUI_WillDisappear/MainUI_CoinPos/"
        "MainUI_CoinText";
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    // One coin short, 19 against a fee of 20, so this also checks that the fee has to be covered
    // in full.
    data.gamePlayer.coin = QuickMatchRules::EntryFee(1) - 1;
    EXPECT_FALSE(quick->GotoCoinShop(1));
    EXPECT_FALSE(Showing("QuickMatchUI"));
    ASSERT_TRUE(Showing("PopupsUI"));
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/PopupsUI/PopupsUI_GetMoreView"));
    Run(0.5);
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/PopupsUI/PopupsUI_GetMoreView/PopupsUI_GetMoreBtn"));
    EXPECT_TRUE(Showing("LoadingUI"));
    // After 0.6 s the store must still be closed and after 0.9 s it must be open, which encloses
    // the delay of 0.8 s.
    Run(0.6);
    EXPECT_FALSE(Showing("CoinUI"));
    Run(0.3);
    ASSERT_TRUE(Showing("CoinUI"));
    GameManager::Instance()->PurchaseSuccessCallBack(std::string(BuyType::Buy_120));
    // The balance kept its 19 coins through the refused match, so the pack of 120 makes it 139,
    // read from the home's label without reopening the home.
    EXPECT_EQ(rig.TextOf(homeCoins), std::to_string(QuickMatchRules::EntryFee(1) - 1 + 120));
}

// No second player exists here: the match response is raised by hand and the start message never
// follows. The checks at 9.5 s and 10.5 s enclose the ten seconds of waiting.
TEST_F(QuickMatchFixture, AStartMessageMissingForTenSecondsAfterTheMatchMeansMatchingAgainWithoutAFee) {
    data.gamePlayer.coin = 100;
    quick->StartMatch(1);
    Run(1.0);
    // The match is known: the computer's seat is off, and the opponent's start message is awaited.
    NetWorkManager::Instance()->onResponse(NetWorkManager::ResponseType::MATCH, true);
    Run(9.5);
    EXPECT_FALSE(rig.log().ContainsPart("no start message"));
    Run(1.0);
    EXPECT_TRUE(rig.log().ContainsPart("no start message"));
    EXPECT_TRUE(Showing("QuickMatchUI"));
    EXPECT_TRUE(data.playerList.empty());
    // Matching again: the computer's seat is armed anew (11 to 15 s), and nothing was charged.
    Run(10.5);
    // Counted from the check above, which comes about half a second after matching began again.
    // That is why 10.5 s is used here and not 10.9: the computer may sit down from 11 s on.
    EXPECT_TRUE(data.playerList.empty());
    EXPECT_LE(RunUntilSeated(10.5), 15.15);
    ASSERT_EQ(data.playerList.size(), 2u);
    EXPECT_TRUE(data.playerList[0].isAI);
    EXPECT_EQ(data.gamePlayer.coin, 100);
    EXPECT_FALSE(quick->BattleOpen());
}

TEST_F(QuickMatchFixture, BackingOutOfTheMatchingScreenChargesNothingAndSeatsNoComputer) {
    data.gamePlayer.coin = 100;
    quick->StartMatch(2);
    Run(2.0);
    auto matching = UIManager::GetUIInstance("QuickMatchUI");
    ASSERT_NE(matching, nullptr);
    matching->BackBtnOnclick();
    // Long enough for a match that was not really stopped to show itself: the seat would be taken
    // by 15 s and the battle open 4 s later.
    Run(20.0);
    EXPECT_FALSE(quick->BattleOpen());
    EXPECT_EQ(data.gamePlayer.coin, 100);
    EXPECT_TRUE(data.playerList.empty() || !data.playerList[0].isAI);
}

TEST_F(QuickMatchFixture, LeavingARunningBattleCostsItsCupsFlooredAtZero) {
    data.gamePlayer.coin = 200;
    data.gamePlayer.cupCount = 20;
    quick->StartMatch(4);
    // Covers the slowest start, 15 s for the seat and 4 s until the battle opens. By then the fee
    // of 80 has brought 200 coins down to 120.
    Run(20.0);
    ASSERT_TRUE(quick->BattleOpen());
    EXPECT_EQ(data.gamePlayer.coin, 120);
    const int games = data.gamePlayer.totalNumber;
    // Answers the leave dialog through the controller directly, without raising the dialog first.
    quick->OnAgreeBtnOnlick(PopupsType::LEAVE_BATTLE);
    // The loss at this difficulty is 32 cups; 20 - 32 would be -12, and the record stops at 0. The
    // battle still counts as a game played, and the fee is not returned.
    EXPECT_EQ(data.gamePlayer.cupCount, 0);
    EXPECT_EQ(data.gamePlayer.totalNumber, games + 1);
    EXPECT_EQ(data.gamePlayer.coin, 120);
    EXPECT_FALSE(quick->BattleOpen());
    // Nothing may settle the abandoned battle later, so no result screen may turn up after the
    // player has gone.
    Run(30.0);
    EXPECT_FALSE(Showing("GameResultUI"));
}

TEST_F(QuickMatchFixture, DifficultyMasksFollowTheLevelBothWays) {
    auto list = dynamic_cast<MatchListUI*>(UIManager::Show("MatchListUI"));
    ASSERT_NE(list, nullptr);
    auto masked = [&](int d) {
        auto mask = list->matchBtnList[static_cast<size_t>(d - 1)].Get()->Find("MatchMask");
        return mask && mask->activeSelf();
    };
    // Copies are edited and handed to Refresh, so the game's own record keeps its experience.
    GamePlayer high = data.gamePlayer;
    high.exp = 1e7f;
    list->Refresh(high);
    for (int d = 1; d <= 6; ++d) EXPECT_FALSE(masked(d)) << d;
    GamePlayer low = data.gamePlayer;
    low.exp = 0;
    // The same list is refreshed again with the lower record: masks that were taken off must come
    // back, not merely start out right.
    list->Refresh(low);
    EXPECT_FALSE(masked(1));
    for (int d = 2; d <= 6; ++d) EXPECT_TRUE(masked(d)) << d;
}

// The three screens on two phones, drawn when WS_SHOT_DIR is set.
class QuickMatchLookTest : public LookFirst, public QuickMatchFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the screen height for a width of 1080. GetParam is static in GoogleTest, so
    // it can be read while the bases are still being built, and LookFirst, named first among them,
    // is constructed before the fixture starts the game.
    QuickMatchLookTest() : QuickMatchFixture(LookOptions(1080, GetParam())) {}
    void Shot(const std::string& name) { look.Shoot(rig, name); }
    // A missing object is reported as a failure but does not stop the test; the helpers get null
    // and return early, so the remaining checks still run.
    engine::SceneObject* Part(const std::string& path) {
        engine::SceneObject* o = rig.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The letters of `label` lie on the card `card`, at least `margin` pixels in from its edges (the card's
    // picture has a soft shadow around it).
    void ExpectOnCard(const std::string& label, const std::string& card, float margin) {
        engine::SceneObject* l = Part(label);
        engine::SceneObject* c = Part(card);
        if (!l || !c) return;
        look::Box inner = look::WorldBox(*c);
        // The card's box shrinks by the margin on all four sides: one from 0 to 100 with a margin
        // of 30 leaves 30 to 70.
        inner = {inner.x0 + margin, inner.y0 + margin, inner.x1 - margin, inner.y1 - margin};
        // Text is measured by its drawn letters, since its box may be larger than they are;
        // anything else is measured by its box.
        const look::Box ink = l->GetComponent<engine::ui::Text>() ? look::InkBox(*l) : look::WorldBox(*l);
        EXPECT_TRUE(look::Inside(ink, inner)) << label << " " << look::Describe(ink) << " on " << look::Describe(inner);
    }
    // A picture and the letters of a label drawn apart.
    void ExpectApart(const std::string& picture, const std::string& label) {
        engine::SceneObject* p = Part(picture);
        engine::SceneObject* l = Part(label);
        if (!p || !l) return;
        EXPECT_FALSE(look::Overlap(look::WorldBox(*p), look::InkBox(*l)))
            << picture << " " << look::Describe(look::WorldBox(*p)) << " " << label << " "
            << look::Describe(look::InkBox(*l));
    }
    // Two parts stand level: their middles at one height.
    void ExpectLevel(const std::string& a, const std::string& b) {
        engine::SceneObject* x = Part(a);
        engine::SceneObject* y = Part(b);
        if (!x || !y) return;
        const look::Box p = look::WorldBox(*x), q = look::WorldBox(*y);
        // Compares the middles, not the edges, so parts of different height can still be level; 2
        // units of difference are allowed.
        EXPECT_NEAR((p.y0 + p.y1) / 2, (q.y0 + q.y1) / 2, 2) << a << " and " << b;
    }
};

TEST_P(QuickMatchLookTest, ListMatchingAndResult) {
    data.gamePlayer.coin = 500;
    data.gamePlayer.name = "Guest4821";
    UIManager::Show("MatchListUI", UIEffect::Nothing);
    Run(1.0);
    look.Check(rig, "Canvas/NormalRoot/MatchListUI", "match_list");
    quick->StartMatch(1);
    Run(2.0);
    const std::string m = "Canvas/NormalRoot/QuickMatchUI/";
    // Cuts the trailing slash off the prefix to get the path of the screen itself.
    look.Check(rig, m.substr(0, m.size() - 1), "matching");
    ExpectLevel(m + "QuickMatchUI_Title", m + "QuickMatchUI_BackBtn");
    ExpectOnCard(m + "QuickMatchUI_FindingSkelan/Searching", m + "QuickMatchUI_Card", 30);
    // The searching ring visibly turns: two frames a quarter second apart differ inside it.
    if (engine::SceneObject* ring = Part(m + "QuickMatchUI_FindingSkelan/Ring")) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        engine::RenderSurface before(w, h), after(w, h);
        look.Draw(rig, before);
        Run(0.25);
        look.Draw(rig, after);
        const look::Box box = look::WorldBox(*ring);
        int differ = 0, inked = 0;
        // The pixel just inside a corner of the ring's box serves as the background colour against
        // which drawn pixels are counted.
        const uint32_t paper = before.PixelAt(static_cast<int>(box.x0) + 2, h - static_cast<int>(box.y0) - 2);
        for (int y = static_cast<int>(box.y0); y < static_cast<int>(box.y1); ++y)
            for (int x = static_cast<int>(box.x0); x < static_cast<int>(box.x1); ++x) {
                // World y grows upwards and pixel rows grow downwards, so y = 0 is the last row, h
                // - 1. Points of the box that fall off the screen are skipped.
                const int row = h - 1 - y;
                if (x < 0 || x >= w || row < 0 || row >= h) continue;
                if (before.PixelAt(x, row) != paper) ++inked;
                if (before.PixelAt(x, row) != after.PixelAt(x, row)) ++differ;
            }
        // Counted separately from the changed pixels, so that a failure tells a ring that is not
        // drawn from one that is drawn but stands still.
        EXPECT_GT(inked, 1000) << "no ring drawn in " << look::Describe(box);
        EXPECT_GT(differ, 1000) << "the ring looks the same a quarter second later";
    }
    // The opponent slides in, then the prize shows and counts up to the win coins.
    for (int i = 0; i < 150 && data.playerList.empty(); ++i) Run(0.1);
    ASSERT_EQ(data.playerList.size(), 2u);
    // From the battle on, the computer wears a numbered account picture, whose number must show whole.
    data.playerList[0].imgUrl = "Fb17";
    Run(0.9);
    look.Check(rig, m.substr(0, m.size() - 1), "matching_opponent");
    ExpectOnCard(m + "QuickMatchUI_PlayerItem1", m + "QuickMatchUI_Card", 0);
    // The count moves one coin a frame: phone frames here.
    for (int i = 0; i < 180 && rig.TextOf(m + "QuickMatchUI_CoinView/CoinPos/CoinText") != "40"; ++i) {
        rig.Steps(1, 1.0f / 60);
        // 17 ms is the whole number nearest to a sixtieth of a second, so the wall clock runs
        // about a third of a millisecond ahead per frame.
        clock->Advance(std::chrono::milliseconds(17));
    }
    // 40 is the win prize of difficulty 1. At one coin a frame the count needs about 40 frames,
    // well within the 180 allowed.
    EXPECT_EQ(rig.TextOf(m + "QuickMatchUI_CoinView/CoinPos/CoinText"), "40");
    look.Check(rig, m.substr(0, m.size() - 1), "matching_prize");
    ExpectApart(m + "QuickMatchUI_CoinView/CoinPos/CoinImage0", m + "QuickMatchUI_CoinView/CoinPos/CoinText");
    // Every difficulty's coin (the largest is Genius's) stands clear of the player's name and of the opponent's badge.
    for (int i = 0; i < 6; ++i) {
        const std::string coin = m + "QuickMatchUI_CoinView/CoinPos/CoinImage" + std::to_string(i);
        ExpectApart(coin, m + "QuickMatchUI_PlayerItem0/AvatarItem/AvatarItem_Name_Big");
        ExpectApart(coin, m + "QuickMatchUI_CoinView/CoinPos/CoinText");
        engine::SceneObject* c = Part(coin);
        engine::SceneObject* badge = Part(m + "QuickMatchUI_PlayerItem1/AvatarItem/AvatarItem_RingBack");
        if (c && badge) {
            EXPECT_FALSE(look::Overlap(look::WorldBox(*c), look::WorldBox(*badge))) << coin;
        }
    }
    engine::SceneObject* number = Part(m + "QuickMatchUI_CoinView/CoinPos/CoinText");
    engine::SceneObject* badge = Part(m + "QuickMatchUI_PlayerItem1/AvatarItem/AvatarItem_RingBack");
    if (number && badge) {
        EXPECT_FALSE(look::Overlap(look::InkBox(*number), look::WorldBox(*badge)));
    }
    Run(12.0);
    Shot("matched");
    // Up to 130 s in steps of 0.1 s, enough for the battle's 120 s to run out with nobody claiming
    // for the player.
    for (int i = 0; i < 1300 && !Showing("GameResultUI"); ++i) Run(0.1);
    ASSERT_TRUE(Showing("GameResultUI"));
    // The won coins counted on the result's coin panel.
    Run(4.6);
    const std::string panel = "Canvas/NormalRoot/GameResultUI/GameResultUI_EffectPos/CoinPos/";
    ASSERT_TRUE(rig.IsActive(panel + "CoinText"));
    look.Check(rig, "Canvas/NormalRoot/GameResultUI", "result_counting");
    ExpectApart(panel + "CoinImage0", panel + "CoinText");
    Run(1.4);
    look.Check(rig, "Canvas/NormalRoot/GameResultUI", "result");
    // Brings the time on the result to about 10 s, past the 6 to 9 s after which the computer
    // leaves, so the note that the player left must be up.
    Run(4.0);
    const std::string r = "Canvas/NormalRoot/GameResultUI/";
    ASSERT_TRUE(rig.IsActive(r + "GameResultUI_PlayerLeft"));
    look.Check(rig, r.substr(0, r.size() - 1), "result_left");
    engine::SceneObject* name = Part(r + "GameResultUI_AvatarPos1/AvatarItem/AvatarItem_Name_Big");
    engine::SceneObject* left = Part(r + "GameResultUI_PlayerLeft");
    if (name && left) {
        EXPECT_FALSE(look::Overlap(look::InkBox(*name), look::InkBox(*left)));
    }
    for (const char* gain : {"GameResultUI_CupImage", "GameResultUI_CoinImage", "GameResultUI_ExpText"})
        ExpectOnCard(r + gain, r + "GameResultUI_Card", 20);
    ExpectOnCard(r + "GameResultUI_PlayerLeft", r + "GameResultUI_Card", 20);
}

// A won match (every word found at once) and the same screen settled as a draw and as a loss.
TEST_P(QuickMatchLookTest, WinDrawAndLoss) {
    data.gamePlayer.coin = 500;
    quick->StartMatch(1);
    for (int i = 0; i < 200 && data.playerList.empty(); ++i) Run(0.1);
    Run(5.0);
    ASSERT_TRUE(quick->BattleOpen());
    ASSERT_FALSE(quick->firstLetterDic.Empty());
    // The first open word is tried again every half second, because a claim can be held back for a
    // while; 40 tries leave 20 s for the nine words.
    for (int i = 0; i < 40 && !quick->firstLetterDic.Empty() && !Showing("GameResultUI"); ++i) {
        quick->DetermineWord(quick->firstLetterDic.begin()->first);
        Run(0.5);
    }
    for (int i = 0; i < 100 && !Showing("GameResultUI"); ++i) Run(0.1);
    ASSERT_TRUE(Showing("GameResultUI"));
    Run(5.3);
    look.Check(rig, "Canvas/NormalRoot/GameResultUI", "result_win");
    // The win's flourish stands beside the banner's words, not over them.
    const std::string r = "Canvas/NormalRoot/GameResultUI/";
    ASSERT_TRUE(rig.IsActive(r + "effect_completed/star01"));
    for (const char* star : {"StarLeft", "StarRight"})
        ExpectApart(r + "effect_completed/star01/" + star, r + "GameResultUI_WinOrLostPos/GameResultUI_WinImage");
    // The screen of the won battle is reused for the other two outcomes. That battle is already
    // settled, so these refreshes change what is drawn and not the record.
    auto result = dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI"));
    ASSERT_NE(result, nullptr);
    for (const auto& [mine, theirs, shot] : {std::tuple{4, 4, "result_draw"}, std::tuple{2, 7, "result_loss"}}) {
        // Cleared before each picture, so that the computer leaving the result in the meantime
        // does not carry over into a draw or a loss.
        QuickAutoNetWorkBattleManager::opponentLeave() = false;
        result->Refresh(mine, theirs, false);
        Run(0.5);
        look.Check(rig, "Canvas/NormalRoot/GameResultUI", shot);
    }
}

// With the width of 1080 these heights are a 16:9 and a 19.5:9 phone, so the layout is checked on
// a short and on a tall screen.
INSTANTIATE_TEST_SUITE_P(Phones, QuickMatchLookTest, ::testing::Values(1920, 2340));

}  // namespace
