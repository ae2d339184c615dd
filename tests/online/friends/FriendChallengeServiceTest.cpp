// Challenges from the service's scripted player to this game, over the local service run as its own process: the
// wait for the challenger's start message once the challenge is taken up, and what a player who refuses a
// challenge (or whose game refuses it for them) hears of that refusal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "engine/core/Engine.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/bridge/NetMessageCodec.h"
#include "tests/online/friends/FriendClient.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

class FriendChallengeServiceTest : public ::testing::Test {
protected:
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    std::unique_ptr<friendtest::FriendClient> ann;
    uint64_t annId = 0, cidId = 0;

    void SetUp() override {
        ASSERT_TRUE(service.Start());
        annId = service.AddFacebookAccount("token-ann", "Ann");
        cidId = service.AddScriptedOpponent("Cid", 0, 0);
        ASSERT_NE(cidId, 0u);
        ASSERT_TRUE(service.MakeFriends(annId, cidId));
        ann = std::make_unique<friendtest::FriendClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
        ASSERT_TRUE(ann->LoginWithFacebook("token-ann"));
    }

    double Now() const { return ann->rig().engine().time().time; }
    static void CloseDialog() {
        if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI")); dialog && dialog->isActive())
            dialog->BackBtnOnclick();
    }
    bool InRoom(uint64_t id) {
        auto reply = service.Control("in-room", {{"playerId", id}});
        return reply && (*reply)["inRoom"].get<bool>();
    }
    size_t OpenChallengesOfCid() {
        auto reply = service.Control("challenges-of", {{"playerId", cidId}});
        return reply ? (*reply)["keys"].size() : 99;
    }
    void CidChallenges() {
        ASSERT_TRUE(service.Control("opponent-challenges", {{"opponent", cidId}, {"target", annId}}));
    }
    // Cid's start message, as the challenger's game sends it (the host adds the seed).
    void CidStarts(bool host) {
        NetWorkData::WordSearchEvent start;
        start.set_name("Cid");
        start.set_difficulty(4);
        if (host) start.set_seed(777);
        ASSERT_TRUE(service.OpponentSays(cidId, NetMessageCodec::Encode(start)));
    }
};

// Cid takes up nothing more after the take-up: Ann waits 10 s for his start message, then is told and leaves.
TEST_F(FriendChallengeServiceTest, TheWaitForTheChallengersStartMessageEndsAfterTenSeconds) {
    struct Case {
        double startAfter;  // seconds after the take-up
        bool annHosts;
        bool opens;
    };
    for (const Case c :
         {Case{9.9, false, true}, Case{9.9, true, true}, Case{10.1, false, false}, Case{10.1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.startAfter) + (c.annHosts ? " Ann hosts" : " Cid hosts"));
        ASSERT_TRUE(service.Control("challenge-host", {{"host", c.annHosts ? "challenged" : "challenger"}}));
        CidChallenges();
        ASSERT_TRUE(ann->Pump([&] { return ann->DialogKind() == static_cast<int>(PopupsType::CHALLENGE_BATTLE); }));
        ann->Agree();
        ASSERT_TRUE(ann->Pump([] { return NetWorkManager::IsPlayerMatched(); }));
        const double takenUp = Now();
        ASSERT_TRUE(InRoom(annId));
        EXPECT_EQ(NetWorkManager::IsPlayerHost(), c.annHosts);
        ann->rig().RunFor(takenUp + c.startAfter - Now());
        CidStarts(!c.annHosts);
        if (c.opens) {
            ASSERT_TRUE(ann->Pump([&] { return ann->BattleUp(); }, 5000));
            EXPECT_EQ(ann->Battle()->info.rows, 12);
            // Back home, out of the room, for the next case.
            ann->controller().OnAgreeBtnOnlick(PopupsType::LEAVE_BATTLE);
        } else {
            EXPECT_EQ(ann->DialogKind(), static_cast<int>(PopupsType::FRIEND_DELINED));
            ann->KeepPlaying(500);
            EXPECT_FALSE(ann->BattleUp());
            EXPECT_FALSE(ann->controller().BattleOpen());
            CloseDialog();
        }
        ASSERT_TRUE(ann->Pump([&] { return !InRoom(annId); }));
        ann->KeepPlaying(300);
        EXPECT_FALSE(NetWorkManager::IsPlayerMatched());
        CloseDialog();
        ann->KeepPlaying(300);
    }
}

// A refusal this player sent comes back from the service to both players; this one is not told of it.
TEST_F(FriendChallengeServiceTest, TheRefusersGameSaysNothingOfItsOwnRefusal) {
    // Refused by the player on the challenge's dialog.
    CidChallenges();
    ASSERT_TRUE(ann->Pump([&] { return ann->DialogKind() == static_cast<int>(PopupsType::CHALLENGE_BATTLE); }));
    ann->Against();
    ASSERT_TRUE(ann->Pump([&] { return OpenChallengesOfCid() == 0; }));
    ann->KeepPlaying(500);
    EXPECT_EQ(ann->DialogKind(), -1);

    // Refused by the game while the home's record question is up: the question stays, and still answers.
    auto question = dynamic_cast<PopupsUI*>(UIManager::Show("PopupsUI", UIEffect::Nothing));
    ASSERT_NE(question, nullptr);
    question->Refresh(PopupsType::FB_TO_LOCAL, "");
    int answered = 0;
    auto keep = question->onAgreeBtnOnlick.Subscribe([&](PopupsType) { ++answered; });
    ann->KeepPlaying(300);
    CidChallenges();
    ASSERT_TRUE(ann->Pump([&] { return OpenChallengesOfCid() == 0; }));
    ann->KeepPlaying(500);
    EXPECT_EQ(ann->DialogKind(), static_cast<int>(PopupsType::FB_TO_LOCAL));
    ann->Agree();
    EXPECT_EQ(answered, 1);

    // The next challenge is not filtered out by the refused ones.
    ann->KeepPlaying(500);
    CidChallenges();
    EXPECT_TRUE(ann->Pump([&] { return ann->DialogKind() == static_cast<int>(PopupsType::CHALLENGE_BATTLE); }));
}

}  // namespace
