// A small scene shown through the real desktop runner, for the display test: a blue background, a green
// button with a label and a red square.
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Drawing.h"
#include "engine/sdl/DesktopRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Anchors are fractions of the parent measured from its lower-left corner, and a zero sizeDelta
// makes the box fill exactly the span between them. The box therefore scales with the canvas:
// anchors 0.6 to 0.8 in y land 0.2 to 0.4 down from the top of a screenshot.
ui::Image* Box(SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    auto o = SceneObject::Create("Box", parent);
    auto rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin, rt->anchorMax = anchorMax, rt->sizeDelta = {0, 0};
    auto img = o->AddComponent<ui::Image>();
    img->color = color;
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseDesktopOptions(argc, argv);
    // Options that do not parse end the program with 2 before a device is opened.
    if (!options) return 2;
    DesktopDevices devices = OpenDesktopDevices(*options);
    Services services;
    // The sound output comes from the opened devices, and the services are moved into the engine
    // below, so they must be filled in first.
    services.audio = devices.sound;
    UseRealDrawing(services);
    Engine engine(std::move(services));
    ui::Install(engine);
    return RunDesktop(
        engine, devices, *options,
        [](Engine& e) {
            // This name must match the one passed last to RunDesktop, which picks the scene to
            // start.
            e.RegisterScene("Fixture", [](Scene&) {
                auto canvas = SceneObject::Create("Canvas");
                canvas->AddComponent<RectTransform>();
                canvas->AddComponent<ui::Canvas>();
                canvas->AddComponent<ui::CanvasScaler>();
                // The full-size background comes first among the siblings, so the later boxes and
                // label show on top.
                Box(canvas, {0, 0}, {1, 1}, {0.2f, 0.4f, 0.9f, 1});
                Box(canvas, {0.1f, 0.1f}, {0.9f, 0.2f}, {0.2f, 0.8f, 0.3f, 1});
                Box(canvas, {0.6f, 0.6f}, {0.9f, 0.8f}, {0.9f, 0.1f, 0.1f, 1});
                auto label = SceneObject::Create("Label", canvas);
                auto rt = label->AddComponent<RectTransform>();
                // Same anchors as the green button, so the centred text lies on it.
                rt->anchorMin = {0.1f, 0.1f}, rt->anchorMax = {0.9f, 0.2f}, rt->sizeDelta = {0, 0};
                auto text = label->AddComponent<ui::Text>();
                text->text = "PLAY";
                text->fontSize = 120;
                text->alignment = ui::TextAnchor::MiddleCenter;
            });
            e.SetTargetFrameRate(100);
        },
        "Fixture");
}
