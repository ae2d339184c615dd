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
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

struct sockaddr;

namespace engine {
class MainThreadQueue;
namespace ui {
class Image;
}
}  // namespace engine

// Shows account pictures from their addresses: the placeholder at once, then the picture from the file cache
// or from the network. Addresses come from other players, so only http and https are fetched, only public
// addresses or the online service's are reached, the body is capped, only PNG and JPEG pictures of at most
// kMaxSide x kMaxSide pixels are decoded (the size is read from the header first), and cache files are written
// whole or not at all. Network and file work runs on a small pool of worker threads, one load per address
// however many images ask for it; results are applied on the main thread while a frame drains its queue. The
// pool is stopped and joined when the downloader goes.
class AsyncImageDownload : public engine::ComponentOf<AsyncImageDownload> {
public:
    AsyncImageDownload();
    AsyncImageDownload(const AsyncImageDownload& other);
    ~AsyncImageDownload() override;

    // The single downloader; the first call makes the persistent object "AsyncImageDownload" and runs Init.
    static AsyncImageDownload* Instance();
    static AsyncImageDownload* GetInstance() { return Instance(); }

    std::string TypeName() const override { return "AsyncImageDownload"; }

    engine::ui::SpritePtr placeholder;
    size_t maxBytes = 2 * 1024 * 1024;
    static constexpr int kMaxSide = 2048;
    static constexpr int kWorkers = 3;
    long timeoutSec = 20;

    // Makes the cache folder and loads the "Guest0" avatar as placeholder when none is set.
    bool Init();
    // Shows the placeholder in image, then the cached or downloaded picture of url. When the same image is
    // given another address before the first one arrives, only the latest address is shown.
    void SetAsyncImage(const std::string& url, engine::ui::Image* image);
    // Whatever image last asked for is no longer shown in it when it arrives (an image put to another use).
    void Forget(const engine::ui::Image* image);

    // Pictures come only from public addresses and from the online service's own host and port (its base
    // address, set by the online layer; empty when there is none). Each address is judged once its name is
    // resolved, on every connection, redirects included; pictures never go through a proxy.
    static void SetServiceAddress(std::string baseUri);
    static std::string ServiceAddress();
    // Neither loopback, private, link-local, shared, multicast, reserved nor documentation (IPv4 and IPv6, an
    // IPv4 address inside IPv6 judged as IPv4).
    static bool IsPublicAddress(const sockaddr* address);

    // The cache folder (persistent data folder + "/ImageCache/") and the cache file of an address, named by the
    // decimal text of the address's 32-bit FNV-1a hash.
    static std::filesystem::path CacheFolder();
    static uint32_t UrlHash(std::string_view url);
    static std::filesystem::path CachePathOf(std::string_view url);

    // Network downloads started so far (a cache hit starts none; requests for an address already loading join it).
    int downloadCount() const;
    // Worker threads running now (at most kWorkers).
    int workerCount() const;
    // Waits until every started load has handed its result to the main thread (which applies it in the next
    // frame); false when that did not happen within the time-out.
    bool WaitForWorkers(std::chrono::milliseconds timeout);

    void OnDestroyed() override;

private:
    struct Result;
    struct Shared;

    void Start(const std::string& url, engine::ui::Image* image, bool fromCache);
    void Apply(const Result& result);
    void StopWorkers();

    std::shared_ptr<Shared> m_shared;
    std::unordered_map<uint64_t, std::string> m_latestUrl;  // image object id -> address last asked for
};
