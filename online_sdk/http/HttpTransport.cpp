/*
 * Runs each accepted HTTP POST on a thread of its own and hands the results to the thread that
 * calls DispatchCompletions. Post starts a worker, the worker runs the blocking transfer in
 * Perform and queues a completion, and DispatchCompletions joins finished workers and runs the
 * queue. One lock guards the queue, the worker list and the pending count; it is not held during
 * transfers or callbacks. Callbacks run only when DispatchCompletions is called.
 */
#include "online_sdk/http/HttpTransport.h"

#include <curl/curl.h>

#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/NoProxy.h"
#include "online_sdk/toolkit/SdkSettings.h"

namespace pvpsdk {

namespace {

struct Worker {
    std::thread thread;
    // Read and written under the dispatcher's lock; once true, joining the thread no longer waits
    // for a transfer.
    bool finished = false;
};

struct Dispatcher {
    std::mutex lock;
    std::deque<std::function<void()>> completions;
    // A list, because each worker thread holds a pointer to its own entry, which must stay valid
    // while others are added or removed.
    std::list<Worker> workers;
    // Counts requests from Post until just before their callback, refused ones included.
    int pending = 0;

    // Joins outside the lock, since a running worker needs it to queue its result. Exit can
    // therefore wait until a transfer ends or times out, and completions still queued are not run.
    ~Dispatcher() {
        std::list<Worker> left;
        {
            std::lock_guard guard(lock);
            left.swap(workers);
        }
        for (auto& w : left) {
            if (w.thread.joinable()) {
                w.thread.join();
            }
        }
    }
};

std::once_flag g_curlInit;

// On the caller's thread, before any worker exists and before the dispatcher is made: libcurl's
// global set-up is not for running beside other threads, and the exit handlers it registers (TLS
// clean-up) must run after the dispatcher has joined its workers, so they are registered first.
void InitCurlOnce() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The static is built on the first call, after libcurl's set-up, and so is destroyed before the
// exit handlers registered there run.
Dispatcher& TheDispatcher() {
    InitCurlOnce();
    static Dispatcher dispatcher;
    return dispatcher;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* result = static_cast<HttpResult*>(user);
    // A body of exactly kMaxReplyBytes still passes. Returning less than was offered makes libcurl
    // stop with an error.
    if (result->body.size() + size * count > HttpTransport::kMaxReplyBytes) {
        result->tooLarge = true;
        return 0;  // ends the transfer
    }
    result->body.append(data, size * count);
    return size * count;
}

HttpResult Perform(const HttpPost& request) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return result;
    }
    curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the bytes, so request must stay unchanged until
    // the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSec));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSec));
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    // Keeps libcurl from using signals for time-outs, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A proxy of the environment is used, but never for the service on this machine's loopback.
    const std::string noProxy = engine::NoProxy::Hosts();
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result);
    // Stops a reply whose announced length is over the cap; Collect covers those that announce
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpTransport::kMaxReplyBytes));
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    // A time-out is a transport failure even when the status line came first.
    result.gotResponse = status > 0 && code != CURLE_OPERATION_TIMEDOUT;
    result.transferComplete = code == CURLE_OK;
    if (code == CURLE_FILESIZE_EXCEEDED) {
        result.tooLarge = true;
    }
    if (result.tooLarge) {
        result.body.clear();
        engine::Log::Warning("HTTP reply over the " + std::to_string(HttpTransport::kMaxReplyBytes) +
                             "-byte cap; the request fails");
    } else if (code != CURLE_OK) {
        engine::Log::Warning(std::string("HTTP request failed: ") + curl_easy_strerror(code));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

bool HttpTransport::IsAllowedUrl(const std::string& url) { return SdkSettings::IsAllowedBaseUri(url); }

void HttpTransport::Post(HttpPost request, std::function<void(const HttpResult&)> onDone) {
    Dispatcher& d = TheDispatcher();
    if (!IsAllowedUrl(request.url)) {
        engine::Log::Warning("HTTP request refused: the base address must be https (plain http only on loopback)");
        std::lock_guard guard(d.lock);
        ++d.pending;
        // A refusal goes through the queue as well, so onDone runs in DispatchCompletions and not
        // inside Post.
        d.completions.push_back([onDone = std::move(onDone)] { onDone(HttpResult{}); });
        return;
    }
    // Held until the thread handle is stored. The worker needs the same lock to report itself
    // finished, so an entry cannot be joined before its handle is in place.
    std::lock_guard guard(d.lock);
    ++d.pending;
    d.workers.emplace_back();
    Worker* worker = &d.workers.back();
    worker->thread = std::thread([worker, request = std::move(request), onDone = std::move(onDone)]() mutable {
        HttpResult result = Perform(request);
        Dispatcher& dispatcher = TheDispatcher();
        std::lock_guard inner(dispatcher.lock);
        dispatcher.completions.push_back([onDone = std::move(onDone), result = std::move(result)] { onDone(result); });
        // Set under the same lock as the queued completion, so the dispatch that takes the result
        // also joins the thread.
        worker->finished = true;
    });
}

int HttpTransport::DispatchCompletions() {
    Dispatcher& d = TheDispatcher();
    std::deque<std::function<void()>> ready;
    std::list<Worker> done;
    {
        std::lock_guard guard(d.lock);
        // Taking the whole queue out lets callbacks run without the lock, so they may call Post;
        // results queued meanwhile wait for the next call.
        ready.swap(d.completions);
        for (auto it = d.workers.begin(); it != d.workers.end();) {
            // Fetched before the splice, after which the entry belongs to done and no longer leads
            // to the next worker.
            auto next = std::next(it);
            if (it->finished) {
                done.splice(done.end(), d.workers, it);
            }
            it = next;
        }
    }
    for (auto& w : done) {
        w.thread.join();
    }
    int count = 0;
    for (auto& completion : ready) {
        {
            std::lock_guard guard(d.lock);
            // Lowered before the callback: with two results ready and nothing else in flight or
            // newly posted, PendingCount gives 1 inside the first callback and 0 inside the
            // second.
            --d.pending;
        }
        completion();
        ++count;
    }
    return count;
}

int HttpTransport::PendingCount() {
    Dispatcher& d = TheDispatcher();
    std::lock_guard guard(d.lock);
    return d.pending;
}

}  // namespace pvpsdk
