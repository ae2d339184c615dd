// Faults of the client core: focus changes with and without a login, entries of a closed
// connection, replies that come back for a client that is gone, settings read while set.
#include <thread>

#include "engine/core/SceneObject.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/journal/MonitorLog.h"
#include "tests/online_sdk/ClientFixture.h"

using pvpsdk::ConnectServerState;
using pvpsdk::PVPGlobal;

namespace {

class SdkClientFaults : public sdktest::ClientFixture {
protected:
    bool Checked() { return PVPGlobal::connectServerState() == ConnectServerState::Checked; }
};

TEST_F(SdkClientFaults, FocusLostForLongClosesTheLinkAndItsReturnReopensIt) {
    ASSERT_NO_FATAL_FAILURE(LoginAsGuestAndConnect());
    const int accepted = service.AcceptedConnections();
    client->OnFocus(false);
    engine.Step(6);  // past the delayed close, in real seconds
    EXPECT_FALSE(client->socketClient()->IsAlive());
    EXPECT_TRUE(client->onPauseKeepConnect());
    EXPECT_NE(pvpsdk::Toolkit::LoadFile("monitorLog").find("AF CL"), std::string::npos);
    client->OnFocus(true);
    ASSERT_TRUE(Pump([&] { return Checked(); }));
    EXPECT_GT(service.AcceptedConnections(), accepted);
}

TEST_F(SdkClientFaults, FocusBackInTimeKeepsTheLinkOpen) {
    ASSERT_NO_FATAL_FAILURE(LoginAsGuestAndConnect());
    const int accepted = service.AcceptedConnections();
    client->OnFocus(false);
    engine.Step(1);
    client->OnFocus(true);
    engine.Step(6);  // the cancelled close does not run late
    EXPECT_TRUE(client->socketClient()->IsAlive());
    EXPECT_TRUE(Checked());
    EXPECT_EQ(service.AcceptedConnections(), accepted);
}

TEST_F(SdkClientFaults, FocusChangesWithoutALoginOpenNothing) {
    client->OnFocus(false);
    engine.Step(6);
    client->OnFocus(true);
    engine.Step(1);
    EXPECT_EQ(client->socketClient(), nullptr);
    EXPECT_EQ(PVPGlobal::connectServerState(), ConnectServerState::NotLogined);
    EXPECT_EQ(service.AcceptedConnections(), 0);
}

TEST_F(SdkClientFaults, EntriesOfAClosedConnectionReachNoHandler) {
    ASSERT_NO_FATAL_FAILURE(LoginAsGuestAndConnect());
    std::vector<int> lobbyCodes;
    pvpsdk::ICM::handlerRegister().enterLobbyResponseHandler.Add([&](int code) { lobbyCodes.push_back(code); });
    const std::uint64_t before = pvpsdk::GameServerClient::CurrentConnection();
    client->Close();
    pvpsdk::GameServerClient::EnqueueFrom(before, sdktest::Frame(pvpsdk::MessageTypeId::Lobby_EnterLobby_Response, 5));
    pvpsdk::GameServerClient::Enqueue(sdktest::Frame(pvpsdk::MessageTypeId::Lobby_EnterLobby_Response, 7));
    engine.Step(0);
    EXPECT_EQ(lobbyCodes, (std::vector<int>{7}));  // a reply of the closed connection does not reach the next one
}

TEST_F(SdkClientFaults, AReplyForAClientThatIsGoneIsDropped) {
    service.ScriptNextHttp("User/LoginOrRegister", {200, "", 300});
    int calls = 0;
    pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Add([&](int) { ++calls; });
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Guest, "", "", "", 0, 5, 5);
    engine::SceneObject::Destroy(client->sceneObject());
    client = nullptr;
    engine.Step(0);  // the object's memory goes at the end of this frame
    ASSERT_TRUE(sdktest::WaitFor([] { return pvpsdk::HttpTransport::PendingCount() == 0; }));
    EXPECT_EQ(calls, 0);
}

TEST(SdkSettingsShared, ReadWhileAnotherThreadSetsThem) {
    const pvpsdk::SdkSettings saved = pvpsdk::SdkSettings::Current();
    std::atomic<bool> done{false};
    std::thread writer([&] {
        pvpsdk::SdkSettings s = saved;
        for (int i = 0; i < 2000; ++i) {
            s.appKey = std::string(static_cast<std::size_t>(8 + i % 40), static_cast<char>('a' + i % 26));
            pvpsdk::SdkSettings::SetCurrent(s);
        }
        done = true;
    });
    // Every read is a whole copy of one set of settings (the sanitizer builds see any overlap).
    do {
        const std::string key = pvpsdk::SdkSettings::Current().appKey;
        EXPECT_TRUE(key.empty() || key == saved.appKey || key.find_first_not_of(key[0]) == std::string::npos);
    } while (!done);
    writer.join();
    pvpsdk::SdkSettings::SetCurrent(saved);
}

}  // namespace
