/*
 * Turns a command line into options, opens the window and sound device they ask for, and drives
 * the engine frame by frame to an exit code. ParseDesktopOptions fills the options that
 * OpenDesktopDevices and RunDesktop read. Whether a window really opened, not the headless flag,
 * then decides in RunDesktop how the run is timed. Both frame loops expect the clock rate, the
 * presenter and the first scene to be set up before they start.
 */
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
#include "engine/resources/Resources.h"
#include "engine/sdl/DesktopWindow.h"
#include "engine/sdl/MixerAudioBackend.h"

namespace engine {

namespace {

// The length of a run that was given no end and has no window whose closing could end it.
constexpr double kHeadlessDefaultSec = 10;

// A target of 0 or less counts as none, so 60 stands in; both loops divide by this result.
int FrameRate(const Engine& engine) { return engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60; }

// One step of the frame-rate target per frame, as fast as the machine goes, until `seconds` of game time. Real
// time is simulated too: the engine's monotonic clock moves with each frame, so an online race's clock follows the
// simulated one and a run is the same every time.
void RunSimulatedFrames(Engine& engine, const DesktopOptions& options, double seconds) {
    auto clock = std::make_shared<ManualMonotonicClock>();
    engine.SetMonotonicClock(clock);
    while (engine.time().unscaledTime < seconds) {
        // Worked out again each frame, since the game may change its target while it runs. At 60 a
        // step is 1/60 s, so 10 seconds take about 600 steps.
        const float dt = 1.0f / static_cast<float>(FrameRate(engine));
        if (options.completePendingLoads) engine.resources().CompletePendingLoads();
        // The clock moves before the step, so whatever reads it during the frame already sees this
        // frame's time.
        clock->Advance(dt);
        engine.Step(dt);
        if (options.betweenSimulatedFrames) options.betweenSimulatedFrames();
    }
}

// Frames of measured real time, paced to the frame-rate target, until the window closes or `seconds` (0: no end)
// of real time have passed. Without a window (headless on a real clock) only the time ends it. The engine measures
// each frame on its monotonic clock and clamps a long one (a stall, a suspended process) to its longest frame.
void RunRealTimeFrames(Engine& engine, const DesktopOptions& options, DesktopWindow* window, double seconds) {
    const MonotonicClock& clock = engine.monotonicClock();
    const double start = clock.Seconds();
    double next = start;
    while (true) {
        if (window && !window->PumpEvents(engine)) break;
        if (options.completePendingLoads) engine.resources().CompletePendingLoads();
        engine.StepRealTime();
        double now = clock.Seconds();
        // Tested after the step, so even a very short run gets one frame.
        if (seconds > 0 && now - start >= seconds) break;
        // Due times add up from the start instead of from each wake-up, so a late wake-up does not
        // slow the average rate. At 60, a first frame done after 5 ms sleeps about 11.7 ms. One
        // that took 40 ms has missed its 16.7 ms mark, so `next` becomes 40 ms and the lost time
        // is dropped rather than made up in a burst of frames.
        next += 1.0 / FrameRate(engine);
        if (next > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
        else
            next = now;
    }
}

}  // namespace

// The defaults in this text are typed by hand; keep them in step with DesktopOptions and
// kHeadlessDefaultSec.
std::string DesktopUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --size WxH         the phone's screen in pixels (default 1080x1920; e.g. 1080x2340)\n"
           "  --headless         no window and no sound: a simulated clock at the frame-rate target\n"
           "  --seconds N        stop after N seconds (headless: of game time, default 10)\n"
           "  --screenshot FILE  write the last frame as a PNG on exit\n"
           "  --data-dir DIR     keep the player's saved state in DIR\n"
           "  --no-sound         keep the sound device closed\n";
}

std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv) {
    DesktopOptions o;
    const std::string program = argc > 0 && argv[0] ? argv[0] : "wordsearch";
    auto fail = [&](const std::string& why) -> std::optional<DesktopOptions> {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), why.c_str(), DesktopUsage(program).c_str());
        return std::nullopt;
    };
    bool secondsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // "--name=value" reads as "--name value".
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=', so "--screenshot=a=b.png" keeps "a=b.png" as its value.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1), a = a.substr(0, eq), hasInline = true;
        }
        // Taking the value from the next argument moves `i` past it, so a branch calls this once.
        // The result is null when the arguments run out, and an inline value lives only for this
        // turn of the loop, so branches copy it.
        auto value = [&]() -> const char* {
            if (hasInline) return inlineValue.c_str();
            return i + 1 < argc ? argv[++i] : nullptr;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-sound") {
            o.sound = false;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            const char* v = value();
            char* end = nullptr;
            double s = v ? std::strtod(v, &end) : -1;
            // The null test comes first because `end` is set only when there was text to read.
            // "2.5" passes; "5s" fails because reading stopped at the 's'.
            if (!v || !*v || *end || s < 0) return fail("--seconds needs a number of seconds");
            o.seconds = s;
            secondsGiven = true;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return fail("--screenshot needs a file name");
            o.screenshotPath = v;
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c catches trailing text: "1080x2340" fills two fields, "1080x2340p" three
            // and "1080" one, and only two is accepted.
            if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, e.g. 1080x2340");
            o.width = w, o.height = h;
        } else {
            return fail("unknown option " + a);
        }
    }
    // An explicit 0 stays 0 here; RunDesktop swaps it for the same default when there is no
    // window.
    if (o.headless && !secondsGiven) o.seconds = kHeadlessDefaultSec;
    return o;
}

// Defined here, where DesktopWindow is a complete type; the header only declares it, and the
// unique_ptr must be able to delete it.
DesktopDevices::DesktopDevices() = default;
DesktopDevices::DesktopDevices(DesktopDevices&&) noexcept = default;
DesktopDevices::~DesktopDevices() = default;

DesktopDevices OpenDesktopDevices(const DesktopOptions& options) {
    DesktopDevices devices;
    if (!options.headless) {
        devices.window = std::make_unique<DesktopWindow>();
        if (!devices.window->Open(options.title, options.width, options.height)) {
            Log::Warning("No display: running headless (start it under xvfb-run, or pass --headless)");
            devices.window.reset();
        }
    }
    // Sound follows the window that opened, so a run that fell back to headless is silent too.
    if (devices.window && options.sound) devices.sound = MixerAudioBackend::Open();
    return devices;
}

int RunDesktop(Engine& engine, DesktopDevices& devices, const DesktopOptions& options,
               const std::function<void(Engine&)>& boot, const std::string& firstScene) {
    engine.SetScreenSize(options.width, options.height);
    UiRenderer renderer(engine);
    DesktopWindow* window = devices.window.get();
    // Set before `boot` and the first scene, so the loads they start are already left for the
    // frame loop to complete.
    if (options.completePendingLoads) engine.resources().SetBackgroundMode(Resources::BackgroundMode::Manual);

    // Comes before `boot`, so a target the game sets there replaces this one; a target the engine
    // already has is kept.
    if (engine.targetFrameRate() <= 0 && options.startFrameRate > 0) engine.SetTargetFrameRate(options.startFrameRate);
    if (boot) boot(engine);
    // The presenter refers to `renderer`, a local of this function, so both returns below clear it
    // first.
    if (window) engine.SetPresenter(EngineKey{}, [&] { window->Present(renderer); });
    if (!engine.LoadScene(firstScene)) {
        Log::Error("no scene named " + firstScene);
        engine.SetPresenter(EngineKey{}, nullptr);
        return 1;
    }

    const double seconds = !window && options.seconds <= 0 ? kHeadlessDefaultSec : options.seconds;
    if (!window && options.simulatedClockWhenHeadless)
        RunSimulatedFrames(engine, options, seconds);
    else
        RunRealTimeFrames(engine, options, window, seconds);

    int code = 0;
    // Once the scene has loaded, a screenshot that could not be saved is what turns the exit code
    // to 1.
    if (!options.screenshotPath.empty()) {
        // With a window, what the window shows; headless, the last frame drawn at the device's size.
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
    Log::Info("desktop runner: ran " + std::to_string(engine.time().frameCount) + " frames");
    engine.SetPresenter(EngineKey{}, nullptr);
    return code;
}

}  // namespace engine
