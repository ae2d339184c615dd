// Friend rematch races between two games, each its own process: Ann asks, Bob agrees, and his answer reaches Ann
// just before or after the end of her 10 s wait, with either of them as the room's host. Both end in one state:
// one battle on one board, or none on either side, Bob told when Ann gave up first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/data/GameData.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/friends/FriendSelectDifficultyUI.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/friends/FriendClient.h"

namespace {

using onlinetest::Field;

constexpr const char* kAppKey = "0123456789localservicekey0000000";

struct Row {
    double at;
    bool bobHosts;
};

class FriendRematchRaceTest : public ::testing::TestWithParam<Row> {
protected:
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    onlinetest::PeerProcess bob;
    std::unique_ptr<friendtest::FriendClient> ann;

    void SetUp() override {
        ASSERT_TRUE(service.Start());
        const uint64_t annId = service.AddFacebookAccount("token-ann", "Ann");
        const uint64_t bobId = service.AddFacebookAccount("token-bob", "Bob");
        ASSERT_TRUE(service.MakeFriends(annId, bobId));
        ASSERT_TRUE(service.Control("challenge-host", {{"host", GetParam().bobHosts ? "challenged" : "challenger"}}));
        ASSERT_TRUE(bob.Start(WS_ONLINE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/peer"));
        ann = std::make_unique<friendtest::FriendClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
        ASSERT_TRUE(Wait("ready"));
        bob.Send("login token-bob");
        ASSERT_TRUE(ann->LoginWithFacebook("token-ann"));
        ASSERT_TRUE(Wait("connected "));
    }
    void TearDown() override { HoldAnnsMail(false); }

    std::optional<std::string> Wait(const std::string& prefix) {
        return bob.WaitFor(
            prefix, [this] { ann->Pump([] { return false; }, 5); }, 30000);
    }
    double Now() const { return ann->rig().engine().time().time; }
    static void HoldAnnsMail(bool hold) {
        if (auto client = pvpsdk::ICM::existingGameServerClient()) client->SetEnabled(!hold);
    }
    static bool Queued(size_t count) {
        auto client = pvpsdk::ICM::existingGameServerClient();
        for (int i = 0; i < 400 && client; ++i) {
            if (client->QueuedCount() >= count) return true;
            pvpsdk::GameServerClient::WaitForEntry(10);
        }
        return client && client->QueuedCount() >= count;
    }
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
        picker->OnDifficultyBtnOnlick(3);
        picker->PlayBtnOnclick();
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
