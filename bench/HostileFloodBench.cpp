// One frame of a real game in a quick-match battle over the local service (its own process) against the hostile
// second player (its own process, its oversized start message applied), quiet and under an emoji flood of 2,500
// a second. The service takes a member over its room message rate out of the room, so the flood is handed to the
// game's own receive path, 25 room messages a frame at 100 frames a second: what the game does if a flood gets
// through. Figures: the frame's wall and CPU time (engine step and the SDK's dispatch, headless, no drawing), the
// emoji taken in, the most bubble items on the screen at once, and the process's resident memory before and
// after.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/data/GameData.h"
#include "engine/core/Log.h"
#include "local_service/LocalServiceProcess.h"
#include "online/bridge/NetMessageCodec.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "tests/common/PeerProcess.h"
#include "tests/online/quick/QuickClient.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

size_t BubbleItems(rig::Rig& rig) {
    size_t n = 0;
    if (engine::SceneObject* popups = rig.Find("Canvas/PopupRoot"))
        for (const auto& child : popups->children())
            if (child->name().rfind("BubbleEmojiItem", 0) == 0) ++n;
    return n;
}

// The service, the hostile player and this game in a battle against it; made once for both benchmarks.
struct Match {
    localservice::LocalServiceProcess service{[] {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }()};
    onlinetest::PeerProcess peer;
    std::unique_ptr<quicktest::QuickClient> me;
    bool ready = false;

    Match() {
        engine::Log::SetStderrEnabled(false);
        if (!service.Start()) return;
        if (!peer.Start(WS_HOSTILE_PEER_EXE, service.BaseUri(), kAppKey, service.folder() + "/hostile")) return;
        me = std::make_unique<quicktest::QuickClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
        auto keep = [this] { me->KeepPlaying(5); };
        if (!peer.WaitFor("ready", keep)) return;
        peer.Send("login");
        if (me->LoginAsGuest() == 0 || !peer.WaitFor("connected", keep)) return;
        me->SetPurse(500, 0);
        peer.Send("profile http://127.0.0.1:9/avatar.png");
        if (!me->Match(1)) return;
        peer.Send("match 1");
        ready = me->Pump([this] { return me->BattleReady(); }, 40000) && peer.WaitFor("matched", keep);
    }
    static Match& Get() {
        static Match match;
        return match;
    }
};

void Frames(benchmark::State& state, bool flood) {
    Match& match = Match::Get();
    if (!match.ready) {
        state.SkipWithError("the battle against the hostile player did not open");
        return;
    }
    rig::Rig& rig = match.me->rig();
    int arrived = 0;
    engine::Subscription counting = match.me->net().onEmojiEvent.Subscribe([&arrived](int32_t) { ++arrived; });
    const double before = ResidentMegabytes();
    size_t most = 0;
    int sent = 0;
    // Frames at the game's pace, 10 ms apart on the wall clock, so that each takes in what arrived meanwhile
    // (about 25 emoji under the flood); only the frame itself is timed.
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
        state.ResumeTiming();
        // The messages of this frame as the SDK's dispatch hands them over, then the frame.
        if (flood)
            for (int k = 0; k < 25; ++k, ++sent) {
                NetWorkData::WordSearchEvent e;
                e.set_type(NetMessageCodec::kFirstEmojiType + sent % 52);
                match.me->net().SpendResponseMessage(NetMessageCodec::Encode(e), 1);
            }
        rig.Step();
        state.PauseTiming();
        most = std::max(most, BubbleItems(rig));
        // The test rig keeps every log line (the SDK writes one a message); the game itself keeps none.
        rig.log().Clear();
        state.ResumeTiming();
    }
    state.counters["emoji_in"] = arrived;
    state.counters["bubbles_most"] = static_cast<double>(most);
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = ResidentMegabytes();
    state.counters["battle_open"] = match.me->BattleReady() ? 1 : 0;
    state.counters["online"] = NetWorkManager::IsConnectPVP() ? 1 : 0;
}

void BM_BattleFrameQuiet(benchmark::State& state) { Frames(state, false); }
void BM_BattleFrameUnderEmojiFlood(benchmark::State& state) { Frames(state, true); }

}  // namespace

// 500 frames of 10 ms each: 5 s of the 120 s battle clock per run.
BENCHMARK(BM_BattleFrameQuiet)->Iterations(500)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BattleFrameUnderEmojiFlood)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
