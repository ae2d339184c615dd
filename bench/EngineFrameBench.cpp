// One headless frame of a busy UI tree: 2,000 active objects six levels deep, 200 ticking components,
// 50 tweens on positions and colours, 20 routines waiting on time, and the layout components real screens have
// (40 grids, 20 of them sized to their content): the layout pass runs every frame, as something moved.
// Goal: under 100 microseconds a frame (1 % of the 10 ms budget at 100 fps).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The smallest per-frame work: one virtual call and one addition, so the cost measured is mainly
// that of ticking.
class Ticker : public ComponentOf<Ticker> {
public:
    float acc = 0;
    void OnTick() override { acc += Time::deltaTime(); }
};

// Does nothing itself; it is the component the waiting routines are started on.
class Host : public ComponentOf<Host> {};

// Never ends, so the number of waiting routines stays the same however long the benchmark runs.
Routine Waiter(double sec) {
    for (;;) co_await WaitSeconds{sec};
}

struct World {
    Engine engine;
    std::vector<SceneObject*> all;

    World() {
        Log::SetStderrEnabled(false);
        engine.SetScreenSize(1080, 1920);
        ui::Install(engine);
        auto canvasObj = SceneObject::Create("Canvas");
        canvasObj->AddComponent<RectTransform>();
        canvasObj->AddComponent<ui::Canvas>();
        canvasObj->AddComponent<ui::CanvasScaler>();
        // Breadth-first: four children a node, six levels below the canvas, 2,000 objects in all.
        std::vector<SceneObject*> level{canvasObj};
        for (int depth = 1; depth <= 6 && all.size() < 2000; ++depth) {
            std::vector<SceneObject*> next;
            for (auto* parent : level) {
                for (int i = 0; i < 4 && all.size() < 2000; ++i) {
                    auto o = SceneObject::Create("n", parent);
                    auto rt = o->AddComponent<RectTransform>();
                    rt->sizeDelta = {40, 40};
                    rt->anchoredPosition = {static_cast<float>(i * 10), static_cast<float>(depth * 5)};
                    o->AddComponent<ui::Image>();
                    all.push_back(o);
                    next.push_back(o);
                }
            }
            level = std::move(next);
        }
        for (int i = 0; i < 200; ++i) all[static_cast<size_t>(i) * 10]->AddComponent<Ticker>();
        for (int i = 0; i < 40; ++i) {
            SceneObject* o = all[static_cast<size_t>(i) * 13 + 21];
            o->AddComponent<ui::GridLayoutGroup>()->cellSize = {20, 20};
            if (i % 2 == 0) {
                auto fit = o->AddComponent<ui::ContentSizeFitter>();
                fit->horizontalFit = fit->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
            }
        }
        for (int i = 0; i < 50; ++i) {
            SceneObject* o = all[static_cast<size_t>(i) * 37 + 5];
            if (i % 2 == 0) {
                TweenLocalX(o, 500, 1.0f).SetLoops(-1, LoopType::Yoyo);
            } else {
                auto img = o->GetComponent<ui::Image>();
                TweenColor(
                    TweenTarget::Of(img), [img] { return img->color; }, [img](Color c) { img->color = c; },
                    Color{1, 0, 0, 0.5f}, 1.0f)
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
        auto host = SceneObject::Create("Host")->AddComponent<Host>();
        for (int i = 0; i < 20; ++i) StartRoutine(host, Waiter(0.5 + i * 0.1));
        for (int i = 0; i < 10; ++i) engine.Step(0.01f);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.engine.Step(0.01f);
    state.SetLabel("2000 objects, 200 ticking, 50 tweens, 20 routines, 40 grids, 20 fitters");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
