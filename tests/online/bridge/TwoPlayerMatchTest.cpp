#include <gtest/gtest.h>

#include <string>

#include "app/data/GameData.h"
#include "local_service/LocalServiceProcess.h"
#include "online/bridge/NetMessageCodec.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/state/PVPGlobal.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/bridge/OnlineClient.h"

using Response = NetWorkManager::ResponseType;
using onlinetest::Field;
using onlinetest::OnlineClient;
using onlinetest::PeerProcess;

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

NetWorkData::WordSearchEvent Message(int32_t type) {
    NetWorkData::WordSearchEvent e;
    e.set_type(type);
    return e;
}

}  // namespace

// Two games over the local service, each its own process: this test's and the helper's.
TEST(TwoPlayerMatchTest, GuestsAreMatchedRaceOnOneSeedSurviveALostLinkAndLeave) {
    localservice::LocalServiceProcess::Options options;
    options.appKey = kAppKey;
    localservice::LocalServiceProcess service(options);
    ASSERT_TRUE(service.Start());

    PeerProcess peer;
    ASSERT_TRUE(peer.Start(WS_ONLINE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/peer"));
    OnlineClient me(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
    auto keepPlaying = [&] { me.Pump([] { return false; }, 5); };
    ASSERT_TRUE(peer.WaitFor("ready", keepPlaying));

    // Both log in as guests and hold the game-server connection.
    peer.Send("login");
    ASSERT_TRUE(me.LoginAsGuest());
    ASSERT_TRUE(peer.WaitFor("connected ", keepPlaying));
    const uint64_t myId = NetWorkManager::GetPlayer()->playerId;
    EXPECT_EQ(me.Count(Response::LOGIN, true), 1);

    // Matched in the lobby of difficulty 1; the host's seed reaches the other side.
    ASSERT_TRUE(me.AskQuickMatch(1));
    EXPECT_TRUE(NetWorkManager::IsPlayerMatched());
    peer.Send("match 1");
    ASSERT_TRUE(me.Pump([&] { return me.matchCompletes == 1; }));
    auto peerStart = peer.WaitFor("start ", keepPlaying);
    ASSERT_TRUE(peerStart);
    EXPECT_NE(Field(*peerStart, "host") == "1", NetWorkManager::IsPlayerHost());
    EXPECT_EQ(Field(*peerStart, "seed"), std::to_string(GameData::Instance().gameSeed));
    EXPECT_EQ(Field(*peerStart, "opponent"), NetWorkManager::GetPlayer()->name);
    EXPECT_FALSE(NetWorkManager::IsGameBot());
    EXPECT_EQ(me.quick().stopAIMatching, 1);
    EXPECT_EQ(me.Count(Response::MATCH, true), 1);
    ASSERT_EQ(GameData::Instance().playerList.size(), 2u);
    EXPECT_EQ(GameData::Instance().playerList[NetWorkManager::IsPlayerHost() ? 0 : 1].id, myId);

    // Word claims and emoji both ways.
    peer.Send("word CAT Grid0102 Grid0104");
    ASSERT_TRUE(me.Pump([&] { return me.quick().words.size() == 1; }));
    EXPECT_EQ(me.quick().words[0], "CAT Grid0102 Grid0104");
    auto word = Message(static_cast<int32_t>(GameMessageType::WORD));
    word.set_searchword("DOG");
    word.set_startname("Grid0000");
    word.set_endname("Grid0200");
    ASSERT_TRUE(me.net().SendNetMessage(word));
    EXPECT_TRUE(peer.WaitFor("word DOG Grid0000 Grid0200", keepPlaying));
    peer.Send("emoji 51");
    ASSERT_TRUE(me.Pump([&] { return me.emojis.size() == 1; }));
    EXPECT_EQ(me.emojis[0], 56);
    ASSERT_TRUE(me.net().SendNetMessage(Message(NetMessageCodec::kFirstEmojiType + 3)));
    EXPECT_TRUE(peer.WaitFor("emoji 8", keepPlaying));

    // The service cuts this client's link: the connection comes back with the room of the running battle kept,
    // and the other side hears that this player's connection was lost.
    ASSERT_TRUE(service.DropConnectionsOf(myId));
    // The SDK's connection notices the cut and connects again; the flag is down in between.
    bool sawDown = false;
    ASSERT_TRUE(me.Pump([&] {
        sawDown = sawDown || !NetWorkManager::IsConnectPVP();
        return me.Count(Response::LOGIN, true) == 2;
    }));
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(NetWorkManager::IsConnectPVP());
    EXPECT_TRUE(pvpsdk::PVPGlobal::isInRoom());
    EXPECT_TRUE(peer.WaitFor("response 7 0", keepPlaying));
    peer.Send("word SUN Grid0303 Grid0305");
    ASSERT_TRUE(me.Pump([&] { return me.quick().words.size() == 2; }));
    EXPECT_EQ(me.quick().words[1], "SUN Grid0303 Grid0305");

    // The other side leaves; this side sees it, leaves too and stops wanting the match.
    peer.Send("leave");
    ASSERT_TRUE(me.Pump([&] { return me.Count(Response::OTHER_LEAVE, false) == 1; }));
    me.net().LeaveGame();
    ASSERT_TRUE(me.Pump([] { return !NetWorkManager::IsPlayerMatched(); }));
    EXPECT_EQ(me.net().matchState().phase(), MatchState::Phase::Idle);
    peer.Send("quit");
}

TEST(AutomaticLoginTest, WithoutASavedRecordTheGuestLoginGoesOutInTheSameCall) {
    localservice::LocalServiceProcess::Options options;
    options.appKey = kAppKey;
    localservice::LocalServiceProcess service(options);
    ASSERT_TRUE(service.Start());
    OnlineClient me(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
    me.net().EventAutoLogin();
    ASSERT_TRUE(me.Pump([] { return NetWorkManager::IsConnectPVP(); }));
    EXPECT_EQ(pvpsdk::PVPGlobal::player()->loginType, pvpsdk::LoginType::Guest);
    EXPECT_EQ(me.Count(Response::LOGIN, true), 1);
    EXPECT_EQ(me.Count(Response::LOGIN, false), 0);
}
