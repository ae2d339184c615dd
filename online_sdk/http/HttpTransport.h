#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pvpsdk {

struct HttpPost {
    std::string url;
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    int connectTimeoutSec = 10;
    int timeoutSec = 10;
};

struct HttpResult {
    bool gotResponse = false;  // false: refused, DNS, TLS or a time-out (before or after the status line)
    long status = 0;
    std::string body;
    bool transferComplete = false;  // the whole body arrived
    bool tooLarge = false;          // the body passed kMaxReplyBytes and was dropped
};

// Runs POSTs on background threads (libcurl) and hands their results to the main thread: the
// completion of every request runs inside DispatchCompletions, which the client calls every frame.
class HttpTransport {
public:
    static constexpr std::size_t kMaxReplyBytes = 8 * 1024 * 1024;

    static void Post(HttpPost request, std::function<void(const HttpResult&)> onDone);
    // Runs the completions that arrived; returns how many ran.
    static int DispatchCompletions();
    static int PendingCount();
    // Loopback plain http or https only; anything else is refused before it leaves.
    static bool IsAllowedUrl(const std::string& url);
};

}  // namespace pvpsdk
