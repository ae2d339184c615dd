// Quick matches between two games, each its own process, through the local service run as a third: both take the
// home's route into a Student match, pay the fee and save it, race on one board, settle complementary results
// once each and upload them; then a rematch, a new opponent, and the two ways of leaving.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "online/result/GameResultUI.h"
#include "online_sdk/client/GameServerClient.h"
#include "tests/online/quick/QuickRace.h"

namespace {

using onlinetest::Field;
using peertest::Joined;
using quicktest::kStudent;
using quicktest::Number;

// What a record should hold after a step.
struct Purse {
    int cups, coin, wins, games;
};

class QuickRaceTest : public quicktest::QuickRace {
protected:
    std::optional<std::string> PeerRecord() {
        peer.Send("record");
        return Wait("record ");
    }

    // Both take the home's route into a Student match; both open the battle on one board. The other side's
    // "opened" line, or none.
    std::optional<std::string> MatchBoth() {
        EXPECT_TRUE(me->Match(kStudent));
        peer.Send("match 1");
        return BothOpen();
    }

    // The other side has applied `found` claims.
    void OtherSideFound(int found) {
        for (int tries = 0; tries < 200; ++tries) {
            peer.Send("state");
            auto state = Wait("state ");
            ASSERT_TRUE(state);
            if (Number(*state, "found") == found) return;
            me->Pump([] { return false; }, 20);
        }
        FAIL() << "the other side never saw " << found << " words";
    }

    // Both clocks run out; this side's result is up and the other's "result" line is in.
    std::optional<std::string> BothRunOut() {
        peer.Send("timeout");
        me->RunOutTheClock();
        EXPECT_TRUE(me->Pump([&] { return me->ResultShowing(); }));
        return Wait("result ");
    }

    // The online service holds the record, the profile numbers and the leaderboard score of `purse`.
    void CloudHolds(uint64_t id, const Purse& purse) {
        std::string last;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            auto profile = service.Control("profile-of", {{"playerId", id}});
            auto score = service.Control("score-of", {{"playerId", id}});
            if (profile && score) {
                last = profile->dump();
                const auto& custom = (*profile)["customData"];
                auto record = custom.contains("infos") ? GamePlayer::FromJson(custom["infos"].get<std::string>())
                                                       : std::optional<GamePlayer>{};
                if (record && record->cupCount == purse.cups && record->coin == purse.coin &&
                    record->winCount == purse.wins && record->totalNumber == purse.games &&
                    (*profile)["score"] == purse.cups && (*profile)["winTimes"] == purse.wins &&
                    (*profile)["loseTimes"] == purse.games - purse.wins && (*score)["score"] == purse.cups)
                    return;
            }
            me->Pump([] { return false; }, 30);
        }
        ADD_FAILURE() << "player " << id << " online: " << last;
    }
};

TEST_F(QuickRaceTest, BothPayRaceSettleOnceUploadAndRematchOnAFreshBoard) {
    const float myExp = Mine().exp;
    auto before = PeerRecord();
    ASSERT_TRUE(before);
    const int peerExp = Number(*before, "exp");

    // The fee is taken when the battle opens, and saved at once, on both sides.
    auto opened = MatchBoth();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Mine().coin, 500 - fee);
    ASSERT_TRUE(quicktest::QuickClient::SavedRecord());
    EXPECT_EQ(quicktest::QuickClient::SavedRecord()->coin, 500 - fee);
    EXPECT_EQ(Number(*opened, "coin"), 500 - fee);
    EXPECT_EQ(Number(*opened, "saved"), 500 - fee);
    const std::string firstBoard = me->BoardText();

    // This side finds a word; the clocks run out: a win here, the loss there.
    ASSERT_FALSE(me->ClaimOneWord().empty());
    OtherSideFound(1);
    auto theirs = BothRunOut();
    ASSERT_TRUE(theirs);
    GameResultUI* result = me->Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->result, GameResultUI::kWin);
    EXPECT_EQ(result->myScore, 1);
    EXPECT_EQ(result->enemyScore, 0);
    EXPECT_EQ(Number(*theirs, "code"), GameResultUI::kLoss);

    const Purse mine{student.winCup, 500 - fee + student.winCoin, 1, 1};
    const Purse other{10 + student.lostCup, 500 - fee + student.lostCoin, 0, 1};
    auto check = [&](const std::string& line) {
        EXPECT_EQ(Mine().cupCount, mine.cups);
        EXPECT_EQ(Mine().coin, mine.coin);
        EXPECT_FLOAT_EQ(Mine().exp, myExp + static_cast<float>(student.winExp));
        EXPECT_EQ(Mine().winCount, mine.wins);
        EXPECT_EQ(Mine().totalNumber, mine.games);
        EXPECT_EQ(Number(line, "cups"), other.cups) << line;
        EXPECT_EQ(Number(line, "coin"), other.coin) << line;
        EXPECT_EQ(Number(line, "exp"), peerExp + student.lostExp) << line;
        EXPECT_EQ(Number(line, "wins"), other.wins) << line;
        EXPECT_EQ(Number(line, "games"), other.games) << line;
    };
    check(*theirs);
    // Saved here and there, and uploaded: record, profile numbers and leaderboard score.
    CloudHolds(myId, mine);
    CloudHolds(peerId, other);
    EXPECT_EQ(quicktest::QuickClient::SavedRecord()->coin, mine.coin);
    auto later = PeerRecord();
    ASSERT_TRUE(later);
    EXPECT_EQ(Number(*later, "saved"), other.coin);
    // Settled once: the rest of the result's sequence changes nothing more.
    me->rig().RunFor(6.0);
    check(*later);

    // A rematch: this side asks, the other agrees; one fresh board on both, and the fee again on both.
    ASSERT_TRUE(me->Pump([&] { return !me->BattleScreenShowing(); }));
    result->RematchBtnOnclick();
    EXPECT_TRUE(Quick().WaitingForRematch());
    ASSERT_TRUE(Wait("dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE))));
    peer.Send("agree");
    auto reopened = BothOpen();
    ASSERT_TRUE(reopened);
    EXPECT_NE(me->BoardText(), firstBoard);
    EXPECT_EQ(Mine().coin, mine.coin - fee);
    EXPECT_EQ(quicktest::QuickClient::SavedRecord()->coin, mine.coin - fee);
    EXPECT_EQ(Number(*reopened, "coin"), other.coin - fee);
    EXPECT_EQ(Number(*reopened, "saved"), other.coin - fee);
    EXPECT_FALSE(Quick().WaitingForRematch());
}

TEST_F(QuickRaceTest, ANewOpponentThenLeavingMidBattleIsAForfeitAndLeavingAfterTheEndIsNot) {
    // A first battle ends in a draw; both ask for a new opponent and are matched again, paying again.
    ASSERT_TRUE(MatchBoth());
    auto theirs = BothRunOut();
    ASSERT_TRUE(theirs);
    EXPECT_EQ(me->Result()->result, GameResultUI::kDraw);
    EXPECT_EQ(Number(*theirs, "code"), GameResultUI::kDraw);
    EXPECT_EQ(Mine().coin, 500 - fee + student.drawCoin);
    EXPECT_EQ(Number(*theirs, "cups"), 10);
    me->Result()->NewOpponentBtnOnclick();
    peer.Send("newopponent");
    ASSERT_TRUE(BothOpen());
    EXPECT_EQ(Mine().coin, 500 - 2 * fee + student.drawCoin);
    EXPECT_TRUE(service.Control("in-room", {{"playerId", myId}}).value_or(nlohmann::json{})["inRoom"] == true);

    // The other side leaves the running battle: it loses its cups; this side is told and wins by forfeit,
    // whatever the scores.
    peer.Send("claim");
    ASSERT_TRUE(Wait("claimed "));
    ASSERT_TRUE(me->Pump([&] { return Quick().enemyBattleScore == 1; }));
    peer.Send("leave");
    ASSERT_TRUE(me->Pump([&] { return me->DialogKind() == static_cast<int>(PopupsType::OPPONENT_LEFT); }));
    EXPECT_TRUE(QuickAutoNetWorkBattleManager::opponentLeave());
    me->Against();
    ASSERT_TRUE(me->Pump([&] { return me->ResultShowing(); }));
    GameResultUI* result = me->Result();
    EXPECT_EQ(result->result, GameResultUI::kWin);
    EXPECT_EQ(result->enemyScore, 1);
    EXPECT_EQ(result->shareInfo.score, "0 - <color=#9c9c9c>1</color>");
    const Purse afterForfeit{student.winCup, 500 - 2 * fee + student.drawCoin + student.winCoin, 1, 2};
    EXPECT_EQ(Mine().cupCount, afterForfeit.cups);
    EXPECT_EQ(Mine().coin, afterForfeit.coin);
    EXPECT_EQ(Mine().winCount, afterForfeit.wins);
    EXPECT_EQ(Mine().totalNumber, afterForfeit.games);
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_NewOpponentBtn"));
    EXPECT_FALSE(me->ResultControlShown("GameResultUI_RematchBtn"));
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_PlayerLeft"));
    auto left = PeerRecord();
    ASSERT_TRUE(left);
    EXPECT_EQ(Number(*left, "cups"), 10 - student.winCup);
    EXPECT_EQ(Number(*left, "games"), 2);
    EXPECT_EQ(Number(*left, "wins"), 0);
    EXPECT_EQ(Number(*left, "coin"), 500 - 2 * fee + student.drawCoin);
    CloudHolds(myId, afterForfeit);

    // Matched again; the other side finds a word and wins when the clocks run out, then goes home from its
    // result: for this side that is no forfeit, and its loss stands.
    result->NewOpponentBtnOnclick();
    peer.Send("match 1");
    ASSERT_TRUE(BothOpen());
    peer.Send("claim");
    ASSERT_TRUE(Wait("claimed "));
    ASSERT_TRUE(me->Pump([&] { return Quick().enemyBattleScore == 1; }));
    theirs = BothRunOut();
    ASSERT_TRUE(theirs);
    EXPECT_EQ(Number(*theirs, "code"), GameResultUI::kWin);
    EXPECT_EQ(result->result, GameResultUI::kLoss);
    const Purse afterLoss{0, afterForfeit.coin - fee + student.lostCoin, 1, 3};
    EXPECT_EQ(Mine().cupCount, afterLoss.cups);
    EXPECT_EQ(Mine().coin, afterLoss.coin);
    peer.Send("home");
    ASSERT_TRUE(me->Pump([&] { return me->ResultControlShown("GameResultUI_PlayerLeft"); }));
    EXPECT_FALSE(QuickAutoNetWorkBattleManager::opponentLeave());
    EXPECT_EQ(me->DialogKind(), -1);
    EXPECT_EQ(result->result, GameResultUI::kLoss);
    EXPECT_FALSE(me->ResultControlShown("GameResultUI_RematchBtn"));
    EXPECT_EQ(Mine().cupCount, afterLoss.cups);
    EXPECT_EQ(Mine().coin, afterLoss.coin);
    EXPECT_EQ(Mine().winCount, afterLoss.wins);
    EXPECT_EQ(Mine().totalNumber, afterLoss.games);
    // No rematch into the empty room.
    ASSERT_TRUE(me->Pump([&] { return !me->BattleScreenShowing(); }));
    result->RematchBtnOnclick();
    EXPECT_FALSE(Quick().WaitingForRematch());
    CloudHolds(myId, afterLoss);
}

// The other side leaves its running battle just after this side's clock ran out and before this side's result
// opens: that result shows the leave and offers no rematch into the empty room; the battle that ended here is no
// forfeit, and the side that left pays its penalty.
TEST_F(QuickRaceTest, ALeaveBetweenThisSidesEndAndItsResultShowsOnTheResult) {
    ASSERT_TRUE(MatchBoth());
    const int wins = Mine().winCount;
    Quick().EndGame();
    peer.Send("leave");
    // Game time creeps while the notice travels, so that it lands inside this side's second before the result.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Quick().OpponentLeftRoom() && std::chrono::steady_clock::now() < until) {
        me->rig().Step(0.0005f);
        pvpsdk::GameServerClient::WaitForEntry(10);
    }
    ASSERT_TRUE(Quick().OpponentLeftRoom());
    ASSERT_FALSE(me->ResultShowing());
    EXPECT_EQ(me->DialogKind(), -1);
    ASSERT_TRUE(me->Pump([&] { return me->ResultShowing(); }));
    me->rig().Steps(2);
    EXPECT_FALSE(me->ResultControlShown("GameResultUI_RematchBtn"));
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_NewOpponentBtn"));
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_PlayerLeft"));
    EXPECT_EQ(me->Result()->result, GameResultUI::kDraw);
    EXPECT_EQ(Mine().winCount, wins);
    EXPECT_EQ(Mine().totalNumber, 1);
    auto left = PeerRecord();
    ASSERT_TRUE(left);
    EXPECT_EQ(Number(*left, "cups"), 10 - student.winCup);
}

TEST_F(QuickRaceTest, TooFewCoinsForTheNextFeeLeaveTheRoomASecondAfterTheResult) {
    // Exactly the fee: nothing left after it, and a loss pays nothing.
    me->SetPurse(fee, 0);
    ASSERT_TRUE(MatchBoth());
    EXPECT_EQ(Mine().coin, 0);
    peer.Send("claim");
    ASSERT_TRUE(Wait("claimed "));
    ASSERT_TRUE(me->Pump([&] { return Quick().enemyBattleScore == 1; }));
    peer.Send("timeout");
    ASSERT_TRUE(Wait("result "));
    me->Battle()->timeLeft = 1;
    ASSERT_TRUE(me->rig().RunUntil([&] { return me->ResultShowing(); }, 600));
    ASSERT_EQ(me->Result()->result, GameResultUI::kLoss);
    ASSERT_LT(Mine().coin, fee);

    // Within the first second the room is kept; then this side stops matching and leaves it.
    me->rig().RunFor(0.8);
    EXPECT_EQ(NetWorkManager::Instance()->matchState().phase(), MatchState::Phase::Playing);
    me->rig().RunFor(0.4);
    EXPECT_NE(NetWorkManager::Instance()->matchState().phase(), MatchState::Phase::Playing);
    EXPECT_TRUE(Quick().stopMatching);
    ASSERT_TRUE(me->Pump([&] {
        auto inRoom = service.Control("in-room", {{"playerId", myId}});
        return inRoom && (*inRoom)["inRoom"] == false;
    }));
    // The other side hears of it after its end: the player-left mark, no forfeit.
    for (int tries = 0; tries < 100; ++tries) {
        auto record = PeerRecord();
        ASSERT_TRUE(record);
        if (Number(*record, "left") == 1) {
            EXPECT_EQ(Number(*record, "code"), GameResultUI::kWin);
            EXPECT_EQ(Number(*record, "games"), 1);
            break;
        }
        ASSERT_LT(tries, 99) << *record;
    }
    // This side's buttons stay as they were; a new opponent is stopped by the fee check, which offers the store.
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_RematchBtn"));
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_NewOpponentBtn"));
    me->Result()->NewOpponentBtnOnclick();
    me->rig().RunFor(0.5);
    EXPECT_EQ(me->DialogKind(), static_cast<int>(PopupsType::GO_COINSHOP));
    EXPECT_NE(NetWorkManager::Instance()->matchState().phase(), MatchState::Phase::Matching);
    EXPECT_FALSE(NetWorkManager::IsPlayerMatched());
}

TEST_F(QuickRaceTest, RequestsFromBothSidesAtOnceAgreeAndAnUnansweredRequestTimesOut) {
    ASSERT_TRUE(MatchBoth());
    ASSERT_TRUE(BothRunOut());
    ASSERT_TRUE(me->Pump([&] { return !me->BattleScreenShowing(); }));
    const int coin = Mine().coin;
    auto before = PeerRecord();
    ASSERT_TRUE(before);

    // The other side asks first, and this side asks before it has read that request: both asked at once.
    peer.Send("rematch");
    const int waiting = static_cast<int>(PopupsType::WAITING_BATTLE_OPPONENT);
    ASSERT_TRUE(peer.WaitFor(
        "dialog " + std::to_string(waiting), [] {}, 40000));
    me->Result()->RematchBtnOnclick();
    ASSERT_TRUE(Quick().WaitingForRematch());
    // One battle on both, on one board, for one fee each; neither side is left waiting.
    auto opened = BothOpen();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Mine().coin, coin - fee);
    EXPECT_EQ(Number(*opened, "coin"), Number(*before, "coin") - fee);
    me->rig().RunFor(12.0);
    EXPECT_EQ(me->DialogKind(), -1);
    EXPECT_FALSE(Quick().WaitingForRematch());
    EXPECT_EQ(Quick().battleSerial(), m_lastBattle);
    EXPECT_EQ(Mine().coin, coin - fee);
    auto after = PeerRecord();
    ASSERT_TRUE(after);
    EXPECT_EQ(Number(*after, "coin"), Number(*before, "coin") - fee);
    EXPECT_FALSE(peer.Saw("dialog " + std::to_string(static_cast<int>(PopupsType::OPPONENT_NORESPONSE))));

    // A request the other side leaves unanswered: after 10 s this side says so, offers only a new opponent and
    // answers "no" for itself, which closes the offer there; nothing opens and nothing is paid.
    ASSERT_TRUE(BothRunOut());
    ASSERT_TRUE(me->Pump([&] { return !me->BattleScreenShowing(); }));
    const int left = Mine().coin;
    const double asked = engine::Time::time();
    me->Result()->RematchBtnOnclick();
    ASSERT_TRUE(Wait("dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE))));
    me->rig().RunFor(QuickAutoNetWorkBattleManager::kAnswerWait - 0.1 - (engine::Time::time() - asked));
    EXPECT_TRUE(Quick().WaitingForRematch());
    me->rig().RunFor(0.2);
    EXPECT_FALSE(Quick().WaitingForRematch());
    EXPECT_EQ(me->DialogKind(), static_cast<int>(PopupsType::OPPONENT_NORESPONSE));
    EXPECT_FALSE(me->ResultControlShown("GameResultUI_RematchBtn"));
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_NewOpponentBtn"));
    std::optional<std::string> offer;
    for (int tries = 0; tries < 100; ++tries) {
        peer.Send("state");
        offer = Wait("state ");
        ASSERT_TRUE(offer);
        if (Field(*offer, "dialog") == "-1") break;
    }
    EXPECT_EQ(Field(*offer, "dialog"), "-1") << *offer;
    peer.Send("agree");
    me->rig().RunFor(2.0);
    EXPECT_FALSE(me->BattleScreenShowing());
    EXPECT_EQ(Quick().battleSerial(), m_lastBattle);
    EXPECT_EQ(Mine().coin, left);
}

// A request that reaches the other side while its battle still runs waits there for its result: answered within
// 8 s it opens the rematch; kept longer it is dropped, and this side's own wait ends as unanswered.
TEST_F(QuickRaceTest, ARequestArrivingDuringTheOtherSidesBattleIsKeptForEightSeconds) {
    const std::string kept = "QuickMatch: a rematch request is kept until it can be answered";
    auto keptThere = [&](int count) {
        for (int tries = 0; tries < 200; ++tries) {
            peer.Send("logged " + kept);
            auto line = Wait("logged ");
            if (!line) return false;
            if (std::stoi(line->substr(7)) == count) return true;
            me->Pump([] { return false; }, 20);
        }
        return false;
    };
    const std::string challenge = "dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE));

    // This side's clock runs out first and it asks at once; the other side is still racing.
    ASSERT_TRUE(MatchBoth());
    me->RunOutTheClock();
    ASSERT_TRUE(me->Pump([&] { return me->ResultShowing() && !me->BattleScreenShowing(); }));
    me->Result()->RematchBtnOnclick();
    ASSERT_TRUE(keptThere(1));
    EXPECT_FALSE(peer.Saw(challenge));
    // Its clock runs out 3 s later: once its result is up, the kept request is offered and agreed.
    peer.Send("timeout");
    ASSERT_TRUE(Wait(challenge));
    peer.Send("agree");
    ASSERT_TRUE(BothOpen());

    // Again, but the other side races on for 9 s more: the request is dropped there, unanswered here.
    me->RunOutTheClock();
    ASSERT_TRUE(me->Pump([&] { return me->ResultShowing() && !me->BattleScreenShowing(); }));
    me->Result()->RematchBtnOnclick();
    ASSERT_TRUE(keptThere(2));
    peer.Send("run 9");
    ASSERT_TRUE(Wait("ran"));
    peer.Send("timeout");
    peer.Send("settle");
    auto settled = Wait("settled ");
    ASSERT_TRUE(settled);
    EXPECT_EQ(*settled, "settled dialog=-1");
    EXPECT_EQ(peer.WaitFor(
                  challenge, [] {}, 0),
              std::nullopt);
    // Nothing more comes from there: this side's clock runs ahead to the end of its wait.
    me->KeepPlaying(200);
    ASSERT_TRUE(AheadUntil([&] { return !Quick().WaitingForRematch(); }, QuickAutoNetWorkBattleManager::kAnswerWait));
    EXPECT_EQ(me->DialogKind(), static_cast<int>(PopupsType::OPPONENT_NORESPONSE));
}

// Matched with a player who never sends its start message: the computer takes the seat in 11 to 15 s, and the
// room held for that player is left first.
TEST(QuickSilentOpponentTest, TheComputerTakesTheSeatOfASilentPlayerAndItsRoomIsLeft) {
    localservice::LocalServiceProcess::Options options;
    options.appKey = onlinetest::kServiceAppKey;
    localservice::LocalServiceProcess service(options);
    ASSERT_TRUE(service.Start());
    ASSERT_NE(service.AddScriptedOpponent("Silent", kStudent, 0), 0u);
    quicktest::QuickClient me(onlinetest::SettingsFor(service.BaseUri(), onlinetest::kServiceAppKey, ""));
    const uint64_t myId = me.LoginAsGuest();
    ASSERT_NE(myId, 0u);
    me.SetPurse(500, 0);
    const MatchState& match = NetWorkManager::Instance()->matchState();
    auto inRoom = [&] {
        auto reply = service.Control("in-room", {{"playerId", myId}});
        return reply && (*reply)["inRoom"] == true;
    };

    ASSERT_TRUE(me.Match(kStudent));
    ASSERT_TRUE(me.Pump([&] { return match.phase() == MatchState::Phase::SetUp; }));
    EXPECT_TRUE(inRoom());
    me.rig().RunFor(10.0);
    EXPECT_EQ(match.phase(), MatchState::Phase::SetUp);
    for (int i = 0; i < 60 && match.phase() != MatchState::Phase::Computer; ++i) me.rig().RunFor(0.1);
    EXPECT_TRUE(NetWorkManager::IsGameBot());
    ASSERT_EQ(GameData::Instance().playerList.size(), 2u);
    EXPECT_TRUE(GameData::Instance().playerList[0].isAI);
    EXPECT_EQ(match.phase(), MatchState::Phase::Computer);
    EXPECT_TRUE(me.Pump([&] { return !inRoom(); }));
    // The fee is taken when the computer's battle opens. Nothing is on its way any more: the clock runs ahead to it.
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 500);
    ASSERT_TRUE(me.rig().RunUntil([&] { return me.BattleReady(); }, 1000));
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, 500 - QuickMatchRules::EntryFee(kStudent));
}

// A friend's challenge that arrives once this side has left the room while its result is still up: declined, the
// mode stays the quick match's, and the result's new-opponent button still matches.
TEST_F(QuickRaceTest, AChallengeWhileTheResultIsUpIsDeclinedAndTheResultsButtonsStillAct) {
    auto cid = service.Control("add-opponent", {{"name", "Cid"}, {"lobbyId", 0}});
    ASSERT_TRUE(cid);
    const uint64_t cidId = (*cid)["playerId"].get<uint64_t>();
    ASSERT_TRUE(service.MakeFriends(myId, cidId));
    ASSERT_TRUE(MatchBoth());
    ASSERT_TRUE(BothRunOut());
    ASSERT_TRUE(me->Pump([&] { return me->ResultShowing(); }));

    // A rematch asked and given up at once: this side leaves the room, its result stays up.
    me->Result()->RematchBtnOnclick();
    ASSERT_EQ(me->DialogKind(), static_cast<int>(PopupsType::WAITING_BATTLE_OPPONENT));
    dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))->BackBtnOnclick();
    auto inRoom = [&] {
        auto reply = service.Control("in-room", {{"playerId", myId}});
        return reply && (*reply)["inRoom"].get<bool>();
    };
    ASSERT_TRUE(me->Pump([&] { return !inRoom(); }));
    me->KeepPlaying(300);
    ASSERT_TRUE(me->ResultShowing());

    ASSERT_TRUE(service.Control("opponent-challenges", {{"opponent", cidId}, {"target", myId}}));
    ASSERT_TRUE(me->Pump([&] {
        auto open = service.Control("challenges-of", {{"playerId", cidId}});
        return open && (*open)["keys"].empty();
    }));
    me->KeepPlaying(300);
    EXPECT_EQ(GameData::Instance().matchType, 1);
    EXPECT_EQ(me->DialogKind(), -1);

    me->Result()->NewOpponentBtnOnclick();
    EXPECT_TRUE(me->Pump([&] {
        BaseUI* matching = UIManager::GetUIInstance("QuickMatchUI");
        return matching && matching->isActive() && NetWorkManager::IsPlayerMatched();
    }));
}

// A player claiming every word within 2 ms plays faster than anyone can: this side ends the battle as if it had
// left, a forfeit win without a penalty, rather than dropping some of its claims.
TEST_F(QuickRaceTest, AnOpponentClaimingEveryWordAtOnceEndsTheBattleAsIfItHadLeft) {
    ASSERT_TRUE(MatchBoth());
    peer.Send("burst");
    auto burst = Wait("burst ");
    ASSERT_TRUE(burst);
    EXPECT_EQ(Number(*burst, "claims"), student.wordCount) << *burst;
    // However slow the machine (a sanitizer build takes ten times longer), the burst is far faster than the pace a
    // person can keep: that many claims would need (count - 1) x 0.3 s.
    EXPECT_LT(Number(*burst, "us"), (student.wordCount - 1) * 300000 / 4) << *burst;
    ASSERT_TRUE(me->Pump([&] { return me->DialogKind() == static_cast<int>(PopupsType::OPPONENT_LEFT); }));
    EXPECT_TRUE(Quick().OpponentOverRate());
    EXPECT_TRUE(me->rig().log().ContainsPart("faster than anyone plays"));
    // The claims within the pace counted; none after.
    EXPECT_LT(Quick().enemyBattleScore, student.wordCount);
    ASSERT_TRUE(me->Pump([&] {
        auto reply = service.Control("in-room", {{"playerId", myId}});
        return reply && (*reply)["inRoom"] == false;
    }));
    me->Against();
    ASSERT_TRUE(me->Pump([&] { return me->ResultShowing(); }));
    GameResultUI* result = me->Result();
    EXPECT_EQ(result->result, GameResultUI::kWin);
    EXPECT_EQ(Mine().cupCount, student.winCup);
    EXPECT_EQ(Mine().coin, 500 - fee + student.winCoin);
    EXPECT_EQ(Mine().winCount, 1);
    EXPECT_EQ(Mine().totalNumber, 1);
    EXPECT_TRUE(me->ResultControlShown("GameResultUI_PlayerLeft"));
    EXPECT_FALSE(me->ResultControlShown("GameResultUI_RematchBtn"));
}

}  // namespace
