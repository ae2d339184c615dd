#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
struct FrameTime;

// Runs the routines of every host of one engine, on that engine's clock. Routines resume in order of due time,
// then start order; a routine whose host is destroyed or inactive ends quietly; an exception ends only its own
// routine (it is logged).
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& clock) : m_clock(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;
    const FrameTime& clock() const { return m_clock; }

    // Calls fn after delaySec, then every repeatSec when that is above 0; real or game time.
    enum class Clock { Game, Real };
    RoutineHandle Invoke(Component* host, std::function<void()> fn, double delaySec, double repeatSec = 0,
                         Clock clock = Clock::Game);

    // Frame-loop entries.
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    struct Entry;
    struct EntryDeleter {
        void operator()(Entry* e) const;
    };
    void ResumeEntry(Entry& e);
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Sweep();
    bool HostAlive(const Entry& e) const;

    const FrameTime& m_clock;
    std::vector<std::unique_ptr<Entry, EntryDeleter>> m_entries;
    unsigned long long m_nextId = 0;
    unsigned long long m_startOrder = 0;
    int m_depth = 0;
};

// Starts a routine on `host` in the engine of the host's scene (without a host: the live engine's); an empty
// handle when the host is in no scene.
RoutineHandle StartRoutine(Component* host, Routine routine);
// Stops a routine of the live engine (a handle carries no engine of its own).
void StopRoutine(RoutineHandle handle);

}  // namespace engine
