// The CPU of one frame of the real board screen at 1080 x 1920 while a tween runs: the engine's step and the
// window's drawing of what changed, all threads of the process summed. Goal: under 6 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ClassRegistry.h"
#include "app/GameData.h"
#include "app/GameManager.h"
#include "app/UIManager.h"
#include "bench/BootedGame.h"
#include "board/BaseAloneBattleManager.h"
#include "board/BoardGeometry.h"
#include "board/StandAloneBattleUI.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/SceneTweens.h"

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

}  // namespace

BENCHMARK(BM_BoardFrameWhileATweenRuns)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BoardFrameDrawnWhole)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
