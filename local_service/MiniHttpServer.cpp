#include "local_service/MiniHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace localservice {

namespace {

bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 403:
            return "Forbidden";
        default:
            return "Status";
    }
}

}  // namespace

MiniHttpServer::MiniHttpServer(Handler handler) : m_handler(std::move(handler)) {}

MiniHttpServer::~MiniHttpServer() { Stop(); }

bool MiniHttpServer::Start(const std::string& host, std::uint16_t port) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &addr.sin_addr);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 64) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    socklen_t length = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = ntohs(addr.sin_port);
    m_running = true;
    m_acceptThread = std::thread(&MiniHttpServer::AcceptLoop, this);
    return true;
}

void MiniHttpServer::Stop() {
    if (!m_running.exchange(false)) {
        return;
    }
    if (m_acceptThread.joinable()) {
        m_acceptThread.join();
    }
    ::close(m_listen);
    std::list<std::thread> connections;
    {
        std::lock_guard lock(m_lock);
        connections.swap(m_connections);
    }
    for (auto& t : connections) {
        t.join();
    }
}

void MiniHttpServer::AcceptLoop() {
    while (m_running) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::lock_guard lock(m_lock);
        m_connections.emplace_back(&MiniHttpServer::Serve, this, fd);
    }
}

void MiniHttpServer::Serve(int fd) {
    std::string in;
    char chunk[4096];
    bool open = true;
    while (open && m_running) {
        // Read one request: headers, then Content-Length bytes of body.
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        bool keepAlive = true;
        while (m_running) {
            headerEnd = in.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::string headers = in.substr(0, headerEnd);
                std::string lower = headers;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                if (auto at = lower.find("content-length:"); at != std::string::npos) {
                    contentLength = std::strtoul(lower.c_str() + at + 15, nullptr, 10);
                }
                if (lower.find("connection: close") != std::string::npos) {
                    keepAlive = false;
                }
                if (in.size() >= headerEnd + 4 + contentLength) {
                    break;
                }
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                open = false;
                break;
            }
            in.append(chunk, static_cast<std::size_t>(n));
        }
        if (!open || !m_running || headerEnd == std::string::npos) {
            break;
        }
        HttpRequestIn request;
        const std::string line = in.substr(0, in.find("\r\n"));
        const auto sp1 = line.find(' ');
        const auto sp2 = line.find(' ', sp1 + 1);
        request.method = line.substr(0, sp1);
        request.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
        if (!request.path.empty() && request.path[0] == '/') {
            request.path.erase(0, 1);
        }
        request.body = in.substr(headerEnd + 4, contentLength);
        in.erase(0, headerEnd + 4 + contentLength);

        const HttpReplyOut reply = m_handler(request);
        if (reply.delayMs > 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
            while (m_running && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (reply.closeWithoutReply) {
            break;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        out +=
            "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += keepAlive && reply.truncateBodyTo < 0 ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        if (reply.truncateBodyTo >= 0) {
            out += reply.body.substr(0, static_cast<std::size_t>(reply.truncateBodyTo));
            SendAll(fd, out);
            break;
        }
        out += reply.body;
        if (!SendAll(fd, out) || !keepAlive) {
            break;
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace localservice
