#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class MainThreadQueue;
namespace ui {
class Image;
}
}  // namespace engine

// Shows account pictures from their addresses: the placeholder at once, then the picture from the file cache
// or from the network. Addresses come from other players, so only http and https are fetched, the body is
// capped, the bytes must decode as a picture, and cache files are written whole or not at all. Network and
// file work runs on a worker thread; results are applied on the main thread while a frame drains its queue.
class AsyncImageDownload : public engine::ComponentOf<AsyncImageDownload> {
public:
    AsyncImageDownload() = default;
    AsyncImageDownload(const AsyncImageDownload& other);
    ~AsyncImageDownload() override;

    // The single downloader; the first call makes the persistent object "AsyncImageDownload" and runs Init.
    static AsyncImageDownload* Instance();
    static AsyncImageDownload* GetInstance() { return Instance(); }

    std::string TypeName() const override { return "AsyncImageDownload"; }

    engine::ui::SpritePtr placeholder;
    size_t maxBytes = 2 * 1024 * 1024;
    long timeoutSec = 20;

    // Makes the cache folder and loads the "Guest0" avatar as placeholder when none is set.
    bool Init();
    // Shows the placeholder in image, then the cached or downloaded picture of url. When the same image is
    // given another address before the first one arrives, only the latest address is shown.
    void SetAsyncImage(const std::string& url, engine::ui::Image* image);

    // The cache folder (persistent data folder + "/ImageCache/") and the cache file of an address, named by the
    // decimal text of the address's 32-bit FNV-1a hash.
    static std::filesystem::path CacheFolder();
    static uint32_t UrlHash(std::string_view url);
    static std::filesystem::path CachePathOf(std::string_view url);

    // Network downloads started so far (a cache hit starts none).
    int downloadCount() const { return m_downloads; }
    // Waits until every started load has handed its result to the main thread (which applies it in the next
    // frame); false when that did not happen within the time-out.
    bool WaitForWorkers(std::chrono::milliseconds timeout);

    void OnDestroyed() override;

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable idle;
        int pending = 0;
        engine::MainThreadQueue* queue = nullptr;  // null once the downloader is gone
    };
    struct Result;

    void Start(const std::string& url, engine::ui::Image* image, bool fromCache);
    void Apply(const Result& result);

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::unordered_map<uint64_t, std::string> m_latestUrl;  // image object id -> address last asked for
    int m_downloads = 0;
};
