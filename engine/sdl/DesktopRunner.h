#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioBackend;
class DesktopWindow;
class Engine;

// How the game runs on the desktop, from its command line and from the program that starts it.
struct DesktopOptions {
    int width = 1080;  // logical screen: the device's size in pixels
    int height = 1920;
    bool headless = false;       // no window and no sound device
    double seconds = 0;          // run this long, then exit; 0 runs until the window closes (headless: 10)
    std::string screenshotPath;  // PNG of the last frame, written on exit
    std::string dataDir;         // the user's data folder (--data-dir), empty for the default
    bool sound = true;
    bool help = false;
    // Set by the program, not on the command line.
    std::string title = "Word Search";
    // The frame rate the game runs at from its first frame, until the game sets a target of its own; the first
    // scene's frame counts take as long as the game expects only when this is the game's own target.
    int startFrameRate = 60;
    // Headless, time is simulated: each frame is one step of the frame-rate target, so a run of N seconds is
    // the same every time and takes as long as the machine needs; the engine's real-time clock moves with it. Off:
    // measured real time, as in a window, a frame that measured longer than Engine::kMaxFrameDeltaSec (a stall, a
    // suspended process) stepped as that long.
    bool simulatedClockWhenHeadless = true;
    // Background loads are read just before each frame and finish in it (the same every run) instead of on
    // worker threads.
    bool completePendingLoads = false;
    // Called after each simulated frame, for services that answer in real time (the online one) to get a moment.
    std::function<void()> betweenSimulatedFrames;
};

// Reads --headless, --seconds N, --screenshot FILE, --size WxH, --data-dir DIR, --no-sound and --help. Empty
// (with the reason and the usage on stderr) when a value is malformed or an option is unknown.
std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv);
std::string DesktopUsage(const std::string& program);

// The desktop's window and sound device, opened before the engine is made so that the sound is one of its
// services. In window mode a missing display leaves no window (the game then runs headless, with a note).
struct DesktopDevices {
    DesktopDevices();
    DesktopDevices(DesktopDevices&&) noexcept;
    ~DesktopDevices();
    std::unique_ptr<DesktopWindow> window;  // null headless or without a display
    std::shared_ptr<AudioBackend> sound;    // null without a window, with --no-sound or without a sound device
};
DesktopDevices OpenDesktopDevices(const DesktopOptions& options);

// Runs the game: screen size and drawing set up, `boot` called once (scenes, classes), `firstScene` loaded,
// then frames at the engine's frame-rate target until the window closes or the time is up. The engine and its
// services (data folder, preference store, Android side, the devices' sound, real drawing) are the caller's,
// built before. Returns the process exit code.
int RunDesktop(Engine& engine, DesktopDevices& devices, const DesktopOptions& options,
               const std::function<void(Engine&)>& boot, const std::string& firstScene);

}  // namespace engine
