/*
 * Opens a TCP connection by resolving the host and trying its addresses in turn under one
 * deadline, then hands the descriptor to a shared object that reads, writes and finally closes it.
 * Connecting is non-blocking so that it can be abandoned; the finished socket is blocking, with a
 * poll bounding each read and a socket option bounding each write. Failures and the end of the
 * stream set a broken flag that nothing here clears.
 */
#include "online_sdk/net/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace pvpsdk {

namespace {

// A monotonic clock, so that setting the system time cannot stretch or cut short a deadline.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A non-blocking connect to one address, waited for until the deadline; true when it connected.
bool ConnectOne(int fd, const addrinfo& ai, std::int64_t deadline, const std::function<bool()>& keepTrying) {
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) {
        return true;
    }
    if (errno != EINPROGRESS) {
        return false;
    }
    while (keepTrying()) {
        const std::int64_t left = deadline - SteadyMs();
        if (left <= 0) {
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        // Each wait is capped at 50 ms so that keepTrying is asked again soon: with 120 ms left,
        // the waits are 50, 50 and about 20.
        const int r = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 50)));
        if (r > 0) {
            // Writability only tells that the connect has finished; SO_ERROR tells how, with 0 for
            // success.
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            return error == 0;
        }
        if (r < 0 && errno != EINTR) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<TcpSocket> TcpSocket::Connect(const std::string& host, std::int32_t port, const Options& options,
                                              const std::function<bool()>& keepTrying, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int resolved = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (resolved != 0 || found == nullptr) {
        error = ::gai_strerror(resolved);
        return nullptr;
    }
    // Counted from the end of the name lookup and shared by the addresses: if the first uses 3000
    // of 5000 ms, the next has 2000.
    const std::int64_t deadline = SteadyMs() + options.connectTimeoutMs;
    int connected = -1;
    for (addrinfo* ai = found; ai != nullptr && connected < 0 && keepTrying(); ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            continue;
        }
        if (ConnectOne(fd, *ai, deadline, keepTrying)) {
            connected = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (connected < 0) {
        error = "Failed to connect.";
        return nullptr;
    }
    // SendAll relies on a blocking socket: a non-blocking one would fail with EAGAIN as soon as
    // the send buffer filled, without waiting for the time-out.
    const int flags = ::fcntl(connected, F_GETFL, 0);
    ::fcntl(connected, F_SETFL, flags & ~O_NONBLOCK);
    // Split into seconds and microseconds: 2500 ms becomes 2 and 500000.
    timeval sendTimeout{options.sendTimeoutMs / 1000, (options.sendTimeoutMs % 1000) * 1000};
    ::setsockopt(connected, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    const int one = 1;
    ::setsockopt(connected, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return std::make_shared<TcpSocket>(connected);
}

TcpSocket::~TcpSocket() { ::close(m_fd); }

void TcpSocket::Shutdown() {
    if (!m_shut.exchange(true)) {
        ::shutdown(m_fd, SHUT_RDWR);
    }
}

bool TcpSocket::Open() const {
    if (broken.load()) {
        return false;
    }
    // No events are requested, since poll reports hang-up, error and an invalid descriptor
    // regardless.
    pollfd p{m_fd, 0, 0};
    return !(::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
}

bool TcpSocket::SendAll(std::string_view bytes, std::string& error) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // A send may take only part of the bytes, so each turn continues at the first unsent one.
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE, which by default
        // ends the process.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        broken = true;
        // A write that timed out (EAGAIN under the send time-out) fails like any other.
        error = n == 0 ? "" : errno == EAGAIN || errno == EWOULDBLOCK ? "send timed out" : std::strerror(errno);
        return false;
    }
    return true;
}

long TcpSocket::Receive(void* buffer, std::size_t size, int waitMs, std::string& error) {
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return kNothing;
    }
    // A failed poll is turned into -1 so that its errno goes through the same handling as a failed
    // recv.
    const ssize_t count = ready > 0 ? ::recv(m_fd, buffer, size, 0) : -1;
    if (count == 0) {
        broken = true;  // end of stream: the server closed the connection
        return 0;
    }
    if (count < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return kNothing;
        }
        error = std::strerror(errno);
        broken = true;
        return kFailed;
    }
    return static_cast<long>(count);
}

}  // namespace pvpsdk
