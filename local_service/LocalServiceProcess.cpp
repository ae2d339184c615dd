/*
 * Runs a service executable as a child process and talks to it over loopback HTTP. Start passes
 * the arguments, spawns the child and polls for a JSON file in which the child reports its ports;
 * control calls go to the port found there, so they need a successful Start first. The typed
 * controls build a JSON object, hand it to Control and reduce the reply to an id, a flag, a count
 * or a list. m_pid above zero means a child is held, and Stop reaps that child before it deletes
 * the temporary folder.
 */
#include "local_service/LocalServiceProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/TempFolder.h"
#include "local_service/HexText.h"

// POSIX leaves it to the program to declare this; Start passes it on so that the child inherits
// the environment.
extern char** environ;

namespace localservice {

using nlohmann::json;

namespace {

// Without the macro the bare name is used, and posix_spawn does not search PATH, so it is then
// resolved against the current directory.
constexpr const char* kBuiltService =
#ifdef WS_LOCAL_SERVICE_EXE
    WS_LOCAL_SERVICE_EXE;
#else
    "local_service";
#endif

// One POST over a fresh loopback connection; the status and body of the reply, or none.
std::optional<std::pair<int, std::string>> Post(std::uint16_t port, const std::string& path, const std::string& body) {
    // Close-on-exec keeps this descriptor out of a child spawned while the call is under way.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    // The ten seconds bound each single send or receive, not the whole exchange.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::optional<std::pair<int, std::string>> result;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // "Connection: close" asks the server to end the stream after its reply, so the loop below
        // can read until the end instead of parsing a length.
        const std::string request =
            "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
            "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        std::size_t sent = 0;
        while (sent < request.size()) {
            // A send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a write to
            // a closed peer into an error instead of a SIGPIPE that would end this process.
            const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        std::string reply;
        char chunk[4096];
        // A request that went out incomplete is not read for: the reply stays empty and the result
        // is none.
        for (ssize_t n; sent == request.size() && (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) {
            reply.append(chunk, static_cast<std::size_t>(n));
        }
        const auto headerEnd = reply.find("\r\n\r\n");
        if (reply.rfind("HTTP/1.1 ", 0) == 0 && headerEnd != std::string::npos) {
            // The prefix "HTTP/1.1 " is nine characters long, so for "HTTP/1.1 200 OK" atoi starts
            // at the 2 and stops at the space, giving 200. The 4 skips the blank line before the
            // body.
            result = std::make_pair(std::atoi(reply.c_str() + 9), reply.substr(headerEnd + 4));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

LocalServiceProcess::LocalServiceProcess() : LocalServiceProcess(Options{}) {}

LocalServiceProcess::LocalServiceProcess(Options options) : m_options(std::move(options)) {
    if (m_options.executable.empty()) {
        m_options.executable = kBuiltService;
    }
}

// May block for the default time-out of Stop when the child is slow to end.
LocalServiceProcess::~LocalServiceProcess() { Stop(); }

std::string LocalServiceProcess::BaseUri() const { return "http://127.0.0.1:" + std::to_string(m_httpPort) + "/"; }

// Does nothing when a child is already held; it does not check that the child is still alive.
bool LocalServiceProcess::Start() {
    if (m_pid > 0) {
        return true;
    }
    // A new folder for each start means that a ports file from an earlier run cannot be taken for
    // this one's.
    m_folder = engine::TempFolder::Make("ws_local_service_").string();
    if (m_folder.empty()) {
        return false;
    }
    const std::string portsFile = m_folder + "/ports.json";
    // Port 0 lets the system choose, so several instances can run side by side; the real numbers
    // come back through the ports file.
    std::vector<std::string> args = {m_options.executable, "--host", "127.0.0.1",    "--http-port", "0",
                                     "--tcp-port",         "0",      "--ports-file", portsFile};
    if (m_options.testMode) {
        args.insert(args.end(), {"--test-mode", "--control-port", "0"});
    }
    if (!m_options.appKey.empty()) {
        args.insert(args.end(), {"--app-key", m_options.appKey});
    }
    args.insert(args.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the loop takes references and args must not
    // change from here until the spawn.
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself rather than setting errno. On failure m_pid has
    // no dependable value, so it is reset.
    if (const int error = ::posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
        std::fprintf(stderr, "local service process: cannot start %s: %s\n", argv[0], std::strerror(error));
        m_pid = -1;
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.startTimeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // A match means the child has ended and is now reaped. m_pid must be cleared, or a later
        // Stop could signal a process that was given the same number. The status printed is the
        // raw wait status: on Linux, exit code 1 shows as 256.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            std::fprintf(stderr, "local service process: exited at start (status %d)\n", status);
            m_pid = -1;
            return false;
        }
        std::ifstream in(portsFile);
        // The file may be absent or half written. Parsing without exceptions then yields a value
        // that is not an object, and the loop tries again.
        const json ports = in ? json::parse(in, nullptr, false) : json();
        if (ports.is_object()) {
            // A port the file does not name becomes 0.
            m_httpPort = ports.value("http", std::uint16_t{0});
            m_tcpPort = ports.value("tcp", std::uint16_t{0});
            m_controlPort = ports.value("control", std::uint16_t{0});
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "local service process: no ports after %d ms\n", m_options.startTimeoutMs);
    Stop();
    return false;
}

// The folder goes only after the child has ended, since the child may still use it. A second call
// finds no child and no folder and returns -1.
int LocalServiceProcess::Stop(int timeoutMs) {
    int result = -1;
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Zero means still running at the deadline. SIGKILL cannot be caught, so the blocking wait
        // that follows reaps the child and leaves no zombie.
        if (ended == 0) {
            std::fprintf(stderr, "local service process: did not end within %d ms, killed\n", timeoutMs);
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        } else if (ended == m_pid && WIFEXITED(status)) {
            result = WEXITSTATUS(status);
        }
        m_pid = -1;
    }
    if (!m_folder.empty()) {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which matters because
        // the destructor comes through here.
        std::filesystem::remove_all(m_folder, ignored);
        m_folder.clear();
    }
    return result;
}

// The name becomes the request path, without a leading slash because Post adds one. Only status
// 200 with a JSON object counts as success.
std::optional<json> LocalServiceProcess::Control(const std::string& name, const json& args) {
    const auto reply = Post(m_controlPort, name, args.dump());
    if (!reply) {
        std::fprintf(stderr, "local service process: control %s got no reply\n", name.c_str());
        return std::nullopt;
    }
    json body = json::parse(reply->second, nullptr, false);
    if (reply->first != 200 || !body.is_object()) {
        std::fprintf(stderr, "local service process: control %s refused (%d): %s\n", name.c_str(), reply->first,
                     reply->second.c_str());
        return std::nullopt;
    }
    return body;
}

// A failed call and a reply without "playerId" both give 0.
std::uint64_t LocalServiceProcess::AddFacebookAccount(const std::string& accessToken, const std::string& name) {
    const auto r = Control("facebook-account", {{"accessToken", accessToken}, {"name", name}});
    return r ? r->value("playerId", std::uint64_t{0}) : 0;
}

std::uint64_t LocalServiceProcess::AddScriptedOpponent(const std::string& name, std::int32_t lobbyId,
                                                       std::int32_t standard, std::int32_t rangeDown,
                                                       std::int32_t rangeUp) {
    const auto r = Control(
        "add-opponent",
        {{"name", name}, {"lobbyId", lobbyId}, {"standard", standard}, {"rangeDown", rangeDown}, {"rangeUp", rangeUp}});
    return r ? r->value("playerId", std::uint64_t{0}) : 0;
}

bool LocalServiceProcess::MakeFriends(std::uint64_t a, std::uint64_t b) {
    return Control("make-friends", {{"a", a}, {"b", b}}).has_value();
}

bool LocalServiceProcess::DropConnectionsOf(std::uint64_t playerId) {
    return Control("drop-connections", {{"playerId", playerId}}).has_value();
}

bool LocalServiceProcess::DropConnections() { return Control("drop-connections").has_value(); }

bool LocalServiceProcess::SetHeartbeatStalled(bool stalled) {
    return Control("stall-heartbeat", {{"stalled", stalled}}).has_value();
}

bool LocalServiceProcess::SetRefuseConnections(bool refuse) {
    return Control("refuse-connections", {{"refuse", refuse}}).has_value();
}

bool LocalServiceProcess::OpponentSays(std::uint64_t opponent, const std::string& message, std::int32_t commandId) {
    // The message travels as hex because JSON strings must be valid UTF-8 and dump throws on other
    // bytes.
    return Control("opponent-says",
                   {{"opponent", opponent}, {"messageHex", detail::ToHex(message)}, {"commandId", commandId}})
        .has_value();
}

std::vector<std::string> LocalServiceProcess::OpponentInbox(std::uint64_t opponent) {
    std::vector<std::string> messages;
    if (const auto r = Control("opponent-inbox", {{"opponent", opponent}})) {
        for (const auto& m : r->value("messagesHex", json::array())) {
            // An entry that does not decode becomes an empty string rather than being dropped, so
            // count and positions still match the reply.
            messages.push_back(detail::FromHex(m.get<std::string>()).value_or(std::string()));
        }
    }
    return messages;
}

int LocalServiceProcess::CheckedConnections() {
    const auto r = Control("status");
    // Here -1 stands for no answer, which keeps it apart from a true count of 0.
    return r ? r->value("checked", -1) : -1;
}

bool LocalServiceProcess::WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= until) {
            // One last check after the deadline catches a condition that came true during the
            // final sleep; even a time-out of 0 evaluates pred.
            return pred();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace localservice
