#include "engine/sdl/DesktopRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/sdl/DesktopWindow.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/store/DataFolder.h"

namespace engine {

std::string DesktopUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --size WxH         logical screen of the device (default 1080x1920; e.g. 1080x2340)\n"
           "  --headless         no window and no sound (needs no display)\n"
           "  --seconds N        run N seconds, then exit\n"
           "  --screenshot FILE  write the last frame as a PNG on exit\n"
           "  --data-dir DIR     the player's data folder\n"
           "  --no-sound         keep the sound device closed\n";
}

std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv) {
    DesktopOptions o;
    auto fail = [&](const std::string& why) -> std::optional<DesktopOptions> {
        std::fprintf(stderr, "%s\n%s", why.c_str(), DesktopUsage(argc > 0 ? argv[0] : "wordsearch").c_str());
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-sound") {
            o.sound = false;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            char* end = nullptr;
            double s = v ? std::strtod(v, &end) : -1;
            if (!v || *end || s < 0) return fail("--seconds needs a number of seconds");
            o.seconds = s;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v || !*v) return fail("--screenshot needs a file name");
            o.screenshotPath = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v || !*v) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            int w = 0, h = 0;
            char tail = 0;
            if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, e.g. 1080x2340");
            o.width = w, o.height = h;
        }
    }
    return o;
}

int RunDesktop(Engine& engine, const DesktopOptions& options, const std::function<void(Engine&)>& registerScenes,
               const std::string& firstScene) {
    if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
    engine.SetScreenSize(options.width, options.height);
    UiRenderer renderer;
    renderer.InstallHooks();

    std::unique_ptr<DesktopWindow> window;
    if (!options.headless) {
        window = std::make_unique<DesktopWindow>();
        if (!window->Open("Word Search", options.width, options.height)) {
            Log::Warning("no display: running headless (start it under xvfb-run, or pass --headless)");
            window.reset();
        }
    }
    std::shared_ptr<MixerAudioBackend> sound;
    if (window && options.sound) sound = MixerAudioBackend::Open();
    if (sound) AudioBackend::SetCurrent(sound);
    if (window) engine.renderer = [&] { window->Present(renderer); };

    if (registerScenes) registerScenes(engine);
    if (!engine.LoadScene(firstScene)) {
        Log::Error("no scene named " + firstScene);
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    auto next = start;
    while (true) {
        if (window && !window->PumpEvents(engine)) break;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Step(dt);
        if (options.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds)
            break;
        // Frames are paced to the target rate (60 when the game has not asked for one).
        int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
        next += std::chrono::nanoseconds(1'000'000'000LL / fps);
        now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }

    int code = 0;
    if (!options.screenshotPath.empty()) {
        // With a window, the picture is what the window shows; headless, the frame drawn at the device's size.
        bool saved = false;
        if (window) {
            saved = window->Capture(renderer, options.screenshotPath);
        } else {
            RenderSurface shot(options.width, options.height);
            renderer.RenderScreen(shot, {0, 0, 0, 1});
            saved = shot.SavePng(options.screenshotPath);
        }
        if (saved)
            Log::Info("screenshot written: " + options.screenshotPath);
        else
            code = 1;
    }
    engine.renderer = nullptr;
    if (sound) AudioBackend::SetCurrent(std::make_shared<NullAudioBackend>());
    return code;
}

}  // namespace engine
