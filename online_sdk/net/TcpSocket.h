#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pvpsdk {

// One TCP connection of the game-server client, kept apart from the protocol: resolving the host,
// connecting within one deadline, the socket options, writes under a send time-out and reads. A
// socket stays open until the last thread holding it lets go; Shutdown wakes a blocked read
// without closing the descriptor under another thread's feet.
class TcpSocket {
public:
    struct Options {
        int connectTimeoutMs = 5000;  // for all the host's addresses together
        int sendTimeoutMs = 5000;     // a write that takes longer fails
    };

    // Resolves host (IPv4 and IPv6) and tries its addresses in turn, each with a socket of its own
    // family; none when nothing answered in time. keepTrying is asked between waits, so a stop
    // ends the attempt early. error gets the failure's text.
    static std::shared_ptr<TcpSocket> Connect(const std::string& host, std::int32_t port, const Options& options,
                                              const std::function<bool()>& keepTrying, std::string& error);

    explicit TcpSocket(int fd) : m_fd(fd) {}
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    int fd() const { return m_fd; }
    void Shutdown();
    // Not broken and not hung up (a zero-wait poll).
    bool Open() const;
    // Writes all of bytes; false, and the socket broken, when a write failed or timed out.
    bool SendAll(std::string_view bytes, std::string& error);
    // Up to size bytes within waitMs: the count, 0 at the end of the stream, kNothing when nothing
    // came in time, kFailed on a failure (error set).
    static constexpr long kNothing = -2;
    static constexpr long kFailed = -1;
    long Receive(void* buffer, std::size_t size, int waitMs, std::string& error);

    std::atomic<bool> broken{false};  // end of stream seen, or a read or write failed

private:
    int m_fd;
    std::atomic<bool> m_shut{false};
};

}  // namespace pvpsdk
