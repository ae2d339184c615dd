// The challenged friend of the two-process friend test: a headless game with the real SDK and the real friend
// controller, driven by lines on stdin and reporting on stdout. It ends on "quit", when stdin closes, or after
// two minutes at most.
//
// Commands: "login <access token>", "agree", "claim", "timeout", "leave", "state", "quit". Reports: "ready",
// "connected <player id>", "dialog <kind>", "battle <difficulty> <words...>", "result <mine> <theirs>",
// "record <friend id> <friend's wins> <own wins>", "state running=<0|1> pending=<0|1> serial=<n> dialog=<kind>
// toast=<n>".
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/data/GameData.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "tests/common/PeerCommands.h"
#include "tests/online/friends/FriendClient.h"

namespace {

using peertest::Say;

}  // namespace

int main() {
    peertest::StdinCommands commands;
    auto owned = std::make_unique<friendtest::FriendClient>(peertest::SettingsFromEnvironment());
    friendtest::FriendClient& client = *owned;

    bool connectedSaid = false;
    int dialogSaid = -1;
    int battleSerialSaid = 0;
    int resultSerialSaid = 0;
    const peertest::Turn turn = [&](const std::string& verb, std::istream& in) {
        if (verb == "login") {
            std::string token;
            in >> token;
            client.LoginWithFacebook(token);
        }
        if (verb == "agree") client.Agree();
        if (verb == "claim") client.ClaimOneWord();
        if (verb == "timeout") client.RunOutTheClock();
        if (verb == "state")
            Say("state running=" + std::string(client.BattleUp() && !client.controller().BattleEnded() ? "1" : "0") +
                " pending=" + (client.controller().RematchPending() ? "1" : "0") + " serial=" +
                std::to_string(client.controller().battleSerial()) + " dialog=" + std::to_string(client.DialogKind()) +
                " toast=" + std::to_string(client.rig().log().Count("FriendAutoBattleManager: The player has left!")));
        if (verb == "leave") {
            client.controller().OnAgreeBtnOnlick(PopupsType::LEAVE_BATTLE);
            Say("left");
        }

        if (!connectedSaid && NetWorkManager::IsConnectPVP() && NetWorkManager::GetPlayer()) {
            connectedSaid = true;
            Say("connected " + std::to_string(NetWorkManager::GetPlayer()->playerId));
        }
        const int kind = client.DialogKind();
        if (kind != dialogSaid) {
            dialogSaid = kind;
            if (kind >= 0) Say("dialog " + std::to_string(kind));
        }
        if (client.BattleUp() && client.controller().battleSerial() != battleSerialSaid) {
            battleSerialSaid = client.controller().battleSerial();
            std::string line = "battle " + std::to_string(client.Battle()->info.rows) + "x" +
                               std::to_string(client.Battle()->info.columns);
            for (const std::string& word : client.Words()) line += " " + word;
            Say(line);
        }
        // Said once the result has taken the screen, so that a rematch asked after it is not hidden by
        // its slide.
        if (auto result = client.Result();
            client.ResultShowing() && client.controller().battleSerial() != resultSerialSaid) {
            resultSerialSaid = client.controller().battleSerial();
            Say("result " + std::to_string(result->myScore) + " " + std::to_string(result->enemyScore));
            for (const auto& [id, record] : GameData::Instance().friendDic)
                Say("record " + std::to_string(id) + " " + std::to_string(record.friendScore) + " " +
                    std::to_string(record.myScore));
        }
    };
    peertest::Serve(commands, std::move(owned), std::chrono::minutes(2), turn);
}
