// A friend rematch agreed while screens still slide: the result of the last battle must not hide the new one, and
// a leave heard during the new battle's slide must still be told.
#include <gtest/gtest.h>

#include "online/battle/AutoNetWorkBattleUI.h"
#include "tests/online/friends/FriendFixture.h"

namespace {

class FriendRematchSlideTest : public friendtest::FriendFixture {
protected:
    NetWorkManager& net() { return *NetWorkManager::Instance(); }

    bool BattleUp() {
        BaseUI* ui = UIManager::GetUIInstance("AutoNetWorkBattleUI");
        return ui && ui->isActive() && controller->BattleOpen();
    }

    // A battle played to its end; the result opens one second later, and slides in for 0.3 s.
    void PlayToEnd() {
        BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Skilled;
        GameManager::SetRandomBySeed(9);
        controller->OpenNetWorkBattleModel(controller->GetBattleInfoByDifficulty(NetWorkBattleDifficulty::Skilled));
        rig.RunFor(1.0);
        controller->EndGame();
    }

    // Both sides asked at once; this side (the guest) opens on the host's seed as it arrives.
    void AgreeRematch() {
        controller->OnRematchBtnOnclick();
        NetWorkData::WordSearchEvent ask;
        ask.set_type(2);
        net().onRematchEvent(ask);
        net().onRematchStart(4242);
    }
};

TEST_F(FriendRematchSlideTest, RematchAgreedBeforeTheResultSlidInStaysUp) {
    PlayToEnd();
    rig.RunFor(1.05);
    ASSERT_NE(Result(), nullptr);
    ASSERT_TRUE(Result()->isActive());
    ASSERT_TRUE(Result()->showEffect);
    const int serial = controller->battleSerial();
    AgreeRematch();
    ASSERT_EQ(controller->battleSerial(), serial + 1);
    // The last result goes at once, and neither its slide nor the battle's hides the new battle.
    EXPECT_FALSE(Result()->isActive());
    rig.RunFor(1.0);
    EXPECT_TRUE(BattleUp());
    EXPECT_FALSE(Result()->isActive());
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "AutoNetWorkBattleUI");
    BaseUI* loading = UIManager::GetUIInstance("LoadingUI");
    EXPECT_FALSE(loading && loading->isActive());
}

TEST_F(FriendRematchSlideTest, FriendLeavingWhileTheRematchSlidesInIsTold) {
    PlayToEnd();
    rig.RunFor(2.0);
    ASSERT_TRUE(Result()->isActive());
    AgreeRematch();
    ASSERT_TRUE(BattleUp());
    // The waiting dialog of the request was up before the battle opened; it goes.
    rig.RunFor(0.1);
    net().onResponse(NetWorkManager::ResponseType::OTHER_LEAVE, true);
    rig.RunFor(1.0);
    EXPECT_TRUE(DialogUp(PopupsType::FRIEND_LEFT));
    EXPECT_TRUE(FriendAutoBattleManager::friendLeave());
    EXPECT_TRUE(UIManager::GetUIInstance("AutoNetWorkBattleUI")->isActive());
}

TEST_F(FriendRematchSlideTest, DialogUpBeforeTheBattleOpenedGoesAtTheSlideEnd) {
    PopupsUI* dialog = dynamic_cast<PopupsUI*>(UIManager::Show("PopupsUI", UIEffect::Nothing));
    ASSERT_NE(dialog, nullptr);
    dialog->Refresh(PopupsType::FRIEND_LEFT, "");
    rig.RunFor(0.5);
    PlayToEnd();
    EXPECT_FALSE(Dialog()->isActive());
}

}  // namespace
