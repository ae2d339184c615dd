// A whole race between two processes through the local service: both open the battle on the same board, claim
// words from both sides (a word each, and one word claimed by both at once), reach the rush with the same
// doubles, end once each with mirrored scores, then play a rematch
// on a fresh board that is again the same on both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "engine/core/Engine.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "tests/common/BattleScreen.h"
#include "tests/common/PeerCommands.h"
#include "tests/common/PeerProcess.h"
#include "tests/common/TwoGames.h"
#include "tests/online/battle/BattleFixture.h"
#include "tests/online/battle/RaceSupport.h"
#include "tests/online/bridge/OnlineClient.h"

namespace {

using onlinetest::Field;
using onlinetest::OnlineClient;
using onlinetest::PeerProcess;
using peertest::Joined;

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) out.push_back(part);
    return out;
}

class BattleRaceTest : public onlinetest::TwoGames<OnlineClient> {
protected:
    // Both games up and logged in as guests.
    void StartBoth() {
        ASSERT_TRUE(StartGames(nullptr, battletest::RegisterRaceClasses));
        peer.Send("login");
        ASSERT_TRUE(me->LoginAsGuest());
        ASSERT_TRUE(Wait("connected"));
    }
    battletest::RaceController& Mine() { return *battletest::Controller(); }
    AutoNetWorkBattleUI* Screen() { return me->Battle(); }
    // The battle screen slides in for a second before the board takes drags.
    void LetTheScreenSlideIn() {
        for (int i = 0; i < 120; ++i) me->rig().Step();
    }
    // When each side's battle opened, on its own game clock, and the claims made in it so far.
    double myOpenedAt = 0, peerOpenedAt = 0;
    int claims = 0;
    void Opened(const std::string& peerLine) {
        myOpenedAt = engine::Time::time();
        peerOpenedAt = std::stod(Field(peerLine, "time"));
        claims = 0;
    }
    // Each side takes in claims at a human pace at most: the next one waits until both clocks say it may come. The
    // last claim has settled on both sides, so nothing is on its way: both clocks run ahead to it.
    void Pace() {
        const double due = (claims + 1) * BaseAutoNetWorkBattleManager::kClaimInterval * 1.5;
        ++claims;
        AheadUntil([&] { return engine::Time::time() - myOpenedAt >= due; }, due);
        ASSERT_GE(engine::Time::time() - myOpenedAt, due);
        peer.Send("state");
        auto state = Wait("state ");
        ASSERT_TRUE(state);
        const double behind = due - (std::stod(Field(*state, "time")) - peerOpenedAt);
        if (behind > 0) {
            ASSERT_TRUE(PeerRuns(behind + 0.005));
        }
    }
    // Both rush banners play out, each on its own clock: nothing is on its way while they play.
    void BannersPlayOut() {
        AheadUntil([&] { return !Mine().hungDetermine; }, 10);
        peer.Send("unhang");
        ASSERT_TRUE(WaitStill("unhung"));
    }
    // The last word is in on both sides with mirrored scores; both results open, each on its own clock, and the other
    // side's "result" line.
    std::optional<std::string> BothResults(int battle) {
        Mirrored();
        peer.Send("ahead 5");
        AheadUntil([&] { return onlinetest::ResultFillings() >= battle; }, 5);
        EXPECT_TRUE(me->Pump([&] { return onlinetest::ResultFillings() >= battle; }, 20000));
        return Wait("result ");
    }
    // Both clients have applied the same number of claims (and, when asked, both rush banners are over).
    void Settle(int found, bool bannersOver = false) {
        ASSERT_TRUE(me->Pump([&] { return Mine().wordCount == found; }, 20000)) << "found " << found;
        for (int tries = 0;; ++tries) {
            ASSERT_LT(tries, 400) << "the other side never saw " << found << " words";
            peer.Send("state");
            auto state = Wait("state ");
            ASSERT_TRUE(state);
            if (Field(*state, "found") == std::to_string(found)) break;
        }
        if (bannersOver) BannersPlayOut();
    }
    // The other side's scores mirror this side's (a tie moves a point on the guest once the host's claim is in);
    // the last state line seen.
    std::string Mirrored() {
        std::string line;
        for (int tries = 0; tries < 100; ++tries) {
            Keep();
            peer.Send("state");
            auto state = Wait("state ");
            if (!state) return "";
            line = *state;
            if (Field(line, "my") == std::to_string(Mine().enemyBattleScore) &&
                Field(line, "enemy") == std::to_string(Mine().myBattleScore))
                break;
        }
        return line;
    }
    // Both sides claim `word` before either has taken in anything the other sent: the other side claims it
    // first, then this side does without running a frame, so neither claim has arrived anywhere yet.
    void Tie(const std::string& word) {
        peer.Send("tie " + word);
        auto tied = peer.WaitFor(
            "tied " + word, [] {}, 30000);
        ASSERT_TRUE(tied);
        EXPECT_EQ(*tied, "tied " + word + " 1");
        EXPECT_TRUE(battletest::ClaimWithoutAFrame(me->rig(), word)) << word;
    }
};

TEST_F(BattleRaceTest, TwoClientsRaceOnOneBoardThroughTheRushToMirroredResultsThenARematch) {
    StartBoth();
    ASSERT_TRUE(me->AskQuickMatch(1));
    peer.Send("match 1");

    // Both open the battle on the host's seed: the same board, as each screen shows it, and the same words.
    ASSERT_TRUE(me->Pump([&] { return Mine().BattleOpen(); }, 30000));
    LetTheScreenSlideIn();
    auto opened = Wait("opened 1 ");
    ASSERT_TRUE(opened);
    Opened(*opened);

    const std::string board = me->BoardText();
    EXPECT_EQ(Field(*opened, "board"), board);
    const std::vector<std::string> words = Screen()->wordList;
    EXPECT_EQ(Field(*opened, "words"), Joined(words));
    const auto info = battletest::BoardOf(1);
    ASSERT_EQ(static_cast<int>(words.size()), info.wordCount);

    // A word each, then one word claimed by both at once.
    Pace();
    ASSERT_TRUE(onlinetest::DragWord(me->rig(), words[0]));
    Settle(1);
    Pace();
    peer.Send("claim " + words[1]);
    ASSERT_TRUE(Wait("claimed " + words[1] + " 1"));
    Settle(2);
    Pace();
    peer.Send("claim " + words[2]);
    ASSERT_TRUE(onlinetest::DragWord(me->rig(), words[2]));
    ASSERT_TRUE(Wait("claimed " + words[2] + " 1"));
    Settle(3);
    // The shared word is on one side's score on both screens: the side whose claim arrived first, or the host
    // when both were on their way at once.
    const std::string peerState = Mirrored();
    EXPECT_EQ(Mine().myBattleScore + Mine().enemyBattleScore, 3);
    EXPECT_EQ(Field(peerState, "my"), std::to_string(Mine().enemyBattleScore)) << peerState;
    EXPECT_EQ(Field(peerState, "enemy"), std::to_string(Mine().myBattleScore)) << peerState;

    // Claims until the rush: both sides reach it with the same open words, so they double the same ones.
    int found = 3;
    std::string myRush;
    while (static_cast<int>(words.size()) - found > info.startDouble) {
        const std::string& word = words[static_cast<size_t>(found)];
        Pace();
        if (found % 2 == 0) {
            ASSERT_TRUE(onlinetest::DragWord(me->rig(), word));
        } else {
            peer.Send("claim " + word);
            ASSERT_TRUE(Wait("claimed " + word + " 1"));
        }
        ++found;
        Settle(found);
    }
    myRush = battletest::Doubled();
    auto peerRush = Wait("rush ");
    ASSERT_TRUE(peerRush);
    EXPECT_EQ(peerRush->substr(5), myRush);
    EXPECT_EQ(static_cast<int>(Split(myRush).size()), info.doubleCount);
    // The banners play out on both sides.
    BannersPlayOut();

    // The rest, claimed by this side; both end once with mirrored scores.
    while (found < static_cast<int>(words.size())) {
        const std::string& word = words[static_cast<size_t>(found)];
        Pace();
        ASSERT_TRUE(onlinetest::DragWord(me->rig(), word)) << word;
        ++found;
        if (found < static_cast<int>(words.size())) Settle(found);
    }
    auto peerResult = BothResults(1);
    ASSERT_TRUE(peerResult);
    const auto mine = onlinetest::ResultScores();
    EXPECT_EQ(Field(*peerResult, "my"), std::to_string(mine.second));
    EXPECT_EQ(Field(*peerResult, "enemy"), std::to_string(mine.first));
    EXPECT_EQ(onlinetest::ResultFillings(), 1);
    EXPECT_GT(mine.first, mine.second);

    // A rematch: the host draws a fresh seed, and both open the same new board.
    peer.Send("rematch");
    Mine().StartRematchBattle(battletest::BoardOf(1));
    ASSERT_TRUE(me->Pump([&] { return Mine().BattleOpen(); }, 30000));
    auto reopened = Wait("opened 2 ");
    ASSERT_TRUE(reopened);
    const std::string second = me->BoardText();
    EXPECT_EQ(Field(*reopened, "board"), second);
    EXPECT_NE(second, board);
    EXPECT_EQ(Field(*reopened, "words"), Joined(Screen()->wordList));
    peer.Send("quit");
}

// The same word claimed on both sides at once, a middle one and the one that ends the battle, over several
// boards (each rematch has a fresh seed), each side as the host (the one that waited for a match hosts): the host
// has it on both screens, so both results mirror every time.
class BattleTieTest : public BattleRaceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleTieTest, AWordClaimedOnBothSidesAtOnceGoesToTheHostOnBothScreens) {
    const bool peerHosts = GetParam();
    StartBoth();
    // The request that reaches the service first waits first, and hosts.
    const size_t asked = MatchRequests();
    if (peerHosts) {
        peer.Send("match 1");
        ASSERT_TRUE(MatchAskedAfter(asked));
        ASSERT_TRUE(me->AskQuickMatch(1));
    } else {
        ASSERT_TRUE(me->AskQuickMatch(1));
        ASSERT_TRUE(MatchAskedAfter(asked));
        peer.Send("match 1");
    }

    const auto info = battletest::BoardOf(1);
    constexpr int kBattles = 3;
    for (int battle = 1; battle <= kBattles; ++battle) {
        ASSERT_TRUE(me->Pump([&] { return Mine().BattleOpen() && Mine().battleSerial() == battle; }, 30000));
        LetTheScreenSlideIn();
        auto opened = Wait("opened " + std::to_string(battle) + " ");
        ASSERT_TRUE(opened);
        Opened(*opened);
        const std::vector<std::string> words = Screen()->wordList;
        ASSERT_EQ(static_cast<int>(words.size()), info.wordCount);
        const bool host = NetWorkManager::IsPlayerHost();
        ASSERT_EQ(host, !peerHosts);
        SCOPED_TRACE("battle " + std::to_string(battle) + (host ? ", this side hosts" : ", the other side hosts") +
                     ", board " + me->BoardText());
        // The shared word before the rush is the second; the last word is shared too.
        const int middle = 1;
        int found = 0;
        for (const std::string& word : words) {
            const bool last = found + 1 == static_cast<int>(words.size());
            Pace();
            if (found == middle || last) {
                Tie(word);
            } else if (found % 2 == 0) {
                ASSERT_TRUE(onlinetest::DragWord(me->rig(), word)) << word;
            } else {
                peer.Send("claim " + word);
                ASSERT_TRUE(Wait("claimed " + word + " 1"));
            }
            ++found;
            if (!last) Settle(found, true);
            if (found == middle + 1) {
                // The host's on both screens, as soon as the other side's claim is in.
                const std::string peerState = Mirrored();
                EXPECT_EQ(Mine().myBattleScore, host ? 2 : 1) << "after the shared word";
                EXPECT_EQ(Field(peerState, "my"), host ? "0" : "1") << peerState;
                // This side's claim of the shared word went out before it had taken in the other's.
                EXPECT_EQ(Field(peerState, "seen"), "0") << peerState;
            }
            if (found == middle + 2) {
                // Its next claim says it had received the other side's one claim.
                peer.Send("state");
                auto state = Wait("state ");
                ASSERT_TRUE(state);
                EXPECT_EQ(Field(*state, "seen"), "1") << *state;
                EXPECT_EQ(Mine().lastSeenClaims, 1) << "the other side's claim of the shared word saw only the first";
            }
        }
        auto peerResult = BothResults(battle);
        ASSERT_TRUE(peerResult);
        const auto mine = onlinetest::ResultScores();
        EXPECT_EQ(Field(*peerResult, "my"), std::to_string(mine.second)) << *peerResult;
        EXPECT_EQ(Field(*peerResult, "enemy"), std::to_string(mine.first)) << *peerResult;
        if (battle < kBattles) {
            peer.Send("rematch");
            Mine().StartRematchBattle(info);
        }
    }
    peer.Send("quit");
}

// The host's claim of the word that ends the battle may arrive well after the guest's own claim ended it there:
// the guest's result waits for it, so the word still goes to the host on both results.
TEST_F(BattleRaceTest, TheGuestsResultWaitsForAHostClaimOfTheLastWordThatCrossedItsOwn) {
    StartBoth();
    // The one that waits for a match hosts.
    const size_t asked = MatchRequests();
    peer.Send("match 1");
    ASSERT_TRUE(MatchAskedAfter(asked));
    ASSERT_TRUE(me->AskQuickMatch(1));
    ASSERT_TRUE(me->Pump([&] { return Mine().BattleOpen(); }, 30000));
    LetTheScreenSlideIn();
    auto opened = Wait("opened 1 ");
    ASSERT_TRUE(opened);
    Opened(*opened);
    ASSERT_FALSE(NetWorkManager::IsPlayerHost());
    const std::vector<std::string> words = Screen()->wordList;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        Pace();
        ASSERT_TRUE(onlinetest::DragWord(me->rig(), words[i])) << words[i];
        Settle(static_cast<int>(i + 1), true);
    }
    // The host stops taking anything in; this side claims the last word and its battle ends.
    Pace();
    peer.Send("holdtie " + words.back());
    ASSERT_TRUE(Wait("holding "));
    ASSERT_TRUE(battletest::ClaimWithoutAFrame(me->rig(), words.back()));
    ASSERT_TRUE(Mine().BattleEnded());
    const double ended = engine::Time::time();
    // The other side runs no frame meanwhile, so nothing comes from it: this side's clock runs ahead.
    AheadUntil([&] { return engine::Time::time() - ended >= 1.5; }, 1.5);
    EXPECT_EQ(onlinetest::ResultFillings(), 0) << "the result opened before a tie on the last word could arrive";
    // The host's claim of it, sent before it took in this side's, arrives 1.5 s late.
    peer.Send("go");
    ASSERT_TRUE(peer.WaitFor(
        "tied ", [] {}, 30000));
    ASSERT_TRUE(me->Pump([] { return onlinetest::ResultFillings() > 0; }, 20000));
    auto peerResult = Wait("result ");
    ASSERT_TRUE(peerResult);
    const auto mine = onlinetest::ResultScores();
    EXPECT_GT(mine.second, 0) << "the last word is the host's";
    EXPECT_EQ(Field(*peerResult, "my"), std::to_string(mine.second)) << *peerResult;
    EXPECT_EQ(Field(*peerResult, "enemy"), std::to_string(mine.first)) << *peerResult;
    peer.Send("quit");
}

INSTANTIATE_TEST_SUITE_P(EachSideHosts, BattleTieTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TheOtherSide" : "ThisSide"; });

}  // namespace
