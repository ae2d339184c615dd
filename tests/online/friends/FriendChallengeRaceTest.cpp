// A challenge and the friend's take-up crossing on the way: two games, each its own process, through the local
// service. This side (Ann) challenges the other (Bob) at Veteran; Bob accepts while Ann withdraws, or while Ann's
// 30 s wait ends, or just before it ends; with either of them first in the room's order. Or Ann withdraws before
// her challenge has even come back to her. Whatever the timing, both
// open one battle on one board, or neither does and Bob is told, and nobody is left in the room.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "engine/core/Engine.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "tests/online/friends/FriendRace.h"

namespace {

const std::string kDeclined = "dialog " + std::to_string(static_cast<int>(PopupsType::FRIEND_DELINED));

enum class Crossing {
    Withdrawn,         // Ann closes her waiting dialog after the service took Bob's answer, before Ann heard of it
    GaveUp,            // Ann's 30 s run out in that same gap
    JustBeforeGiveUp,  // Bob's answer reaches Ann 0.1 s before her 30 s end
    BeforeItCameBack,  // Ann closes her waiting dialog before the service's copy of her challenge reaches her
};

struct Row {
    const char* name;
    Crossing crossing;
    bool challengedHosts;
};

class FriendChallengeRaceTest : public friendtest::FriendRace, public ::testing::WithParamInterface<Row> {
protected:
    double challengedAt = 0;

    void SetUp() override { StartFriends(GetParam().challengedHosts); }

    // Ann challenges Bob at Veteran; Bob is asked. With `withdrawAtOnce`, Ann closes her waiting dialog before she
    // hears anything back.
    void Challenge(bool withdrawAtOnce = false) {
        AskBob([&] {
            if (withdrawAtOnce) HoldAnnsMail(true);
        });
        if (HasFatalFailure()) return;
        challengedAt = Now();
        ASSERT_TRUE(ann->controller().WaitingForFriend());
        if (withdrawAtOnce) {
            dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))->BackBtnOnclick();
            ASSERT_TRUE(WaitStill("dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE))));
            HoldAnnsMail(false);
            return;
        }
        ASSERT_TRUE(Wait("dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE))));
        // Ann has her own challenge back, so she can withdraw it.
        ASSERT_TRUE(ann->Pump([&] { return ann->net().cacheChallenge.has_value(); }));
    }

    // Bob accepts; the service has put both in the room before Ann hears of it.
    void BobAcceptsUnheard() {
        HoldAnnsMail(true);
        bob.Send("agree");
        ASSERT_TRUE(localservice::LocalServiceProcess::WaitUntil([&] { return InRoom(annId); }, 10000));
    }
};

TEST_P(FriendChallengeRaceTest, BothOpenOneBoardOrNeitherAndTheFriendIsTold) {
    const Row row = GetParam();
    Challenge(row.crossing == Crossing::BeforeItCameBack);
    if (HasFatalFailure()) return;
    switch (row.crossing) {
        case Crossing::BeforeItCameBack:
            break;
        case Crossing::Withdrawn:
            BobAcceptsUnheard();
            dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))->BackBtnOnclick();
            break;
        case Crossing::GaveUp:
            ann->rig().RunFor(challengedAt + 29.9 - Now());
            ASSERT_TRUE(ann->controller().WaitingForFriend());
            BobAcceptsUnheard();
            ann->rig().RunFor(0.2);
            EXPECT_FALSE(ann->controller().WaitingForFriend());
            break;
        case Crossing::JustBeforeGiveUp:
            ann->rig().RunFor(challengedAt + 29.9 - Now());
            BobAcceptsUnheard();
            break;
    }
    HoldAnnsMail(false);
    if (HasFatalFailure()) return;

    if (row.crossing == Crossing::JustBeforeGiveUp) {
        // One battle at the challenger's difficulty, one board, whoever drew the seed.
        ASSERT_TRUE(ann->Pump([&] { return ann->BattleUp(); }));
        EXPECT_EQ(NetWorkManager::IsPlayerHost(), !row.challengedHosts);
        auto battle = Wait("battle ");
        ASSERT_TRUE(battle);
        std::string expected = "battle 12x14";
        for (const std::string& word : ann->Words()) expected += " " + word;
        EXPECT_EQ(*battle, expected);
        EXPECT_EQ(ann->Battle()->info.rows, 12);
        // Ann's 30 s pass with the battle running: nothing more is said.
        ann->rig().RunFor(1.0);
        EXPECT_TRUE(ann->BattleUp());
        EXPECT_EQ(ann->DialogKind(), -1);
        bob.Send("quit");
        return;
    }

    // Ann leaves the room the service made for the withdrawn challenge (or withdraws it once it is back); Bob hears
    // of it at once (well within his own 10 s wait) and opens nothing.
    auto told = Wait(kDeclined, 6000);
    ASSERT_TRUE(told) << "the friend is still waiting for a battle that never opens";
    auto open = service.Control("challenges-of", {{"playerId", annId}});
    ASSERT_TRUE(open);
    EXPECT_TRUE((*open)["keys"].empty());
    ASSERT_TRUE(localservice::LocalServiceProcess::WaitUntil([&] { return !InRoom(annId) && !InRoom(bobId); }, 10000));
    ann->KeepPlaying(500);
    EXPECT_FALSE(bob.Saw("battle "));
    EXPECT_FALSE(ann->BattleUp());
    EXPECT_FALSE(NetWorkManager::IsPlayerMatched());
    EXPECT_FALSE(ann->net().cacheChallenge);
    const int expectedDialog = row.crossing == Crossing::GaveUp ? static_cast<int>(PopupsType::FRIEND_NORESPONSE) : -1;
    EXPECT_EQ(ann->DialogKind(), expectedDialog);
    bob.Send("quit");
}

INSTANTIATE_TEST_SUITE_P(Timings, FriendChallengeRaceTest,
                         ::testing::Values(Row{"WithdrawnAsTakenUp", Crossing::Withdrawn, false},
                                           Row{"WithdrawnAsTakenUpChallengedHosts", Crossing::Withdrawn, true},
                                           Row{"GaveUpAsTakenUp", Crossing::GaveUp, false},
                                           Row{"GaveUpAsTakenUpChallengedHosts", Crossing::GaveUp, true},
                                           Row{"TakenUpJustBeforeGiveUp", Crossing::JustBeforeGiveUp, false},
                                           Row{"TakenUpJustBeforeGiveUpChallengedHosts", Crossing::JustBeforeGiveUp,
                                               true},
                                           Row{"WithdrawnBeforeItCameBack", Crossing::BeforeItCameBack, false}),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
