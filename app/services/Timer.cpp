/*
 * Keeps scheduled callbacks in a map by id and runs the due ones from Update. The Add overloads
 * wrap a function in one of three Callback classes, and Store files it and lowers nextTime, the
 * earliest moment at which Update has work to do. A callback may add or cancel timers while it
 * runs: Update walks a snapshot of ids, and Cancel moves the callback to a retired list that is
 * emptied when no pass is running.
 */
#include "app/services/Timer.h"

#include <cxxabi.h>

#include <exception>
#include <limits>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

struct State {
    std::map<int64_t, std::unique_ptr<Timer::Callback>> cbs;
    // Cancelled callbacks wait here until the pass ends: one may be the callback that is running.
    std::vector<std::unique_ptr<Timer::Callback>> retired;
    int64_t handle = 1;
    // Update returns at once while the clock is below this value.
    double nextTime = engine::Time::time();
    // Number of Update passes in progress; above zero, retired callbacks must not be freed.
    int depth = 0;
};

State& S() { return engine::CurrentLocal<State>(); }

double Now() { return engine::Time::time(); }

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller must free; when it fails, the raw
    // type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

class Callback1 final : public Timer::Callback {
public:
    Callback1(double next, double interval, int32_t count, Timer::TimerCallback1 cb)
        : Callback(next, interval, count), m_cb(std::move(cb)) {}
    void Call() override {
        if (m_cb) m_cb();
    }

private:
    Timer::TimerCallback1 m_cb;
};

class Callback2 final : public Timer::Callback {
public:
    Callback2(double next, double interval, int32_t count, Timer::TimerCallback2 cb, Timer::Args args)
        : Callback(next, interval, count), m_cb(std::move(cb)), m_args(std::move(args)) {}
    void Call() override {
        if (m_cb) m_cb(m_args);
    }

private:
    Timer::TimerCallback2 m_cb;
    Timer::Args m_args;
};

// Limited by time instead of by count, which is why it passes 0 as the count and replaces TryCall.
class Callback3 final : public Timer::Callback {
public:
    Callback3(double next, double interval, double time, int64_t id, Timer::TimerCallback3 cb, Timer::Args args)
        : Callback(next, interval, 0), m_cb(std::move(cb)), m_args(std::move(args)), m_startTime(next), m_time(time) {
        m_id = id;
    }
    void Call() override {
        if (m_cb) m_cb(m_id, m_currCount, m_args);
    }
    bool TryCall() override {
        double now = Now();
        if (m_nextTime > now) return false;
        // Raised before the call so that the first call sees 1.
        ++m_currCount;
        SafeCall();
        if (m_interval == 0) return true;
        // Measured from the first due time, not from Add. With start 0.1 and time 60, the last
        // call is the first one made at least 60 s after that due time.
        if (now - m_startTime >= m_time) return true;
        m_nextTime = now + m_interval;
        return false;
    }

private:
    Timer::TimerCallback3 m_cb;
    Timer::Args m_args;
    double m_startTime;
    double m_time;
};

}  // namespace

Timer::Callback::Callback(double nextTime, double interval, int32_t count)
    : m_interval(interval > 0 ? interval : 0), m_nextTime(nextTime), m_count(count) {}

void Timer::Callback::SafeCall() {
    try {
        Call();
    } catch (const std::exception& ex) {
        // No stack trace is available here; the exception's type stands in its place.
        engine::Log::Error("Exception take place in timer callback \"" + TypeNameOf(typeid(ex)) + "\":\n" + ex.what());
    } catch (...) {
        engine::Log::Error("Exception take place in timer callback \"unknown\":\nunknown exception");
    }
}

// An interval of 0 (negative ones are clamped to it) makes a one-shot, whatever the count. A count
// below 1 sets no limit; with a count of 3 the third call makes m_currCount 3 and finishes the
// timer.
bool Timer::Callback::TryCall() {
    double now = Now();
    if (m_nextTime > now) return false;
    SafeCall();
    if (m_interval == 0) return true;
    if (m_count >= 1) {
        ++m_currCount;
        if (m_currCount >= m_count) return true;
    }
    // Counted from now and not from the missed due time, so a late frame causes no burst of calls:
    // due at 2.0, run at 2.3 with interval 0.5, the next is due at 2.8.
    m_nextTime = now + m_interval;
    return false;
}

int64_t Timer::NewId() {
    auto& s = S();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Ids count up from 2. Once the counter reaches its maximum, the lowest id not in use is
    // searched for instead, and -1 means none was found.
    if (s.handle < kMax) return ++s.handle;
    for (int64_t id = 1; id < kMax - 1; ++id)
        if (!s.cbs.count(id)) return id;
    return -1;
}

void Timer::LowerNextTime(double t) {
    auto& s = S();
    if (t < s.nextTime) s.nextTime = t;
}

int64_t Timer::Store(std::unique_ptr<Callback> cb, int64_t id) {
    // Without this, Update could sleep past the new timer. Even with a start of 0 the callback
    // first runs in an Update pass, never inside Add.
    LowerNextTime(cb->NextTime());
    S().cbs[id] = std::move(cb);
    return id;
}

int64_t Timer::Add(float start, float interval, TimerCallback2 cb, Args args) {
    return Add(start, interval, 0, std::move(cb), std::move(args));
}

int64_t Timer::Add(float start, float interval, int32_t count, TimerCallback2 cb, Args args) {
    int64_t id = NewId();
    return Store(std::make_unique<Callback2>(Now() + start, interval, count, std::move(cb), std::move(args)), id);
}

int64_t Timer::Add(float start, float interval, TimerCallback1 cb) { return Add(start, interval, 0, std::move(cb)); }

int64_t Timer::Add(float start, float interval, int32_t count, TimerCallback1 cb) {
    int64_t id = NewId();
    return Store(std::make_unique<Callback1>(Now() + start, interval, count, std::move(cb)), id);
}

int64_t Timer::Add(float start, float interval, float time, TimerCallback3 cb, Args args) {
    int64_t id = NewId();
    return Store(std::make_unique<Callback3>(Now() + start, interval, time, id, std::move(cb), std::move(args)), id);
}

bool Timer::Cancel(int64_t timerID) {
    auto& s = S();
    auto it = s.cbs.find(timerID);
    if (it == s.cbs.end()) return false;
    it->second->Dispose();
    // The callback being cancelled may be the one now running, so its function and arguments have
    // to survive until the pass ends.
    s.retired.push_back(std::move(it->second));
    s.cbs.erase(it);
    if (s.depth == 0) s.retired.clear();
    return true;
}

void Timer::Clear() {
    auto& s = S();
    // The iterator moves on before Cancel erases the entry it pointed at.
    for (auto it = s.cbs.begin(); it != s.cbs.end();) Cancel((it++)->first);
}

size_t Timer::Count() { return S().cbs.size(); }

void Timer::Update() {
    auto& s = S();
    double now = Now();
    if (now < s.nextTime || s.cbs.empty()) return;
    // Reset before the calls, so that timers added by callbacks can lower it as the surviving ones
    // do below. Survivors due in 0.5 s and 3 s leave it at now + 0.5.
    s.nextTime = now + 100;
    // Callbacks may change the map, so ids are copied first. Timers added during the pass wait for
    // a later one.
    std::vector<int64_t> snapshot;
    snapshot.reserve(s.cbs.size());
    for (auto& [id, cb] : s.cbs) snapshot.push_back(id);
    std::vector<int64_t> finished;
    ++s.depth;
    for (int64_t id : snapshot) {
        auto it = s.cbs.find(id);
        // An earlier callback in this pass cancelled it.
        if (it == s.cbs.end()) continue;
        Callback* cb = it->second.get();
        if (cb->TryCall()) {
            finished.push_back(id);
        } else if (!cb->Disposed()) {
            // Skipped for a timer that cancelled itself, as it will not run again.
            LowerNextTime(cb->NextTime());
        }
    }
    --s.depth;
    for (int64_t id : finished) s.cbs.erase(id);
    if (s.depth == 0) s.retired.clear();
}
