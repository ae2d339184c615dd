// The CPU of one frame of the home as the game starts it (with the day's gift track open over it), once the
// templates' background preload is over: the engine's step and the drawing of what changed into a window-sized
// canvas, all threads of the process summed. At 100 frames a second, 0.5 ms a frame is 5 % of one core. The
// headless clock steps exactly 10 ms, so the frame-rate label holds still here; in the window it changes.
#include <benchmark/benchmark.h>

#include "app/AppScenes.h"
#include "bench/BootedGame.h"
#include "engine/core/Engine.h"

namespace {

struct HomeScreen : BootedGame {
    HomeScreen() : BootedGame(530, 942) {  // the window's canvas on a 1280 x 1024 desktop
        rig.engine().LoadScene(kSplashScene);
        // Splash, the home, and the preload of every template one after another.
        for (int i = 0; i < 1500; ++i) {
            rig.engine().resources().CompletePendingLoads();
            rig.Step();
        }
        renderer.RenderScreenChanges(surface);  // the first picture is whole
    }
};

void BM_IdleHomeFrame(benchmark::State& state) {
    HomeScreen screen;
    for (auto _ : state) screen.StepAndDrawChanges();
}

}  // namespace

BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
