#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/RecordingAndroidBridge.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/LogCapture.h"
#include "tests/rig/ScopedEnv.h"

namespace rig {

struct RigOptions {
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool installUi = true;
    bool quietStderr = true;  // log lines still reach the capture
    // The engine's services. A preference store in the rig's data folder (the game's own fixtures take one), or
    // in `preferencesFolder` when one is named.
    bool preferences = false;
    std::filesystem::path preferencesFolder{};
    // The recording Android side; off, the engine has none.
    bool android = true;
    // Where sound goes; empty for silence.
    std::shared_ptr<engine::AudioBackend> audio{};
    // Real drawing: pictures decoded, sprites with their size and borders, texts measured with the font (the
    // look tests); off, the rough stand-ins every other test lays out with.
    bool drawing = false;
};

// Boots the engine headless for one test, building its services first as the program does: a temporary data
// folder (removed afterwards), a preference store in it when asked, a recording Android side, the sound and the
// drawing asked for; then the engine, the UI's pointer routing and layout, and log capture. Time only moves when
// the test steps it: each frame stepped moves the engine's real-time clock by as much, and `Stall` moves real time
// alone.
// The game's own environment variables (WORDSEARCH_*: settings, links, the data folder) of the shell that ran
// the tests are put aside for the rig's life, so a developer's own settings never reach a test.
class Rig {
public:
    static constexpr float kFrame = 0.01f;  // the game's 100 fps frame

    explicit Rig(RigOptions options = {});
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    engine::Engine& engine() { return *m_engine; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    LogCapture& log() { return m_log; }
    engine::RecordingAndroidBridge& android() { return *m_android; }
    // The store the options asked for (the rig's data folder's); a test without one must not ask.
    engine::PreferenceStore& preferences() { return *m_preferences; }

    // Time.
    void Step(float dt = kFrame);
    void Steps(int frames, float dt = kFrame);
    void RunFor(double seconds, float dt = kFrame);
    // Steps until pred holds; false when it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames, float dt = kFrame);
    // The process stops for `seconds` of real time (a stall, a suspended window), then runs the frame a desktop
    // runner would: the measured gap, clamped to the engine's longest frame.
    void Stall(double seconds);
    // The engine's real-time clock, for a test that moves real time on its own.
    engine::ManualMonotonicClock& realClock() { return *m_realClock; }

    // Pointer, in screen pixels (origin lower-left, y up). Each call queues the event for the next frame.
    void PointerDown(engine::Vec2 screen);
    void PointerMove(engine::Vec2 screen);
    void PointerUp(engine::Vec2 screen);
    // Press, one frame, release, one frame.
    void Tap(engine::Vec2 screen);
    // Press at `from`, move in `moves` steps (one frame each) to `to`, release.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 5);
    // The screen point at the centre of an object's rectangle (its pivot when it has none).
    std::optional<engine::Vec2> ScreenCenterOf(const engine::SceneObject* object) const;
    // Taps the centre of the object found by path; false when there is no such active object.
    bool TapObject(const std::string& path);
    bool DragBetween(const std::string& fromPath, const std::string& toPath, int moves = 5);
    // The hardware Back key (Escape), for the next frame.
    void PressBack();

    // Queries. A path starts at a root object of a loaded scene ("Canvas/NormalRoot/MainUI_Second"); a path
    // whose first part names no root is looked for anywhere, depth-first. Inactive objects are included.
    engine::SceneObject* Find(const std::string& path) const;
    // Text of the Text component on the object (empty when none).
    std::string TextOf(const std::string& path) const;
    bool IsActive(const std::string& path) const;
    // Names of the active children of an object, in order.
    std::vector<std::string> ActiveChildren(const std::string& path) const;

private:
    ScopedEnv m_environment{ScopedEnv::Prefix{"WORDSEARCH_"}};  // first made, last put back
    std::shared_ptr<engine::ManualMonotonicClock> m_realClock = std::make_shared<engine::ManualMonotonicClock>();
    std::filesystem::path m_dataFolder;
    LogCapture m_log;
    std::shared_ptr<engine::PreferenceStore> m_preferences;
    std::shared_ptr<engine::RecordingAndroidBridge> m_android = std::make_shared<engine::RecordingAndroidBridge>();
    std::unique_ptr<engine::Engine> m_engine;
    bool m_quiet = true;
};

}  // namespace rig
