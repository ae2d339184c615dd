// The desktop runner. Headless (--headless) it steps the engine on a simulated clock at the frame-rate target
// for --seconds N (10 by default) and exits 0; the window comes with the drawing layer.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/AppScenes.h"
#include "app/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 10;
    bool help = false;
    std::string error;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            o.seconds = std::strtod(argv[++i], &end);
            if (!end || *end || o.seconds < 0) o.error = "--seconds needs a number of seconds";
        } else if (a == "--data-dir" && i + 1 < argc) {
            ++i;  // read by DataFolder
        } else if (a.rfind("--data-dir=", 0) == 0) {
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "unknown option " + a;
        }
    }
    return o;
}

int Run(const Options& options, int argc, char** argv) {
    engine::DataFolder::Init(engine::DataFolder::kDefaultGame, argc, argv);
    engine::PreferenceStore store(engine::DataFolder::Path());
    engine::PreferenceStore::SetCurrent(&store);
    engine::DesktopAndroidBridge android("1.0.0");
    engine::AndroidBridge::SetCurrent(&android);

    engine::Engine engine;
    // Background loads finish on the frame after they start, so a headless run is the same every time.
    engine::Resources::SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(engine);
    if (!options.headless) engine::Log::Warning("No window yet: running headless");
    engine.LoadScene(kSplashScene);

    while (engine.time().unscaledTime < options.seconds) {
        int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
        engine::Resources::CompletePendingLoads();
        engine.Step(1.0f / static_cast<float>(fps));
    }
    engine::Log::Info("wordsearch: ran " + std::to_string(engine.time().frameCount) + " frames");
    store.Save();
    engine::AndroidBridge::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::fprintf(stderr, "wordsearch: %s\n", options.error.c_str());
        std::fprintf(stderr,
                     "usage: wordsearch [--headless] [--seconds N] [--data-dir DIR]\n"
                     "  --headless     no window: step a simulated clock at the frame-rate target\n"
                     "  --seconds N    stop after N seconds of game time (default 10)\n"
                     "  --data-dir DIR keep the saved state in DIR\n");
        return options.help ? 0 : 2;
    }
    try {
        return Run(options, argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wordsearch: fatal: %s\n", e.what());
        return 1;
    }
}
