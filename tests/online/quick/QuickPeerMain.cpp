// The second player of the two-process quick-match test: a headless game with the real SDK, the real quick
// controller and the real result screen, driven by lines on stdin and reporting on stdout. It ends on "quit",
// when stdin closes, or after three minutes at most.
//
// Commands: "login", "purse <coins> <cups>", "match <difficulty>", "claim", "burst" (every open word claimed at
// once, a hostile player's pace), "timeout", "rematch", "newopponent",
// "agree", "against", "leave" (the battle's back button, then its dialog's agree), "home" (the result's back
// button), "record", "state", "logged <text>" (how many log lines are exactly that text), "settle" (the result
// slid in), "quit", and every helper's "run" and "ahead" (tests/common/PeerCommands.h).
// Reports: "ready", "connected <player id>", "dialog <kind>", "asked waiting=<0|1> dialog=<kind>",
// "opened <battle> coin=<n> saved=<n> board=<letters> words=<w,w,...>", "claimed <word>", "burst claims=<n>
// us=<microseconds taken>", "result <battle> <record>", "record <record>", where a record is "code=<n> cups=<n>
// coin=<n> exp=<n> wins=<n> games=<n> saved=<n> left=<player-left mark shown>", "state found=<n> my=<n> enemy=<n>
// dialog=<kind> running=<0|1> pending=<0|1> serial=<n> coin=<n> saved=<n> host=<0|1> toast=<n>", "ran",
// "logged <count>", "settled dialog=<kind>", "matched" (both start messages are in and the matching screen waits
// out its seconds before the battle opens).
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/data/GameData.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/result/GameResultUI.h"
#include "tests/common/PeerCommands.h"
#include "tests/online/quick/QuickClient.h"

namespace {

using peertest::Joined;
using peertest::Say;

int SavedCoin() {
    auto saved = quicktest::QuickClient::SavedRecord();
    return saved ? saved->coin : -1;
}

std::string Record(const quicktest::QuickClient& client) {
    const GamePlayer& p = GameData::Instance().gamePlayer;
    const GameResultUI* result = client.Result();
    return "code=" + std::to_string(result ? result->result : -1) + " cups=" + std::to_string(p.cupCount) +
           " coin=" + std::to_string(p.coin) + " exp=" + std::to_string(static_cast<int>(p.exp)) +
           " wins=" + std::to_string(p.winCount) + " games=" + std::to_string(p.totalNumber) +
           " saved=" + std::to_string(SavedCoin()) +
           " left=" + (client.ResultControlShown("GameResultUI_PlayerLeft") ? "1" : "0");
}

}  // namespace

int main() {
    peertest::StdinCommands commands;
    auto owned = std::make_unique<quicktest::QuickClient>(peertest::SettingsFromEnvironment());
    quicktest::QuickClient& client = *owned;

    int dialogSaid = -1;
    int openedSaid = 0;
    int resultSaid = 0;
    bool matchedSaid = false;
    const peertest::Turn turn = [&](const std::string& verb, std::istream& in) {
        QuickAutoNetWorkBattleManager& controller = client.controller();
        if (verb == "login") {
            const uint64_t id = client.LoginAsGuest();
            Say("connected " + std::to_string(id));
        }
        if (verb == "purse") {
            int coin = 0, cups = 0;
            in >> coin >> cups;
            client.SetPurse(coin, cups);
        }
        if (verb == "match") {
            int difficulty = 1;
            in >> difficulty;
            client.Match(difficulty);
        }
        if (verb == "claim") Say("claimed " + client.ClaimOneWord());
        if (verb == "burst") {
            client.Pump([&] { return client.BattleReady(); });
            const auto from = std::chrono::steady_clock::now();
            const int claims = client.ClaimEveryWordAtOnce();
            const auto us =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from).count();
            Say("burst claims=" + std::to_string(claims) + " us=" + std::to_string(us));
        }
        if (verb == "timeout") client.RunOutTheClock();
        if (verb == "rematch" && client.Result()) {
            // The result's buttons answer once it has slid in over the battle, on this side's own clock.
            client.SlideIn();
            client.Result()->RematchBtnOnclick();
            Say("asked waiting=" + std::string(controller.WaitingForRematch() ? "1" : "0") +
                " dialog=" + std::to_string(client.DialogKind()));
        }
        if (verb == "newopponent" && client.Result()) client.Result()->NewOpponentBtnOnclick();
        if (verb == "agree") client.Agree();
        if (verb == "against") client.Against();
        if (verb == "leave") {
            controller.OnBackBtnOnclick_BattleUI();
            client.Agree();
        }
        if (verb == "home" && client.Result()) client.Result()->BackBtnOnclick();
        if (verb == "record") Say("record " + Record(client));
        if (verb == "logged") {
            std::string part;
            std::getline(in >> std::ws, part);
            Say("logged " + std::to_string(client.rig().log().Count(part)));
        }
        if (verb == "settle") {
            // The result has slid in over the battle, and a few frames more have run.
            client.SlideIn();
            client.rig().Steps(10);
            Say("settled dialog=" + std::to_string(client.DialogKind()));
        }
        if (verb == "state")
            Say("state found=" + std::to_string(controller.wordCount) + " my=" +
                std::to_string(controller.myBattleScore) + " enemy=" + std::to_string(controller.enemyBattleScore) +
                " dialog=" + std::to_string(client.DialogKind()) +
                " running=" + (controller.BattleOpen() && !controller.BattleEnded() ? "1" : "0") + " pending=" +
                (controller.RematchPending() ? "1" : "0") + " serial=" + std::to_string(controller.battleSerial()) +
                " coin=" + std::to_string(GameData::Instance().gamePlayer.coin) +
                " saved=" + std::to_string(SavedCoin()) + " host=" + (NetWorkManager::IsPlayerHost() ? "1" : "0") +
                " toast=" + std::to_string(client.rig().log().Count("QuickMatch: The player has left!")));

        const int kind = client.DialogKind();
        if (kind != dialogSaid) {
            dialogSaid = kind;
            if (kind >= 0) Say("dialog " + std::to_string(kind));
        }
        const int battle = controller.battleSerial();
        const bool matched = quicktest::QuickClient::WaitingToOpen();
        if (matched && !matchedSaid) Say("matched");
        matchedSaid = matched;
        if (battle > openedSaid && client.BattleReady()) {
            openedSaid = battle;
            Say("opened " + std::to_string(battle) + " coin=" + std::to_string(GameData::Instance().gamePlayer.coin) +
                " saved=" + std::to_string(SavedCoin()) + " board=" + client.BoardText() +
                " words=" + Joined(client.Words()));
        }
        if (battle > resultSaid && client.ResultShowing()) {
            resultSaid = battle;
            Say("result " + std::to_string(battle) + " " + Record(client));
        }
    };
    peertest::Serve(commands, std::move(owned), std::chrono::minutes(3), turn);
}
