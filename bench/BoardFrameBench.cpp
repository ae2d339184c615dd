// The CPU of one frame of the real board screen at 1080 x 1920 while a tween runs: the engine's step and the
// window's drawing of what changed, all threads of the process summed. Goal: under 6 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "bench/BootedGame.h"
#include "board/BaseAloneBattleManager.h"
#include "board/BoardGeometry.h"
#include "board/StandAloneBattleUI.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/SceneTweens.h"
#include "online/battle/AutoNetWorkBattleInfo.h"
#include "online/battle/BaseAutoNetWorkBattleManager.h"

namespace {

class BenchBattleManager : public BaseAloneBattleManager {};

// The game booted headless with real drawing, a category board of ten words on "StandAloneBattleUI", and one
// letter cell pulsing for ever.
struct BoardScreen : BootedGame {
    BoardScreen() : BootedGame(1080, 1920) {
        ClassRegistry::RegisterManager<BenchBattleManager>("BenchBattleManager");
        rig.engine().LoadScene("Main");
        rig.Step();
        auto manager = dynamic_cast<BenchBattleManager*>(UIManager::CreateManager("BenchBattleManager"));
        std::vector<std::string> words{"PLANET", "CAT",  "GARDEN", "RIVER", "MOON",
                                       "OWL",    "TREE", "APPLE",  "SNOW",  "BIRD"};
        GameData::Instance().GameWordDic.Set("Bench", words);
        CategoriesInfo category;
        category.name = "Bench";
        category.total = static_cast<int>(words.size());
        category.battleInfo = {10, 12, static_cast<int>(words.size()), 0, CategoriesDifficulty::Easy};
        GameManager::SetRandomBySeed(4242);
        auto ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
        manager->battleType = StandAloneBattleType::CategoriesType;
        ui->Refresh(category);
        manager->BuildGame(ui);
        rig.Steps(5);
        auto cell = rig.Find("Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/" + GridName(3, 4));
        if (!cell) std::fprintf(stderr, "no cell to pulse\n");
        if (cell) engine::TweenScale(cell, 1.3f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
        rig.Step();
        renderer.RenderScreenChanges(surface);  // the first picture is whole
    }
};

void BM_BoardFrameWhileATweenRuns(benchmark::State& state) {
    BoardScreen screen;
    for (auto _ : state) screen.StepAndDrawChanges();
}

// The same frame drawn whole, as the window did before it drew only what changed.
void BM_BoardFrameDrawnWhole(benchmark::State& state) {
    BoardScreen screen;
    for (auto _ : state) {
        screen.rig.Step();
        screen.renderer.RenderScreen(screen.surface);
        benchmark::DoNotOptimize(screen.surface.pixels());
    }
}

// A finger dragged back and forth along a board's top row: a press at one end, one move a frame cell by cell, a
// release at the other end.
struct RowDrag {
    // Finds the top row's cells under `grid` ("<path>/WordGrid/").
    void Find(rig::Rig& rig, const std::string& grid, int columns) {
        for (int column = 0; column < columns; ++column) {
            auto cell = rig.Find(grid + GridName(0, column));
            if (auto at = cell ? rig.ScreenCenterOf(cell) : std::nullopt) row.push_back(*at);
        }
        if (row.size() < 2) std::fprintf(stderr, "no row to drag along\n");
    }
    // Queues this frame's pointer event.
    void QueueEvent(rig::Rig& rig) {
        if (row.size() < 2) return;
        const size_t last = row.size() - 1;
        const size_t at = forward ? step : last - step;
        if (step == 0)
            rig.PointerDown(row[at]);
        else if (step == last)
            rig.PointerUp(row[at]);
        else
            rig.PointerMove(row[at]);
        if (++step > last) step = 0, forward = !forward;
    }

    std::vector<engine::Vec2> row;
    size_t step = 0;
    bool forward = true;
};

// The Extreme board (22 words, 14 x 16 letters) over the category list it was opened from, as a player drags a
// finger back and forth along its top row.
struct ExtremeBoardDrag : BootedGame {
    explicit ExtremeBoardDrag(int width = 1080, int height = 1920) : BootedGame(width, height) {
        ClassRegistry::RegisterManager<BenchBattleManager>("BenchBattleManager");
        rig.engine().LoadScene("Main");
        rig.Step();
        // Today's sign-in gifts were seen: their track does not open over the board.
        GameData::Instance().dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
        UIManager::Show("ClassicUI", UIEffect::Nothing);
        rig.Steps(30);
        auto manager = dynamic_cast<BenchBattleManager*>(UIManager::CreateManager("BenchBattleManager"));
        std::vector<std::string> words{"PLANET", "CAT",    "GARDEN", "RIVER",  "MOON",   "OWL",    "TREE",  "APPLE",
                                       "SNOW",   "BIRD",   "ORANGE", "FOREST", "CASTLE", "DRAGON", "LEMON", "WINTER",
                                       "CLOUD",  "BRIDGE", "ROCKET", "PIRATE", "TIGER",  "VOLCANO"};
        GameData::Instance().GameWordDic.Set("Bench", words);
        CategoriesInfo category;
        category.name = "Bench";
        category.total = static_cast<int>(words.size());
        category.battleInfo = {14, 16, static_cast<int>(words.size()), 0, CategoriesDifficulty::Extreme};
        GameManager::SetRandomBySeed(4242);
        auto ui = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
        manager->battleType = StandAloneBattleType::CategoriesType;
        ui->Refresh(category);
        manager->BuildGame(ui);
        rig.Steps(200);  // the board's entrance is over
        drag.Find(rig, "Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/", 14);
        renderer.RenderScreenChanges(surface);
    }
    void QueueDragEvent() { drag.QueueEvent(rig); }

    RowDrag drag;
};

class BenchOnlineController : public BaseAutoNetWorkBattleManager {
public:
    void OnMatchComplete() override {}
};

// The online race on the Genius board (17 words, 14 x 16 letters) over the home, opened as a match opens it but
// with no service behind it (nothing the race sends is answered), as a player drags along its top row.
struct GeniusBattleDrag : BootedGame {
    GeniusBattleDrag() : BootedGame(1080, 1920) {
        // The battle screen asks for the quick match's controller by name.
        ClassRegistry::RegisterManager<BenchOnlineController>("QuickAutoNetWorkBattleManager");
        rig.engine().LoadScene("Main");
        rig.Step();
        GameData::Instance().dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
        rig.Steps(30);
        GameData::Instance().matchType = 1;
        auto controller =
            dynamic_cast<BenchOnlineController*>(UIManager::CreateManager("QuickAutoNetWorkBattleManager"));
        if (!controller) std::fprintf(stderr, "no battle controller\n");
        AutoNetWorkBattleInfo info;
        info.rows = 14;
        info.columns = 16;
        info.timeLimit = 240;
        info.wordCount = 17;
        info.maxLength = 0;
        info.doubleCount = 6;
        info.startDouble = 8;
        info.difficulty = NetWorkBattleDifficulty::Genius;
        GameManager::SetRandomBySeed(4242);
        if (controller) controller->OpenNetWorkBattleModel(info);
        rig.Steps(200);  // the board's entrance is over
        drag.Find(rig, "Canvas/NormalRoot/AutoNetWorkBattleUI/Grids/WordGrid/", 14);
        renderer.RenderScreenChanges(surface);
    }

    RowDrag drag;
};

void BM_GeniusBattleDragStep(benchmark::State& state) {
    GeniusBattleDrag board;
    for (auto _ : state) {
        board.drag.QueueEvent(board.rig);
        board.rig.Step();
    }
}

void BM_GeniusBattleDragStepAndDraw(benchmark::State& state) {
    GeniusBattleDrag board;
    for (auto _ : state) {
        board.drag.QueueEvent(board.rig);
        board.StepAndDrawChanges();
    }
}

void BM_ExtremeBoardDragStep(benchmark::State& state) {
    ExtremeBoardDrag board;
    for (auto _ : state) {
        board.QueueDragEvent();
        board.rig.Step();
    }
}

void BM_ExtremeBoardDragStepAndDraw(benchmark::State& state) {
    ExtremeBoardDrag board;
    for (auto _ : state) {
        board.QueueDragEvent();
        board.StepAndDrawChanges();
    }
}

// Frames as the window has them: drawn into the window's canvas (530 x 942 for the phone's 1080 x 1920), each one
// begun after other work has filled the caches, as the 10 ms the window waits between frames leaves them. A frame
// run back to back finds the board's objects in the caches and costs a fraction of what the window pays; these
// measure what it pays (the eviction itself is not timed).
void FillCachesWithOtherWork(benchmark::State& state) {
    state.PauseTiming();
    static std::vector<char> other(64 << 20);
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
    state.ResumeTiming();
}

void ExtremeBoardInWindowFrames(benchmark::State& state, bool dragged) {
    ExtremeBoardDrag board(530, 942);
    for (auto _ : state) {
        FillCachesWithOtherWork(state);
        if (dragged) board.QueueDragEvent();
        board.StepAndDrawChanges();
    }
}

void BM_ExtremeBoardDragInWindowFrames(benchmark::State& state) { ExtremeBoardInWindowFrames(state, true); }

void BM_ExtremeBoardUntouchedInWindowFrames(benchmark::State& state) { ExtremeBoardInWindowFrames(state, false); }

// The same board left alone: nothing moves, so a frame should cost next to nothing.
void BM_ExtremeBoardUntouched(benchmark::State& state) {
    ExtremeBoardDrag board;
    for (auto _ : state) board.StepAndDrawChanges();
}

}  // namespace

BENCHMARK(BM_ExtremeBoardUntouched)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ExtremeBoardDragStep)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ExtremeBoardDragStepAndDraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ExtremeBoardUntouchedInWindowFrames)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ExtremeBoardDragInWindowFrames)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GeniusBattleDragStep)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GeniusBattleDragStepAndDraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BoardFrameWhileATweenRuns)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BoardFrameDrawnWhole)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
