// The home's login against the local service, run as its own process: a guest login that adopts the record,
// refusals answered with growing waits, no network, a reconnection in and out of a battle, and the question
// which record to keep after a Facebook login. The game's clock is the rig's; the service answers in real time,
// so the test waits for its answers with bounded waits and moves the game's clock only where it says so.
#include <chrono>
#include <string>

#include "app/ui/PopupsUI.h"
#include "engine/platform/Device.h"
#include "home/HomeRules.h"
#include "home/MainManager.h"
#include "local_service/LocalServiceProcess.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/state/Player.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "tests/home/HomeFixture.h"

namespace {

constexpr const char* kAppKey = "0123456789homelogintestkey000000";

class HomeLoginTest : public HomeFixture {
protected:
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    pvpsdk::SdkSettings savedSettings = pvpsdk::SdkSettings::Current();

    HomeLoginTest() {
        pvpsdk::PVPGlobal::ResetForTests();
        engine::Device::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    }
    ~HomeLoginTest() override {
        service.Stop();
        pvpsdk::PVPGlobal::ResetForTests();
        pvpsdk::SdkSettings::SetCurrent(savedSettings);
    }

    void StartService() { ASSERT_TRUE(service.Start()); }
    // The game pointed at the service, started at its home.
    void StartGame() {
        pvpsdk::SdkSettings s = pvpsdk::SdkSettings::Current();
        s.appKey = kAppKey;
        s.awsHttpUri = service.BaseUri();
        s.dataDir = rig.dataFolder().string();
        pvpsdk::SdkSettings::SetCurrent(s);
        // The SDK took its folder at its first use, at the game's boot: the login's files go to the test's own.
        pvpsdk::Toolkit::SetWritablePathForTests(s.dataDir + "/Documents/");
        StartAtHome();
    }
    void StartOnline() {
        StartService();
        StartGame();
    }

    // Frames of `dt` game seconds, waiting briefly for the SDK between them, until pred holds or 20 s of real
    // time passed.
    bool Pump(const std::function<bool()>& pred, float dt = 0.01f, int timeoutMs = 20000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            rig.Step(dt);
            if (pred()) return true;
            pvpsdk::GameServerClient::WaitForEntry(10);
        }
        return pred();
    }
    // Login requests the service has received.
    int LoginRequests() {
        auto reply = service.Control("http-requests");
        int n = 0;
        if (reply)
            for (const auto& r : (*reply)["requests"])
                if (r.value("path", "").find("Login") != std::string::npos) ++n;
        return n;
    }
    // The next login gets an error code (little-endian, no message after it).
    void RefuseNextLogin() {
        ASSERT_TRUE(service.Control("script-http", {{"path", "User/LoginOrRegister"}, {"bodyHex", "11270000"}}));
    }
    MainManager& home() { return *MainManager::Instance(); }
    static uint64_t PlayerId() {
        auto p = NetWorkManager::GetPlayer();
        return p ? p->playerId : 0;
    }
};

TEST_F(HomeLoginTest, AGuestLoginConnectsAndTheRecordBecomesTheAccounts) {
    StartOnline();
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    rig.Step();
    auto& data = GameData::Instance();
    EXPECT_EQ(data.loginType, 1);
    EXPECT_EQ(LoginRequests(), 1);
    // Reconciled: the record took the account's identity, was saved here and is uploaded from now on.
    EXPECT_EQ(data.reconciledPlayerId(), PlayerId());
    EXPECT_EQ(data.gamePlayer.id, PlayerId());
    auto saved = GamePlayer::FromJson(store->GetString("infos", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, PlayerId());
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_Avatar/MainUI_AvatarName"), HomeRules::DisplayName(saved->name));
    // The connection indicator goes once the connection is up.
    EXPECT_FALSE(rig.IsActive(std::string(kView) + "/MainUI_Wifi_C"));
    EXPECT_FALSE(rig.IsActive(std::string(kView) + "/MainUI_Wifi"));
    EXPECT_TRUE(rig.log().Contains("Home: guest login"));
}

TEST_F(HomeLoginTest, RefusedLoginsAreTriedAgainAfterOneTwoAndFourSeconds) {
    StartService();
    for (int i = 0; i < 3; ++i) RefuseNextLogin();
    StartGame();
    // Each refusal is answered with a wait of the game's clock: nothing goes out before it is over, the next
    // attempt as soon as it is.
    for (double wait : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(Pump([&] { return home().loginRetry.waiting(); }, 0));
        rig.RunFor(wait - 0.1);
        EXPECT_TRUE(home().loginRetry.waiting());
        const double due = home().loginRetry.dueAt();
        rig.RunFor(0.15);
        // The attempt went out: it is still waiting for its answer, or the refusal already came back and set
        // the next wait (a fast service can answer within the frames run here).
        EXPECT_TRUE(home().loginRetry.inFlight() || home().loginRetry.dueAt() > due);
    }
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }, 0));
    EXPECT_EQ(LoginRequests(), 4);
    EXPECT_EQ(home().loginRetry.nextDelay(), 1);
    EXPECT_EQ(rig.log().Count("LoginFailed+ 10001"), 3);
    // Refusals make no dialog: the indicator tells.
    EXPECT_EQ(UIManager::GetUIInstance("PopupsUI"), nullptr);
}

TEST_F(HomeLoginTest, AReconnectionReadsTheRecordAgainButNotInTheMiddleOfABattle) {
    StartOnline();
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    rig.Step();
    auto& data = GameData::Instance();
    const uint64_t id = PlayerId();
    ASSERT_EQ(data.reconciledPlayerId(), id);

    // A level is being played, and the record in memory has a change nobody saved yet.
    ASSERT_TRUE(TapMode("MainUI_ChallengeBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return MainManager::InBattleOrResult(); }, 100));
    data.gamePlayer.coin = 4321;
    ASSERT_TRUE(service.DropConnectionsOf(id));
    ASSERT_TRUE(Pump([] { return !NetWorkManager::IsConnectPVP(); }));
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    rig.Step();
    // The login is answered, the record waits: nothing replaced, nothing uploaded meanwhile.
    EXPECT_TRUE(home().reconcilePending());
    EXPECT_EQ(data.reconciledPlayerId(), 0u);
    EXPECT_EQ(data.gamePlayer.coin, 4321);

    // Back home the online copy is looked at: the same player and version, so this device's record stays,
    // written here first and uploaded again.
    UIManager::HideAll();
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    rig.Step();
    EXPECT_FALSE(home().reconcilePending());
    EXPECT_EQ(data.reconciledPlayerId(), id);
    EXPECT_EQ(data.gamePlayer.coin, 4321);
    EXPECT_EQ(GamePlayer::FromJson(store->GetString("infos", ""))->coin, 4321);
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"), "4321");

    // A reconnection at home reads it at once.
    ASSERT_TRUE(service.DropConnectionsOf(id));
    ASSERT_TRUE(Pump([] { return !NetWorkManager::IsConnectPVP(); }));
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    rig.Step();
    EXPECT_FALSE(home().reconcilePending());
    EXPECT_EQ(data.reconciledPlayerId(), id);
}

TEST_F(HomeLoginTest, AfterAFacebookLoginBringsAnotherRecordNothingIsUploadedUntilThePlayerChooses) {
    StartService();
    const uint64_t fb = service.AddFacebookAccount("fb-token-ann", "Ann");
    ASSERT_NE(fb, 0u);
    StartGame();
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    // The build has no Facebook button: the SDK's Facebook login stands in for one.
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Facebook, "", "", "fb-token-ann", 0, 10, 10);
    auto& data = GameData::Instance();
    ASSERT_TRUE(Pump([&] { return data.loginType == 2; }));
    rig.Step();
    // A new account without a record of its own takes this device's at once, without a question.
    EXPECT_EQ(data.loginType, 2);
    EXPECT_EQ(data.gamePlayer.id, fb);
    EXPECT_EQ(data.reconciledPlayerId(), fb);
    EXPECT_EQ(UIManager::GetUIInstance("PopupsUI"), nullptr);
    // The record goes up with the login's reconciliation: the connection is dropped only once the store holds it,
    // or the next login finds no record online and has nothing to ask about.
    ASSERT_TRUE(Pump([] {
        const pvpsdk::CustomDataMap* online = NetWorkManager::GetInfo();
        return online && online->count("infos") > 0;
    }));

    // Now this device holds someone else's progress and the account logs in again: the question comes.
    data.gamePlayer.id = 777;
    data.gamePlayer.exp = 50;
    ASSERT_TRUE(service.DropConnectionsOf(fb));
    ASSERT_TRUE(Pump([] { return !NetWorkManager::IsConnectPVP(); }));
    ASSERT_TRUE(Pump([] {
        auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"));
        return dialog && dialog->isActive() && dialog->popupsType == PopupsType::SAVE_GUEST_DATA;
    }));
    EXPECT_EQ(data.reconciledPlayerId(), 0u);  // a save now stays on this device
    data.Save();
    EXPECT_EQ(data.gamePlayer.id, 777u);
    rig.RunFor(0.5);
    Snapshot("which_record");

    // "Keep this device's data", confirmed: the record becomes the account's and is saved at once.
    ASSERT_TRUE(rig.TapObject("PopupsUI_UseLocalBtnVreticl"));
    ASSERT_TRUE(rig.RunUntil(
        [] {
            auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"));
            return dialog && dialog->isActive() && dialog->popupsType == PopupsType::LOCAL_TO_FB && !dialog->closing();
        },
        200));
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject("PopupsUI_TwoView/PopupsUI_AgreeBtn"));
    EXPECT_EQ(data.reconciledPlayerId(), fb);
    EXPECT_EQ(data.gamePlayer.id, fb);
    EXPECT_EQ(data.gamePlayer.name, "Ann");
    EXPECT_EQ(data.gamePlayer.exp, 50);
    auto saved = GamePlayer::FromJson(store->GetString("infos", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, fb);
    EXPECT_EQ(saved->exp, 50);
}

// A reconnection of a Facebook account whose online record is not this device's asks which record to keep; in the
// middle of a level that question waits, as the guest's reconciliation does, and nothing replaces the record.
TEST_F(HomeLoginTest, AFacebookReconnectionAsksWhichRecordToKeepOnlyOnceTheLevelIsOver) {
    StartService();
    const uint64_t fb = service.AddFacebookAccount("fb-token-ann", "Ann");
    ASSERT_NE(fb, 0u);
    StartGame();
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Facebook, "", "", "fb-token-ann", 0, 10, 10);
    auto& data = GameData::Instance();
    ASSERT_TRUE(Pump([&] { return data.loginType == 2 && data.reconciledPlayerId() == fb; }));
    ASSERT_TRUE(Pump([] {
        const pvpsdk::CustomDataMap* online = NetWorkManager::GetInfo();
        return online && online->count("infos") > 0;
    }));
    auto questionUp = [] {
        auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"));
        return dialog && dialog->isActive() && dialog->popupsType == PopupsType::SAVE_GUEST_DATA;
    };

    // A level is being played with someone else's progress on this device, and the link drops.
    ASSERT_TRUE(TapMode("MainUI_ChallengeBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return MainManager::InBattleOrResult(); }, 100));
    data.gamePlayer.id = 777;
    data.gamePlayer.exp = 50;
    data.gamePlayer.coin = 4321;
    ASSERT_TRUE(service.DropConnectionsOf(fb));
    ASSERT_TRUE(Pump([] { return !NetWorkManager::IsConnectPVP(); }));
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }));
    rig.RunFor(1.0);
    // The login is answered; the question waits over the running level, and the record is the level's.
    EXPECT_TRUE(home().questionPending());
    EXPECT_FALSE(questionUp());
    EXPECT_TRUE(MainManager::InBattleOrResult());
    EXPECT_EQ(data.gamePlayer.coin, 4321);
    EXPECT_EQ(data.reconciledPlayerId(), 0u);

    // Back home, it is asked.
    UIManager::HideAll();
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    rig.Step();
    EXPECT_FALSE(home().questionPending());
    EXPECT_TRUE(questionUp());
    EXPECT_EQ(data.gamePlayer.coin, 4321);
}

TEST_F(HomeLoginTest, WithoutANetworkNothingIsSentUntilItReturns) {
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    StartOnline();
    rig.RunFor(30.0);
    EXPECT_EQ(LoginRequests(), 0);
    EXPECT_FALSE(NetWorkManager::IsConnectPVP());
    engine::Device::SetReachability(engine::NetworkReachability::ViaCarrierData);
    rig.Step();
    ASSERT_TRUE(Pump([] { return NetWorkManager::IsConnectPVP(); }, 0));
    EXPECT_EQ(LoginRequests(), 1);
}

}  // namespace
