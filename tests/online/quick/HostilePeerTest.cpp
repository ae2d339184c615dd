// A hostile second player, its own process, against a real game through the local service run as a third: its
// start message carries a 5 KB name, a 1 KB country, experience past every level and a picture address on this
// machine's loopback; then it floods the battle with emoji, until the service takes it out of the room. The game
// stays online, draws the name cut and the level within bounds, fetches nothing, and shows one bubble per side
// however fast emoji come.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/ui/Text.h"
#include "local_service/LocalServiceProcess.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/bridge/PeerInput.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/quick/QuickClient.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

// A picture server on loopback that only counts what reaches it.
struct CountingServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    CountingServer() {
        server.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content("x", "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 10'000'000 && !server.is_running(); ++i) std::this_thread::yield();
    }
    ~CountingServer() {
        server.stop();
        thread.join();
    }
};

size_t BubbleItems(rig::Rig& rig) {
    size_t n = 0;
    if (engine::SceneObject* popups = rig.Find("Canvas/PopupRoot"))
        for (const auto& child : popups->children())
            if (child->name().rfind("BubbleEmojiItem", 0) == 0) ++n;
    return n;
}

TEST(HostilePeerTest, AnOversizedProfileALoopbackPictureAndAnEmojiFloodLeaveTheGameOnlineAndSteady) {
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    ASSERT_TRUE(service.Start());
    CountingServer pictures;
    onlinetest::PeerProcess peer;
    ASSERT_TRUE(peer.Start(WS_HOSTILE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/hostile"));
    auto me = std::make_unique<quicktest::QuickClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
    size_t mostBubbles = 0;
    auto keep = [&] {
        me->Pump([] { return false; }, 5);
        mostBubbles = std::max(mostBubbles, BubbleItems(me->rig()));
    };
    auto wait = [&](const std::string& prefix) { return peer.WaitFor(prefix, keep, 40000); };
    ASSERT_TRUE(wait("ready"));
    peer.Send("login");
    ASSERT_NE(me->LoginAsGuest(), 0u);
    ASSERT_TRUE(wait("connected"));
    me->SetPurse(500, 0);
    peer.Send("profile http://127.0.0.1:" + std::to_string(pictures.port) + "/avatar.png");

    ASSERT_TRUE(me->Match(1));
    peer.Send("match 1");
    ASSERT_TRUE(me->Pump([&] { return me->BattleReady(); }, 40000));
    ASSERT_TRUE(wait("matched"));

    // The opponent as this game keeps it and draws it.
    GameData& data = GameData::Instance();
    ASSERT_EQ(data.playerList.size(), 2u);
    const GamePlayer& opponent = data.playerList[NetWorkManager::IsPlayerHost() ? 1 : 0];
    EXPECT_EQ(opponent.name, std::string(PeerInput::kMaxPlayerNameCharacters, 'H'));
    EXPECT_EQ(opponent.country, "");
    EXPECT_EQ(opponent.getLevel(), PeerInput::kMaxPlayerLevel);
    AutoNetWorkBattleUI* battle = me->Battle();
    ASSERT_NE(battle, nullptr);
    engine::SceneObject* badge = battle->EnemyAvatarPos.Get();
    engine::SceneObject* nameObject = badge ? badge->FindDeep("AvatarItem_Name_Big") : nullptr;
    ASSERT_NE(nameObject, nullptr);
    const std::string drawn = nameObject->GetComponent<engine::ui::Text>()->text;
    EXPECT_TRUE(drawn.ends_with(AvatarItem::kCutMark)) << drawn;

    // The flood: 50 emoji every 20 ms of the other side, 2,500 a second, for 2 s; the service relays its burst
    // allowance, then takes the flooder out of the room.
    peer.Send("flood 50 100");
    auto flooded = wait("flooded ");
    ASSERT_TRUE(flooded);
    me->KeepPlaying(500);
    keep();
    EXPECT_LE(mostBubbles, 2u);
    EXPECT_GE(mostBubbles, 1u);  // the flood did reach the screen
    EXPECT_TRUE(NetWorkManager::IsConnectPVP());
    // Still in the battle; or, where the service sends a flooding member away, on its result.
    EXPECT_TRUE(me->BattleScreenShowing() || me->ResultShowing());

    // Nothing was fetched from the loopback address.
    AsyncImageDownload* downloader = AsyncImageDownload::Instance();
    ASSERT_NE(downloader, nullptr);
    EXPECT_TRUE(downloader->WaitForWorkers(std::chrono::seconds(10)));
    me->KeepPlaying(50);
    EXPECT_EQ(pictures.requests, 0);
    EXPECT_TRUE(me->rig().log().ContainsPart("picture address refused: 127.0.0.1"));
    peer.Send("quit");
}

}  // namespace
