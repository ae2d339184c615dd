#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/Overlay.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetAtShutdown.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace engine {

class Component;
class Engine;
class Resources;
class SceneObject;
class TweenManager;
class RoutineScheduler;
struct DesktopDevices;
struct DesktopOptions;
namespace ui {
void Install(Engine& engine);
}
int RunDesktop(Engine& engine, DesktopDevices& devices, const DesktopOptions& options,
               const std::function<void(Engine&)>& boot, const std::string& firstScene);

// The pass to the engine's own bookkeeping and to the systems plugged into its frame: only the parts of the
// engine that do that work can make one.
class EngineKey {
    EngineKey() = default;
    friend class SceneObject;
    friend void ui::Install(Engine& engine);
    friend int RunDesktop(Engine& engine, DesktopDevices& devices, const DesktopOptions& options,
                          const std::function<void(Engine&)>& boot, const std::string& firstScene);
};

struct FrameTime {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame (a measured one at most the longest frame)
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // the frames' real seconds since start (a stall counts as one longest frame)
    float timeScale = 1;
    long long frameCount = 0;
};

// The engine instance: scenes, the frame loop and the per-frame systems. One live at a time; main thread only.
// Shutting it down ends everything it made: objects, routines, tweens, locals, its resources, then every
// ResetAtShutdown, and last the services it was made with.
// A frame runs: main-thread queue; scene activation; input sampled and routed; pending OnStarted; OnTick in
// creation order; routines; tweens; layout; OnLateTick; end-of-frame routines; deferred frees; overlay; render.
class Engine {
public:
    // The screen before anyone sets one (a portrait phone), and what Screen answers with no engine.
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    // Takes the services whole; an empty member gets its null form (see Services).
    explicit Engine(Services services = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The live engine, or null. Read only by the static entry points that have no object to go through (Time,
    // Screen, SceneObject::Create without a parent, ...); an object reaches its engine through its scene.
    static Engine* Current();

    // The longest frame the game is given. A frame that measured more real time (after a stall, a suspended
    // process, a debugger's break) is stepped as this long: game time, tweens, routines and a level's clock lose the
    // rest, so nothing jumps ahead on the frame after. Real time (`realtimeSinceStartup`) loses nothing.
    static constexpr float kMaxFrameDeltaSec = 0.25f;

    // Runs one frame of `realDeltaSec` real seconds (scaled by the time scale for game time), as given: tests step
    // exact values. 0 is allowed.
    void Step(float realDeltaSec);
    // Runs one frame of the real time the monotonic clock measured since the last frame, clamped to
    // kMaxFrameDeltaSec (0 for the first frame): the desktop runner's real-time frame. Returns the seconds stepped.
    float StepRealTime();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Replaces the active scene at once (objects kept across loads survive). False when the name is unknown.
    bool LoadScene(const std::string& name);
    // Starts a background load; null when the name is unknown. Loading takes `loadFrames` frames.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    void SetSceneLoadFrames(int frames) { m_sceneLoadFrames = frames < 1 ? 1 : frames; }
    Scene* activeScene() const { return m_activeScene.get(); }
    Scene* persistentScene() const { return m_persistentScene.get(); }
    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(SceneObject* object);
    // A new root object kept across scene loads (for services created from code on first use).
    SceneObject* CreatePersistentObject(const std::string& name);
    // Walks every loaded scene's roots, active scene first.
    void ForEachRoot(const std::function<void(SceneObject&)>& fn) const;

    // Time.
    const FrameTime& time() const { return m_time; }
    void SetTimeScale(float scale) { m_time.timeScale = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    // Seconds of real time on the monotonic clock since the engine (or its clock) started: neither scaled nor
    // clamped, so it stays with the wall clock across a stall.
    double realtimeSinceStartup() const { return m_clock->Seconds() - m_clockStart; }
    MonotonicClock& monotonicClock() const { return *m_clock; }
    // The real-time source; null puts the machine's steady clock back. Real time starts again at 0.
    void SetMonotonicClock(std::shared_ptr<MonotonicClock> clock);

    // Device screen in pixels.
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);

    // Focus changes are delivered to OnFocus of every active component.
    void SetFocus(bool hasFocus);
    bool hasFocus() const { return m_hasFocus; }

    // State that lives as long as this engine: made on first use, destroyed when the engine shuts down, after every
    // scene object, the last made first. For what the game reaches through a static accessor (a pool, a cache, a
    // registry's instances) so that a second engine in the process starts clean.
    template <typename T>
    T& Local() {
        if (T* found = FindLocal<T>()) return *found;
        auto made = std::make_shared<T>();
        T* raw = made.get();
        m_locals.push_back({LocalKey<T>(), std::move(made)});
        return *raw;
    }
    template <typename T>
    T* FindLocal() const {
        for (auto& l : m_locals)
            if (l.key == LocalKey<T>()) return static_cast<T*>(l.value.get());
        return nullptr;
    }

    // What this engine reaches outside itself: never an empty member but for the preference store and the Android
    // side, which a program may go without.
    const Services& services() const { return m_services; }
    // Its resource folder: the templates, pictures, texts and sounds it loads.
    Resources& resources() { return *m_resources; }

    Input& input() { return m_input; }
    MainThreadQueue& mainThreadQueue() { return m_queue; }
    Overlay& overlay() { return m_overlay; }
    const Overlay& overlay() const { return m_overlay; }
    TweenManager& tweens() { return *m_tweens; }
    RoutineScheduler& routines() { return *m_routines; }

    // Systems that later layers plug in: pointer routing, layout, showing a finished frame.
    void SetInputProcessor(EngineKey, std::function<void()> processor) { m_inputProcessor = std::move(processor); }
    void SetLayoutPass(EngineKey, std::function<void()> pass) { m_layoutPass = std::move(pass); }
    void SetPresenter(EngineKey, std::function<void()> presenter) { m_presenter = std::move(presenter); }
    // Marks the layout as needing a pass; cheap to call often.
    void MarkLayoutDirty() { m_layoutDirty = true; }
    bool layoutDirty() const { return m_layoutDirty; }

    // Live components of the types the layout pass runs, in creation order (the pass sorts them by tree order).
    const std::vector<Component*>& layoutComponents() const { return m_layoutComponents; }

    // Bookkeeping of components, kept by SceneObject.
    void RegisterComponent(EngineKey, Component* c);
    void QueueStart(EngineKey, Component* c);
    void Bury(EngineKey, std::unique_ptr<SceneObject> object);
    void BuryComponent(EngineKey, std::unique_ptr<Component> component);
    bool deferHooks(EngineKey) const { return m_deferHooks; }

private:
    struct LocalSlot {
        const void* key;
        std::shared_ptr<void> value;
    };
    template <typename T>
    static const void* LocalKey() {
        static const char key = 0;
        return &key;
    }

    // One frame of `realDeltaSec`, begun when the monotonic clock read `clockReading`.
    void RunFrame(float realDeltaSec, double clockReading);
    void ActivateScene(const std::string& name);
    void RunPendingStarts();
    void FlushGraveyard();

    Services m_services;  // first made, last gone: everything below may use them as it ends
    std::function<void()> m_inputProcessor;
    std::function<void()> m_layoutPass;
    std::function<void()> m_presenter;
    FrameTime m_time;
    std::shared_ptr<MonotonicClock> m_clock = std::make_shared<SteadyMonotonicClock>();
    double m_clockStart = m_clock->Seconds();
    std::optional<double> m_lastFrameReading;  // the clock at the last frame's start
    int m_targetFrameRate = -1;
    int m_screenWidth = kDefaultScreenWidth;
    int m_screenHeight = kDefaultScreenHeight;
    bool m_hasFocus = true;
    bool m_deferHooks = false;
    bool m_layoutDirty = true;
    bool m_inStep = false;
    int m_sceneLoadFrames = 3;

    std::map<std::string, SceneBuilder> m_sceneBuilders;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<std::unique_ptr<Scene>> m_retiredScenes;  // replaced scenes, kept until their dead are freed
    std::vector<std::shared_ptr<SceneLoadOperation>> m_loads;

    std::vector<Component*> m_components;  // every live component, in creation order
    std::vector<Component*> m_tickers;
    std::vector<Component*> m_lateTickers;
    std::vector<Component*> m_overlayers;
    std::vector<Component*> m_layoutComponents;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<std::unique_ptr<SceneObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;

    Input m_input;
    MainThreadQueue m_queue;
    Overlay m_overlay;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::vector<LocalSlot> m_locals;
    std::unique_ptr<Resources> m_resources;
};

// The live engine's local of type T, for the static accessors of game state ("X::Instance()"). With no live engine
// (a pure test of the type) it is one kept for the process, dropped by the next engine's shutdown.
template <typename T>
T& CurrentLocal() {
    if (Engine* e = Engine::Current()) return e->Local<T>();
    static std::shared_ptr<T> detached;
    static ResetAtShutdown drop([] { detached.reset(); });
    if (!detached) detached = std::make_shared<T>();
    return *detached;
}

// Static accessors of the current engine's clock, for game code.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
};

struct Screen {
    static int width();
    static int height();
};

}  // namespace engine
