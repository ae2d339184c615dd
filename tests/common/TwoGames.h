#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "local_service/LocalServiceProcess.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/core/MessageTypeId.h"
#include "tests/common/HeadlessGame.h"
#include "tests/common/PeerProcess.h"

namespace onlinetest {

// The application key the two-process tests give the local service and both games.
inline constexpr const char* kServiceAppKey = "0123456789localservicekey0000000";

// Two games over the local service, each its own process: the service as a third, the second player as the test's
// helper executable (WS_ONLINE_PEER_EXE, driven by lines, see PeerCommands.h), and this side's game, a `Client`
// (a HeadlessGame), in the test's process.
//
// Real time and game time: while this side waits for the other (Wait, Pump) both games step their frames as real
// time passes, so whatever travels between them arrives when it would. Where both only wait out a delay of their
// own and nothing travels (the matching screen's seconds, a claim's pace, a banner, a time-out nobody answers), a
// test lets both clocks run ahead at once instead: AheadUntil on this side, "ahead" or "run" on the other.
template <class Client>
class TwoGames : public ::testing::Test {
protected:
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kServiceAppKey;
        return o;
    }()};
    PeerProcess peer;
    std::unique_ptr<Client> me;

    // Starts the service, the other player's process and this side's game (made from the settings that point at
    // the service, and `args`); false when one did not start or the other side never said "ready". `beforeGames`
    // runs once the service is up: accounts, friends, the service's switches.
    template <class... Args>
    bool StartGames(const std::function<bool()>& beforeGames, Args&&... args) {
        if (!service.Start()) return false;
        if (beforeGames && !beforeGames()) return false;
        if (!peer.Start(WS_ONLINE_PEER_EXE, service.BaseUri(), kServiceAppKey, service.folder() + "/peer"))
            return false;
        me = std::make_unique<Client>(SettingsFor(service.BaseUri(), kServiceAppKey, ""), std::forward<Args>(args)...);
        return Wait("ready").has_value();
    }

    // Keeps this side's game going for a moment.
    void Keep() {
        me->Pump([] { return false; }, 5);
    }
    // The other side's next report line starting with `prefix`, this side's game kept going meanwhile; none after
    // `timeoutMs` of real time.
    std::optional<std::string> Wait(const std::string& prefix, int timeoutMs = 40000) {
        return peer.WaitFor(
            prefix, [this] { Keep(); }, timeoutMs);
    }
    // The same, this side's game standing still.
    std::optional<std::string> WaitStill(const std::string& prefix, int timeoutMs = 40000) {
        return peer.WaitFor(
            prefix, [] {}, timeoutMs);
    }
    // This side's clock runs ahead, frame by frame without waiting for real time, until `pred` holds or `seconds`
    // of game time have passed; whether it holds.
    bool AheadUntil(const std::function<bool()>& pred, double seconds) {
        return me->rig().RunUntil(pred, static_cast<int>(seconds / rig::Rig::kFrame) + 1);
    }
    // The other side's clock runs `seconds` ahead at once (see PeerCommands.h); false when it did not say so.
    bool PeerRuns(double seconds) {
        peer.Send("run " + std::to_string(seconds));
        return WaitStill("ran").has_value();
    }

    // How many frames the service has taken in of `type` (its journal of what arrived, from either game).
    size_t ServiceReceived(int32_t type) {
        auto reply = service.Control("received", nlohmann::json::object());
        size_t count = 0;
        if (reply)
            for (const auto& frame : (*reply)["frames"])
                if (frame["type"] == type) ++count;
        return count;
    }
    // One more match request has reached the service than `before`: the side that asked waits first, and hosts.
    bool MatchAskedAfter(size_t before) {
        return me->Pump([&] { return ServiceReceived(pvpsdk::MessageTypeId::Lobby_MatchOpponent_Request) > before; },
                        10000);
    }
    size_t MatchRequests() { return ServiceReceived(pvpsdk::MessageTypeId::Lobby_MatchOpponent_Request); }

    bool InRoom(uint64_t id) {
        auto reply = service.Control("in-room", {{"playerId", id}});
        return reply && (*reply)["inRoom"].template get<bool>();
    }

    // A slow network: what reaches this side stays in its connection's queue until it is let through.
    static void HoldArrivals(bool hold) {
        if (auto client = pvpsdk::ICM::existingGameServerClient()) client->SetEnabled(!hold);
    }
    // At least `count` arrivals wait in that queue, within a few seconds.
    static bool Queued(size_t count) {
        auto client = pvpsdk::ICM::existingGameServerClient();
        for (int i = 0; i < 400 && client; ++i) {
            if (client->QueuedCount() >= count) return true;
            pvpsdk::GameServerClient::WaitForEntry(10);
        }
        return client && client->QueuedCount() >= count;
    }

    void TearDown() override { HoldArrivals(false); }
};

}  // namespace onlinetest
