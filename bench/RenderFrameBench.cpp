// One full frame of a busy screen drawn into a 540 x 960 surface: 100 containers (20 of them masks), each with
// a sliced panel, five pictures and three texts of 1 to 20 characters: 1,000 objects. Goal: under 4 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Drawing.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/ImageData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Makes one of the two test pictures: an opaque panel with borders when sliced, otherwise a disc
// on a transparent ground. The pixels are computed, so the benchmark needs no picture files.
ui::SpritePtr MakeSprite(int size, bool sliced) {
    auto data = std::make_shared<ImageData>();
    data->width = data->height = size;
    data->rgba.resize(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &data->rgba[static_cast<size_t>((y * size + x) * 4)];
            int dx = x - size / 2, dy = y - size / 2;
            // For the 128-pixel icon the radius is 62, which leaves a narrow transparent margin
            // around the disc.
            bool inside = dx * dx + dy * dy < (size / 2 - 2) * (size / 2 - 2) || sliced;
            // The colours vary with column and row so that the picture is not flat. The largest
            // values, 249 and 219, still fit in a byte.
            p[0] = static_cast<uint8_t>(200 + x % 50), p[1] = static_cast<uint8_t>(120 + y % 100), p[2] = 90;
            p[3] = inside ? 255 : 0;
        }
    auto s = std::make_shared<ui::Sprite>();
    s->name = sliced ? "panel" : "icon";
    s->width = s->height = size;
    // Four borders of 24 on the 96-pixel panel leave a middle of 48 x 48 to be stretched.
    if (sliced) s->border = {24, 24, 24, 24};
    s->pixels = data;
    return s;
}

SceneObject* Child(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
    auto o = SceneObject::Create(name, parent);
    auto rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

void BM_RenderFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Services services;
    UseRealDrawing(services);
    Engine engine(std::move(services));
    engine.SetScreenSize(1080, 1920);
    ui::Install(engine);
    // The scene's own builder is empty; the objects are added by hand once it is loaded.
    engine.RegisterScene("Bench", [](Scene&) {});
    engine.LoadScene("Bench");
    UiRenderer renderer(engine);

    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>();
    auto panel = MakeSprite(96, true);
    auto icon = MakeSprite(128, false);
    const std::string letters = "The quick brown fox jumps over";
    int textIndex = 0;
    for (int i = 0; i < 100; ++i) {
        // Ten columns 108 apart and ten rows 192 apart, centred on the canvas: x runs from -486 to
        // 486 and y from -864 to 864. The row comes from the whole-number division i / 10, so the
        // cast must stay outside it.
        float x = -486 + static_cast<float>(i % 10) * 108, y = -864 + static_cast<float>(i / 10) * 192;
        auto box = Child("Box" + std::to_string(i), canvas, {x, y}, {104, 188});
        // Every fifth container, 20 of the 100, masks its children.
        if (i % 5 == 0) box->AddComponent<ui::Mask>();
        auto bg = box->AddComponent<ui::Image>();
        bg->sprite = panel;
        bg->type = ui::Image::Type::Sliced;
        bg->color = {0.9f, 0.95f, 1, 1};
        for (int k = 0; k < 5; ++k) {
            // Three icons in the upper row and two below: k = 4 gives column 1 and row 1, at (0,
            // 0).
            auto img = Child("Icon", box, {-30 + static_cast<float>(k % 3) * 30, 40 - static_cast<float>(k / 3) * 40},
                             {36, 36});
            auto im = img->AddComponent<ui::Image>();
            im->sprite = icon;
            // The last icon of each container is translucent, so blending with a partial tint is
            // part of the load.
            im->color = {1, 1, 1, k == 4 ? 0.6f : 1};
        }
        for (int k = 0; k < 3; ++k) {
            auto t = Child("Text", box, {0, -30 - static_cast<float>(k) * 26}, {100, 26});
            auto text = t->AddComponent<ui::Text>();
            // The start is at most 9 and the length at most 20, so the 30 letters are never
            // overrun and the text always has its full length. Both repeat after 20 texts, so the
            // 300 texts use 20 different strings.
            text->text = letters.substr(static_cast<size_t>(textIndex % 10), static_cast<size_t>(1 + textIndex % 20));
            text->fontSize = 18;
            text->alignment = ui::TextAnchor::MiddleCenter;
            text->color = {0.15f, 0.2f, 0.3f, 1};
            ++textIndex;
        }
    }
    engine.Step(0);
    // Half the screen's size in each direction, so the layout of 1080 x 1920 is drawn scaled down.
    RenderSurface surface(540, 960);
    renderer.RenderScreen(surface);  // warms the glyph cache and the textures
    for (auto _ : state) {
        // The engine is not stepped between the frames, so only the drawing of an unchanged screen
        // is timed.
        renderer.RenderScreen(surface);
        // Makes the compiler treat a drawn pixel as used, so that the drawing cannot be dropped as
        // having no effect.
        benchmark::DoNotOptimize(surface.pixels()[1000]);
    }
    state.counters["objects"] = 1000;
}

}  // namespace

// The painter draws on up to 8 threads: the CPU figure is the whole process's.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
