/*
 * Builds the two scenes in code rather than from stored layouts, and hands their builder functions
 * to the engine. RegisterAppScenes only checks and stores; objects come into being when a builder
 * runs. Both builders share the helpers for a root canvas, a stretched child and the backdrop. The
 * object names matter, because other code finds the layer roots and the Android entry object by
 * them.
 */
#include "app/AppScenes.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/GameManager.h"
#include "app/SplashManager.h"
#include "app/services/CacheResources.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/DisplayFrameRate.h"
#include "app/ui/UIScenceAdapt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

using engine::SceneObject;

namespace {

// Anchors at the parent's corners with a zero size delta make the rectangle follow the parent:
// under a 1080 by 1920 parent it is 1080 by 1920, and it changes with it.
SceneObject* Stretched(const char* name, SceneObject* parent) {
    SceneObject* obj = SceneObject::Create(name, parent);
    auto rect = obj->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return obj;
}

// The full-screen background behind every layer.
void Backdrop(SceneObject* canvas) {
    SceneObject* bg = Stretched("Background", canvas);
    auto image = bg->AddComponent<engine::ui::Image>();
    image->sprite = engine::ui::Image::ResolveSprite("Texture/UI/Background");
    // The backdrop covers the whole canvas, so it is kept out of hit testing.
    image->raycastTarget = false;
}

// Sizes below this canvas are in units of a 1080 by 1920 portrait screen, and the scaler fits them
// to the real one. The 600 by 600 logo is thus a little over half the reference width.
SceneObject* RootCanvas(const char* name) {
    SceneObject* canvas = SceneObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    auto scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    return canvas;
}

void BuildSplash(engine::Scene&) {
    SceneObject* canvas = RootCanvas("Canvas");
    Backdrop(canvas);
    SceneObject* logoObject = SceneObject::Create("Logo", canvas);
    auto rect = logoObject->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {600, 600};
    auto logo = logoObject->AddComponent<engine::ui::Image>();
    logo->sprite = engine::ui::Image::ResolveSprite("Texture/UI/Logo");
    logo->preserveAspect = true;
    // Alpha 0 makes the logo start invisible; SplashManager receives the reference to it below.
    logo->color = engine::Color{1, 1, 1, 0};
    logo->raycastTarget = false;

    SceneObject* splash = SceneObject::Create("SplashManager");
    splash->AddComponent<SplashManager>()->logo = engine::Ref<engine::ui::Image>(logo);
}

void BuildMain(engine::Scene& scene, const MainSceneParts& parts) {
    // The Android side calls its entries on the object named "GameManager".
    SceneObject::Create("GameManager")->AddComponent<GameManager>();
    SceneObject::Create("TimeManager")->AddComponent<TimeManager>();

    SceneObject* musicObject = SceneObject::Create("MusicManager");
    auto music = musicObject->AddComponent<MusicManager>();
    // Both sources sit on the same object as the manager, so the three live and die together.
    music->audioPlayer = engine::Ref<engine::AudioSource>(musicObject->AddComponent<engine::AudioSource>());
    music->audioPlayer2 = engine::Ref<engine::AudioSource>(musicObject->AddComponent<engine::AudioSource>());
    // A clip's index is its music type, so kMusicTypeNames must keep the order of the types, and
    // each name must match a file under "Sound/".
    for (int i = 0; i < kMusicTypeCount; ++i)
        music->clips[static_cast<size_t>(i)] =
            scene.engine().resources().LoadAudioClip("Sound/" + std::string(kMusicTypeNames[static_cast<size_t>(i)]));

    SceneObject::Create("CacheResources")->AddComponent<CacheResources>();
    SceneObject::Create("NetWorkManager")->AttachComponent(parts.network());
    // The coin economy takes every purchase and video from the first frame, whatever screen shows.
    SceneObject::Create("CoinEconomy")->AttachComponent(parts.economy());

    SceneObject* canvas = RootCanvas("Canvas");
    canvas->AddComponent<UIScenceAdapt>();
    canvas->AddComponent<DisplayFrameRate>();
    Backdrop(canvas);
    // The creation order is the stacking order: backdrop first, then normal screens, fixed ones
    // and popups on top.
    Stretched("NormalRoot", canvas);
    Stretched("FixedRoot", canvas);
    Stretched("PopupRoot", canvas);
    // Share cards are drawn only into their pictures: their canvas sits below the screen's, whose backdrop
    // hides it on screen.
    SceneObject* shareCanvas = RootCanvas("ShareCanvas");
    shareCanvas->GetComponent<engine::ui::Canvas>()->sortingOrder = -1;
    Stretched("ShareRoot", shareCanvas);
}

}  // namespace

// The makers are checked before either scene is registered, so a failed call leaves the engine
// without a half-registered pair.
void RegisterAppScenes(engine::Engine& engine, MainSceneParts parts) {
    for (auto [maker, name] : {std::pair{&parts.network, "NetWorkManager"}, std::pair{&parts.economy, "CoinEconomy"}})
        if (!*maker)
            throw std::invalid_argument(std::string("the scene \"") + kMainScene + "\" has no maker for its " + name +
                                        ": the program's start gives every part of it");
    engine.RegisterScene(kSplashScene, BuildSplash);
    // The lambda owns the makers, because the scene is built after this function has returned.
    // Each build calls them again and gets fresh components.
    engine.RegisterScene(kMainScene, [parts = std::move(parts)](engine::Scene& scene) { BuildMain(scene, parts); });
}
