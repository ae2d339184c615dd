// A whole race between two processes through the local service: both open the battle on the same board, claim
// words from both sides (a word each, and one word claimed by both at once), reach the rush with the same
// doubles, end once each with mirrored scores (but for the shared word when both took it), then play a rematch
// on a fresh board that is again the same on both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "local_service/LocalServiceProcess.h"
#include "online/AutoNetWorkBattleUI.h"
#include "tests/common/BattleScreen.h"
#include "tests/common/PeerCommands.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/OnlineClient.h"
#include "tests/online_battle/BattleFixture.h"
#include "tests/online_battle/RaceSupport.h"

namespace {

using onlinetest::Field;
using onlinetest::OnlineClient;
using onlinetest::PeerProcess;
using peertest::Joined;

constexpr const char* kAppKey = "0123456789localservicekey0000000";

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) out.push_back(part);
    return out;
}

class BattleRaceTest : public ::testing::Test {
protected:
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    PeerProcess peer;
    std::unique_ptr<OnlineClient> me;

    void Keep() {
        me->Pump([] { return false; }, 5);
    }
    std::optional<std::string> Wait(const std::string& prefix) {
        return peer.WaitFor(
            prefix, [this] { Keep(); }, 30000);
    }
    battletest::RaceController& Mine() { return *battletest::Controller(); }
    AutoNetWorkBattleUI* Screen() { return me->Battle(); }
    // The battle screen slides in for a second before the board takes drags.
    void LetTheScreenSlideIn() {
        for (int i = 0; i < 120; ++i) me->rig().Step();
    }
    // Both clients have applied the same number of claims.
    void Settle(int found) {
        ASSERT_TRUE(me->Pump([&] { return Mine().wordCount == found; }, 20000)) << "found " << found;
        for (int tries = 0; tries < 200; ++tries) {
            peer.Send("state");
            auto state = Wait("state ");
            ASSERT_TRUE(state);
            if (Field(*state, "found") == std::to_string(found)) return;
        }
        FAIL() << "the other side never saw " << found << " words";
    }
};

TEST_F(BattleRaceTest, TwoClientsRaceOnOneBoardThroughTheRushToMirroredResultsThenARematch) {
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(peer.Start(WS_ONLINE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/peer"));
    me = std::make_unique<OnlineClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""),
                                        battletest::RegisterRaceClasses);
    ASSERT_TRUE(Wait("ready"));

    peer.Send("login");
    ASSERT_TRUE(me->LoginAsGuest());
    ASSERT_TRUE(Wait("connected"));
    ASSERT_TRUE(me->AskQuickMatch(1));
    peer.Send("match 1");

    // Both open the battle on the host's seed: the same board, as each screen shows it, and the same words.
    ASSERT_TRUE(me->Pump([&] { return Mine().BattleOpen(); }, 30000));
    LetTheScreenSlideIn();
    auto opened = Wait("opened 1 ");
    ASSERT_TRUE(opened);

    const std::string board = me->BoardText();
    EXPECT_EQ(Field(*opened, "board"), board);
    const std::vector<std::string> words = Screen()->wordList;
    EXPECT_EQ(Field(*opened, "words"), Joined(words));
    const auto info = battletest::BoardOf(1);
    ASSERT_EQ(static_cast<int>(words.size()), info.wordCount);

    // A word each, then one word claimed by both at once.
    ASSERT_TRUE(onlinetest::DragWord(me->rig(), words[0]));
    Settle(1);
    peer.Send("claim " + words[1]);
    ASSERT_TRUE(Wait("claimed " + words[1] + " 1"));
    Settle(2);
    peer.Send("claim " + words[2]);
    ASSERT_TRUE(onlinetest::DragWord(me->rig(), words[2]));
    ASSERT_TRUE(Wait("claimed " + words[2] + " 1"));
    Settle(3);
    // Who gets the shared word is a matter of timing. A side whose drag came before the other's claim arrived
    // credits its own player and ignores the late message; a side that took the other's claim first credits the
    // other and sends nothing. So either one side has it on both screens, or both drags came first and each
    // screen gives it to its own player; never both to the other, as then neither side would have sent a claim.
    peer.Send("state");
    const auto peerState = Wait("state ");
    ASSERT_TRUE(peerState);
    EXPECT_EQ(Mine().myBattleScore + Mine().enemyBattleScore, 3);
    EXPECT_EQ(std::atoi(Field(*peerState, "my").c_str()) + std::atoi(Field(*peerState, "enemy").c_str()), 3)
        << *peerState;
    const bool iTookIt = Mine().myBattleScore == 2;
    const bool peerTookIt = Field(*peerState, "my") == "2";
    EXPECT_TRUE(iTookIt || peerTookIt) << *peerState;
    // The shared word scores 1 (the rush comes later): the results mirror but for it.
    const int bothTookIt = iTookIt && peerTookIt ? 1 : 0;

    // Claims until the rush: both sides reach it with the same open words, so they double the same ones.
    int found = 3;
    std::string myRush;
    while (static_cast<int>(words.size()) - found > info.startDouble) {
        const std::string& word = words[static_cast<size_t>(found)];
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
    me->Pump([] { return false; }, 50);
    ASSERT_TRUE(me->Pump([&] { return !Mine().hungDetermine; }, 20000));
    for (int i = 0; i < 40; ++i) Keep();

    // The rest, claimed by this side; both end once with mirrored scores.
    while (found < static_cast<int>(words.size())) {
        const std::string& word = words[static_cast<size_t>(found)];
        ASSERT_TRUE(onlinetest::DragWord(me->rig(), word)) << word;
        ++found;
        if (found < static_cast<int>(words.size())) Settle(found);
    }
    ASSERT_TRUE(me->Pump([] { return onlinetest::ResultFillings() > 0; }, 20000));
    auto peerResult = Wait("result ");
    ASSERT_TRUE(peerResult);
    const auto mine = onlinetest::ResultScores();
    EXPECT_EQ(Field(*peerResult, "my"), std::to_string(mine.second + bothTookIt));
    EXPECT_EQ(Field(*peerResult, "enemy"), std::to_string(mine.first - bothTookIt));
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

}  // namespace
