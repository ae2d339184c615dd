// The second player of the two-process tests: a headless game with the real SDK, driven by lines on stdin
// and reporting what its bridge raises as lines on stdout. It ends on "quit", when stdin closes, or after two
// minutes at most.
//
// Commands: "login", "match <difficulty>", "word <word> <start cell> <end cell>", "emoji <index>", "leave",
// "quit". Reports: "ready", "connected <player id>", "start host=<0|1> seed=<seed> opponent=<name>",
// "word <word> <start> <end>", "emoji <type>", "response <type> <0|1>".
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/data/GameData.h"
#include "online/bridge/NetMessageCodec.h"
#include "tests/common/PeerCommands.h"
#include "tests/online/bridge/OnlineClient.h"

namespace {

using peertest::Say;

}  // namespace

int main() {
    peertest::StdinCommands commands;
    auto owned = std::make_unique<onlinetest::OnlineClient>(peertest::SettingsFromEnvironment());
    onlinetest::OnlineClient& client = *owned;
    NetWorkManager& net = client.net();

    size_t responsesSaid = 0, emojisSaid = 0, wordsSaid = 0;
    int matchesSaid = 0;
    bool connectedSaid = false;
    const peertest::Turn turn = [&](const std::string& verb, std::istream& in) {
        if (verb == "login") net.EventLogin();
        if (verb == "match") {
            int difficulty = 1;
            in >> difficulty;
            client.AskQuickMatch(difficulty);
        }
        if (verb == "word") {
            std::string word, start, end;
            in >> word >> start >> end;
            NetWorkData::WordSearchEvent e;
            e.set_type(static_cast<int32_t>(GameMessageType::WORD));
            e.set_searchword(word);
            e.set_startname(start);
            e.set_endname(end);
            net.SendNetMessage(e);
        }
        if (verb == "emoji") {
            int index = 0;
            in >> index;
            NetWorkData::WordSearchEvent e;
            e.set_type(NetMessageCodec::kFirstEmojiType + index);
            net.SendNetMessage(e);
        }
        if (verb == "leave") net.LeaveGame();

        if (!connectedSaid && NetWorkManager::IsConnectPVP() && NetWorkManager::GetPlayer()) {
            connectedSaid = true;
            Say("connected " + std::to_string(NetWorkManager::GetPlayer()->playerId));
        }
        for (; matchesSaid < client.matchCompletes; ++matchesSaid) {
            const auto& players = GameData::Instance().playerList;
            const size_t other = NetWorkManager::IsPlayerHost() ? 1 : 0;
            Say(std::string("start host=") + (NetWorkManager::IsPlayerHost() ? "1" : "0") +
                " seed=" + std::to_string(GameData::Instance().gameSeed) +
                " opponent=" + (other < players.size() ? players[other].name : std::string()));
        }
        for (; responsesSaid < client.responses.size(); ++responsesSaid) {
            const auto& [type, ok] = client.responses[responsesSaid];
            Say("response " + std::to_string(static_cast<int>(type)) + (ok ? " 1" : " 0"));
        }
        for (; emojisSaid < client.emojis.size(); ++emojisSaid)
            Say("emoji " + std::to_string(client.emojis[emojisSaid]));
        for (; wordsSaid < client.quick().words.size(); ++wordsSaid) Say("word " + client.quick().words[wordsSaid]);
    };
    peertest::Serve(commands, std::move(owned), std::chrono::minutes(2), turn);
}
