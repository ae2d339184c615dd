/*
 * Runs coroutines as routines on an engine's frame clock. Each co_await passes through a promise
 * hook that only records what the routine waits for; Ready tests that record on later frame passes
 * and ResumeEntry carries the routine on. Start runs a routine at once up to its first wait, while
 * the two frame passes collect the ready ones first and resume them afterwards. Stopping only
 * marks an entry done; Sweep frees it once m_depth is back at 0, since passes and nested starts
 * hold raw pointers to entries.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

using Handle = std::coroutine_handle<Routine::promise_type>;

namespace {

Routine InvokeRoutine(std::function<void()> fn, double delaySec, double repeatSec, RoutineScheduler::Clock clock) {
    if (clock == RoutineScheduler::Clock::Game)
        co_await WaitSeconds{delaySec};
    else
        co_await WaitRealSeconds{delaySec};
    fn();
    while (repeatSec > 0) {
        if (clock == RoutineScheduler::Clock::Game)
            co_await WaitSeconds{repeatSec};
        else
            co_await WaitRealSeconds{repeatSec};
        fn();
    }
}

}  // namespace

// Owns one coroutine frame and its state. host may dangle once the component is gone, so hostToken
// has to be checked before it is used.
struct RoutineScheduler::Entry {
    unsigned long long id = 0;
    unsigned long long startOrder = 0;
    Component* host = nullptr;
    std::weak_ptr<LifeToken> hostToken;
    Handle handle;
    long long suspendFrame = 0;
    bool running = false;
    bool done = false;

    ~Entry() {
        if (handle) handle.destroy();
    }
};

void RoutineScheduler::EntryDeleter::operator()(Entry* e) const { delete e; }

// Rethrows to reach the exception's type. Returning normally takes the coroutine to its final
// suspend point, so the exception does not reach the code that resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in routine: ") + ex.what());
    } catch (...) {
        Log::Error("Exception in routine: unknown");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    waitKind = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    waitKind = WaitKind::GameTime;
    due = (scheduler ? scheduler->clock().time : 0) + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    waitKind = WaitKind::RealTime;
    due = (scheduler ? scheduler->clock().unscaledTime : 0) + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    waitKind = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionNegated = false;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    waitKind = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionNegated = true;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<SceneLoadOperation> op) {
    waitKind = WaitKind::Condition;
    // Holding op in the lambda keeps the operation alive during the wait; a null op counts as
    // loaded.
    condition = [op] { return !op || op->isDone; };
    conditionNegated = false;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine child) {
    waitKind = WaitKind::Routine;
    nested = std::make_unique<Routine>(std::move(child));
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RoutineHandle other) {
    waitKind = WaitKind::Routine;
    awaited = other;
    return {};
}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    Handle h = routine.Release();
    if (!h) return {};
    std::unique_ptr<Entry, EntryDeleter> e(new Entry());
    e->id = ++m_nextId;
    e->startOrder = ++m_startOrder;
    e->host = host;
    if (host) e->hostToken = host->LifeTokenOf();
    e->handle = h;
    h.promise().scheduler = this;
    Entry* raw = e.get();
    m_entries.push_back(std::move(e));
    RoutineHandle handle{raw->id};
    ++m_depth;
    ResumeEntry(*raw);
    --m_depth;
    if (m_depth == 0) Sweep();
    return handle;
}

// An inactive object counts as not alive, so deactivating the host ends its routines instead of
// pausing them.
bool RoutineScheduler::HostAlive(const Entry& e) const {
    if (!e.host) return true;
    auto t = e.hostToken.lock();
    if (!t || !t->alive) return false;
    SceneObject* o = e.host->sceneObject();
    return o && o->activeInHierarchy();
}

void RoutineScheduler::ResumeEntry(Entry& e) {
    if (e.done) return;
    // Checked again here because a routine resumed earlier in the same pass may have destroyed or
    // deactivated this host.
    if (!HostAlive(e)) {
        e.done = true;
        return;
    }
    auto& p = e.handle.promise();
    // The old wait is cleared before resuming, because the coroutine records its next one during
    // resume().
    p.waitKind = WaitKind::None;
    p.condition = nullptr;
    p.awaited = {};
    e.running = true;
    e.handle.resume();
    e.running = false;
    e.suspendFrame = m_clock.frameCount;
    if (e.done) return;  // stopped while it ran
    if (e.handle.done()) {
        e.done = true;
        return;
    }
    if (p.nested) {
        auto child = std::move(*p.nested);
        p.nested.reset();
        // The child becomes an entry of its own with the same host and runs at once to its first
        // wait; the parent then waits on its handle.
        p.awaited = Start(e.host, std::move(child));
    }
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    if (e.done || e.running) return false;
    auto& p = e.handle.promise();
    const FrameTime& t = m_clock;
    long long frame = t.frameCount;
    if (p.waitKind == WaitKind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // Apart from end-of-frame waits, nothing resumes in the frame it suspended in: suspended in
    // frame 5, ready from frame 6, even for a wait of 0 s.
    if (frame <= e.suspendFrame) return false;
    switch (p.waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return t.time >= p.due;
        case WaitKind::RealTime:
            return t.unscaledTime >= p.due;
        case WaitKind::Condition: {
            bool v = p.condition ? p.condition() : true;
            return p.conditionNegated ? !v : v;
        }
        case WaitKind::Routine:
            // A handle whose entry was already swept counts as finished too.
            return !IsRunning(p.awaited);
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    ++m_depth;
    std::vector<Entry*> ready;
    for (auto& e : m_entries) {
        if (!e->done && !HostAlive(*e)) e->done = true;
        if (Ready(*e, false)) ready.push_back(e.get());
    }
    auto key = [](const Entry* e) {
        auto& p = e->handle.promise();
        if (p.waitKind == WaitKind::GameTime || p.waitKind == WaitKind::RealTime) return p.due;
        return std::numeric_limits<double>::infinity();
    };
    // Timed waits go first by due time; the rest get infinity and follow in start order. Dues of
    // 3.0 and 2.5 and a next-frame wait resume as 2.5, 3.0, next frame.
    std::stable_sort(ready.begin(), ready.end(), [&](const Entry* a, const Entry* b) {
        double ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return a->startOrder < b->startOrder;
    });
    for (Entry* e : ready) ResumeEntry(*e);
    --m_depth;
    if (m_depth == 0) Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++m_depth;
    // A routine that waits for the end of frame again during this pass is not in ready, so it
    // resumes at the next call.
    std::vector<Entry*> ready;
    for (auto& e : m_entries)
        if (Ready(*e, true)) ready.push_back(e.get());
    for (Entry* e : ready) ResumeEntry(*e);
    --m_depth;
    if (m_depth == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(m_entries, [](const auto& e) { return e->done && !e->running; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // A routine that stops itself still runs on to its next wait; ResumeEntry then sees done and
    // leaves it.
    for (auto& e : m_entries)
        if (e->id == handle.id) e->done = true;
    if (m_depth == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* host) {
    // A null host matches the routines started without one.
    for (auto& e : m_entries)
        if (e->host == host) e->done = true;
    if (m_depth == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : m_entries)
        if (e->id == handle.id) return !e->done;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->done; }));
}

RoutineHandle RoutineScheduler::Invoke(Component* host, std::function<void()> fn, double delaySec, double repeatSec,
                                       Clock clock) {
    return Start(host, InvokeRoutine(std::move(fn), delaySec, repeatSec, clock));
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
    Engine* e = host ? host->engine() : Engine::Current();  // a routine without a host runs on the live engine
    if (!e) {
        if (host) Log::Warning("StartRoutine: the host is in no scene; the routine does not run");
        return {};
    }
    return e->routines().Start(host, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) e->routines().Stop(handle);
}

}  // namespace engine
