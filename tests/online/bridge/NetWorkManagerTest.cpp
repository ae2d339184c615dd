/*
 * Tests NetWorkManager without a server: first the cup range as a plain calculation, then the
 * manager inside a main scene started with offline settings. Notices are raised by hand on the
 * SDK's handler slots, and the tests watch what comes out as responses, emoji events, connection
 * flags and log lines. StartMain has to run first, because the manager's handlers sit in those
 * slots only while its scene lives.
 */
#include <gtest/gtest.h>

#include "app/data/NetWorkBridge.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/state/Room.h"
#include "tests/online/bridge/BridgeFixture.h"

using Response = NetWorkManager::ResponseType;

// The range reaches 300 cups to either side, with the lower end held at 0: 250 gives 0 to 550,
// while 301 is the first value whose lower end rises, to 1.
TEST(MatchRangeTest, CupBoundsOfMatchmaking) {
    struct {
        int32_t cups, down, up;
    } cases[] = {{250, 0, 550}, {300, 0, 600}, {301, 1, 601}, {0, 0, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cups);
        EXPECT_EQ(NetWorkManager::MatchRange(c.cups), std::make_pair(c.down, c.up));
    }
}

class OfflineBridgeTest : public BridgeFixture {};

TEST_F(OfflineBridgeTest, WithoutSettingsTheSceneBridgeStaysOfflineAndNeverLogsIn) {
    StartMain(Offline());
    ASSERT_NE(NetWorkManager::Instance(), nullptr);
    EXPECT_FALSE(NetWorkManager::IsOnlineConfigured());
    EXPECT_TRUE(rig.log().ContainsPart("playing offline"));
    ASSERT_NE(NetWorkBridge::Current(), nullptr);
    EXPECT_FALSE(NetWorkBridge::Current()->IsConnectPVP());

    int responses = 0;
    net().onResponse.Add([&](Response, bool) { ++responses; });
    net().EventLogin();
    net().EventAutoLogin();
    // Offline login requests end silently; they do not report a failed LOGIN.
    EXPECT_EQ(responses, 0);
    EXPECT_FALSE(pvpsdk::PVPGlobal::isLogined());
    EXPECT_FALSE(net().EventMatchingGame(1, 0));
    // A refused request must not leave the player marked as matched.
    EXPECT_FALSE(NetWorkManager::IsPlayerMatched());
    EXPECT_FALSE(net().SubmitLeaderboard(30));
    EXPECT_FALSE(net().GetGlobalLeaderboardList(0, 50));
}

TEST_F(OfflineBridgeTest, HandlersLeaveTheSdkSlotsWithTheScene) {
    StartMain(Offline());
    EXPECT_EQ(sdk().roomNewMessageBroadcastHandler.Count(), 1u);
    EXPECT_EQ(sdk().loginOrRegisterResponseHandler.Count(), 1u);
    EXPECT_EQ(sdk().otherConnectionLosedBroadcastHandler.Count(), 1u);
    // This slot is empty even while the scene runs, so its count says nothing about cleanup.
    EXPECT_EQ(sdk().leaderboardSubmitScoreResponseHandler.Count(), 0u);
    rig.engine().LoadScene("Splash");
    // The scene change needs some frames to finish before the old manager and its handlers are
    // gone.
    rig.Steps(3);
    EXPECT_EQ(NetWorkManager::Instance(), nullptr);
    EXPECT_EQ(sdk().roomNewMessageBroadcastHandler.Count(), 0u);
    EXPECT_EQ(sdk().loginOrRegisterResponseHandler.Count(), 0u);
}

TEST_F(OfflineBridgeTest, LoginAndConnectionNoticesBecomeLoginAndNetworkResponses) {
    StartMain(Offline());
    std::vector<std::pair<Response, bool>> seen;
    net().onResponse.Add([&](Response t, bool ok) { seen.emplace_back(t, ok); });

    // A failed login reply: LOGIN false and the log line; no connection is tried without an account.
    sdk().loginOrRegisterResponseHandler.Raise(90001);
    sdk().autoLoginOrRegisterResponseHandler.Raise(20003);
    EXPECT_TRUE(rig.log().Contains("LoginFailed+ 90001"));
    EXPECT_TRUE(rig.log().Contains("LoginFailed+ 20003"));
    // A network error before any login only reports itself.
    sdk().gameServerNetworkErrorEventHandler.Raise();
    // A token check that fails, then one that passes: the flag follows, LOGIN reports it.
    sdk().connectedToGameServerEventHandler.Raise(90001);
    EXPECT_FALSE(NetWorkManager::IsConnectPVP());
    sdk().connectedToGameServerEventHandler.Raise(0);
    EXPECT_TRUE(NetWorkManager::IsConnectPVP());
    EXPECT_TRUE(NetWorkBridge::Current()->IsConnectPVP());
    // A new attempt takes the flag down until its own token check.
    sdk().startConnectToGameServerEventHandler.Raise();
    EXPECT_FALSE(NetWorkManager::IsConnectPVP());
    // Six notices are raised but five responses expected: the start of a connection attempt lowers
    // the flag without reporting anything. Comparing the whole list also catches extra or
    // reordered responses.
    const std::vector<std::pair<Response, bool>> expected = {{Response::LOGIN, false},
                                                             {Response::LOGIN, false},
                                                             {Response::NetWork, false},
                                                             {Response::LOGIN, false},
                                                             {Response::LOGIN, true}};
    EXPECT_EQ(seen, expected);
    // LOGIN true came from the token check alone; no account was stored, so the SDK still counts
    // as logged out.
    EXPECT_FALSE(pvpsdk::PVPGlobal::isLogined());
}

TEST_F(OfflineBridgeTest, RoomMessagesWithAnErrorCodeOrBytesThatDoNotDecodeAreDroppedWithALogLine) {
    StartMain(Offline());
    int emojis = 0;
    net().onEmojiEvent.Add([&](int32_t) { ++emojis; });
    pvpsdk::RoomNewMessage m;
    // These bytes are a valid message of type 56, so only the code 1 can cause the drop; if the
    // code were ignored, the emoji count would rise.
    m.message = std::string("\x38\x38", 2);  // an emoji, but the broadcast failed
    sdk().roomNewMessageBroadcastHandler.Raise(1, &m);
    // Code 0 with a null message takes the same path as a failed broadcast, which is why the log
    // shows code 0 as dropped.
    sdk().roomNewMessageBroadcastHandler.Raise(0, nullptr);
    m.message = std::string("\x0a\x05\x31", 3);  // a text cut short
    sdk().roomNewMessageBroadcastHandler.Raise(0, &m);
    EXPECT_EQ(emojis, 0);
    EXPECT_TRUE(rig.log().ContainsPart("a room message with code 1 is dropped"));
    EXPECT_TRUE(rig.log().ContainsPart("a room message with code 0 is dropped"));
    EXPECT_TRUE(rig.log().ContainsPart("is not a WordSearchEvent is dropped (3 bytes)"));
}
