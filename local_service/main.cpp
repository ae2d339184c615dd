// The local online game service as its own program: serves the game on this machine over loopback.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>

#include "local_service/LocalService.h"
#include "local_service/ServiceControl.h"

namespace {

// A signal handler may write this type, and volatile makes the wait loop in main read it afresh at
// every turn.
volatile std::sig_atomic_t g_stop = 0;

// Does no more than set the flag, since very few calls are allowed inside a signal handler; the
// stopping itself runs in main.
void OnSignal(int) { g_stop = 1; }

// Used as a printf format whose single %s takes argv[0], so a literal percent sign added to this
// text has to be doubled.
constexpr const char* kUsage =
    "usage: %s [--host 127.0.0.1|::1] [--http-port N] [--tcp-port N] [--app-key KEY] [--save FILE]\n"
    "          [--test-mode [--control-port N]] [--ports-file FILE]\n"
    "  port 0 lets the system pick; --ports-file writes the bound ports as JSON once all are open;\n"
    "  --save names the SQLite database of accounts, profiles, boards, friends and challenges.\n";

// Reads the whole text as a decimal port: "8080" gives 8080, "80a" stops at the 'a' and gives
// none, "70000" is out of range and gives none. "0" is accepted.
std::optional<std::uint16_t> ParsePort(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The test for empty text is needed: strtol returns 0 for it with end at the terminator, which
    // the other tests would let through as port 0.
    if (text.empty() || *end != '\0' || value < 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// What the command line sets.
struct Settings {
    localservice::LocalServiceOptions options;
    std::uint16_t controlPort = 0;
    std::string portsFile;
};

// The settings of the command line; none (with a line on stderr) when it cannot be read.
std::optional<Settings> ParseArguments(int argc, char** argv) {
    Settings settings;
    localservice::LocalServiceOptions& o = settings.options;
    // What each option sets: a flag stands alone, a port or a text takes the argument after it.
    using Field = std::variant<bool*, std::uint16_t*, std::string*>;
    // The rows point into the local `settings`, so the table is of use only until this function
    // returns. Which pointer a row holds decides how its argument is read.
    const std::pair<std::string_view, Field> table[] = {
        {"--host", &o.host},
        {"--http-port", &o.httpPort},
        {"--tcp-port", &o.tcpPort},
        {"--app-key", &o.appKey},
        {"--save", &o.saveFile},
        {"--test-mode", &o.testMode},
        {"--control-port", &settings.controlPort},
        {"--ports-file", &settings.portsFile},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view key = argv[i];
        const auto option =
            std::find_if(std::begin(table), std::end(table), [&](const auto& row) { return row.first == key; });
        if (option == std::end(table)) {
            std::fprintf(stderr, kUsage, argv[0]);
            return std::nullopt;
        }
        if (auto* flag = std::get_if<bool*>(&option->second)) {
            **flag = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, kUsage, argv[0]);
            return std::nullopt;
        }
        // The increment steps over the value, so the loop does not take it for an option; the
        // option's own name is then argv[i - 1]. An option given twice keeps its last value.
        const std::string value = argv[++i];
        if (auto* text = std::get_if<std::string*>(&option->second)) {
            **text = value;
        } else if (const auto port = ParsePort(value)) {
            *std::get<std::uint16_t*>(option->second) = *port;
        } else {
            std::fprintf(stderr, "local service: %s needs a port number, not \"%s\"\n", argv[i - 1], value.c_str());
            return std::nullopt;
        }
    }
    return settings;
}

// Written whole under a temporary name and renamed, so a reader never sees half of it.
bool WritePortsFile(const std::string& file, std::uint16_t http, std::uint16_t tcp, std::uint16_t control) {
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "{\"http\": " << http << ", \"tcp\": " << tcp << ", \"control\": " << control << "}\n";
        // Flushed before the test, because a failed write may not show while the text is still in
        // the stream's buffer. The inner block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            return false;
        }
    }
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

// Exit codes: 2 for a command line that cannot be used, 1 when something fails to start or the
// ports file cannot be written, 0 after a stop by signal.
int main(int argc, char** argv) {
    auto settings = ParseArguments(argc, argv);
    if (!settings) {
        return 2;
    }
    localservice::LocalServiceOptions& options = settings->options;
    // Compared as text, so "localhost" is refused too.
    if (options.host != "127.0.0.1" && options.host != "::1") {
        std::fprintf(stderr, "local service: serves loopback only\n");
        return 2;
    }
    // Each connection is a descriptor: take all the system allows this process.
    rlimit files{};
    // Raises the soft limit to the hard one. Failure is ignored, and the service then runs with
    // the limit it already has.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (options.testMode) {
        // A test that dies without stopping its service takes the service with it.
        const pid_t parent = ::getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl took effect, and then no signal would come. A
        // parent of 1, or one that changed between the two reads, shows this.
        if (parent == 1 || ::getppid() != parent) {
            return 1;
        }
    }
    localservice::LocalService service(options);
    if (!service.Start()) {
        std::fprintf(stderr, "local service: could not start\n");
        return 1;
    }
    // Declared after `service`, which it is built on, so it is destroyed first on every return
    // below.
    std::unique_ptr<localservice::ServiceControl> control;
    if (options.testMode) {
        control = std::make_unique<localservice::ServiceControl>(service);
        if (!control->Start(settings->controlPort)) {
            std::fprintf(stderr, "local service: could not open the control endpoint\n");
            return 1;
        }
    }
    // Before this point both signals keep their default action and end the process; from here they
    // lead to the ordered stop below.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const std::uint16_t boundControl = control ? control->port() : 0;
    std::printf("local service: HTTP %s  game server %s:%u%s\n", service.BaseUri().c_str(), options.host.c_str(),
                service.tcpPort(), options.testMode ? "  (test mode)" : "");
    std::printf("local service: ports http=%u tcp=%u control=%u\n", service.httpPort(), service.tcpPort(),
                boundControl);
    // Output to a pipe is buffered in full, so without this a program waiting for the ports would
    // see nothing while the loop runs.
    std::fflush(stdout);
    const std::string& portsFile = settings->portsFile;
    if (!portsFile.empty() && !WritePortsFile(portsFile, service.httpPort(), service.tcpPort(), boundControl)) {
        std::fprintf(stderr, "local service: cannot write %s\n", portsFile.c_str());
        return 1;
    }
    // The flag is looked at about every 50 ms, which bounds how long a stop waits.
    while (g_stop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (control) {
        control->Stop();
    }
    service.Stop();
    return 0;
}
