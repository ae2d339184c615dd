// A friend match between two games, each its own process, over the local service in test mode: both log in with
// the friend login type, A challenges B at Veteran, B accepts, both race on one board without stakes, the
// head-to-head record moves on both sides and in the cloud, a rematch on a fresh shared board, then B leaves.
#include <gtest/gtest.h>

#include <string>

#include "app/data/GameData.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/friends/FriendSelectDifficultyUI.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/friends/FriendClient.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += " " + w;
    return s;
}

TEST(FriendMatchTest, ChallengeAtVeteranRaceRecordRematchAndLeave) {
    localservice::LocalServiceProcess::Options options;
    options.appKey = kAppKey;
    localservice::LocalServiceProcess service(options);
    ASSERT_TRUE(service.Start());
    const uint64_t annId = service.AddFacebookAccount("token-ann", "Ann");
    const uint64_t bobId = service.AddFacebookAccount("token-bob", "Bob");
    ASSERT_NE(annId, 0u);
    ASSERT_TRUE(service.MakeFriends(annId, bobId));

    onlinetest::PeerProcess bob;
    ASSERT_TRUE(bob.Start(WS_ONLINE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/peer"));
    friendtest::FriendClient ann(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
    auto keepPlaying = [&] { ann.Pump([] { return false; }, 5); };
    ASSERT_TRUE(bob.WaitFor("ready", keepPlaying));
    bob.Send("login token-bob");
    ASSERT_TRUE(ann.LoginWithFacebook("token-ann"));
    ASSERT_TRUE(bob.WaitFor("connected ", keepPlaying));
    ASSERT_EQ(NetWorkManager::GetPlayer()->playerId, annId);

    // Ann opens her friends, picks Bob and Veteran, and plays.
    GameData& data = GameData::Instance();
    data.matchType = 2;
    ann.controller().OpenFriendListUI();
    FriendListUI* list = nullptr;
    ASSERT_TRUE(ann.Pump([&] {
        list = dynamic_cast<FriendListUI*>(UIManager::GetUIInstance("FriendListUI"));
        return list && list->isActive() && list->friendContent.Get() && list->friendContent.Get()->childCount() == 1;
    }));
    auto row = dynamic_cast<FriendItem*>(list->friendContent.Get()->GetChild(0)->GetComponent<ItemHolder>()->item());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->playerId, bobId);
    row->PlayBtnOnlick();
    ann.rig().RunFor(0.5);
    auto picker = dynamic_cast<FriendSelectDifficultyUI*>(UIManager::GetUIInstance("FriendSelectDifficultyUI"));
    ASSERT_TRUE(picker && picker->isActive());
    picker->OnDifficultyBtnOnlick(3);
    picker->PlayBtnOnclick();
    EXPECT_TRUE(ann.controller().WaitingForFriend());
    EXPECT_EQ(ann.DialogKind(), static_cast<int>(PopupsType::WAITING_BATTLE));

    // Bob is asked, accepts, and both open the battle at Veteran on one board.
    ASSERT_TRUE(bob.WaitFor("dialog 5", keepPlaying));
    bob.Send("agree");
    ASSERT_TRUE(ann.Pump([&] { return ann.BattleUp(); }));
    EXPECT_FALSE(ann.controller().WaitingForFriend());
    EXPECT_EQ(ann.Battle()->info.rows, 12);
    EXPECT_EQ(ann.Battle()->info.winCoin, 0);
    EXPECT_TRUE(NetWorkManager::IsGameFacebook());
    auto battle = bob.WaitFor("battle ", keepPlaying);
    ASSERT_TRUE(battle);
    EXPECT_EQ(*battle, "battle 12x14" + Joined(ann.Words()));

    // Ann finds a word, the clock runs out on both: Ann wins 1 - 0 (or more).
    ann.rig().RunFor(1.0);
    ASSERT_TRUE(ann.ClaimOneWord());
    ann.Pump([] { return false; }, 300);
    bob.Send("timeout");
    ann.RunOutTheClock();
    ASSERT_TRUE(ann.Pump([&] { return ann.Result() && ann.Result()->isActive(); }));
    EXPECT_GT(ann.Result()->myScore, ann.Result()->enemyScore);
    EXPECT_EQ(ann.Result()->result, GameResultUI::kWin);
    ASSERT_TRUE(bob.WaitFor("result ", keepPlaying));
    auto bobRecord = bob.WaitFor("record " + std::to_string(annId) + " ", keepPlaying);
    ASSERT_TRUE(bobRecord);
    EXPECT_EQ(*bobRecord, "record " + std::to_string(annId) + " 1 0");
    ASSERT_TRUE(data.friendDic.Contains(bobId));
    EXPECT_EQ(data.friendDic.Find(bobId)->myScore, 1);
    EXPECT_EQ(data.friendDic.Find(bobId)->friendScore, 0);
    // The cloud holds Ann's record under Bob's id.
    ASSERT_TRUE(ann.Pump([&] {
        const auto* info = NetWorkManager::GetInfo();
        return info && info->count(std::to_string(bobId)) > 0;
    }));

    // A rematch: Ann asks (once her result has taken the screen from the battle, as a player can only press it
    // then), Bob agrees, both open on one fresh board.
    const std::vector<std::string> firstWords = ann.Words();
    ASSERT_TRUE(ann.Pump([&] { return ann.ResultShowing(); }));
    OnlineResultScreen::rematchBtnOnclick().Raise();
    EXPECT_TRUE(ann.controller().WaitingForRematch());
    ASSERT_TRUE(bob.WaitFor("dialog 12", keepPlaying));
    bob.Send("agree");
    ASSERT_TRUE(ann.Pump([&] { return ann.BattleUp() && ann.controller().battleSerial() >= 2; }));
    battle = bob.WaitFor("battle ", keepPlaying);
    ASSERT_TRUE(battle);
    EXPECT_EQ(*battle, "battle 12x14" + Joined(ann.Words()));
    EXPECT_NE(ann.Words(), firstWords);

    // Bob leaves: Ann is told, and no rematch is offered into the empty room.
    bob.Send("leave");
    ASSERT_TRUE(bob.WaitFor("left", keepPlaying));
    ASSERT_TRUE(ann.Pump([&] { return ann.DialogKind() == static_cast<int>(PopupsType::FRIEND_LEFT); }));
    EXPECT_TRUE(FriendAutoBattleManager::friendLeave());
    ann.controller().OnAgreeBtnOnlick(PopupsType::REMATCH_BATTLE);
    EXPECT_TRUE(ann.BattleUp());
    EXPECT_EQ(ann.controller().battleSerial(), 2);
    bob.Send("quit");
}

}  // namespace
