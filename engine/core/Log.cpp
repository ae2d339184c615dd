/*
 * Writes each message to stderr, then hands it to the subscribers on the calling thread. The list
 * is guarded by one mutex, which is released before a subscriber runs. Per-entry atomics let
 * Unsubscribe on one thread work with Write on another.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Shared ownership keeps an entry valid in a Write's snapshot after Unsubscribe has taken it off
// the list.
struct Entry {
    int handle;
    Log::Subscriber fn;
    std::atomic<bool> alive{true};
    std::atomic<int> inFlight{0};
};

// A function-local static is built on first use, so code running during static initialisation can
// log too.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<Entry>>& Subscribers() {
    static std::vector<std::shared_ptr<Entry>> s;
    return s;
}
std::atomic<bool> g_stderr{true};
// Changed only under the mutex; 0 is not the first handle given out.
int g_nextHandle = 1;
// The subscriber this thread is running, so it may unsubscribe itself without waiting for itself.
thread_local const Entry* t_running = nullptr;

const char* KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info:
            return "I";
        case LogKind::Warning:
            return "W";
        case LogKind::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogKind::Info, text); }
void Log::Warning(std::string_view text) { Write(LogKind::Warning, text); }
void Log::Error(std::string_view text) { Write(LogKind::Error, text); }

void Log::Write(LogKind kind, std::string_view text, std::string_view stack) {
    LogMessage msg{kind, std::string(text), std::string(stack)};
    if (g_stderr.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", KindName(kind), static_cast<int>(text.size()), text.data());
    }
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        std::lock_guard lock(Mutex());
        snapshot = Subscribers();
    }
    for (auto& e : snapshot) {
        // Counted before the second look at `alive`, so Unsubscribe either sees this call or stops it.
        e->inFlight.fetch_add(1);
        if (e->alive.load()) {
            // A subscriber may itself log, which nests another Write on this thread; the outer
            // entry is put back afterwards.
            const Entry* outer = t_running;
            t_running = e.get();
            e->fn(msg);
            t_running = outer;
        }
        e->inFlight.fetch_sub(1);
    }
}

int Log::Subscribe(Subscriber subscriber) {
    std::lock_guard lock(Mutex());
    int h = g_nextHandle++;
    auto e = std::make_shared<Entry>();
    e->handle = h;
    e->fn = std::move(subscriber);
    Subscribers().push_back(std::move(e));
    return h;
}

// When this returns, the subscriber runs no more (unless it is the caller itself, mid-call).
void Log::Unsubscribe(int handle) {
    std::shared_ptr<Entry> removed;
    {
        std::lock_guard lock(Mutex());
        auto& s = Subscribers();
        for (auto it = s.begin(); it != s.end(); ++it) {
            if ((*it)->handle == handle) {
                removed = *it;
                s.erase(it);
                break;
            }
        }
    }
    // An unknown or already removed handle changes nothing.
    if (!removed) return;
    removed->alive.store(false);
    // A subscriber removing itself is one of the calls in flight, so the wait accepts a count of 1
    // instead of 0.
    int own = t_running == removed.get() ? 1 : 0;
    while (removed->inFlight.load() > own) std::this_thread::yield();
}

void Log::SetStderrEnabled(bool enabled) { g_stderr.store(enabled); }

}  // namespace engine
