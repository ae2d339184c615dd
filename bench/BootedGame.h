#pragma once

#include <benchmark/benchmark.h>

#include "desktop/GameBoot.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

// The game booted headless on the rig's clock, with real drawing into a canvas of the given size and background
// loads completed only when asked: what the frame benchmarks set up before they open their screen.
struct BootedGame {
    rig::Rig rig{rig::RigOptions{.preferences = true, .drawing = true}};
    engine::UiRenderer renderer{rig.engine()};
    engine::RenderSurface surface;

    BootedGame(int width, int height) : surface(width, height) {
        rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
        BootGame(rig.engine());
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // One frame as the window has it: the engine's step, then the drawing of what changed.
    void StepAndDrawChanges() {
        rig.Step();
        benchmark::DoNotOptimize(renderer.RenderScreenChanges(surface).size());
    }
};
