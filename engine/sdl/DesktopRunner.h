#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;

// What the desktop runner was asked for on its command line.
struct DesktopOptions {
    int width = 1080;  // logical screen: the device's size in pixels
    int height = 1920;
    bool headless = false;       // no window and no sound device
    double seconds = 0;          // run this long, then exit; 0 runs until the window closes
    std::string screenshotPath;  // PNG of the last frame, written on exit
    std::string dataDir;         // the user's data folder (--data-dir), empty for the default
    bool sound = true;
    bool help = false;
};

// Reads --headless, --seconds N, --screenshot FILE, --size WxH, --data-dir DIR, --no-sound and --help; options
// it does not know are left to the caller. Empty (with a message on stderr) when a value is malformed.
std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv);
std::string DesktopUsage(const std::string& program);

// Runs the game: screen size and UI drawing set up, `registerScenes` called once, `firstScene` loaded, then
// frames at the engine's frame-rate target until the window closes or the time is up. In window mode a
// missing display falls back to headless with a note. Returns the process exit code.
int RunDesktop(Engine& engine, const DesktopOptions& options, const std::function<void(Engine&)>& registerScenes,
               const std::string& firstScene);

}  // namespace engine
