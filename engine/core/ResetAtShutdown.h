#pragma once

#include <functional>

namespace engine {

// Process-wide state that the game keeps outside any engine (a class's static fields, a cache behind a static
// accessor) registers how to reset itself with one of these, defined as a static beside the state:
//
//     static engine::ResetAtShutdown s_reset([] { s_pool.clear(); });
//
// Every engine runs the resets when it shuts down, after its objects and its locals are gone, so the next engine in
// the process starts clean. Resets run in registration order; one that throws is logged and the others still run.
class ResetAtShutdown {
public:
    explicit ResetAtShutdown(std::function<void()> reset);
    ResetAtShutdown(const ResetAtShutdown&) = delete;
    ResetAtShutdown& operator=(const ResetAtShutdown&) = delete;
    ~ResetAtShutdown();

    // Runs every registered reset (the engine calls this from its destructor).
    static void RunAll();

private:
    std::function<void()> m_reset;
};

}  // namespace engine
