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
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/friends/FriendSelectDifficultyUI.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/friends/FriendClient.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";
constexpr int kVeteran = 4;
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

class FriendChallengeRaceTest : public ::testing::TestWithParam<Row> {
protected:
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    onlinetest::PeerProcess bob;
    std::unique_ptr<friendtest::FriendClient> ann;
    uint64_t annId = 0, bobId = 0;
    double challengedAt = 0;

    void SetUp() override {
        ASSERT_TRUE(service.Start());
        annId = service.AddFacebookAccount("token-ann", "Ann");
        bobId = service.AddFacebookAccount("token-bob", "Bob");
        ASSERT_TRUE(service.MakeFriends(annId, bobId));
        ASSERT_TRUE(
            service.Control("challenge-host", {{"host", GetParam().challengedHosts ? "challenged" : "challenger"}}));
        ASSERT_TRUE(bob.Start(WS_ONLINE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/peer"));
        ann = std::make_unique<friendtest::FriendClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
        ASSERT_TRUE(Wait("ready"));
        bob.Send("login token-bob");
        ASSERT_TRUE(ann->LoginWithFacebook("token-ann"));
        ASSERT_TRUE(Wait("connected "));
    }

    void Keep() {
        ann->Pump([] { return false; }, 5);
    }
    std::optional<std::string> Wait(const std::string& prefix, int timeoutMs = 20000) {
        return bob.WaitFor(
            prefix, [this] { Keep(); }, timeoutMs);
    }
    bool InRoom(uint64_t id) {
        auto reply = service.Control("in-room", {{"playerId", id}});
        return reply && (*reply)["inRoom"].get<bool>();
    }
    double Now() const { return ann->rig().engine().time().time; }
    // Ann's SDK hands nothing on while held: what the service sends her waits in its queue, as on a slow network.
    static void HoldAnnsMail(bool hold) {
        if (auto client = pvpsdk::ICM::existingGameServerClient()) client->SetEnabled(!hold);
    }

    // Ann opens her friends, picks Bob and Veteran; Bob is asked. With `withdrawAtOnce`, Ann closes her waiting
    // dialog before she hears anything back.
    void Challenge(bool withdrawAtOnce = false) {
        GameData::Instance().matchType = 2;
        ann->controller().OpenFriendListUI();
        FriendListUI* list = nullptr;
        ASSERT_TRUE(ann->Pump([&] {
            list = dynamic_cast<FriendListUI*>(UIManager::GetUIInstance("FriendListUI"));
            return list && list->isActive() && list->friendContent.Get() &&
                   list->friendContent.Get()->childCount() == 1;
        }));
        auto row =
            dynamic_cast<FriendItem*>(list->friendContent.Get()->GetChild(0)->GetComponent<ItemHolder>()->item());
        ASSERT_NE(row, nullptr);
        row->PlayBtnOnlick();
        ann->rig().RunFor(0.5);
        auto picker = dynamic_cast<FriendSelectDifficultyUI*>(UIManager::GetUIInstance("FriendSelectDifficultyUI"));
        ASSERT_TRUE(picker && picker->isActive());
        picker->OnDifficultyBtnOnlick(kVeteran - 1);
        if (withdrawAtOnce) HoldAnnsMail(true);
        picker->PlayBtnOnclick();
        challengedAt = Now();
        ASSERT_TRUE(ann->controller().WaitingForFriend());
        if (withdrawAtOnce) {
            dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))->BackBtnOnclick();
            ASSERT_TRUE(bob.WaitFor("dialog " + std::to_string(static_cast<int>(PopupsType::CHALLENGE_BATTLE)), {}));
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
