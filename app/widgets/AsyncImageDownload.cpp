#include "app/widgets/AsyncImageDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "app/ResourcesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"

namespace {

engine::Ref<AsyncImageDownload> g_instance;

bool IsWebAddress(std::string_view url) {
    std::string head(url.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::optional<engine::ImageData> Decode(std::string_view bytes, std::string* error) {
    auto decoder =
        engine::Resources::imageDecoder ? engine::Resources::imageDecoder : &engine::Resources::DecodeImageHeader;
    return decoder(bytes, error);
}

struct Body {
    std::string bytes;
    size_t cap = 0;
    bool oversized = false;
};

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
std::optional<std::string> Fetch(const std::string& url, size_t cap, long timeoutSec, std::string* error) {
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
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSec, 10L));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSec);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (body.oversized || code == CURLE_FILESIZE_EXCEEDED) {
        *error = "picture larger than " + std::to_string(cap) + " bytes: " + url;
        return std::nullopt;
    }
    if (code != CURLE_OK) {
        *error = std::string(message[0] ? message : curl_easy_strerror(code)) + ": " + url;
        return std::nullopt;
    }
    return std::move(body.bytes);
}

}  // namespace

struct AsyncImageDownload::Result {
    std::string url;
    engine::Ref<engine::ui::Image> image;
    uint64_t imageId = 0;
    bool fromCache = false;  // the picture came from the cache file
    std::shared_ptr<engine::ImageData> picture;
    std::vector<std::string> errors;
};

AsyncImageDownload::AsyncImageDownload(const AsyncImageDownload& other)
    : ComponentOf(other), placeholder(other.placeholder), maxBytes(other.maxBytes), timeoutSec(other.timeoutSec) {}

AsyncImageDownload::~AsyncImageDownload() { OnDestroyed(); }

void AsyncImageDownload::OnDestroyed() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->queue = nullptr;
}

AsyncImageDownload* AsyncImageDownload::Instance() {
    if (auto existing = g_instance.Get()) return existing;
    auto* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    auto object = engine->CreatePersistentObject("AsyncImageDownload");
    auto downloader = object->AddComponent<AsyncImageDownload>();
    g_instance = downloader;
    downloader->Init();
    return downloader;
}

bool AsyncImageDownload::Init() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::error_code ec;
    std::filesystem::create_directories(CacheFolder(), ec);
    if (ec) engine::Log::Error("error = " + ec.message());
    if (!placeholder) placeholder = ResourcesManager::Instance().GetAvatar("Guest0");
    return true;
}

std::filesystem::path AsyncImageDownload::CacheFolder() { return engine::DataFolder::Path().string() + "/ImageCache/"; }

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
    image->sprite = placeholder;
    image->overrideSprite = nullptr;
    m_latestUrl[image->sceneObject()->id()] = url;
    if (!IsWebAddress(url)) {
        engine::Log::Error("error = not an http or https address: " + url);
        return;
    }
    std::error_code ec;
    Start(url, image, std::filesystem::exists(CachePathOf(url), ec));
}

// The worker reads the cache file or downloads, decodes and caches, then posts the result. A cache file that
// does not decode is deleted and the picture downloaded again.
void AsyncImageDownload::Start(const std::string& url, engine::ui::Image* image, bool fromCache) {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->queue = &engine->mainThreadQueue();
        ++m_shared->pending;
    }
    auto result = std::make_shared<Result>();
    result->url = url;
    result->image = image;
    result->imageId = image->sceneObject()->id();
    engine::Files cache(CacheFolder());
    std::string cacheName = std::to_string(UrlHash(url));
    if (!fromCache) ++m_downloads;
    std::thread([shared = m_shared, result, cache, cacheName, fromCache, cap = maxBytes, timeout = timeoutSec,
                 self = engine::Ref<AsyncImageDownload>(this)] {
        std::string error;
        bool done = false;
        if (fromCache) {
            if (auto bytes = cache.Read(cacheName)) {
                if (auto picture = Decode(*bytes, &error)) {
                    result->picture = std::make_shared<engine::ImageData>(std::move(*picture));
                    result->fromCache = true;
                    done = true;
                }
            } else {
                error = "cache file unreadable";
            }
            if (!done) {
                result->errors.push_back("bad cache file of " + result->url + " (" + error + "), downloading again");
                cache.Delete(cacheName);
            }
        }
        if (!done) {
            if (auto bytes = Fetch(result->url, cap, timeout, &error)) {
                if (auto picture = Decode(*bytes, &error)) {
                    result->picture = std::make_shared<engine::ImageData>(std::move(*picture));
                    if (!cache.Write(cacheName, *bytes)) result->errors.push_back("cache write failed: " + cacheName);
                } else {
                    result->errors.push_back("not a picture: " + result->url + " (" + error + ")");
                }
            } else {
                result->errors.push_back(error);
            }
        }
        std::lock_guard lock(shared->mutex);
        if (shared->queue)
            shared->queue->Post([result, self] {
                if (auto downloader = self.Get()) downloader->Apply(*result);
            });
        --shared->pending;
        shared->idle.notify_all();
    }).detach();
}

void AsyncImageDownload::Apply(const Result& result) {
    for (auto& e : result.errors) engine::Log::Error("error = " + e);
    auto it = m_latestUrl.find(result.imageId);
    bool latest = it != m_latestUrl.end() && it->second == result.url;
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
    return m_shared->idle.wait_for(lock, timeout, [&] { return m_shared->pending == 0; });
}
