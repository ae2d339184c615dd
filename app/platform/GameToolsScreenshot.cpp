/*
 * Renders the screen into an off-screen surface and saves it as a PNG, then leaves the timed
 * showing and sharing to a routine hosted by TimeManager.
 */
#include <filesystem>

#include "app/platform/GameTools.h"
#include "app/services/TimeManager.h"
#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

// Saving and sharing both use this name, so they must keep referring to the same file.
constexpr const char* kShotFile = "shote.png";

// The path is taken by value because the routine goes on after ShareScreenshots has returned and
// its local path is gone.
engine::Routine ShowAndShare(std::filesystem::path path) {
    // The file is written before the routine starts; the wait is kept for a write that lags.
    for (double waited = 0; !std::filesystem::exists(path) && waited < 1.0; waited += 0.1)
        co_await engine::WaitSeconds{0.1};
    // A failed save also ends here if no file exists, since the routine is started either way.
    if (!std::filesystem::exists(path)) co_return;
    co_await engine::WaitSeconds{0.8};
    UIManager::Show("ShotEffectUI", UIEffect::Nothing);
    if (BaseUI* effect = UIManager::GetUIInstance("ShotEffectUI")) effect->Refresh(std::any(path.string()));
    co_await engine::WaitSeconds{1.0};
    // Takes the bare name, as ShareImage puts the folder in front itself.
    GameTools::ShareImage(kShotFile);
    UIManager::Hide("ShotEffectUI", UIEffect::Nothing);
}

}  // namespace

void GameTools::ShareScreenshots() {
    engine::Engine* engine = engine::Engine::Current();
    auto host = TimeManager::Instance();
    if (!engine || !host) return;
    const std::filesystem::path path = engine::Device::persistentDataPath() / kShotFile;
    engine::RenderSurface shot(engine->screenWidth(), engine->screenHeight());
    engine::UiRenderer renderer(*engine);
    renderer.RenderScreen(shot, {0, 0, 0, 1});
    if (!shot.SavePng(path.string())) engine::Log::Error("ShareScreenshots: the screenshot could not be written");
    engine::StartRoutine(host, ShowAndShare(path));
}
