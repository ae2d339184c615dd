#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int handle;
    Log::Subscriber fn;
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<Entry>& Subscribers() {
    static std::vector<Entry> s;
    return s;
}
std::atomic<bool> g_stderr{true};
int g_nextHandle = 1;

const char* KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return "I";
        case LogKind::Warning: return "W";
        case LogKind::Error: return "E";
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
        std::fprintf(stderr, "[%s] %.*s\n", KindName(kind), static_cast<int>(text.size()), text.data());
    }
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(Mutex());
        snapshot = Subscribers();
    }
    for (auto& e : snapshot) e.fn(msg);
}

int Log::Subscribe(Subscriber subscriber) {
    std::lock_guard lock(Mutex());
    int h = g_nextHandle++;
    Subscribers().push_back({h, std::move(subscriber)});
    return h;
}

void Log::Unsubscribe(int handle) {
    std::lock_guard lock(Mutex());
    auto& s = Subscribers();
    std::erase_if(s, [handle](const Entry& e) { return e.handle == handle; });
}

void Log::SetStderrEnabled(bool enabled) { g_stderr.store(enabled); }

}  // namespace engine
