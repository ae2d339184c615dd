// Rematch races between two games, each its own process, through the local service: this side asks, the other
// agrees, and the agreement reaches this side just before, exactly at and after the end of its 10 s wait, with
// either side as the room's host. Whatever the timing both end in one state: one battle on one board for one fee
// each, or no battle and no fee on either side. Then one more rematch, on equal boards letter for letter.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "online/result/GameResultUI.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "tests/online/quick/QuickRace.h"

namespace {

using onlinetest::Field;
using quicktest::Dialog;
using quicktest::kStudent;
using quicktest::Number;

constexpr double kFrame = rig::Rig::kFrame;

class QuickRematchTimingTest : public quicktest::QuickRace {
protected:
    double Now() const { return engine::Time::time(); }

    // Both match, the one that waits first being the room's host.
    void MatchBoth(bool meHost) {
        const size_t asked = MatchRequests();
        if (meHost) {
            ASSERT_TRUE(me->Match(kStudent));
            ASSERT_TRUE(MatchAskedAfter(asked));
            peer.Send("match 1");
        } else {
            peer.Send("match 1");
            ASSERT_TRUE(MatchAskedAfter(asked));
            ASSERT_TRUE(me->Match(kStudent));
        }
        ASSERT_TRUE(BothOpen());
        ASSERT_EQ(NetWorkManager::IsPlayerHost(), meHost);
    }
    // Both clocks run out; both results are up and have slid in, each on its own clock.
    void BothRunOut() {
        peer.Send("timeout");
        me->RunOutTheClock();
        AheadUntil([&] { return me->ResultShowing() && !me->BattleScreenShowing(); }, 3);
        ASSERT_TRUE(me->Pump([&] { return me->ResultShowing() && !me->BattleScreenShowing(); }));
        peer.Send("settle");
        ASSERT_TRUE(Wait("settled "));
    }

    // The other side agrees to this side's request, and its answer reaches this side `at` seconds after it asked.
    void AgreementArrivesAt(double at, bool meHost) {
        const double asked = Now();
        me->Result()->RematchBtnOnclick();
        ASSERT_TRUE(Quick().WaitingForRematch());
        ASSERT_TRUE(Wait(Dialog(PopupsType::CHALLENGE_BATTLE)));
        HoldArrivals(true);
        peer.Send("agree");
        ASSERT_TRUE(PeerState(false));
        // A host that agrees sends its seed, then its agreement.
        ASSERT_TRUE(Queued(meHost ? 1 : 2));
        const double left = at - (Now() - asked) - kFrame;
        ASSERT_GT(left, 0);
        me->rig().RunFor(left);
        HoldArrivals(false);
        me->rig().Step();
        me->KeepPlaying(300);
    }
};

struct Row {
    double at;
    bool meHost;
};

class QuickRematchRowTest : public QuickRematchTimingTest, public ::testing::WithParamInterface<Row> {};

TEST_P(QuickRematchRowTest, BothSidesEndInOneStateThenRematchOnEqualBoards) {
    const Row row = GetParam();
    MatchBoth(row.meHost);
    BothRunOut();
    const int mine = Coin();
    auto before = PeerState();
    ASSERT_TRUE(before);
    const int theirs = Number(*before, "coin");
    const int serial = Quick().battleSerial();

    AgreementArrivesAt(row.at, row.meHost);
    if (row.at < 10.0) {
        EXPECT_GT(Quick().battleSerial(), serial);
    } else if (row.at > 10.0) {
        EXPECT_EQ(Quick().battleSerial(), serial);
    }
    const bool played = Quick().battleSerial() > serial;
    if (played) {
        // One battle on one board, one fee on each side.
        ASSERT_TRUE(BothOpen());
        EXPECT_EQ(Coin(), mine - fee);
        auto state = PeerState();
        ASSERT_TRUE(state);
        EXPECT_EQ(Number(*state, "coin"), theirs - fee);
        EXPECT_EQ(Number(*state, "running"), 1);
        BothRunOut();
    } else {
        // No battle and no fee on either side; the other side is told and nobody waits.
        EXPECT_FALSE(me->BattleScreenShowing());
        EXPECT_EQ(Coin(), mine);
        EXPECT_EQ(me->DialogKind(), static_cast<int>(PopupsType::OPPONENT_NORESPONSE));
        std::optional<std::string> state;
        for (int tries = 0; tries < 100; ++tries) {
            state = PeerState();
            ASSERT_TRUE(state);
            if (Number(*state, "toast") == 1) break;
        }
        EXPECT_EQ(Number(*state, "toast"), 1) << *state;
        EXPECT_EQ(Number(*state, "running"), 0) << *state;
        EXPECT_EQ(Number(*state, "pending"), 0) << *state;
        EXPECT_EQ(Number(*state, "coin"), theirs) << *state;
        EXPECT_EQ(Number(*state, "saved"), theirs) << *state;
        // Long after, still nothing: no forfeit, no battle, no late seed opening anything here.
        me->rig().RunFor(12.0);
        EXPECT_EQ(Quick().battleSerial(), serial);
        EXPECT_EQ(Coin(), mine);
        if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))) dialog->BackBtnOnclick();
        me->rig().Steps(40);
    }

    // One more rematch, asked by the other side this time: equal boards, letter for letter, one fee each.
    const int coinNow = Coin();
    auto now = PeerState();
    ASSERT_TRUE(now);
    peer.Send("rematch");
    ASSERT_TRUE(me->Pump([&] { return me->DialogKind() == static_cast<int>(PopupsType::CHALLENGE_BATTLE); }));
    me->Agree();
    ASSERT_TRUE(BothOpen());
    EXPECT_EQ(Coin(), coinNow - fee);
    auto last = PeerState();
    ASSERT_TRUE(last);
    EXPECT_EQ(Number(*last, "coin"), Number(*now, "coin") - fee);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuickRematchRowTest,
                         ::testing::Values(Row{9.9, true}, Row{9.9, false}, Row{10.0, true}, Row{10.0, false},
                                           Row{12.0, true}, Row{12.0, false}),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.meHost ? "Host" : "Guest") + "_At" +
                                    std::to_string(static_cast<int>(row.param.at * 10)) + "Tenths";
                         });

// The result slides in over the battle for its first 0.3 s. A request that came during the battle is answered
// by a tap in that slide, and an agreement that comes during it opens the battle.
TEST_F(QuickRematchTimingTest, RequestsAndAgreementsAreNotLostToTheResultsSlide) {
    for (const bool meHost : {true, false}) {
        SCOPED_TRACE(meHost ? "this side hosts" : "the other side hosts");
        if (meHost) {
            MatchBoth(true);
        } else {
            // The one that asks for a new opponent first waits first, and hosts.
            const size_t asked = MatchRequests();
            peer.Send("newopponent");
            ASSERT_TRUE(MatchAskedAfter(asked));
            me->Result()->NewOpponentBtnOnclick();
            ASSERT_TRUE(BothOpen());
            ASSERT_FALSE(NetWorkManager::IsPlayerHost());
        }
        // The other side's clock runs out first and it asks at once, while this side still races.
        peer.Send("timeout");
        ASSERT_TRUE(Wait("result "));
        peer.Send("rematch");
        ASSERT_TRUE(Wait("asked "));
        ASSERT_TRUE(Wait(Dialog(PopupsType::WAITING_BATTLE_OPPONENT)));
        ASSERT_TRUE(me->Pump([&] { return me->rig().log().ContainsPart("a rematch request is kept"); }));
        const int mine = Coin();
        me->Battle()->timeLeft = 1;
        ASSERT_TRUE(me->rig().RunUntil([&] { return me->ResultShowing(); }, 600));
        me->rig().Steps(3);
        ASSERT_TRUE(me->BattleScreenShowing());
        me->Result()->RematchBtnOnclick();
        EXPECT_FALSE(Quick().WaitingForRematch());
        ASSERT_TRUE(BothOpen());
        EXPECT_EQ(Coin(), mine + QuickMatchRules::BattleInfo(kStudent).drawCoin - fee);
        me->rig().log().Clear();
        const int before = Coin();

        // This side asks at the start of its slide; the other side's agreement comes while it still slides.
        peer.Send("timeout");
        ASSERT_TRUE(Wait("result "));
        me->Battle()->timeLeft = 1;
        ASSERT_TRUE(me->rig().RunUntil([&] { return me->ResultShowing(); }, 600));
        const double asked = Now();
        HoldArrivals(true);
        me->Result()->RematchBtnOnclick();
        ASSERT_TRUE(peer.WaitFor(
            Dialog(PopupsType::CHALLENGE_BATTLE), [] {}, 40000));
        peer.Send("agree");
        ASSERT_TRUE(PeerState(false));
        ASSERT_TRUE(Queued(meHost ? 1 : 2));
        HoldArrivals(false);
        me->rig().Step();
        EXPECT_LT(Now() - asked, 0.3);
        ASSERT_TRUE(BothOpen());
        EXPECT_EQ(Coin(), before + QuickMatchRules::BattleInfo(kStudent).drawCoin - fee);
        BothRunOut();
    }
}

// An offered request closes 8 s after it arrived; a request that crosses the other side's leave ends this side's
// waiting dialog with "The player has left!".
TEST_F(QuickRematchTimingTest, AnOfferedRequestClosesAfterEightSecondsAndALeaveEndsTheWait) {
    MatchBoth(false);
    BothRunOut();
    me->Result()->RematchBtnOnclick();
    ASSERT_TRUE(Wait(Dialog(PopupsType::CHALLENGE_BATTLE)));
    peer.Send("run 7.5");
    ASSERT_TRUE(Wait("ran"));
    auto state = PeerState();
    ASSERT_TRUE(state);
    EXPECT_EQ(Number(*state, "dialog"), static_cast<int>(PopupsType::CHALLENGE_BATTLE));
    peer.Send("run 0.7");
    ASSERT_TRUE(Wait("ran"));
    state = PeerState();
    ASSERT_TRUE(state);
    EXPECT_EQ(Number(*state, "dialog"), -1) << *state;
    // Its asker's wait ends as unanswered; nothing opens on either side. Nothing comes from there meanwhile: this
    // side's clock runs ahead to the end of its wait.
    me->KeepPlaying(200);
    ASSERT_TRUE(AheadUntil([&] { return !Quick().WaitingForRematch(); }, QuickAutoNetWorkBattleManager::kAnswerWait));
    EXPECT_EQ(me->DialogKind(), static_cast<int>(PopupsType::OPPONENT_NORESPONSE));
    state = PeerState();
    ASSERT_TRUE(state);
    EXPECT_EQ(Number(*state, "running"), 0);
    EXPECT_EQ(Number(*state, "pending"), 0);
    if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))) dialog->BackBtnOnclick();
    me->rig().Steps(40);

    // This side asks again as the other side goes home: the waiting dialog goes and the player is told.
    HoldArrivals(true);
    me->Result()->RematchBtnOnclick();
    ASSERT_EQ(me->DialogKind(), static_cast<int>(PopupsType::WAITING_BATTLE_OPPONENT));
    peer.Send("home");
    ASSERT_TRUE(me->Pump([&] {
        auto inRoom = service.Control("in-room", {{"playerId", peerId}});
        return inRoom && (*inRoom)["inRoom"] == false;
    }));
    HoldArrivals(false);
    ASSERT_TRUE(me->Pump([&] { return me->rig().log().ContainsPart("QuickMatch: The player has left!"); }));
    me->rig().Steps(40);
    EXPECT_NE(me->DialogKind(), static_cast<int>(PopupsType::WAITING_BATTLE_OPPONENT));
    EXPECT_FALSE(Quick().WaitingForRematch());
    me->rig().RunFor(12.0);
    EXPECT_FALSE(me->BattleScreenShowing());
}

// A guest that agreed waits for the host's seed 10 s at most; then it is told, pays nothing, and a seed that
// comes later opens nothing.
TEST_F(QuickRematchTimingTest, AnAgreedGuestWaitsForTheSeedTenSecondsAtMost) {
    MatchBoth(false);
    BothRunOut();
    const int mine = Coin();
    const int serial = Quick().battleSerial();
    peer.Send("rematch");
    ASSERT_TRUE(me->Pump([&] { return me->DialogKind() == static_cast<int>(PopupsType::CHALLENGE_BATTLE); }));
    HoldArrivals(true);
    me->Agree();
    ASSERT_TRUE(Quick().RematchPending());
    me->rig().RunFor(9.9);
    EXPECT_TRUE(Quick().RematchPending());
    me->rig().RunFor(0.2);
    EXPECT_FALSE(Quick().RematchPending());
    EXPECT_TRUE(me->rig().log().ContainsPart("QuickMatch: The player has left!"));
    HoldArrivals(false);
    me->KeepPlaying(500);
    me->rig().RunFor(2.0);
    EXPECT_EQ(Quick().battleSerial(), serial);
    EXPECT_EQ(Coin(), mine);
    EXPECT_FALSE(me->BattleScreenShowing());
}

}  // namespace
