// A hostile second player for the two-process tests: a headless game with the real SDK that stays within the
// protocol but sends what no honest game would: a start message with an oversized name and country, experience
// past every level and a picture address on the victim's own loopback, then emoji as fast as it is told (the
// service takes a member over its room message rate out of the room). It ends on "quit", when stdin closes, or
// after three minutes at most.
//
// Commands: "login", "profile <picture address>" (the start message it will send), "match <difficulty>",
// "flood <emoji a turn> <turns>", "quit". Reports: "ready", "connected", "matched", "flooded <emoji sent>",
// "online <0|1>".
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/data/GameData.h"
#include "online/bridge/NetMessageCodec.h"
#include "online_sdk/state/PVPGlobal.h"
#include "tests/common/PeerCommands.h"
#include "tests/online/bridge/OnlineClient.h"

namespace {

using peertest::Say;

// Within the service's 8 KiB room message, but far over what a player has: a 5 KB name and a 1 KB country.
constexpr size_t kNameBytes = 5000;
constexpr size_t kCountryBytes = 1000;

}  // namespace

int main() {
    peertest::StdinCommands commands;
    auto owned = std::make_unique<onlinetest::OnlineClient>(peertest::SettingsFromEnvironment());
    onlinetest::OnlineClient& client = *owned;
    NetWorkManager& net = client.net();

    bool connectedSaid = false;
    int matchesSaid = 0;
    int floodLeft = 0, floodPerTurn = 0, flooded = 0;
    const peertest::Turn turn = [&](const std::string& verb, std::istream& in) {
        if (verb == "login") net.EventLogin();
        if (verb == "profile") {
            std::string picture;
            in >> picture;
            // The start message is made from the account and the record: both are bent here, in this process.
            if (auto player = pvpsdk::PVPGlobal::player()) {
                pvpsdk::Player bent = *player;
                bent.name = std::string(kNameBytes, 'H');
                bent.avatar = picture;
                pvpsdk::PVPGlobal::SetPlayer(bent);
            }
            GamePlayer& record = GameData::Instance().gamePlayer;
            record.country = std::string(kCountryBytes, 'C');
            record.avatorName.clear();  // so the victim goes for the picture address
            record.exp = 2.0e9f;        // far past every level, and still an int32 on the wire
        }
        if (verb == "match") {
            int difficulty = 1;
            in >> difficulty;
            client.AskQuickMatch(difficulty);
        }
        if (verb == "flood") in >> floodPerTurn >> floodLeft;
        if (verb == "online") Say(std::string("online ") + (NetWorkManager::IsConnectPVP() ? "1" : "0"));

        if (!connectedSaid && NetWorkManager::IsConnectPVP() && NetWorkManager::GetPlayer()) {
            connectedSaid = true;
            Say("connected");
        }
        if (client.matchCompletes > matchesSaid) {
            matchesSaid = client.matchCompletes;
            Say("matched");
        }
        if (floodLeft > 0) {
            for (int k = 0; k < floodPerTurn; ++k) {
                NetWorkData::WordSearchEvent e;
                e.set_type(NetMessageCodec::kFirstEmojiType + (flooded % 52));
                if (net.SendNetMessage(e)) ++flooded;
            }
            if (--floodLeft == 0) Say("flooded " + std::to_string(flooded));
        }
    };
    peertest::Serve(commands, std::move(owned), std::chrono::minutes(3), turn);
}
