// The CPU of one frame of the home's leaderboard page with its whole world list (the 21 pages of 10 rows the
// list pages in up to, the player ranked beyond them) while a finger scrolls it: press, one move a frame,
// release, down the list and back up, in the window's canvas on a 1280 x 1024 desktop. The pages are handed to
// the screen as the service's replies would be, without a connection. All threads of the process summed.
// Goal for the step and drawing: under 0.6 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "bench/BootedGame.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "results/LeaderBoardsUI.h"

namespace {

const char* const kFlags[] = {"us", "br", "jp", "ng", "it", "gb", "in", "de", "cn", "ru"};

pvpsdk::LeaderboardData WorldPage(int start) {
    pvpsdk::LeaderboardData page;
    page.meta.spatialDimension = pvpsdk::SpatialDimension::World;
    page.offset = start;
    page.nextOffset = start + 10;
    for (int i = start; i < start + 10; ++i) {
        pvpsdk::LeaderboardMemberinfo row;
        row.playerId = 5000 + static_cast<uint64_t>(i);
        row.name = "Player" + std::to_string(i + 1);
        row.score = 9000 - 7 * i;
        row.order = static_cast<uint32_t>(i + 1);
        row.level = 60 - i / 5;
        row.countryCode = kFlags[i % 10];
        row.icon = "Avator_" + std::to_string(i % 10 + 1);
        page.list.push_back(row);
    }
    return page;
}

struct LeaderboardScroll : BootedGame {
    LeaderboardScroll() : BootedGame(530, 942) {
        rig.engine().LoadScene("Main");
        rig.Step();
        GameData::Instance().dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
        GameData::Instance().gamePlayer.id = 42;  // on none of the pages
        UIManager::Show("MainUI_Second", UIEffect::Nothing);
        rig.Steps(30);
        rig.TapObject("Canvas/NormalRoot/MainUI_Second/BottomPanel/MainUI_MenuBg/LeaderBoardsBtn");
        rig.RunFor(1);
        board = dynamic_cast<LeaderBoardsUI*>(UIManager::GetUIInstance("LeaderBoardsUI"));
        if (!board) {
            std::fprintf(stderr, "no leaderboard\n");
            return;
        }
        for (int start = 0; start <= LeaderBoardsUI::kLastPageStart; start += 10) {
            board->ListWorldPage(WorldPage(start));
            rig.Step();
        }
        board->boardsStartIndex = LeaderBoardsUI::kLastPageStart;  // as after the last page was asked for
        rig.engine().resources().CompletePendingLoads();
        rig.RunFor(1);
        engine::SceneObject* view = board->worldScroll.Get();
        if (auto at = view ? rig.ScreenCenterOf(view) : std::nullopt) centre = *at;
        renderer.RenderScreenChanges(surface);  // the first picture is whole
    }

    // Queues this frame's pointer event. Each stroke is a press, kMoves moves of kStride and a release; the
    // first kStrokes strokes scroll towards the list's end, the next as many back towards its top.
    void QueueScrollEvent() {
        const float direction = downTheList ? 1.0f : -1.0f;
        const engine::Vec2 from{centre.x, centre.y - direction * kStride * kMoves / 2};
        const engine::Vec2 at{from.x, from.y + direction * kStride * static_cast<float>(move)};
        if (move == 0)
            rig.PointerDown(at);
        else if (move == kMoves)
            rig.PointerUp(at);
        else
            rig.PointerMove(at);
        if (++move > kMoves) {
            move = 0;
            if (++stroke == kStrokes) stroke = 0, downTheList = !downTheList;
        }
    }

    static constexpr int kMoves = 24;
    static constexpr float kStride = 40;  // screen units of the 1080 x 1920 screen
    static constexpr int kStrokes = 12;
    LeaderBoardsUI* board = nullptr;
    engine::Vec2 centre{540, 960};
    int move = 0;
    int stroke = 0;
    bool downTheList = true;
};

void BM_LeaderboardScrollStep(benchmark::State& state) {
    LeaderboardScroll screen;
    for (auto _ : state) {
        screen.QueueScrollEvent();
        screen.rig.Step();
    }
}

void BM_LeaderboardScrollStepAndDraw(benchmark::State& state) {
    LeaderboardScroll screen;
    for (auto _ : state) {
        screen.QueueScrollEvent();
        screen.StepAndDrawChanges();
    }
}

}  // namespace

BENCHMARK(BM_LeaderboardScrollStep)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LeaderboardScrollStepAndDraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
