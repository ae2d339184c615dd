/*
 * Starts the logo fade and two independent routines, one for the saved record and one for the
 * scene load. The load routine publishes its operation in `async`, which the per-frame tick polls
 * to advance the counter and finally release the scene.
 */
#include "app/SplashManager.h"

#include "app/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"

void SplashManager::OnStarted() {
    engine::Log::Info("SplashManager: splash started");
    if (auto image = logo.Get()) {
        engine::TweenColor(
            engine::TweenTarget::Of(static_cast<engine::Component*>(image)), [image] { return image->color; },
            [image](engine::Color c) { image->color = c; }, engine::Color{1, 1, 1, 1}, 1.0f);
    }
    // Set before the routines start, because the record routine tests it after its wait.
    jo = engine::AndroidBridge::Current();
    engine::StartRoutine(this, ReadRecordAndAskForInterstitial());
    engine::StartRoutine(this, LoadMain());
}

engine::Routine SplashManager::ReadRecordAndAskForInterstitial() {
    co_await engine::WaitRealSeconds{0.5};
    auto& data = GameData::Instance();
    bool present = data.ReadFromLocal();
    if (present && !data.gamePlayer.removeads && jo) jo->Call("showHomeInterstitial");
}

engine::Routine SplashManager::LoadMain() {
    auto engine = engine::Engine::Current();
    if (!engine) co_return;
    async = engine->LoadSceneAsync("Main");
    if (!async) co_return;
    // Holds the loaded scene back until OnTick has counted to 100.
    async->allowSceneActivation = false;
    engine::Log::Info("SplashManager: loading scene Main");
    co_await async;
}

void SplashManager::OnTick() {
    // Null until LoadMain has obtained an operation, and it stays null if the load could not
    // start.
    if (!async) return;
    int32_t target = async->progress >= 0.9f ? 100 : static_cast<int32_t>(async->progress) * 100;
    if (nowProcess < target) ++nowProcess;
    if (nowProcess == 100) async->allowSceneActivation = true;
}
