// The CPU of a result screen's first 3 s at the game's 100 frames a second, 1080 x 1920, as the window has them:
// each frame the engine's step and the drawing of what changed, all threads of the process summed. One iteration
// is one screen opened over the home, 300 frames, and the screen closed (the closing is not timed).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "bench/BootedGame.h"
#include "board/modes/ModeRules.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"

namespace {

constexpr int kFrames = 300;  // 3 s

struct ResultScreens : BootedGame {
    ResultScreens() : BootedGame(1080, 1920) {
        rig.engine().LoadScene("Main");
        rig.Step();
        GameData::Instance().dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
        rig.Steps(100);
        renderer.RenderScreenChanges(surface);
    }

    // Opens `screen` with `fill`, runs its first 3 s drawing each frame, then closes it untimed.
    void Run(benchmark::State& state, const std::string& screen, const std::function<void(BaseUI*)>& fill) {
        double drawn = 0;
        for (auto _ : state) {
            fill(UIManager::Show(screen, UIEffect::Nothing));
            for (int f = 0; f < kFrames; ++f) {
                rig.Step();
                for (const engine::PixelRect& r : renderer.RenderScreenChanges(surface))
                    drawn += static_cast<double>(r.width) * r.height;
            }
            state.PauseTiming();
            UIManager::Hide(screen, UIEffect::Nothing);
            for (int f = 0; f < 5; ++f) StepAndDrawChanges();
            state.ResumeTiming();
        }
        // The pixels drawn again per frame, on average: what the frames cost for.
        state.counters["drawn_px_per_frame"] = benchmark::Counter(drawn / kFrames, benchmark::Counter::kAvgIterations);
    }
};

void BM_LevelWonResultFirst3s(benchmark::State& state) {
    ResultScreens game;
    game.Run(state, "SettlementUI", [](BaseUI* ui) {
        GameData::Instance().standLastCount(6);
        if (auto s = dynamic_cast<SettlementUI*>(ui)) s->SaveData(true, "6", StandLevelItemInfo{});
    });
}

void BM_LevelFailedResultFirst3s(benchmark::State& state) {
    ResultScreens game;
    game.Run(state, "SettlementFailedUI", [](BaseUI* ui) {
        SettlementUIInfo info;
        info.name = "Level - 12";
        if (auto s = dynamic_cast<SettlementFailedUI*>(ui)) s->RefreshUI(info);
    });
}

void BM_CategoryResultFirst3s(benchmark::State& state) {
    ResultScreens game;
    game.Run(state, "SettlementCategoriesUI", [](BaseUI* ui) {
        GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Hard), 32);
        CategoriesInfo info;
        info.name = "Animals";
        info.battleInfo.difficulty = CategoriesDifficulty::Hard;
        info.hardTotal = 69;
        info.hardSchedule = 16;
        if (auto s = dynamic_cast<SettlementCategoriesUI*>(ui)) s->Refresh(info);
    });
}

}  // namespace

BENCHMARK(BM_LevelWonResultFirst3s)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LevelFailedResultFirst3s)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CategoryResultFirst3s)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
