// The desktop program: reads the options, builds the engine's services in start order (the player's data folder,
// the preference store, the Android side, the window and its sound, real drawing), makes the engine with them and
// hands it to the one desktop runner. Headless (--headless) it steps a simulated clock at the frame-rate target
// for --seconds N (10 by default) and exits 0; otherwise it shows the game in a window until the window closes or
// --seconds N have passed.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/AppScenes.h"
#include "app/ui/DisplayFrameRate.h"
#include "desktop/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/render/Drawing.h"
#include "engine/sdl/DesktopRunner.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "online_sdk/client/GameServerClient.h"

namespace {

int Run(engine::DesktopOptions options) {
    if (options.dataDir.empty())
        engine::DataFolder::SetPath(engine::DataFolder::Resolve(engine::DataFolder::kDefaultGame));
    else
        engine::DataFolder::SetPath(options.dataDir);
    options.title = "Word Search";
    engine::Services services;
    auto store = std::make_shared<engine::PreferenceStore>(engine::DataFolder::Path());
    services.preferences = store;
    services.android = std::make_shared<engine::DesktopAndroidBridge>("1.0.0");
    engine::DesktopDevices devices = engine::OpenDesktopDevices(options);
    services.audio = devices.sound;
    // Real drawing, picture decoding and font metrics in both modes (a headless screenshot needs them too).
    engine::UseRealDrawing(services);

    int code = 0;
    {
        engine::Engine engine(std::move(services));
        // The splash counts frames at the rate the main scene asks for, so it lasts the second it is meant to.
        options.startFrameRate = DisplayFrameRate::kTargetFrameRate;
        // Headless, background loads finish on the frame after they start, so a run is the same every time; in a
        // window pictures and templates are read and decoded on worker threads while the splash shows.
        options.completePendingLoads = options.headless;
        // The online service answers in real time: a moment for it between the simulated frames, only while an
        // answer can still come (a request in flight or a live connection).
        options.betweenSimulatedFrames = [] {
            if (pvpsdk::GameServerClient::ReplyMayArrive()) pvpsdk::GameServerClient::WaitForEntry(1);
        };
        code = engine::RunDesktop(engine, devices, options, BootGame, kSplashScene);
    }
    store->Save();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = engine::ParseDesktopOptions(argc, argv);
    if (!options) return 2;
    if (options->help) {
        std::fputs(engine::DesktopUsage("wordsearch").c_str(), stdout);
        return 0;
    }
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wordsearch: fatal: %s\n", e.what());
        return 1;
    }
}
