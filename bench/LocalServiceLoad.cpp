// Load on the local service, run as its own process: many clients connected at once, each checking
// its token and beating its heart every second, with the service's memory sampled as it goes; then
// many short connections one after another; then players already registered all logging in over HTTP at
// once, as their games would. Prints its figures; exits 1 on any failure.
//
//   ./build/bench/LocalServiceLoad [--clients 1000] [--seconds 60] [--sequential 100000] [--logins 1000]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "local_service/LocalServiceProcess.h"
#include "local_service/ServiceFrame.h"
#include "local_service/ServiceHelpers.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace {

using Clock = std::chrono::steady_clock;

// The token goes inside the token check's body; the secret is handed to ServiceFrame::Client with
// every frame. It holds raw bytes, already decoded from the hex text that the control reply
// carries.
struct Session {
    std::string token;
    std::string secret;
};

// Builds the first frame of a connection: id 0, type 1. Its reply comes back as type 2, which is
// what TakeFrames waits for before it marks the client checked.
std::string CheckToken(const Session& s) {
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_proto_version(2);
    check.set_token(s.token);
    std::string body;
    check.SerializePartialToString(&body);
    return localservice::ServiceFrame::Client(0, 1, body, s.secret);
}

// Resident memory as the kernel reports it in /proc. The number follows the six characters of
// "VmRSS:"; atol skips the blanks before it and stops at the unit.
long RssKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    // Reached when the process is gone or its status has no VmRSS line, so a sample of -1 in the
    // printed figures means that no reading was possible.
    return -1;
}

// Opens a blocking connection to the loopback address. The caller owns the descriptor and must
// close it; on failure nothing stays open and the result is -1.
int Connect(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    // Sends each small frame at once. Otherwise the kernel could hold a frame back until earlier
    // data is acknowledged, and that delay would show up in the figures.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// One send may take only part of the bytes, so the loop carries on from where the last one
// stopped. False means the connection failed, possibly with part of the data already sent.
bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return; a plain send
        // would raise SIGPIPE, which by default ends the whole run.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

struct Client {
    int fd = -1;
    Session session;
    // Bytes received but not yet taken as whole frames. A frame may be split over several reads,
    // so its beginning waits here for the rest.
    std::string in;
    // Set by the reply to the token check. No heartbeat goes out before it, and the exit status
    // requires it of every client.
    bool checked = false;
    // Starts at 1 because the token check has already used id 0.
    std::uint16_t nextId = 1;
    int outstanding = 0;  // heartbeats without their reply
    Clock::time_point lastPing;
};

// Takes whole server frames off the front of the client's input; false on a frame it did not expect.
bool TakeFrames(Client& c, long& pongs) {
    // A server frame has a 14-byte header: the code at offset 2, the type at 6 and the body length
    // at 10, each four bytes with the highest first. Several frames can arrive in one read, hence
    // the loop.
    while (c.in.size() >= 14) {
        const auto be = [&c](std::size_t at) {
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i) {
                // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended
                // over the bytes already gathered. For example, 00 00 01 02 gives 258.
                v = (v << 8) | static_cast<unsigned char>(c.in[at + static_cast<std::size_t>(i)]);
            }
            return v;
        };
        const std::size_t length = be(10);
        // An incomplete body is no error: with a length of 20 the frame needs 34 bytes, and until
        // they are there it stays in the buffer for the next read.
        if (c.in.size() < 14 + length) {
            return true;
        }
        const std::int32_t code = static_cast<std::int32_t>(be(2));
        const std::int32_t type = static_cast<std::int32_t>(be(6));
        // Removed before the code is looked at, so a refused frame is reported once and not met
        // again on the next call. The code and type must therefore be read first.
        c.in.erase(0, 14 + length);
        if (code != 0) {
            std::fprintf(stderr, "load: a reply of type %d with code %d\n", type, code);
            return false;
        }
        // Type 2 answers the token check and type 11 a heartbeat. Other types with code 0 are
        // consumed without effect.
        if (type == 2) {
            c.checked = true;
        } else if (type == 11) {
            --c.outstanding;
            ++pongs;
        }
    }
    return true;
}

// Turns each three bytes into four digits of six bits, and fills a short last group with '='. The
// single byte "A" (0x41) becomes 0x410000, whose first two groups are both 16, giving "QQ==".
std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        v |= i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0;
        v |= i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        out.push_back(kDigits[(v >> 18) & 63]);
        out.push_back(kDigits[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kDigits[v & 63] : '=');
    }
    return out;
}

// Escapes everything but letters and digits, so "a+/=" becomes "a%2B%2F%3D". Base64 text needs
// this: a bare '+' in a form body reads as a space. The loop variable is unsigned because isalnum
// is undefined for negative values.
std::string FormEscape(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0) {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for '%', two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// A guest login as the SDK posts it (unsigned: the player has no secret on this device yet).
std::string LoginRequest(const std::string& guestToken, const std::string& device, int once) {
    PVPProtobuf_Token::User_LoginOrRegister_Request q;
    q.set_login_type(2);
    q.set_app_guest_access_token(guestToken);
    q.set_unique_identifier(device);
    std::string bytes;
    q.SerializePartialToString(&bytes);
    const std::string protoStr = Base64(bytes);
    const std::string onceText = std::to_string(once);
    // The text that is hashed differs from the body that is sent: its fields are in name order,
    // protoStr is unescaped and the empty token appears as a bare name without '='. Changing a
    // field means changing both strings.
    const std::string base = "appKey=&once=" + onceText + "&protoStr=" + protoStr + "&requestId=1&token&version=2";
    const std::string body = "appKey=&protoStr=" + FormEscape(protoStr) +
                             "&requestId=1&version=2&token=&once=" + onceText +
                             "&checkSum=" + localservice::detail::Md5Hex(base);
    // Content-Length counts the body after escaping. "Connection: close" matters to the readers
    // here, which take the end of the stream as the end of the reply.
    return "POST /User/LoginOrRegister HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The status and the login's result code of one whole reply, or none while it is incomplete.
std::optional<std::pair<int, std::int32_t>> LoginReply(const std::string& text, std::string* body = nullptr) {
    const auto end = text.find("\r\n\r\n");
    const auto lengthAt = text.find("Content-Length: ");
    if (text.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos || lengthAt == std::string::npos) {
        return std::nullopt;
    }
    // 16 is the length of "Content-Length: "; stoul stops at the line's end.
    const std::size_t length = std::stoul(text.substr(lengthAt + 16));
    // The body must be there in full and hold at least the four bytes of the result code.
    if (text.size() < end + 4 + length || length < 4) {
        return std::nullopt;
    }
    // The result code is stored lowest byte first, unlike the numbers in the socket frames, so the
    // loop runs from the last byte back: 01 02 00 00 gives 513.
    std::uint32_t code = 0;
    for (int i = 3; i >= 0; --i) {
        code = (code << 8) | static_cast<unsigned char>(text[end + 4 + static_cast<std::size_t>(i)]);
    }
    if (body != nullptr) {
        *body = text.substr(end + 8, length - 4);
    }
    // The status starts after the nine characters of "HTTP/1.1 ".
    return std::make_pair(std::atoi(text.c_str() + 9), static_cast<std::int32_t>(code));
}

// One request on a connection of its own, answered whole: the reply text, or empty.
std::string Post(std::uint16_t port, const std::string& request) {
    const int fd = Connect(port);
    std::string in;
    if (fd >= 0 && SendAll(fd, request)) {
        char chunk[4096];
        // Reads until the service closes the connection or an error occurs. Either way the text so
        // far is returned, and LoginReply decides whether it is whole.
        for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) {
            in.append(chunk, static_cast<std::size_t>(n));
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return in;
}

// Players registered first (at the pace the service allows new guests), then all of them logging in over HTTP
// at once, each on its own connection. Returns the logins refused (or never answered).
long LoginsAtOnce(std::uint16_t httpPort, int players) {
    // One player's device and guest token, kept from the registration for the later login, with
    // the state of that login's connection.
    struct Player {
        std::string guestToken;
        std::string device;
        int fd = -1;
        std::string in;
        bool done = false;
        double ms = 0;
    };
    std::vector<Player> all(static_cast<std::size_t>(players));
    const auto registerStart = Clock::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].device = "load-device-" + std::to_string(i);
        // Up to 200 tries with a 20 ms pause after each refusal, so a player refused throughout is
        // given up after at least 4 s of waiting.
        for (int attempt = 0; attempt < 200 && all[i].guestToken.empty(); ++attempt) {
            std::string body;
            // An empty guest token asks for a new guest; the token in the answer is what the same
            // device logs in with afterwards.
            const auto reply = LoginReply(Post(httpPort, LoginRequest("", all[i].device, static_cast<int>(i))), &body);
            if (reply && reply->second == 0) {
                PVPProtobuf_Token::User_LoginOrRegister_Response r;
                r.ParsePartialFromString(body);
                all[i].guestToken = r.app_guest_access_token();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // new guests are rated
            }
        }
        if (all[i].guestToken.empty()) {
            std::fprintf(stderr, "load: player %zu could not be registered\n", i);
            // Counts every login as refused, which makes the program exit with 1.
            return players;
        }
    }
    std::printf("load: %d players registered over HTTP in %.0f ms\n", players,
                std::chrono::duration<double, std::milli>(Clock::now() - registerStart).count());

    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    long refused = 0;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Player& p = all[i];
        p.fd = Connect(httpPort);
        // The registrations used the once values 0 to players - 1, so the logins go on from
        // players and share none with them.
        if (p.fd < 0 || !SendAll(p.fd, LoginRequest(p.guestToken, p.device, players + static_cast<int>(i)))) {
            ++refused;
            p.done = true;
            continue;
        }
        epoll_event e{};
        e.events = EPOLLIN;
        // The index finds the player again when the event arrives.
        e.data.u64 = i;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, p.fd, &e);
    }
    const double connectMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::vector<epoll_event> events(512);
    std::size_t open = all.size() - static_cast<std::size_t>(refused);
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (open > 0 && Clock::now() < until) {
        const int n = ::epoll_wait(epoll, events.data(), static_cast<int>(events.size()), 100);
        for (int k = 0; k < n; ++k) {
            Player& p = all[events[static_cast<std::size_t>(k)].data.u64];
            char chunk[4096];
            const ssize_t got = ::recv(p.fd, chunk, sizeof chunk, MSG_DONTWAIT);
            // epoll reports a socket for as long as it has input, so one read per event is enough.
            // The reply is judged only once the stream has ended or failed.
            if (got > 0) {
                p.in.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            const auto reply = LoginReply(p.in);
            if (!reply || reply->first != 200 || reply->second != 0) {
                ++refused;
            }
            // Measured from the common start, so a player's time includes the connecting of the
            // others.
            p.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            p.done = true;
            ::epoll_ctl(epoll, EPOLL_CTL_DEL, p.fd, nullptr);
            ::close(p.fd);
            p.fd = -1;
            --open;
        }
    }
    refused += static_cast<long>(open);  // never answered
    // Closes what the loop left open: connections without an answer by the deadline and those
    // whose request could not be sent.
    for (Player& p : all) {
        if (p.fd >= 0) {
            ::close(p.fd);
        }
    }
    ::close(epoll);
    std::vector<double> times;
    for (const Player& p : all) {
        // Players whose connection never ended have 0 here and stay out of the times.
        if (p.ms > 0) {
            times.push_back(p.ms);
        }
    }
    std::sort(times.begin(), times.end());
    // Picks from the sorted times by share. With 1000 times, 0.5 takes index 500 and 0.99 index
    // 990, while 1.0 would give 1000 and is held to the last, 999.
    const auto at = [&](double share) {
        return times.empty() ? 0.0
                             : times[std::min(times.size() - 1,
                                              static_cast<std::size_t>(share * static_cast<double>(times.size())))];
    };
    std::printf(
        "load: %d registered players logging in over HTTP at once: %ld refused; connected in %.0f ms, "
        "answered within %.0f ms (median %.0f ms, 99%% %.0f ms)\n",
        players, refused, connectMs, at(1.0), at(0.5), at(0.99));
    return refused;
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 1000;
    int seconds = 60;
    int sequential = 100000;
    int logins = 1000;
    // Options come in pairs; an unknown name is skipped with its value, and a last name without a
    // value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (key == "--clients") {
            clients = value;
        } else if (key == "--seconds") {
            seconds = value;
        } else if (key == "--sequential") {
            sequential = value;
        } else if (key == "--logins") {
            logins = value;
        }
    }
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Each client holds a descriptor, so the soft limit is raised to the hard one. This comes
    // before the service starts because child processes inherit the limits.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);

    localservice::LocalServiceProcess service;
    if (!service.Start()) {
        return 1;
    }
    std::vector<Client> all(static_cast<std::size_t>(clients));
    for (auto& c : all) {
        const auto s = service.Control("guest-session");
        if (!s) {
            return 1;
        }
        c.session.token = s->value("token", "");
        std::string secret;
        const std::string hex = s->value("secretHex", "");
        // Two hex digits make one byte: "0aff" becomes 0x0A, 0xFF.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            secret.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        c.session.secret = secret;
    }
    // Taken after the sessions exist but before any connection, as the baseline for the later
    // samples.
    const long rssIdle = RssKiB(service.pid());

    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    long failures = 0;
    long pongs = 0;
    const auto connectStart = Clock::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Client& c = all[i];
        c.fd = Connect(service.tcpPort());
        if (c.fd < 0 || !SendAll(c.fd, CheckToken(c.session))) {
            ++failures;
            continue;
        }
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u64 = i;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, c.fd, &e);
        // The first heartbeat is due a second after this, so the clients' heartbeats are spread as
        // their connections were.
        c.lastPing = Clock::now();
    }
    std::printf("load: %d clients connected in %.0f ms\n", clients,
                std::chrono::duration<double, std::milli>(Clock::now() - connectStart).count());
    std::printf("load: service memory %ld KiB before the clients\n", rssIdle);

    const auto until = Clock::now() + std::chrono::seconds(seconds);
    auto nextSample = Clock::now() + std::chrono::seconds(5);
    std::vector<epoll_event> events(512);
    std::vector<long> samples;
    while (Clock::now() < until) {
        // The 20 ms limit keeps the heartbeats below going out on time even when nothing arrives.
        const int n = ::epoll_wait(epoll, events.data(), static_cast<int>(events.size()), 20);
        for (int k = 0; k < n; ++k) {
            Client& c = all[events[static_cast<std::size_t>(k)].data.u64];
            char chunk[4096];
            const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got <= 0) {
                std::fprintf(stderr, "load: the service closed a client's connection\n");
                ++failures;
                ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
                ::close(c.fd);
                // -1 takes the client out of the heartbeats and keeps the final clean-up from
                // closing the descriptor twice.
                c.fd = -1;
                continue;
            }
            c.in.append(chunk, static_cast<std::size_t>(got));
            if (!TakeFrames(c, pongs)) {
                ++failures;
            }
        }
        const auto now = Clock::now();
        for (Client& c : all) {
            if (c.fd < 0 || !c.checked || now - c.lastPing < std::chrono::seconds(1)) {
                continue;
            }
            if (c.outstanding > 3) {
                std::fprintf(stderr, "load: heartbeats went unanswered for 3 s\n");
                ++failures;
                // Starts the count over, so one stall is not counted as a new failure at each
                // following heartbeat.
                c.outstanding = 0;
            }
            // Set to now, not to the last due time, so a late round is not followed by a burst to
            // catch up.
            c.lastPing = now;
            ++c.outstanding;
            if (!SendAll(c.fd, localservice::ServiceFrame::Client(c.nextId++, 3, "", c.session.secret))) {
                ++failures;
            }
        }
        if (now >= nextSample) {
            nextSample += std::chrono::seconds(5);
            samples.push_back(RssKiB(service.pid()));
        }
    }
    int checked = 0;
    for (Client& c : all) {
        checked += c.checked ? 1 : 0;
        if (c.fd >= 0) {
            ::close(c.fd);
        }
    }
    ::close(epoll);
    std::printf("load: %d of %d clients past the token check, %ld heartbeat replies in %d s, %ld failures\n", checked,
                clients, pongs, seconds, failures);
    std::printf("load: service memory every 5 s (KiB):");
    for (long kib : samples) {
        std::printf(" %ld", kib);
    }
    std::printf("\n");

    // One connection after another: connect, check the token, read the reply, close.
    const auto sequentialStart = Clock::now();
    long sequentialFailures = 0;
    // Built once outside the loop, so every connection sends the same bytes and the timing leaves
    // out building them.
    const std::string check = CheckToken(all.front().session);
    for (int i = 0; i < sequential; ++i) {
        const int fd = Connect(service.tcpPort());
        char reply[256];
        // A reply passes if the first read brings at least the 14 bytes of a header; its code is
        // not examined.
        if (fd < 0 || !SendAll(fd, check) || ::recv(fd, reply, sizeof reply, 0) < 14) {
            ++sequentialFailures;
        }
        if (fd >= 0) {
            // Closed with a reset: a hundred thousand TIME_WAIT sockets would use up the local ports.
            const linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(fd);
        }
    }
    const double sequentialMs = std::chrono::duration<double, std::milli>(Clock::now() - sequentialStart).count();
    std::printf("load: %d sequential connections with a token check in %.0f ms (%.1f us each), %ld failures\n",
                sequential, sequentialMs, sequential > 0 ? sequentialMs * 1000.0 / sequential : 0.0,
                sequentialFailures);
    std::printf("load: service memory %ld KiB at the end\n", RssKiB(service.pid()));
    const long loginsRefused = logins > 0 ? LoginsAtOnce(service.httpPort(), logins) : 0;
    std::printf("load: service memory %ld KiB after the logins\n", RssKiB(service.pid()));
    const bool alive = service.Control("status").has_value();
    std::printf("load: the service %s\n", alive ? "still answers" : "DOES NOT ANSWER");
    service.Stop();
    // The checked count is compared as well, because a client whose token check is simply never
    // answered adds nothing to failures.
    return failures == 0 && sequentialFailures == 0 && loginsRefused == 0 && checked == clients && alive ? 0 : 1;
}
