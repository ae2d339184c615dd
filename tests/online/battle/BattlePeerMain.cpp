// The second racer of the two-process battle test: a headless game with the real SDK and the real battle,
// driven by lines on stdin and reporting what its own screen shows as lines on stdout. It ends on "quit", when
// stdin closes, or after three minutes at most.
//
// Commands: "login", "match <difficulty>", "claim <word>" (dragged on its own board), "tie <word>" (claimed
// without running a frame first), "holdtie <word>" (no frame runs until "go", then the word is claimed), "state",
// "unhang" (the rush banner plays out at once), "rematch", "quit", and every helper's "run" and "ahead"
// (tests/common/PeerCommands.h). Reports: "ready", "connected", "matching", "opened <n> board=<letters>
// words=<w,w,...> time=<s>", "claimed <word> <0|1>", "holding <word>", "tied <word> <0|1>", "rush <doubled words>",
// "state found=<n> my=<n> enemy=<n> hung=<0|1> host=<0|1> seen=<n> time=<s>", "unhung", "result my=<n> enemy=<n>".
// Times are on its game clock; seen is what the last claim it received said of its own claims.
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "tests/common/BattleScreen.h"
#include "tests/common/PeerCommands.h"
#include "tests/online/battle/BattleFixture.h"
#include "tests/online/battle/RaceSupport.h"
#include "tests/online/bridge/OnlineClient.h"

namespace {

using peertest::Joined;
using peertest::Say;

}  // namespace

int main() {
    peertest::StdinCommands commands;
    auto owned = std::make_unique<onlinetest::OnlineClient>(peertest::SettingsFromEnvironment(),
                                                            battletest::RegisterRaceClasses);
    onlinetest::OnlineClient& client = *owned;
    NetWorkManager& net = client.net();

    int openedSaid = 0;
    int resultsSaid = 0;
    bool connectedSaid = false, rushSaid = false;
    const peertest::Turn turn = [&](const std::string& verb, std::istream& in) {
        battletest::RaceController* controller = battletest::Controller();
        if (verb == "login") net.EventLogin();
        if (verb == "match") {
            int difficulty = 1;
            in >> difficulty;
            if (client.AskQuickMatch(difficulty)) Say("matching");
        }
        if (verb == "claim") {
            std::string word;
            in >> word;
            // The board takes drags once the battle screen has slid in.
            client.Pump(onlinetest::BattleTakesDrags);
            Say("claimed " + word + (onlinetest::DragWord(client.rig(), word) ? " 1" : " 0"));
        }
        if (verb == "tie") {
            std::string word;
            in >> word;
            Say("tied " + word + (battletest::ClaimWithoutAFrame(client.rig(), word) ? " 1" : " 0"));
        }
        if (verb == "holdtie") {
            // Runs no frame, so takes in nothing the other side sends, until "go"; then claims the word.
            std::string word;
            in >> word;
            Say("holding " + word);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < until && !commands.Ended()) {
                if (auto line = commands.Next(); line && *line == "go") break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Say("tied " + word + (battletest::ClaimWithoutAFrame(client.rig(), word) ? " 1" : " 0"));
        }
        if (verb == "state" && controller)
            Say("state found=" + std::to_string(controller->wordCount) + " my=" +
                std::to_string(controller->myBattleScore) + " enemy=" + std::to_string(controller->enemyBattleScore) +
                " hung=" + (controller->hungDetermine ? "1" : "0") + " host=" +
                (NetWorkManager::IsPlayerHost() ? "1" : "0") + " seen=" + std::to_string(controller->lastSeenClaims) +
                " time=" + std::to_string(engine::Time::time()));
        if (verb == "unhang" && controller) {
            // Nothing is on its way while the rush banner plays: it plays out at once, on this side's clock.
            client.rig().RunUntil([&] { return !controller->hungDetermine; }, 1000);
            Say("unhung");
        }
        if (verb == "rematch" && controller) {
            rushSaid = false;
            controller->StartRematchBattle(battletest::BoardOf(1));
        }

        if (!connectedSaid && NetWorkManager::IsConnectPVP()) {
            connectedSaid = true;
            Say("connected");
        }
        AutoNetWorkBattleUI* ui = client.Battle();
        // A battle counts as opened once its board is on the screen.
        const int battles = controller ? controller->battleSerial() : 0;
        if (ui && battles > openedSaid && controller->BattleOpen()) {
            openedSaid = battles;
            Say("opened " + std::to_string(battles) + " board=" + client.BoardText() +
                " words=" + Joined(ui->wordList) + " time=" + std::to_string(engine::Time::time()));
        }
        if (controller && controller->hungDetermine && !rushSaid) {
            rushSaid = true;
            Say("rush " + battletest::Doubled());
        }
        if (onlinetest::ResultFillings() > resultsSaid) {
            resultsSaid = onlinetest::ResultFillings();
            const auto [my, enemy] = onlinetest::ResultScores();
            Say("result my=" + std::to_string(my) + " enemy=" + std::to_string(enemy));
        }
    };
    peertest::Serve(commands, std::move(owned), std::chrono::minutes(3), turn);
}
