#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "local_service/SocketServer.h"

namespace localservice {

struct HttpRequestIn {
    std::string method;
    std::string path;  // without the leading "/"
    std::string body;
    std::uint64_t connection = 0;  // the connection it came on
    std::string address;           // and where from
};

struct HttpReplyOut {
    int status = 200;
    std::string body;
    int delayMs = 0;
    bool closeWithoutReply = false;  // drop the connection before any status line
    int truncateBodyTo = -1;         // announce the whole body, send only this many bytes, then close
    int stallBodyMs = 0;             // with truncateBodyTo: the rest of the body this much later
};

// A small HTTP/1.1 server, enough for form POSTs with keep-alive: replies can be delayed, cut
// short or dropped on purpose. Requests are bounded (header and body size, the time to send one);
// what does not fit is answered with an error status and the connection closed.
class MiniHttpServer {
public:
    using Handler = std::function<HttpReplyOut(const HttpRequestIn&)>;
    static constexpr std::size_t kMaxHeader = 16 * 1024;
    static constexpr std::size_t kMaxBody = 1024 * 1024;

    static SocketLimits DefaultLimits() { return {512, 30000, 10000, kMaxHeader + kMaxBody + 4096, 16 << 20}; }

    explicit MiniHttpServer(Handler handler, std::string name = "HTTP", SocketLimits limits = DefaultLimits());
    ~MiniHttpServer();
    bool Start(const std::string& host, std::uint16_t port);
    void Stop();
    std::uint16_t port() const { return m_server.port(); }
    std::size_t OpenConnections() const { return m_server.PeerCount(); }

private:
    void Received(const SocketServer::PeerPtr& peer, std::string& input);
    void Reply(const SocketServer::PeerPtr& peer, const HttpReplyOut& reply, bool keepAlive);

    Handler m_handler;
    SocketServer m_server;
};

}  // namespace localservice
