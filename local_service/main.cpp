// The local online game service as its own program: serves the game on this machine over loopback.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "local_service/LocalService.h"
#include "local_service/ServiceControl.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

// The handler does no more than set a flag, as little else is allowed inside a signal handler.
// main polls the flag and does the stopping itself.
void OnSignal(int) { g_stop = 1; }

constexpr const char* kUsage =
    "usage: %s [--host 127.0.0.1|::1] [--http-port N] [--tcp-port N] [--app-key KEY] [--save FILE]\n"
    "          [--test-mode [--control-port N]] [--ports-file FILE]\n"
    "  port 0 lets the system pick; --ports-file writes the bound ports as JSON once all are open;\n"
    "  --save names the SQLite database of accounts, profiles, boards, friends and challenges.\n";

// Takes the whole text or nothing: "8080" gives 8080, while "80x" stops at the x and "70000" is
// out of range. Empty text needs its own test because strtol then leaves end at the terminator.
// The range is checked before the cast, which would turn 70000 into 4464.
std::optional<std::uint16_t> ParsePort(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Written whole under a temporary name and renamed, so a reader never sees half of it.
bool WritePortsFile(const std::string& file, std::uint16_t http, std::uint16_t tcp, std::uint16_t control) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces an older file in one step.
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "{\"http\": " << http << ", \"tcp\": " << tcp << ", \"control\": " << control << "}\n";
        // Flushing brings a write error, such as a full disk, into the stream's state before the
        // test, so an incomplete file is not renamed into place.
        out.flush();
        if (!out) {
            return false;
        }
    }
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    localservice::LocalServiceOptions options;
    std::uint16_t controlPort = 0;
    std::string portsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        // The one option without a value, so it is handled before the check that another argument
        // follows.
        if (key == "--test-mode") {
            options.testMode = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, kUsage, argv[0]);
            return 2;
        }
        const std::string value = argv[++i];
        // Filled for the three port options, the same three that dereference it below, so it holds
        // a value wherever it is read.
        std::optional<std::uint16_t> port;
        if (key == "--http-port" || key == "--tcp-port" || key == "--control-port") {
            port = ParsePort(value);
            if (!port) {
                std::fprintf(stderr, "local service: %s needs a port number, not \"%s\"\n", key.c_str(), value.c_str());
                return 2;
            }
        }
        if (key == "--http-port") {
            options.httpPort = *port;
        } else if (key == "--tcp-port") {
            options.tcpPort = *port;
        } else if (key == "--control-port") {
            controlPort = *port;
        } else if (key == "--app-key") {
            options.appKey = value;
        } else if (key == "--save") {
            options.saveFile = value;
        } else if (key == "--host") {
            options.host = value;
        } else if (key == "--ports-file") {
            portsFile = value;
        } else {
            std::fprintf(stderr, kUsage, argv[0]);
            return 2;
        }
    }
    if (options.host != "127.0.0.1" && options.host != "::1") {
        std::fprintf(stderr, "local service: serves loopback only\n");
        return 2;
    }
    // Each connection is a descriptor: take all the system allows this process.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (options.testMode) {
        // A test that dies without stopping its service takes the service with it.
        const pid_t parent = ::getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal does not come for a parent that was gone before prctl ran. A parent of
        // 1 means the process already belongs to init, and a changed id means the parent died
        // between the two calls; both end the run here.
        if (parent == 1 || ::getppid() != parent) {
            return 1;
        }
    }
    localservice::LocalService service(options);
    if (!service.Start()) {
        std::fprintf(stderr, "local service: could not start\n");
        return 1;
    }
    std::unique_ptr<localservice::ServiceControl> control;
    if (options.testMode) {
        control = std::make_unique<localservice::ServiceControl>(service);
        if (!control->Start(controlPort)) {
            std::fprintf(stderr, "local service: could not open the control endpoint\n");
            return 1;
        }
    }
    // Until here a signal ends the process by its default action; from now on it leads to the
    // orderly stop below.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Outside test mode the control port is reported as 0, in the printed line and in the ports
    // file alike.
    const std::uint16_t boundControl = control ? control->port() : 0;
    std::printf("local service: HTTP %s  game server %s:%u%s\n", service.BaseUri().c_str(), options.host.c_str(),
                service.tcpPort(), options.testMode ? "  (test mode)" : "");
    std::printf("local service: ports http=%u tcp=%u control=%u\n", service.httpPort(), service.tcpPort(),
                boundControl);
    // Output to a pipe is buffered in blocks, so a program waiting to read the ports would see
    // nothing without this.
    std::fflush(stdout);
    if (!portsFile.empty() && !WritePortsFile(portsFile, service.httpPort(), service.tcpPort(), boundControl)) {
        std::fprintf(stderr, "local service: cannot write %s\n", portsFile.c_str());
        return 1;
    }
    while (g_stop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The control endpoint works on the service, so it is stopped while the service still runs.
    if (control) {
        control->Stop();
    }
    service.Stop();
    return 0;
}
