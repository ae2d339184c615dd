// Friend rematch timing, as in the quick mode: a request that comes during this side's battle is kept 8 s, an
// offered one closes 8 s after it came, and an asker waits 10 s for the answer. A friend who gives up after this
// side agreed undoes what the agreement opened.
#include <gtest/gtest.h>

#include "online/battle/AutoNetWorkBattleUI.h"
#include "tests/online/friends/FriendFixture.h"

namespace {

class FriendRematchTimingTest : public friendtest::FriendFixture {
protected:
    NetWorkManager& net() { return *NetWorkManager::Instance(); }
    static NetWorkData::WordSearchEvent Message(int32_t type) {
        NetWorkData::WordSearchEvent e;
        e.set_type(type);
        return e;
    }
    bool BattleUp() {
        BaseUI* ui = UIManager::GetUIInstance("AutoNetWorkBattleUI");
        return ui && ui->isActive() && controller->BattleOpen();
    }
    void OpenBattle() {
        BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Skilled;
        GameManager::SetRandomBySeed(9);
        controller->OpenNetWorkBattleModel(controller->GetBattleInfoByDifficulty(NetWorkBattleDifficulty::Skilled));
        rig.RunFor(1.0);
    }
    // The battle ends; its result opens a second later and has slid in after 0.3 s more.
    void EndBattle() {
        controller->EndGame();
        rig.RunFor(1.5);
        ASSERT_TRUE(Result() && Result()->isActive());
    }
};

TEST_F(FriendRematchTimingTest, ARequestDuringTheBattleIsKeptEightSeconds) {
    struct Case {
        double raceOn;
        bool offered;
    };
    for (const Case c : {Case{3.0, true}, Case{6.0, true}, Case{7.0, false}}) {
        SCOPED_TRACE(c.raceOn);
        OpenBattle();
        net().onRematchEvent(Message(2));
        EXPECT_FALSE(DialogUp(PopupsType::REMATCH_BATTLE));
        rig.RunFor(c.raceOn);
        EndBattle();
        // Offered once the result is up, when the request came at most 8 s before.
        EXPECT_EQ(DialogUp(PopupsType::REMATCH_BATTLE), c.offered);
        if (c.offered) {
            // The offer closes 8 s after the request came.
            const double left = 8.0 - c.raceOn - 1.5;
            rig.RunFor(left - 0.1);
            EXPECT_TRUE(DialogUp(PopupsType::REMATCH_BATTLE));
            rig.RunFor(0.2);
            EXPECT_FALSE(DialogUp(PopupsType::REMATCH_BATTLE));
        }
        rig.RunFor(1.0);
    }
    // A tap on rematch during the result's slide answers a kept request: one battle, no second request.
    OpenBattle();
    net().onRematchEvent(Message(2));
    controller->EndGame();
    rig.RunFor(1.05);
    ASSERT_TRUE(Result()->isActive());
    const int serial = controller->battleSerial();
    controller->OnRematchBtnOnclick();
    EXPECT_FALSE(controller->WaitingForRematch());
    EXPECT_TRUE(controller->RematchPending());
    net().onRematchStart(4242);
    EXPECT_EQ(controller->battleSerial(), serial + 1);
}

TEST_F(FriendRematchTimingTest, TheAskerWaitsTenSecondsAndAGiveUpUndoesTheAgreement) {
    OpenBattle();
    EndBattle();
    const int serial = controller->battleSerial();
    controller->OnRematchBtnOnclick();
    ASSERT_TRUE(DialogUp(PopupsType::WAITING_BATTLE_OPPONENT));
    rig.RunFor(9.9);
    EXPECT_TRUE(controller->WaitingForRematch());
    rig.RunFor(0.2);
    EXPECT_FALSE(controller->WaitingForRematch());
    EXPECT_TRUE(DialogUp(PopupsType::FRIEND_NORESPONSE));
    // The friend's agreement after that, and the host's seed, open nothing.
    net().onRematchAgreeEvent(Message(3));
    net().onRematchStart(77);
    rig.RunFor(1.0);
    EXPECT_EQ(controller->battleSerial(), serial);
    EXPECT_FALSE(BattleUp());
    Dialog()->BackBtnOnclick();
    rig.RunFor(1.0);

    // This side agrees to the friend's request and waits for the host's seed; the friend's give-up comes first:
    // nothing opens, and a seed after it opens nothing either.
    net().onRematchEvent(Message(2));
    ASSERT_TRUE(DialogUp(PopupsType::REMATCH_BATTLE));
    Dialog()->AgreeBtnOnlick();
    ASSERT_TRUE(controller->RematchPending());
    net().onRematchAgarnstEvent(Message(4));
    EXPECT_FALSE(controller->RematchPending());
    EXPECT_TRUE(rig.log().ContainsPart("FriendAutoBattleManager: The player has left!"));
    net().onRematchStart(78);
    rig.RunFor(1.0);
    EXPECT_EQ(controller->battleSerial(), serial);
    EXPECT_FALSE(BattleUp());

    // Agreed and waiting, no seed comes: after 10 s the player is told and nothing opens.
    rig.log().Clear();
    net().onRematchEvent(Message(2));
    rig.RunFor(0.5);
    ASSERT_TRUE(DialogUp(PopupsType::REMATCH_BATTLE));
    Dialog()->AgreeBtnOnlick();
    rig.RunFor(9.9);
    EXPECT_TRUE(controller->RematchPending());
    rig.RunFor(0.2);
    EXPECT_FALSE(controller->RematchPending());
    EXPECT_TRUE(rig.log().ContainsPart("FriendAutoBattleManager: The player has left!"));
    EXPECT_FALSE(BattleUp());
}

}  // namespace
