#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace localservice {

struct HttpRequestIn {
    std::string method;
    std::string path;  // without the leading "/"
    std::string body;
};

struct HttpReplyOut {
    int status = 200;
    std::string body;
    int delayMs = 0;
    bool closeWithoutReply = false;  // drop the connection before any status line
    int truncateBodyTo = -1;         // announce the whole body, send only this many bytes, then close
};

// A small HTTP/1.1 server on loopback, enough for form POSTs with keep-alive; written on plain
// sockets so that replies can be delayed, cut short or dropped on purpose.
class MiniHttpServer {
public:
    using Handler = std::function<HttpReplyOut(const HttpRequestIn&)>;

    explicit MiniHttpServer(Handler handler);
    ~MiniHttpServer();
    bool Start(const std::string& host, std::uint16_t port);
    void Stop();
    std::uint16_t port() const { return m_port; }

private:
    void AcceptLoop();
    void Serve(int fd);

    Handler m_handler;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_running{false};
    std::thread m_acceptThread;
    std::mutex m_lock;
    std::list<std::thread> m_connections;
};

}  // namespace localservice
