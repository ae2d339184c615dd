// How many picture files a new player's first minute decodes: from the splash to the settled home, then through
// the category list to a classic board, with real drawing at 1080 x 1920. Every picture still in use is shared,
// so the count should be the number of distinct files shown, not the number of images showing them. Also the
// megabytes those pictures hold at the board, in the one form each keeps (straight, or drawable once drawn).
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
                game.rig.engine().resources().CompletePendingLoads();
                game.StepAndDrawChanges();
            }
        };
        game.rig.engine().LoadScene("Splash");
        game.rig.RunUntil(
            [&] {
                game.rig.engine().resources().CompletePendingLoads();
                return UIManager::GetCurrentShowUI() == "MainUI_Second";
            },
            600);
        stepAndDraw(3.0);
        // A new player's first visit of the day: the sign-in gifts come up over the home.
        const std::string gifts = "Canvas/NormalRoot/DailyGiftUI";
        for (double t = 0; t < 5.0 && !game.rig.IsActive(gifts); t += rig::Rig::kFrame) stepAndDraw(rig::Rig::kFrame);
        stepAndDraw(0.6);
        if (!game.rig.TapObject(gifts + "/Panel/OneBtnView/ClaimBtn")) std::fprintf(stderr, "no sign-in gifts\n");
        for (double t = 0; t < 6.0 && game.rig.IsActive(gifts); t += rig::Rig::kFrame) stepAndDraw(rig::Rig::kFrame);
        stepAndDraw(0.5);
        const size_t home = engine::Resources::imageDecodeCount() - start;
        if (!game.rig.TapObject(std::string(kHomeContent) + "/MainUI_ClassicBtn"))
            std::fprintf(stderr, "no classic button\n");
        stepAndDraw(2.0);
        if (!game.rig.TapObject("Canvas/NormalRoot/ClassicUI/ClassicUI_CategoriesView/CategoriesScrollView/Viewport/"
                                "Content/CategoriesItem"))
            std::fprintf(stderr, "no category tile\n");
        stepAndDraw(2.0);
        if (UIManager::GetCurrentShowUI() != "StandAloneBattleUI") std::fprintf(stderr, "no board\n");
        auto mb = [](size_t bytes) { return static_cast<double>(bytes) / 1e6; };
        state.counters["picture_MB_at_board"] = mb(game.rig.engine().resources().keptImageBytes());
        state.counters["decodes_to_home"] = static_cast<double>(home);
        state.counters["decodes_to_board"] = static_cast<double>(engine::Resources::imageDecodeCount() - start);
    }
}

}  // namespace

BENCHMARK(BM_PictureDecodesFromSplashToBoard)->Unit(benchmark::kMillisecond)->Iterations(1);
