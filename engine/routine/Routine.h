#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Scene.h"

namespace engine {

class RoutineScheduler;

// What a routine waits for. `co_await` any of these inside a Routine.
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    double seconds;  // game (scaled) time
};
struct WaitRealSeconds {
    double seconds;  // real (unscaled) time
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Routine };

// A timed routine: a C++20 coroutine started on a host component through RoutineScheduler::Start.
// It runs at once up to its first wait, then is resumed by the frame loop. Write routines as functions whose
// parameters are taken by value: a lambda's captures do not live in the coroutine frame.
class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double due = 0;
        std::function<bool()> condition;
        bool conditionNegated = false;
        std::unique_ptr<Routine> nested;  // a child started by awaiting a Routine
        RoutineHandle awaited;            // the routine this one waits for
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(std::shared_ptr<SceneLoadOperation> op);
        // Starts the child on the same host and waits until it ends.
        std::suspend_always await_transform(Routine child);
        // Waits until an already started routine ends (at once when it is not running).
        std::suspend_always await_transform(RoutineHandle other);
    };

    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    std::coroutine_handle<promise_type> m_handle;
};

}  // namespace engine
