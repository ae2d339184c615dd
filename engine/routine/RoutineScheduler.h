#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Runs the routines of every host. Routines resume in order of due time, then start order; a routine whose host
// is destroyed or inactive ends quietly; an exception ends only its own routine (it is logged).
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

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

    std::vector<std::unique_ptr<Entry, EntryDeleter>> m_entries;
    unsigned long long m_nextId = 0;
    unsigned long long m_startOrder = 0;
    int m_depth = 0;
};

// Starts a routine on `host` in the current engine.
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(RoutineHandle handle);

}  // namespace engine
