/*
 * Owns the scenes, the services and the component lists, and runs them through a fixed frame
 * order. Step and StepRealTime both end in RunFrame, which advances time, finishes scene loads,
 * takes input, starts and ticks components, resumes routines and tweens, lays out, runs late
 * ticks, frees the dead and draws. Buried objects and components stay in memory until that flush,
 * because the component lists hold plain pointers to them. Time and Screen read whichever engine
 * is current and have fallback values for when there is none.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ResetAtShutdown.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Verify.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteResolver.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {
// The engine constructed last; null once that one is destroyed.
Engine* g_current = nullptr;
}

namespace {
// Fills the empty audio, text metrics and sprite slots, so that callers such as
// AudioBackend::Current can dereference them unchecked. Other services stay as given, null
// included.
Services WithNullForms(Services services) {
    if (!services.audio) services.audio = std::make_shared<NullAudioBackend>();
    if (!services.textMetrics) services.textMetrics = std::make_shared<TextMetrics>();
    if (!services.sprites) services.sprites = std::make_shared<SpriteResolver>();
    return services;
}
}  // namespace

Engine::Engine(Services services)
    : m_services(WithNullForms(std::move(services))),
      m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", *this)),
      m_tweens(std::make_unique<TweenManager>()),
      m_routines(std::make_unique<RoutineScheduler>(m_time)),
      m_resources(std::make_unique<Resources>(*this)) {
    if (g_current) Log::Warning("A second engine replaces the first");
    // Set after the members are built, so Current() does not name this engine while they are being
    // made.
    g_current = this;
}

Engine::~Engine() {
    // Every object is destroyed as at a scene change, so OnDisabled and OnDestroyed run while the engine is whole
    // (a component that stored itself as a static instance clears it there).
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        // There is no active scene until the first one is activated.
        if (!scene) continue;
        auto& roots = scene->m_roots;
        // The list is read anew on each turn, so a root that a hook adds during Destroy is
        // destroyed as well.
        while (!roots.empty()) {
            SceneObject* r = roots.back().get();
            SceneObject::Destroy(r);
            // A root that Destroy left in the list is dropped here; otherwise the loop would not
            // end.
            if (!roots.empty() && roots.back().get() == r) roots.pop_back();
        }
    }
    // Routines and tweens go next: they may hold handles into the scenes.
    m_routines.reset();
    m_tweens.reset();
    m_loads.clear();
    // The dead go before their scenes: what they run as they are freed may still reach the engine through them.
    m_graveyard.clear();
    m_componentGraveyard.clear();
    m_retiredScenes.clear();
    m_activeScene.reset();
    m_persistentScene.reset();
    // Locals last made go first: a later one may use an earlier one as it dies.
    while (!m_locals.empty()) {
        // Taken off the list before it dies, so its destructor finds m_locals without it.
        auto last = std::move(m_locals.back());
        m_locals.pop_back();
        last.value.reset();
    }
    m_resources.reset();
    ResetAtShutdown::RunAll();
    // Cleared last, so the teardown above can still use Current(). If a later engine has taken
    // over, it stays current.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_sceneBuilders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return m_sceneBuilders.count(name) != 0; }

bool Engine::LoadScene(const std::string& name) {
    // An empty name passes even when unregistered; ActivateScene then puts an empty scene in place
    // of the old one.
    if (!name.empty() && !HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    ActivateScene(name);
    return true;
}

// Changes no scene itself: RunFrame counts the operation down and activates the scene in a later
// frame. The result is null for an unregistered name, the empty one included.
std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    op->framesLeft = m_sceneLoadFrames;
    // Shared with the caller, who can follow its progress and hold it back through
    // allowSceneActivation.
    m_loads.push_back(op);
    return op;
}

void Engine::ActivateScene(const std::string& name) {
    if (m_activeScene) {
        auto& roots = m_activeScene->m_roots;
        while (!roots.empty()) {
            SceneObject* r = roots.back().get();
            SceneObject::Destroy(r);
            if (!roots.empty() && roots.back().get() == r) roots.pop_back();  // not detachable: drop it
        }
        // Its objects wait for the end of the frame to be freed, and still name it until then.
        m_retiredScenes.push_back(std::move(m_activeScene));
    }
    m_activeScene = std::make_unique<Scene>(name, *this);
    SceneObject::ShapeChanged();
    auto it = m_sceneBuilders.find(name);
    if (it == m_sceneBuilders.end()) return;
    m_deferHooks = true;
    it->second(*m_activeScene);
    m_deferHooks = false;
    // Every object of the scene exists before the first creation hook runs.
    std::function<void(SceneObject&)> wake = [&](SceneObject& o) {
        // An inactive or destroyed object ends the walk for its whole subtree.
        if (!o.activeInHierarchy() || o.IsDestroyed()) return;
        o.ActivateComponents();
        // Parents wake before their children. Indexes are used because a hook may add children,
        // which could invalidate iterators.
        for (size_t i = 0; i < o.m_children.size(); ++i) wake(*o.m_children[i]);
    };
    auto& roots = m_activeScene->m_roots;
    for (size_t i = 0; i < roots.size(); ++i) wake(*roots[i]);
    MarkLayoutDirty();
}

// Moves the whole tree, from the topmost parent down, to the scene that ActivateScene leaves
// alone. Null, a tree already there and one that cannot be detached are left as they are.
void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    if (object->scene() == m_persistentScene.get()) return;
    auto owned = object->DetachFromParent();
    if (!owned) return;
    m_persistentScene->m_roots.push_back(std::move(owned));
    object->SetSceneRecursive(m_persistentScene.get());
    SceneObject::ShapeChanged();
}

// The persistent scene owns the object; the returned pointer is good only until the object is
// freed.
SceneObject* Engine::CreatePersistentObject(const std::string& name) {
    auto obj = std::make_unique<SceneObject>(name);
    SceneObject* raw = obj.get();
    raw->m_scene = m_persistentScene.get();
    m_persistentScene->m_roots.push_back(std::move(obj));
    SceneObject::ShapeChanged();
    return raw;
}

// Visits the active scene's roots before the persistent ones, by index so that fn may append
// roots.
void Engine::ForEachRoot(const std::function<void(SceneObject&)>& fn) const {
    if (m_activeScene)
        for (size_t i = 0; i < m_activeScene->m_roots.size(); ++i) fn(*m_activeScene->m_roots[i]);
    for (size_t i = 0; i < m_persistentScene->m_roots.size(); ++i) fn(*m_persistentScene->m_roots[i]);
}

void Engine::SetScreenSize(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
    MarkLayoutDirty();
}

void Engine::SetFocus(bool hasFocus) {
    if (m_hasFocus == hasFocus) return;
    m_hasFocus = hasFocus;
    // A copy, because an OnFocus hook may register components and change the list under the loop.
    auto list = m_components;
    for (Component* c : list)
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnFocus(hasFocus);
}

// Sorts the component by its hook bits, so each loop visits only types with that hook. A mask of
// 9, tick 1 plus layout 8, enters m_tickers and m_layoutComponents.
void Engine::RegisterComponent(EngineKey, Component* c) {
    m_components.push_back(c);
    unsigned hooks = c->FrameHooks();
    if (hooks & Component::kTickHook) m_tickers.push_back(c);
    if (hooks & Component::kLateTickHook) m_lateTickers.push_back(c);
    if (hooks & Component::kOverlayHook) m_overlayers.push_back(c);
    if (hooks & Component::kLayoutHook) m_layoutComponents.push_back(c);
}

void Engine::QueueStart(EngineKey, Component* c) { m_pendingStarts.emplace_back(c); }

// Takes ownership until FlushGraveyard, so an object destroyed from within its own hook outlives
// that hook.
void Engine::Bury(EngineKey, std::unique_ptr<SceneObject> object) { m_graveyard.push_back(std::move(object)); }

void Engine::BuryComponent(EngineKey, std::unique_ptr<Component> component) {
    m_componentGraveyard.push_back(std::move(component));
}

void Engine::RunPendingStarts() {
    // Moved out first: whatever an OnStarted hook queues lands in the emptied list and starts in
    // the next frame.
    auto pending = std::move(m_pendingStarts);
    m_pendingStarts.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared before the checks below, so a component skipped as inactive can be queued again.
        c->m_startQueued = false;
        if (c->m_started) continue;
        if (!c->isActiveAndEnabled()) continue;  // starts when it is next enabled
        c->m_started = true;
        c->OnStarted();
    }
}

void Engine::FlushGraveyard() {
    if (m_graveyard.empty() && m_componentGraveyard.empty() && m_retiredScenes.empty()) return;
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    // The lists must be purged before the graveyards are cleared, since the test reads the
    // components themselves.
    std::erase_if(m_components, dead);
    std::erase_if(m_tickers, dead);
    std::erase_if(m_lateTickers, dead);
    std::erase_if(m_overlayers, dead);
    std::erase_if(m_layoutComponents, dead);
    m_graveyard.clear();
    m_componentGraveyard.clear();
    // Retired scenes go after the objects that still point to them.
    m_retiredScenes.clear();
}

// Uses the caller's delta but records the clock too, so a following StepRealTime measures from
// this frame.
void Engine::Step(float realDeltaSec) { RunFrame(realDeltaSec, m_clock->Seconds()); }

void Engine::RunFrame(float realDeltaSec, double clockReading) {
    if (!ENGINE_VERIFY(!m_inStep, "Engine::Step called from inside a frame")) return;
    m_inStep = true;
    // Lowers the flag on every way out, exceptions included; left up, it would block all later
    // frames.
    struct StepEnd {
        bool& flag;
        ~StepEnd() { flag = false; }
    } stepEnd{m_inStep};
    if (realDeltaSec < 0) realDeltaSec = 0;
    m_lastFrameReading = clockReading;
    m_time.unscaledDeltaTime = realDeltaSec;
    // At a time scale of 0.5, a frame of 0.02 s adds 0.01 to time and 0.02 to unscaledTime.
    m_time.deltaTime = realDeltaSec * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += realDeltaSec;
    ++m_time.frameCount;

    m_queue.Drain();

    // Background scene loads: progress to 0.9, then activation when allowed.
    for (size_t i = 0; i < m_loads.size();) {
        auto op = m_loads[i];
        if (op->framesLeft > 0) {
            --op->framesLeft;
            // With three load frames the progress reads 0.3, 0.6 and 0.9, and activation comes in
            // the fourth frame at the earliest.
            op->progress = 0.9f * (1.0f - static_cast<float>(op->framesLeft) / static_cast<float>(m_sceneLoadFrames));
            ++i;
            continue;
        }
        op->progress = 0.9f;
        if (!op->allowSceneActivation) {
            ++i;
            continue;
        }
        // Removed before activation, since the new scene's hooks may add loads to this list. The
        // next entry moves into slot i, so i does not advance.
        m_loads.erase(m_loads.begin() + static_cast<std::ptrdiff_t>(i));
        ActivateScene(op->sceneName);
        op->progress = 1;
        op->isDone = true;
    }

    m_input.Sample();
    if (m_inputProcessor) m_inputProcessor();

    // Must precede the tick loops, which skip components that have not started.
    RunPendingStarts();

    // The count is fixed beforehand, so a component registered during a tick waits for a later
    // frame; the second bound covers a list that shrinks.
    size_t n = m_tickers.size();
    for (size_t i = 0; i < n && i < m_tickers.size(); ++i) {
        Component* c = m_tickers[i];
        if (c->m_started && c->isActiveAndEnabled()) c->OnTick();
    }

    m_routines->ResumeFrame();
    m_tweens->Update(m_time.deltaTime, m_time.unscaledDeltaTime);

    if (m_layoutPass && m_layoutDirty) {
        // Lowered before the pass, so a change marked during layout brings another pass in the
        // next frame.
        m_layoutDirty = false;
        m_layoutPass();
    }

    n = m_lateTickers.size();
    for (size_t i = 0; i < n && i < m_lateTickers.size(); ++i) {
        Component* c = m_lateTickers[i];
        if (c->m_started && c->isActiveAndEnabled()) c->OnLateTick();
    }

    m_routines->ResumeEndOfFrame();
    // What is destroyed after this point, by an overlay hook or the presenter, waits for the next
    // frame's flush.
    FlushGraveyard();

    m_overlay.Clear();
    n = m_overlayers.size();
    for (size_t i = 0; i < n && i < m_overlayers.size(); ++i) {
        Component* c = m_overlayers[i];
        if (c->m_started && c->isActiveAndEnabled()) c->OnOverlay(m_overlay);
    }
    if (m_presenter) m_presenter();
}

float Engine::StepRealTime() {
    const double now = m_clock->Seconds();
    // The first frame, and the first after a clock change, has no earlier reading and measures 0.
    const double measured = m_lastFrameReading ? now - *m_lastFrameReading : 0;
    // Time beyond the cap is dropped, not made up later, because RunFrame records the full
    // reading.
    const float dt = measured > kMaxFrameDeltaSec ? kMaxFrameDeltaSec : static_cast<float>(measured);
    RunFrame(dt, now);
    return m_time.unscaledDeltaTime;
}

void Engine::SetMonotonicClock(std::shared_ptr<MonotonicClock> clock) {
    m_clock = clock ? std::move(clock) : std::make_shared<SteadyMonotonicClock>();
    m_clockStart = m_clock->Seconds();
    // Readings of two clocks cannot be compared, so the next real-time frame starts from 0.
    m_lastFrameReading.reset();
}

float Time::deltaTime() { return Engine::Current() ? Engine::Current()->time().deltaTime : 0; }
float Time::unscaledDeltaTime() { return Engine::Current() ? Engine::Current()->time().unscaledDeltaTime : 0; }
double Time::time() { return Engine::Current() ? Engine::Current()->time().time : 0; }
double Time::unscaledTime() { return Engine::Current() ? Engine::Current()->time().unscaledTime : 0; }
// Falls back to 1, normal speed, where the other time values fall back to 0.
float Time::timeScale() { return Engine::Current() ? Engine::Current()->time().timeScale : 1; }
void Time::SetTimeScale(float scale) {
    if (auto e = Engine::Current()) e->SetTimeScale(scale);
}
double Time::realtimeSinceStartup() { return Engine::Current() ? Engine::Current()->realtimeSinceStartup() : 0; }
long long Time::frameCount() { return Engine::Current() ? Engine::Current()->time().frameCount : 0; }

int Screen::width() { return Engine::Current() ? Engine::Current()->screenWidth() : Engine::kDefaultScreenWidth; }
int Screen::height() { return Engine::Current() ? Engine::Current()->screenHeight() : Engine::kDefaultScreenHeight; }

}  // namespace engine
