#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Info, Warning, Error };

struct LogMessage {
    LogKind kind = LogKind::Info;
    std::string text;
    std::string stack;  // where the caller had one; usually empty
};

// Process-wide log: every line goes to stderr (unless muted) and to every subscriber, on the calling thread.
class Log {
public:
    using Subscriber = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogKind kind, std::string_view text, std::string_view stack = {});

    // Returns a handle for Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int handle);

    static void SetStderrEnabled(bool enabled);
};

}  // namespace engine
