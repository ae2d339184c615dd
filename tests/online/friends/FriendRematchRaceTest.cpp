// Friend rematch races between two games, each its own process: Ann asks, Bob agrees, and his answer reaches Ann
// just before or after the end of her 10 s wait, with either of them as the room's host. Both end in one state:
// one battle on one board, or none on either side, Bob told when Ann gave up first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/OnlineResultScreen.h"
#include "tests/online/friends/FriendRace.h"

namespace {

using onlinetest::Field;

struct Row {
    double at;
    bool bobHosts;
};

class FriendRematchRaceTest : public friendtest::FriendRace, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override { StartFriends(GetParam().bobHosts); }

    std::optional<std::string> BobsState() {
        bob.Send("state");
        return Wait("state ");
    }
    std::string Battle() const {
        std::string line = "battle 12x14";
        for (const std::string& word : ann->Words()) line += " " + word;
        return line;
    }

    // Ann challenges Bob at Veteran, he accepts, both race and run out of time; Ann's result has slid in.
    void PlayOneBattle() {
        AskBob();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Wait("dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE))));
        bob.Send("agree");
        ASSERT_TRUE(ann->Pump([&] { return ann->BattleUp(); }));
        ASSERT_EQ(NetWorkManager::IsPlayerHost(), !GetParam().bobHosts);
        ASSERT_TRUE(Wait("battle "));
        bob.Send("timeout");
        ann->RunOutTheClock();
        ASSERT_TRUE(ann->Pump([&] { return ann->ResultShowing(); }));
        ASSERT_TRUE(Wait("result "));
    }
};

TEST_P(FriendRematchRaceTest, BothSidesEndInOneState) {
    const Row row = GetParam();
    PlayOneBattle();
    if (HasFatalFailure()) return;
    const int serial = ann->controller().battleSerial();

    const double asked = Now();
    OnlineResultScreen::rematchBtnOnclick().Raise();
    ASSERT_TRUE(ann->controller().WaitingForRematch());
    ASSERT_TRUE(Wait("dialog " + std::to_string(static_cast<int>(PopupsType::REMATCH_BATTLE))));
    HoldAnnsMail(true);
    bob.Send("agree");
    bob.Send("state");
    ASSERT_TRUE(bob.WaitFor(
        "state ", [] {}, 30000));
    // A host that agrees sends its seed, then its agreement.
    ASSERT_TRUE(Queued(row.bobHosts ? 2 : 1));
    ann->rig().RunFor(row.at - (Now() - asked) - rig::Rig::kFrame);
    HoldAnnsMail(false);
    ann->rig().Step();
    ann->KeepPlaying(300);

    if (row.at < 10.0) {
        // One battle on one board.
        ASSERT_TRUE(ann->Pump([&] { return ann->BattleUp() && ann->controller().battleSerial() > serial; }));
        auto battle = Wait("battle ");
        ASSERT_TRUE(battle);
        EXPECT_EQ(*battle, Battle());
        return;
    }
    // No battle on either side; Bob is told and waits for nothing.
    EXPECT_EQ(ann->controller().battleSerial(), serial);
    EXPECT_FALSE(ann->BattleUp());
    std::optional<std::string> state;
    for (int tries = 0; tries < 100; ++tries) {
        state = BobsState();
        ASSERT_TRUE(state);
        if (Field(*state, "toast") == "1") break;
    }
    EXPECT_EQ(Field(*state, "toast"), "1") << *state;
    EXPECT_EQ(Field(*state, "running"), "0") << *state;
    EXPECT_EQ(Field(*state, "pending"), "0") << *state;
    // Bob went home from the battle nobody else played: Ann hears he left, and nothing opens later.
    ann->rig().RunFor(12.0);
    EXPECT_FALSE(ann->BattleUp());
    EXPECT_FALSE(ann->controller().BattleOpen());
    state = BobsState();
    ASSERT_TRUE(state);
    EXPECT_EQ(Field(*state, "running"), "0") << *state;
    EXPECT_EQ(Field(*state, "pending"), "0") << *state;
}

INSTANTIATE_TEST_SUITE_P(Rows, FriendRematchRaceTest,
                         ::testing::Values(Row{9.9, false}, Row{9.9, true}, Row{12.0, false}, Row{12.0, true}),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.bobHosts ? "FriendHosts" : "AskerHosts") + "_At" +
                                    std::to_string(static_cast<int>(row.param.at * 10)) + "Tenths";
                         });

}  // namespace
