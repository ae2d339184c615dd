/*
 * Loads pictures from web addresses into images through a small pool of worker threads and a cache
 * folder. SetAsyncImage shows a placeholder, notes the address as the image's latest and queues a
 * job; a worker reads the cache file or downloads, decodes and caches, then posts the result to
 * the main thread, where Apply shows it if the address is still the latest. Workers and component
 * share one Shared block guarded by its mutex. The map of latest addresses has no lock, so
 * SetAsyncImage, Forget and Apply belong on the main thread.
 */
#include "app/widgets/AsyncImageDownload.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <deque>
#include <thread>

#include "app/EngineSlot.h"
#include "app/services/ResourcesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteResolver.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"

namespace {

struct DownloaderState {
    // Once this no longer resolves, Instance creates a new downloader.
    engine::Ref<AsyncImageDownload> instance;
    std::string serviceAddress;  // the online service's base address; empty when there is none
};
DownloaderState& S() { return GameState<DownloaderState>(); }

// One address a picture may come from although it is not public: the online service's (address and port).
struct Endpoint {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// The online service's host and port, resolved now.
std::vector<Endpoint> ServiceEndpoints(const std::string& baseUri) {
    // An empty result, from no address or from a parse or lookup failure, means that only public
    // addresses are accepted.
    std::vector<Endpoint> out;
    if (baseUri.empty()) return out;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, baseUri.c_str(), 0) != CURLUE_OK) return out;
    char* host = nullptr;
    char* port = nullptr;
    // CURLU_DEFAULT_PORT fills in the scheme's port when the address names none, so an https
    // address without a port yields 443. The comparison in SameEndpoint needs a port in every
    // case.
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) != CURLUE_OK) {
        // Either string may have been allocated before the other call failed; curl_free accepts
        // null.
        curl_free(host);
        curl_free(port);
        return out;
    }
    std::string name = host;
    // A literal IPv6 host comes back from the URL parser in square brackets, which getaddrinfo
    // does not accept.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    addrinfo hints{};
    // Both address families are wanted, since curl may connect over either. Fixing the socket type
    // keeps getaddrinfo from listing each address once per type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), port, &hints, &found) == 0) {
        for (addrinfo* a = found; a; a = a->ai_next) {
            // Keeps the copy below inside the bounds of sockaddr_storage.
            if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
            Endpoint e;
            std::memcpy(&e.address, a->ai_addr, a->ai_addrlen);
            e.length = static_cast<socklen_t>(a->ai_addrlen);
            out.push_back(e);
        }
        freeaddrinfo(found);
    }
    curl_free(host);
    curl_free(port);
    return out;
}

// Address and port must both match, so another port on the service's host is not covered. Both
// sides are in network byte order and need no conversion.
bool SameEndpoint(const sockaddr* a, const sockaddr_storage& b) {
    if (a->sa_family != b.ss_family) return false;
    if (a->sa_family == AF_INET) {
        const auto* x = reinterpret_cast<const sockaddr_in*>(a);
        const auto* y = reinterpret_cast<const sockaddr_in*>(&b);
        return x->sin_port == y->sin_port && x->sin_addr.s_addr == y->sin_addr.s_addr;
    }
    if (a->sa_family == AF_INET6) {
        const auto* x = reinterpret_cast<const sockaddr_in6*>(a);
        const auto* y = reinterpret_cast<const sockaddr_in6*>(&b);
        return x->sin6_port == y->sin6_port && std::memcmp(&x->sin6_addr, &y->sin6_addr, sizeof(in6_addr)) == 0;
    }
    return false;
}

std::string AddressText(const sockaddr* a) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    else if (a->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
    // The fallback text keeps the result from being empty, because Fetch reads an empty
    // Gate::refused as "nothing was refused".
    return text[0] ? text : "an address of another family";
}

// The addresses a picture is fetched from, judged on every connection curl opens (the first one and every
// redirect's, after the name was resolved).
struct Gate {
    std::vector<Endpoint> service;
    // May be set although the transfer succeeds, when curl goes on to another address of the same
    // host.
    std::string refused;  // the last address refused
};

// curl calls this in place of its own socket creation, with the resolved address it is about to
// connect to. CURL_SOCKET_BAD makes that connection attempt fail.
curl_socket_t OpenJudgedSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* gate = static_cast<Gate*>(user);
    const sockaddr* to = &address->addr;
    bool allowed = AsyncImageDownload::IsPublicAddress(to);
    for (const Endpoint& e : gate->service) allowed = allowed || SameEndpoint(to, e.address);
    if (!allowed) {
        gate->refused = AddressText(to);
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

bool IsWebAddress(std::string_view url) {
    std::string head(url.substr(0, 8));
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// PNG and JPEG only, and no larger than kMaxSide each way: the header says so before anything is decoded
// (a small file can hold a huge picture).
std::optional<engine::ImageData> Decode(const engine::SpriteResolver* pictures, std::string_view bytes,
                                        std::string* error) {
    std::string why;
    auto header = engine::Resources::DecodeImageHeader(bytes, &why);
    if (!header) {
        *error = "not a PNG or JPEG picture (" + why + ")";
        return std::nullopt;
    }
    // Either side alone can exceed the limit, so a long thin picture is refused as well.
    if (header->width > AsyncImageDownload::kMaxSide || header->height > AsyncImageDownload::kMaxSide) {
        *error = "picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                 " pixels, more than " + std::to_string(AsyncImageDownload::kMaxSide) + " each way";
        return std::nullopt;
    }
    // Without a resolver the ImageData from the header step is itself the result.
    if (!pictures) return header;
    return pictures->Decode(bytes, error);
}

struct Body {
    std::string bytes;
    size_t cap = 0;
    bool oversized = false;
};

// curl calls this for each piece of the body. The size is checked before appending, so the buffer
// does not grow past cap: with a cap of 100 and 90 bytes held, a piece of 16 sets oversized and
// ends the transfer. This also covers a body whose size was not announced.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->bytes.size() + n > body->cap) {
        body->oversized = true;
        return 0;  // makes curl stop with a write error
    }
    body->bytes.append(data, n);
    return n;
}

// GET of an http(s) address with the body capped; the body, or nothing with the reason in *error.
int StopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes curl abort the transfer. It runs on the worker's thread while
    // StopWorkers sets the flag from another one, hence the atomic.
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// Blocks the calling worker until the transfer ends, fails, times out or is stopped. Body, gate
// and message are locals that curl points into, so the handle is cleaned up before they go out of
// scope.
std::optional<std::string> Fetch(const std::string& url, size_t cap, long timeoutSec, const std::string& service,
                                 std::atomic<bool>* stop, std::string* error) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        *error = "download could not start";
        return std::nullopt;
    }
    Body body;
    body.cap = cap;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Timeouts must not use signals, which are unsuitable in a process with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Pictures come directly, never through a proxy of the environment: only then is the address judged the
    // one the picture comes from.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    Gate gate;
    // Resolved again for each download, so a change in the service's name records is picked up.
    gate.service = ServiceEndpoints(service);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OpenJudgedSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &gate);
    // Turns HTTP status codes of 400 and above into errors, so an error page is not taken for a
    // picture.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // At most 10 seconds of the total may go into connecting: a limit of 30 gives 10, a limit of 5
    // gives 5.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSec, 10L));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSec);
    // Refuses early when the server announces a size above the cap; WriteBody counts the bytes
    // that really arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    // A downloader going away ends the transfer at once, so its workers can be joined.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Checked first, because a stop from WriteBody reaches this point as a plain write error that
    // says nothing about size.
    if (body.oversized || code == CURLE_FILESIZE_EXCEEDED) {
        *error = "picture larger than " + std::to_string(cap) + " bytes: " + url;
        return std::nullopt;
    }
    // Both conditions are needed: an address may have been refused while another address of the
    // same host delivered the picture.
    if (!gate.refused.empty() && code != CURLE_OK) {
        *error = "picture address refused: " + gate.refused + " is neither public nor the online service: " + url;
        return std::nullopt;
    }
    // The error buffer stays empty when curl has no detail to give; the general text for the code
    // is used then.
    if (code != CURLE_OK) {
        *error = std::string(message[0] ? message : curl_easy_strerror(code)) + ": " + url;
        return std::nullopt;
    }
    return std::move(body.bytes);
}

}  // namespace

// Serves both as one image's request and as the outcome of a load, which Run copies into every
// request waiting for that address.
struct AsyncImageDownload::Result {
    std::string url;
    engine::Ref<engine::ui::Image> image;
    // Kept apart from the image reference, so Apply can find and clear the entry in m_latestUrl
    // even when the image is gone.
    uint64_t imageId = 0;
    bool fromCache = false;  // the picture came from the cache file
    // Shared, so all images that asked for one address use a single copy of the pixels.
    std::shared_ptr<engine::ImageData> picture;
    std::vector<std::string> errors;
};

// The workers and their queue: one job per address, however many images wait for it.
struct AsyncImageDownload::Shared {
    struct Job {
        bool fromCache = false;
        std::vector<std::shared_ptr<Result>> requests;
    };

    std::mutex mutex;
    std::condition_variable idle;  // pending reached 0
    std::condition_variable work;  // a job was queued, or stop
    int pending = 0;               // requests not yet handed to the main thread
    // Counts jobs queued without a cache file. A job that turns to the network after a bad cache
    // file is not added.
    int downloads = 0;
    engine::MainThreadQueue* queue = nullptr;   // null once the downloader is gone
    std::deque<std::string> waiting;            // addresses in the order asked
    std::unordered_map<std::string, Job> jobs;  // queued or loading, by address
    std::vector<std::thread> threads;
    // Atomic because the curl callback reads it without the mutex.
    std::atomic<bool> stop{false};
    // This and the settings below are copies made by Start, so workers do not touch the
    // component's own fields.
    std::filesystem::path cacheFolder;
    engine::Ref<AsyncImageDownload> owner;
    // Workers waiting for a job; Start creates a new thread only when this is 0.
    int idleWorkers = 0;
    size_t cap = 0;
    long timeoutSec = 0;
    std::string service;
    std::shared_ptr<const engine::SpriteResolver> pictures;  // the engine's, for the whole pixels

    void Run();
    void Load(const std::string& url, bool fromCache, Result& out);
};

AsyncImageDownload::AsyncImageDownload() : m_shared(std::make_shared<Shared>()) {}

// A copy takes over the settings but gets its own queue and workers and an empty map of latest
// addresses, so stopping one downloader leaves the other running.
AsyncImageDownload::AsyncImageDownload(const AsyncImageDownload& other)
    : ComponentOf(other),
      placeholder(other.placeholder),
      maxBytes(other.maxBytes),
      timeoutSec(other.timeoutSec),
      m_shared(std::make_shared<Shared>()) {}

// OnDestroyed may have stopped the workers already; the second call then finds no threads to join.
AsyncImageDownload::~AsyncImageDownload() { StopWorkers(); }

void AsyncImageDownload::OnDestroyed() { StopWorkers(); }

void AsyncImageDownload::StopWorkers() {
    std::vector<std::thread> threads;
    {
        // The flag changes under the mutex, so a worker cannot check it, miss the notification and
        // then sleep on. Clearing queue keeps workers that finish later from posting.
        std::lock_guard lock(m_shared->mutex);
        m_shared->queue = nullptr;
        m_shared->stop = true;
        threads.swap(m_shared->threads);
    }
    m_shared->work.notify_all();
    // Joined without the lock, since a worker needs the mutex once more before it can leave Run. A
    // running download ends through StopWhenAsked.
    for (std::thread& t : threads) t.join();
}

int AsyncImageDownload::downloadCount() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->downloads;
}

int AsyncImageDownload::workerCount() const {
    std::lock_guard lock(m_shared->mutex);
    return static_cast<int>(m_shared->threads.size());
}

// Creates the downloader on first use, on an object that the engine keeps as persistent. Returns
// null when no engine is running.
AsyncImageDownload* AsyncImageDownload::Instance() {
    if (auto existing = S().instance.Get()) return existing;
    auto* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    auto object = engine->CreatePersistentObject("AsyncImageDownload");
    auto downloader = object->AddComponent<AsyncImageDownload>();
    S().instance = downloader;
    downloader->Init();
    return downloader;
}

bool AsyncImageDownload::Init() {
    static std::once_flag curlReady;
    // Process-wide setup that has to be done before any worker uses curl. The static flag holds it
    // to one run however many downloaders are created.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::error_code ec;
    std::filesystem::create_directories(CacheFolder(), ec);
    // Not fatal: pictures can still be downloaded and shown, and a failed cache write is reported
    // with its picture.
    if (ec) engine::Log::Error("error = " + ec.message());
    // A placeholder that is already set is kept.
    if (!placeholder) placeholder = ResourcesManager::Instance().GetAvatar("Guest0");
    return true;
}

// Start hands the current value to the workers, so a change reaches them with the next queued
// request.
void AsyncImageDownload::SetServiceAddress(std::string baseUri) { S().serviceAddress = std::move(baseUri); }

std::string AsyncImageDownload::ServiceAddress() { return S().serviceAddress; }

// Decides by range lists. Null and any family other than IPv4 and IPv6 count as not public.
bool AsyncImageDownload::IsPublicAddress(const sockaddr* address) {
    if (!address) return false;
    auto publicV4 = [](uint32_t a) {
        // Compares the top bits only. For the 12-bit range at 0xAC100000 the shift is 20:
        // 0xAC1F0001 gives 0xAC1 like the range itself and is inside, while 0xAC200001 gives 0xAC2
        // and is outside.
        auto in = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
        return !(in(0x00000000, 8) ||   // this network
                 in(0x0A000000, 8) ||   // private
                 in(0x64400000, 10) ||  // shared (carrier NAT)
                 in(0x7F000000, 8) ||   // loopback
                 in(0xA9FE0000, 16) ||  // link-local
                 in(0xAC100000, 12) ||  // private
                 in(0xC0000000, 24) ||  // protocol assignments
                 in(0xC0000200, 24) ||  // documentation
                 in(0xC0A80000, 16) ||  // private
                 in(0xC6120000, 15) ||  // benchmarking
                 in(0xC6336400, 24) ||  // documentation
                 in(0xCB007100, 24) ||  // documentation
                 in(0xE0000000, 4) ||   // multicast
                 in(0xF0000000, 4));    // reserved and broadcast
    };
    if (address->sa_family == AF_INET)
        return publicV4(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
    if (address->sa_family != AF_INET6) return false;
    const uint8_t* b = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr;
    static const uint8_t kMappedV4[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    static const uint8_t kNat64[12] = {0, 0x64, 0xFF, 0x9B, 0, 0, 0, 0, 0, 0, 0, 0};
    // Both prefixes carry an IPv4 address in the last four bytes, so the IPv4 rules decide. None
    // of the checks below would catch them, and a private IPv4 address written this way would
    // count as public.
    if (std::memcmp(b, kMappedV4, 12) == 0 || std::memcmp(b, kNat64, 12) == 0)
        return publicV4(static_cast<uint32_t>(b[12]) << 24 | static_cast<uint32_t>(b[13]) << 16 |
                        static_cast<uint32_t>(b[14]) << 8 | b[15]);
    bool zeroTop = true;  // ::, ::1 and the old IPv4-compatible form
    for (int i = 0; i < 12; ++i) zeroTop = zeroTop && b[i] == 0;
    if (zeroTop) return false;
    // The mask drops the lowest bit, so 0xFC and 0xFD both match.
    if ((b[0] & 0xFE) == 0xFC) return false;                                         // unique local
    // Only the top two bits of the second byte count: 0x80 to 0xBF match here, 0xC0 to 0xFF on the
    // next line.
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return false;                         // link-local
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0xC0) return false;                         // site-local
    if (b[0] == 0xFF) return false;                                                  // multicast
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8) return false;  // documentation
    return true;
}

std::filesystem::path AsyncImageDownload::CacheFolder() { return engine::DataFolder::Path().string() + "/ImageCache/"; }

// Mixes in one byte at a time; the unsigned multiplication wraps at 32 bits by definition. The
// value names files that outlive the run, so any change here would leave existing cache files
// unfound.
uint32_t AsyncImageDownload::UrlHash(std::string_view url) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::filesystem::path AsyncImageDownload::CachePathOf(std::string_view url) {
    return CacheFolder() / std::to_string(UrlHash(url));
}

void AsyncImageDownload::SetAsyncImage(const std::string& url, engine::ui::Image* image) {
    if (!image) return;
    // Both sprites are reset because Apply uses either one: a picture from the cache goes to
    // overrideSprite, a downloaded one to sprite.
    image->sprite = placeholder;
    image->overrideSprite = nullptr;
    // Recorded before the address is checked. Even a rejected address thus replaces the earlier
    // one, and a picture still loading for that one is not shown.
    m_latestUrl[image->sceneObject()->id()] = url;
    if (!IsWebAddress(url)) {
        engine::Log::Error("error = not an http or https address: " + url);
        return;
    }
    std::error_code ec;
    // With the error code form a failed check counts as "not cached" and does not throw.
    Start(url, image, std::filesystem::exists(CachePathOf(url), ec));
}

// A result that arrives later finds no entry and is dropped by Apply. The download itself goes on
// and still fills the cache.
void AsyncImageDownload::Forget(const engine::ui::Image* image) {
    if (image && image->sceneObject()) m_latestUrl.erase(image->sceneObject()->id());
}

void AsyncImageDownload::Start(const std::string& url, engine::ui::Image* image, bool fromCache) {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    auto request = std::make_shared<Result>();
    request->url = url;
    request->image = image;
    request->imageId = image->sceneObject()->id();
    Shared& s = *m_shared;
    {
        std::lock_guard lock(s.mutex);
        // After StopWorkers no new thread may start, as nobody would join it.
        if (s.stop) return;
        // Refreshed on each request; a worker uses the values that stand when its Load begins.
        s.queue = &engine->mainThreadQueue();
        s.owner = engine::Ref<AsyncImageDownload>(this);
        s.cacheFolder = CacheFolder();
        s.cap = maxBytes;
        s.timeoutSec = timeoutSec;
        s.service = ServiceAddress();
        s.pictures = engine->services().sprites;
        ++s.pending;
        // Three images asking for one address give one job with three requests: pending rises by
        // 3, downloads by at most 1, and the address is queued once.
        auto [job, fresh] = s.jobs.try_emplace(url);
        job->second.requests.push_back(std::move(request));
        if (!fresh) return;  // already queued or loading: this image gets the same picture
        job->second.fromCache = fromCache;
        if (!fromCache) ++s.downloads;
        s.waiting.push_back(url);
        // Threads are created on demand up to kWorkers and then stay until StopWorkers. Each holds
        // its own shared_ptr to Shared, so the block outlives the worker's use of it.
        if (s.idleWorkers == 0 && s.threads.size() < static_cast<size_t>(kWorkers))
            s.threads.emplace_back([shared = m_shared] { shared->Run(); });
    }
    s.work.notify_one();
}

// Body of a worker thread. The mutex is held throughout except while Load runs, so slow reads and
// transfers do not block Start.
void AsyncImageDownload::Shared::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        ++idleWorkers;
        work.wait(lock, [this] { return stop || !waiting.empty(); });
        --idleWorkers;
        // Tested before a job is taken, so addresses still waiting at the stop are not loaded.
        if (stop) return;
        const std::string url = std::move(waiting.front());
        waiting.pop_front();
        // The entry exists, because Start adds it to jobs and waiting under one lock and it is
        // removed only after loading.
        const bool fromCache = jobs[url].fromCache;
        lock.unlock();
        Result loaded;
        Load(url, fromCache, loaded);
        lock.lock();
        // Taken out under the lock after loading, so requests that joined meanwhile are served
        // too. A request made from here on starts a new job.
        auto node = jobs.extract(url);
        for (auto& request : node.mapped().requests) {
            request->picture = loaded.picture;
            request->fromCache = loaded.fromCache;
            request->errors = loaded.errors;
            // Images may be touched only on the main thread, so the result is posted. The owner is
            // looked up again there, and nothing happens if it has been destroyed.
            if (queue)
                queue->Post([request, self = owner] {
                    if (auto downloader = self.Get()) downloader->Apply(*request);
                });
            --pending;
        }
        idle.notify_all();
    }
}

// Reads the cache file or downloads, decodes and caches. A cache file that does not decode is deleted and the
// picture downloaded again.
void AsyncImageDownload::Shared::Load(const std::string& url, bool fromCache, Result& out) {
    // Must be called without the mutex, which it locks itself to copy the settings. On failure
    // out.picture stays null and out.errors holds the reasons.
    const std::string cacheName = std::to_string(UrlHash(url));
    std::filesystem::path folder;
    size_t byteCap = 0;
    long timeout = 0;
    std::string serviceAddress;
    std::shared_ptr<const engine::SpriteResolver> decoder;
    {
        std::lock_guard lock(mutex);
        decoder = pictures;
        folder = cacheFolder;
        byteCap = cap;
        timeout = timeoutSec;
        serviceAddress = service;
    }
    engine::Files cache(folder);
    std::string error;
    if (fromCache) {
        if (auto bytes = cache.Read(cacheName)) {
            if (auto picture = Decode(decoder.get(), *bytes, &error)) {
                out.picture = std::make_shared<engine::ImageData>(std::move(*picture));
                out.fromCache = true;
                return;
            }
        } else {
            error = "cache file unreadable";
        }
        // Recorded even when the new download succeeds, so Apply logs the bad file in either case.
        out.errors.push_back("bad cache file of " + url + " (" + error + "), downloading again");
        cache.Delete(cacheName);
    }
    if (auto bytes = Fetch(url, byteCap, timeout, serviceAddress, &stop, &error)) {
        if (auto picture = Decode(decoder.get(), *bytes, &error)) {
            out.picture = std::make_shared<engine::ImageData>(std::move(*picture));
            // Written only after decoding worked, so bytes that are no picture do not enter the
            // cache. A failed write is reported, but the picture is still shown.
            if (!cache.Write(cacheName, *bytes)) out.errors.push_back("cache write failed: " + cacheName);
        } else {
            out.errors.push_back("not a picture: " + url + " (" + error + ")");
        }
    } else {
        out.errors.push_back(error);
    }
}

void AsyncImageDownload::Apply(const Result& result) {
    // Logged before the checks below, so a failure is reported even when the image no longer wants
    // this address.
    for (auto& e : result.errors) engine::Log::Error("error = " + e);
    auto it = m_latestUrl.find(result.imageId);
    // If an image asked for A and then B, the result for A finds B here and is dropped, while the
    // entry stays for B.
    bool latest = it != m_latestUrl.end() && it->second == result.url;
    // Cleared on failure as well, since the request is answered either way. When one image asked
    // twice for the same address, the first result is applied and the second finds no entry.
    if (latest) m_latestUrl.erase(it);
    auto image = result.image.Get();
    if (!latest || !result.picture || !image) return;
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = std::to_string(UrlHash(result.url));
    sprite->width = result.picture->width;
    sprite->height = result.picture->height;
    sprite->pixels = result.picture;
    if (result.fromCache)
        image->overrideSprite = sprite;
    else
        image->sprite = sprite;
}

bool AsyncImageDownload::WaitForWorkers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_shared->mutex);
    // True means that every result was handed to the main thread queue; Apply may still have to
    // run there. False means the timeout passed first.
    return m_shared->idle.wait_for(lock, timeout, [&] { return m_shared->pending == 0; });
}
