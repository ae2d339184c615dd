// The local online game service as its own program: serves the game on this machine over loopback.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "local_service/LocalService.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    localservice::LocalServiceOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--http-port") {
            options.httpPort = static_cast<std::uint16_t>(std::atoi(value.c_str()));
        } else if (key == "--tcp-port") {
            options.tcpPort = static_cast<std::uint16_t>(std::atoi(value.c_str()));
        } else if (key == "--app-key") {
            options.appKey = value;
        } else if (key == "--save") {
            options.saveFile = value;
        } else if (key == "--host") {
            options.host = value;
        } else {
            std::fprintf(stderr, "usage: %s [--http-port N] [--tcp-port N] [--app-key KEY] [--save FILE]\n", argv[0]);
            return 2;
        }
    }
    if (options.host != "127.0.0.1" && options.host != "::1") {
        std::fprintf(stderr, "local service: serves loopback only\n");
        return 2;
    }
    localservice::LocalService service(options);
    if (!service.Start()) {
        std::fprintf(stderr, "local service: could not start\n");
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("local service: HTTP %s  game server 127.0.0.1:%u\n", service.BaseUri().c_str(), service.tcpPort());
    std::fflush(stdout);
    while (g_stop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    service.Stop();
    return 0;
}
