// The friend controller's answers to challenges and rematches on one game: challenges arrive as the SDK hands them
// to the bridge, through its filter; the rematch messages as the bridge raises them.
#include <gtest/gtest.h>

#include <string>

#include "online/battle/AutoNetWorkBattleUI.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/state/PVPGlobal.h"
#include "tests/online/friends/FriendFixture.h"

namespace {

class FriendFlowTest : public friendtest::FriendFixture {
protected:
    NetWorkManager& net() { return *NetWorkManager::Instance(); }

    void Challenge(const std::string& key, uint64_t from, const std::string& name) {
        pvpsdk::SocialChallengeInfo info;
        info.key = key;
        info.challengePlayerId = from;
        info.challengeName = name;
        pvpsdk::PVPGlobal::handlerRegister().socialReceivedChallengeBroadcastHandler.Raise(0, &info);
        rig.RunFor(0.5);
    }
    static NetWorkData::WordSearchEvent Message(int32_t type, int32_t seed = 0) {
        NetWorkData::WordSearchEvent e;
        e.set_type(type);
        if (seed) e.set_seed(seed);
        return e;
    }
    bool BattleUp() {
        BaseUI* ui = UIManager::GetUIInstance("AutoNetWorkBattleUI");
        return ui && ui->isActive() && controller->BattleOpen();
    }
};

TEST_F(FriendFlowTest, ChallengeDialogAndItsFilter) {
    ASSERT_EQ(data.matchType, 2);
    // A friend's challenge shows its dialog, and the challenger's record exists before any friends screen.
    Challenge("k1", 77, "Ann");
    EXPECT_TRUE(DialogUp(PopupsType::CHALLENGE_BATTLE));
    EXPECT_TRUE(data.friendDic.Contains(77));
    EXPECT_EQ(data.friendDic.Find(77)->friendName, "Ann");
    // The same challenge again leaves its dialog as it is; another one does not reach it.
    Challenge("k1", 77, "Ann");
    EXPECT_TRUE(DialogUp(PopupsType::CHALLENGE_BATTLE));
    ASSERT_TRUE(net().cacheChallenge);
    Challenge("k2", 78, "Bob");
    EXPECT_TRUE(DialogUp(PopupsType::CHALLENGE_BATTLE));
    EXPECT_EQ(net().cacheChallenge->key, "k1");
    EXPECT_FALSE(data.friendDic.Contains(78));

    // Refused: the challenge is over, so the next one is let through. The challenger's own broadcast is answered
    // once and opens nothing.
    Dialog()->AgainstBtnOnclick();
    rig.RunFor(1.0);
    EXPECT_FALSE(net().cacheChallenge);
    controller->isInitiator = true;
    Challenge("k3", 79, "Cid");
    EXPECT_FALSE(controller->isInitiator);
    EXPECT_FALSE(DialogUp(PopupsType::CHALLENGE_BATTLE));
}

TEST_F(FriendFlowTest, RematchNeedsAWaitingSideAndAFriendStillThere) {
    BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Skilled;
    GameManager::SetRandomBySeed(9);
    controller->OpenNetWorkBattleModel(controller->GetBattleInfoByDifficulty(NetWorkBattleDifficulty::Skilled));
    rig.RunFor(1.0);
    controller->EndGame();
    rig.RunFor(2.0);
    ASSERT_FALSE(controller->BattleOpen());
    const int serial = controller->battleSerial();

    // An agreement nobody asked for opens nothing.
    net().onRematchAgreeEvent(Message(3, 4242));
    EXPECT_EQ(controller->battleSerial(), serial);

    // Both asked at once: this side (not the host) waits for the host's fresh seed and opens on it.
    controller->OnRematchBtnOnclick();
    EXPECT_TRUE(controller->WaitingForRematch());
    EXPECT_TRUE(DialogUp(PopupsType::WAITING_BATTLE_OPPONENT));
    net().onRematchEvent(Message(2));
    EXPECT_FALSE(DialogUp(PopupsType::REMATCH_BATTLE));
    EXPECT_EQ(controller->battleSerial(), serial);
    EXPECT_TRUE(controller->RematchPending());
    // The host's start message of the rematch: the bridge raises the event with its seed.
    net().onRematchStart(4242);
    rig.RunFor(1.0);
    EXPECT_TRUE(BattleUp());
    EXPECT_EQ(controller->battleSerial(), serial + 1);
    EXPECT_FALSE(controller->WaitingForRematch());
    EXPECT_EQ(static_cast<int>(controller->battleInfo.difficulty), 3);

    // The friend leaves: no rematch button, agreeing to a rematch opens nothing, and half a second later the
    // result screen takes the player home.
    controller->EndGame();
    rig.RunFor(2.0);
    ASSERT_NE(Result(), nullptr);
    ASSERT_TRUE(Result()->isActive());
    net().onResponse(NetWorkManager::ResponseType::OTHER_LEAVE, true);
    rig.RunFor(0.3);
    EXPECT_TRUE(FriendAutoBattleManager::friendLeave());
    EXPECT_TRUE(DialogUp(PopupsType::FRIEND_LEFT));
    EXPECT_FALSE(Result()->rematchBtnFriend.Get()->activeSelf());
    controller->OnAgreeBtnOnlick(PopupsType::REMATCH_BATTLE);
    EXPECT_EQ(controller->battleSerial(), serial + 1);
    EXPECT_FALSE(BattleUp());
    rig.RunFor(0.3);
    EXPECT_FALSE(Result()->isActive());
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "MainUI_Second");
}

}  // namespace
