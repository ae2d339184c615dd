// The desktop runner. Headless (--headless) it steps the engine on a simulated clock at the frame-rate target
// for --seconds N (10 by default) and exits 0. Otherwise it shows the game in a window (the phone's screen of
// --size WxH, scaled to the desktop) until the window closes or --seconds N have passed; --screenshot FILE
// writes the last frame as a PNG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "app/AppScenes.h"
#include "app/GameBoot.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/DesktopWindow.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "online_sdk/client/GameServerClient.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 10;
    bool secondsGiven = false;
    int width = 1080, height = 1920;
    std::string screenshot;
    bool sound = true;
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
            o.secondsGiven = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            char tail = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &o.width, &o.height, &tail) != 2 || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192)
                o.error = "--size needs WIDTHxHEIGHT, e.g. 1080x2340";
        } else if (a == "--no-sound") {
            o.sound = false;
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
    engine.SetScreenSize(options.width, options.height);
    // Real drawing, picture decoding and font metrics, in both modes (a headless screenshot needs them too).
    engine::UiRenderer renderer;
    renderer.InstallHooks();
    std::unique_ptr<engine::DesktopWindow> window;
    if (!options.headless) {
        window = std::make_unique<engine::DesktopWindow>();
        if (!window->Open("Word Search", options.width, options.height)) {
            engine::Log::Warning("No display: running headless (start it under xvfb-run, or pass --headless)");
            window.reset();
        }
    }
    std::shared_ptr<engine::MixerAudioBackend> sound;
    if (window && options.sound) sound = engine::MixerAudioBackend::Open();
    if (sound) engine::AudioBackend::SetCurrent(sound);
    // Background loads finish on the frame after they start, so a headless run is the same every time.
    engine::Resources::SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(engine);
    engine.LoadScene(kSplashScene);

    if (window) {
        // Frames of measured real time, paced to the frame-rate target, until the window closes.
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start, next = start;
        while (window->PumpEvents(engine)) {
            auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            engine::Resources::CompletePendingLoads();
            engine.Step(dt);
            window->Present(renderer);
            if (options.secondsGiven && std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds)
                break;
            int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
            next += std::chrono::nanoseconds(1'000'000'000LL / fps);
            now = Clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;
        }
    } else {
        while (engine.time().unscaledTime < options.seconds) {
            int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
            engine::Resources::CompletePendingLoads();
            engine.Step(1.0f / static_cast<float>(fps));
            // The online service answers in real time: a moment for it between the simulated frames.
            pvpsdk::GameServerClient::WaitForEntry(1);
        }
    }
    int code = 0;
    if (!options.screenshot.empty()) {
        // With a window, what the window shows; headless, the last frame drawn at the device's size.
        bool saved = false;
        if (window) {
            saved = window->Capture(renderer, options.screenshot);
        } else {
            engine::RenderSurface shot(options.width, options.height);
            renderer.RenderScreen(shot, {0, 0, 0, 1});
            saved = shot.SavePng(options.screenshot);
        }
        if (!saved) code = 1;
    }
    if (sound) engine::AudioBackend::SetCurrent(std::make_shared<engine::NullAudioBackend>());
    engine::Log::Info("wordsearch: ran " + std::to_string(engine.time().frameCount) + " frames");
    store.Save();
    engine::AndroidBridge::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::fprintf(stderr, "wordsearch: %s\n", options.error.c_str());
        std::fprintf(stderr,
                     "usage: wordsearch [--headless] [--seconds N] [--size WxH] [--screenshot FILE] [--data-dir DIR]\n"
                     "  --headless        no window: step a simulated clock at the frame-rate target\n"
                     "  --seconds N       stop after N seconds (headless: of game time, default 10)\n"
                     "  --size WxH        the phone's screen in pixels (default 1080x1920; e.g. 1080x2340)\n"
                     "  --screenshot FILE write the last frame as a PNG\n"
                     "  --no-sound        keep the sound device closed\n"
                     "  --data-dir DIR    keep the saved state in DIR\n");
        return options.help ? 0 : 2;
    }
    try {
        return Run(options, argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wordsearch: fatal: %s\n", e.what());
        return 1;
    }
}
