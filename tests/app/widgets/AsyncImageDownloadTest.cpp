#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/widgets/AsyncImageDownload.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/rig/Rig.h"
#include "tests/rig/ScopedEnv.h"

using namespace engine;

namespace {

// A PNG of w x h pixels as far as a header reader can tell (signature and IHDR chunk).
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return b;
}

// A loopback picture server: /good.png, /bad.png (not a picture), /big.png (over the cap); it counts requests.
struct PictureServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    std::atomic<int> inFlight{0};
    std::atomic<bool> gateOpen{false};

    explicit PictureServer(size_t bigBytes) {
        server.Get("/good.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(PngHeader(48, 32), "image/png");
        });
        server.Get("/bad.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content("<html>not a picture</html>", "image/png");
        });
        // 140 bytes that announce 12000 x 12000 pixels (a 576 MB decode), and a GIF.
        server.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(PngHeader(12000, 12000) + std::string(100, '\0'), "image/png");
        });
        server.Get("/wide.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(PngHeader(2049, 16), "image/png");
        });
        server.Get("/anim.gif", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(std::string("GIF89a\x10\0\x10\0", 10) + std::string(20, '\0'), "image/gif");
        });
        // Each /slow/N.png answers after the test opens the gate, so requests pile up meanwhile.
        server.Get(R"(/slow/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            ++inFlight;
            for (int i = 0; i < 2000 && !gateOpen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --inFlight;
            res.set_content(PngHeader(20, 10), "image/png");
        });
        // /redirect?to=ADDRESS sends the client on to ADDRESS.
        server.Get("/redirect", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            res.set_redirect(req.get_param_value("to"));
        });
        server.Get("/big.png", [this, bigBytes](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(PngHeader(8, 8) + std::string(bigBytes, 'x'), "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is lost on a server whose accept loop has not begun, so wait for the loop (bounded).
        for (int i = 0; i < 10'000'000 && !server.is_running(); ++i) std::this_thread::yield();
    }
    ~PictureServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

struct DownloadFixture : ::testing::Test {
    rig::Rig rig;
    PictureServer server{4096};
    AsyncImageDownload* downloader = nullptr;
    ui::Image* image = nullptr;
    ui::SpritePtr guest = std::make_shared<ui::Sprite>();

    void SetUp() override {
        guest->name = "Guest0";
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        auto o = SceneObject::Create("Avatar", canvas);
        o->AddComponent<RectTransform>();
        image = o->AddComponent<ui::Image>();
        downloader = AsyncImageDownload::Instance();
        ASSERT_NE(downloader, nullptr);
        downloader->placeholder = guest;
        downloader->maxBytes = 1024;
        downloader->timeoutSec = 5;
        // The picture server stands for the online service, the one non-public host pictures may come from.
        AsyncImageDownload::SetServiceAddress(server.Url(""));
    }
    void TearDown() override { AsyncImageDownload::SetServiceAddress(""); }
    // Shows url and lets its result reach the image.
    void Show(const std::string& url) {
        downloader->SetAsyncImage(url, image);
        EXPECT_EQ(image->activeSprite(), guest);
        ASSERT_TRUE(downloader->WaitForWorkers(std::chrono::seconds(10)));
        rig.Step();
    }
};

TEST_F(DownloadFixture, InstanceIsOnePersistentObjectWithTheCacheFolder) {
    EXPECT_EQ(AsyncImageDownload::GetInstance(), downloader);
    EXPECT_EQ(downloader->sceneObject()->name(), "AsyncImageDownload");
    EXPECT_EQ(AsyncImageDownload::CacheFolder(), rig.dataFolder().string() + "/ImageCache/");
    EXPECT_TRUE(std::filesystem::is_directory(AsyncImageDownload::CacheFolder()));
    // FNV-1a 32 of "a" is 0xe40c292c.
    EXPECT_EQ(AsyncImageDownload::CachePathOf("a").filename(), "3826002220");
}

// Behind a proxy named by the environment, pictures still come directly (only then is the address judged the one
// they come from): port 1 of loopback stands for a proxy that cannot be reached.
TEST_F(DownloadFixture, PicturesAreFetchedDirectlyWhateverProxyTheEnvironmentNames) {
    rig::ScopedEnv env{{"http_proxy", "http://127.0.0.1:1"},
                       {"HTTP_PROXY", "http://127.0.0.1:1"},
                       {"all_proxy", "http://127.0.0.1:1"},
                       {"no_proxy", std::nullopt},
                       {"NO_PROXY", std::nullopt}};
    Show(server.Url("/good.png"));
    ASSERT_NE(image->activeSprite(), guest);
    EXPECT_EQ(image->activeSprite()->width, 48);
}

// Another player's address reaches neither this machine nor its network: a literal loopback, a name that resolves
// to loopback and a redirect to a private address are refused once the address is known; only the online
// service's own host and port are let through.
TEST_F(DownloadFixture, PicturesComeOnlyFromPublicAddressesOrTheOnlineService) {
    PictureServer other{16};  // on loopback, but not the service
    const std::string port = std::to_string(other.port);
    struct Case {
        std::string what, url;
        int serviceRequests;  // the redirecting service sees the first request
        std::string refused;
    };
    const Case cases[] = {
        {"literal loopback", other.Url("/good.png"), 0, "127.0.0.1"},
        {"name of loopback", "http://localhost:" + port + "/good.png", 0, ""},
        {"redirect to loopback", server.Url("/redirect?to=http://127.0.0.1:") + port + "/good.png", 1, "127.0.0.1"},
        {"redirect to a private network", server.Url("/redirect?to=http://10.0.0.1:") + port + "/good.png", 1,
         "10.0.0.1"},
        {"redirect to link-local", server.Url("/redirect?to=http://169.254.169.254/latest/meta-data"), 1,
         "169.254.169.254"},
    };
    int seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.log().Clear();
        Show(c.url);
        seen += c.serviceRequests;
        EXPECT_EQ(server.requests, seen);
        EXPECT_EQ(other.requests, 0);
        EXPECT_EQ(image->activeSprite(), guest);
        EXPECT_TRUE(rig.log().ContainsPart("picture address refused: " + c.refused));
    }
    // The service's own host and port pass, redirects within it too.
    Show(server.Url("/redirect?to=/good.png"));
    ASSERT_NE(image->activeSprite(), guest);
    EXPECT_EQ(image->activeSprite()->width, 48);
}

TEST(PublicAddressTest, LoopbackPrivateLinkLocalAndReservedAreNotPublic) {
    struct Case {
        const char* address;
        bool isPublic;
    };
    const Case cases[] = {
        {"8.8.8.8", true},       {"172.32.0.1", true},        {"100.128.0.1", true},        {"127.0.0.1", false},
        {"127.255.0.9", false},  {"10.20.30.40", false},      {"172.16.0.1", false},        {"172.31.255.255", false},
        {"192.168.1.1", false},  {"169.254.169.254", false},  {"100.64.0.1", false},        {"0.0.0.0", false},
        {"224.0.0.1", false},    {"255.255.255.255", false},  {"2606:4700::1111", true},    {"::1", false},
        {"::", false},           {"::ffff:127.0.0.1", false}, {"::ffff:8.8.8.8", true},     {"fe80::1", false},
        {"fd12:3456::1", false}, {"ff02::1", false},          {"64:ff9b::10.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        sockaddr_storage storage{};
        if (std::string(c.address).find(':') != std::string::npos) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
            v6->sin6_family = AF_INET6;
            ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1);
        } else {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
            v4->sin_family = AF_INET;
            ASSERT_EQ(inet_pton(AF_INET, c.address, &v4->sin_addr), 1);
        }
        EXPECT_EQ(AsyncImageDownload::IsPublicAddress(reinterpret_cast<const sockaddr*>(&storage)), c.isPublic);
    }
}

TEST_F(DownloadFixture, GoodPictureIsShownAndCachedThenServedFromTheCache) {
    std::string url = server.Url("/good.png");
    Show(url);
    ASSERT_NE(image->activeSprite(), guest);
    EXPECT_EQ(image->activeSprite()->width, 48);
    EXPECT_EQ(image->activeSprite()->height, 32);
    std::ifstream cached(AsyncImageDownload::CachePathOf(url), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(cached)), {});
    EXPECT_EQ(bytes, PngHeader(48, 32));
    EXPECT_EQ(server.requests, 1);

    Show(url);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(downloader->downloadCount(), 1);
    ASSERT_NE(image->activeSprite(), guest);
    EXPECT_EQ(image->activeSprite()->width, 48);
}

TEST_F(DownloadFixture, FailedDownloadsLeaveThePlaceholderAndCacheNothing) {
    struct Case {
        std::string url;
        int requests;  // requests the server sees for it
    };
    const Case cases[] = {
        {server.Url("/bad.png"), 1},
        {server.Url("/big.png"), 1},
        {server.Url("/missing.png"), 0},  // a 404 reaches no handler
        {server.Url("/huge.png"), 1},     // refused by its header, never decoded
        {server.Url("/wide.png"), 1},
        {server.Url("/anim.gif"), 1},  // neither PNG nor JPEG
        {"ftp://127.0.0.1:" + std::to_string(server.port) + "/good.png", 0},
        {"file:///etc/passwd", 0},
    };
    int seen = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        rig.log().Clear();
        Show(c.url);
        seen += c.requests;
        EXPECT_EQ(server.requests, seen);
        EXPECT_EQ(image->activeSprite(), guest);
        EXPECT_FALSE(std::filesystem::exists(AsyncImageDownload::CachePathOf(c.url)));
        EXPECT_TRUE(rig.log().ContainsPart("error = "));
    }
}

TEST_F(DownloadFixture, UndecodableCacheFileIsDeletedAndThePictureDownloadedAgain) {
    std::string url = server.Url("/good.png");
    {
        std::ofstream bad(AsyncImageDownload::CachePathOf(url), std::ios::binary);
        bad << "garbage";
    }
    Show(url);
    EXPECT_EQ(server.requests, 1);
    ASSERT_NE(image->activeSprite(), guest);
    EXPECT_EQ(image->activeSprite()->width, 48);
    std::ifstream cached(AsyncImageDownload::CachePathOf(url), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(cached)), {});
    EXPECT_EQ(bytes, PngHeader(48, 32));
}

TEST_F(DownloadFixture, OnlyTheLatestAddressOfAnImageIsShown) {
    std::string good = server.Url("/good.png");
    downloader->SetAsyncImage(good, image);
    downloader->SetAsyncImage(server.Url("/bad.png"), image);
    ASSERT_TRUE(downloader->WaitForWorkers(std::chrono::seconds(10)));
    rig.Step();
    EXPECT_EQ(image->activeSprite(), guest);
}

// Many images asking at once: one load per address, at most a few workers, every image served.
TEST_F(DownloadFixture, RequestsShareOneLoadPerAddressOnAFewWorkers) {
    auto canvas = rig.Find("Canvas");
    std::vector<ui::Image*> images;
    for (int i = 0; i < 12; ++i) {
        auto o = SceneObject::Create("Avatar" + std::to_string(i), canvas);
        o->AddComponent<RectTransform>();
        images.push_back(o->AddComponent<ui::Image>());
        // Six addresses, each asked for by two images.
        downloader->SetAsyncImage(server.Url(("/slow/" + std::to_string(i % 6) + ".png").c_str()), images.back());
    }
    EXPECT_LE(downloader->workerCount(), AsyncImageDownload::kWorkers);
    EXPECT_EQ(downloader->downloadCount(), 6);
    for (int i = 0; i < 2000 && server.inFlight < AsyncImageDownload::kWorkers; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.inFlight, AsyncImageDownload::kWorkers);  // the others wait their turn
    server.gateOpen = true;
    ASSERT_TRUE(downloader->WaitForWorkers(std::chrono::seconds(20)));
    rig.Step();
    EXPECT_EQ(server.requests, 6);
    for (ui::Image* img : images) {
        ASSERT_NE(img->activeSprite(), guest);
        EXPECT_EQ(img->activeSprite()->width, 20);
    }
}

TEST_F(DownloadFixture, GoingAwayStopsAndJoinsTheWorkers) {
    downloader->SetAsyncImage(server.Url("/slow/1.png"), image);
    for (int i = 0; i < 2000 && server.inFlight == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(downloader->workerCount(), 1);
    downloader->OnDestroyed();  // the transfer is abandoned, the worker joined
    EXPECT_EQ(downloader->workerCount(), 0);
    server.gateOpen = true;
    rig.Step();
    EXPECT_EQ(image->activeSprite(), guest);
}

}  // namespace
