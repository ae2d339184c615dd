// How many picture files a new player's first minute decodes: from the splash to the settled home, then through
// the category list to a classic board, with real drawing at 1080 x 1920. Every picture still in use is shared,
// so the count should be the number of distinct files shown, not the number of images showing them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/ui/UIManager.h"
#include "bench/BootedGame.h"
#include "engine/resources/Resources.h"

namespace {

constexpr const char* kHomeContent =
    "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView/MainUI_MainScrollView/MainUI_Viewport/"
    "MainUI_Content";

void BM_PictureDecodesFromSplashToBoard(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BootedGame game(1080, 1920);
        state.ResumeTiming();
        const size_t start = engine::Resources::imageDecodeCount();
        auto stepAndDraw = [&](double seconds) {
            for (double t = 0; t < seconds; t += rig::Rig::kFrame) {
                engine::Resources::CompletePendingLoads();
                game.StepAndDrawChanges();
            }
        };
        game.rig.engine().LoadScene("Splash");
        game.rig.RunUntil(
            [&] {
                engine::Resources::CompletePendingLoads();
                return UIManager::GetCurrentShowUI() == "MainUI_Second";
            },
            600);
        stepAndDraw(3.0);
        const size_t home = engine::Resources::imageDecodeCount() - start;
        if (!game.rig.TapObject(std::string(kHomeContent) + "/MainUI_ClassicBtn"))
            std::fprintf(stderr, "no classic button\n");
        stepAndDraw(2.0);
        if (!game.rig.TapObject("Canvas/NormalRoot/ClassicUI/ClassicUI_CategoriesView/CategoriesScrollView/Viewport/"
                                "Content/CategoriesItem"))
            std::fprintf(stderr, "no category tile\n");
        stepAndDraw(2.0);
        if (UIManager::GetCurrentShowUI() != "StandAloneBattleUI") std::fprintf(stderr, "no board\n");
        state.counters["decodes_to_home"] = static_cast<double>(home);
        state.counters["decodes_to_board"] = static_cast<double>(engine::Resources::imageDecodeCount() - start);
    }
}

}  // namespace

BENCHMARK(BM_PictureDecodesFromSplashToBoard)->Unit(benchmark::kMillisecond)->Iterations(1);
