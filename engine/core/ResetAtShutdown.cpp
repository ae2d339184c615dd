/*
 * Keeps one process-wide list of reset callbacks: constructing a registration adds its pointer,
 * destroying it takes the pointer out, and RunAll calls the callbacks in list order.
 */
#include "engine/core/ResetAtShutdown.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A function-local static, so resets defined as statics in any translation unit find it built.
std::vector<ResetAtShutdown*>& Registry() {
    static std::vector<ResetAtShutdown*> registry;
    return registry;
}
}  // namespace

ResetAtShutdown::ResetAtShutdown(std::function<void()> reset) : m_reset(std::move(reset)) {
    Registry().push_back(this);
}

ResetAtShutdown::~ResetAtShutdown() { std::erase(Registry(), this); }

void ResetAtShutdown::RunAll() {
    // Loops over a copy, so a reset that registers another one cannot invalidate the iteration;
    // the new one waits for the next run.
    auto list = Registry();
    for (ResetAtShutdown* r : list) {
        if (!r->m_reset) continue;
        try {
            r->m_reset();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in shutdown reset: ") + ex.what());
        } catch (...) {
            Log::Error("Exception in shutdown reset: unknown");
        }
    }
}

}  // namespace engine
