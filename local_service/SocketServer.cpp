#include "local_service/SocketServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>

namespace localservice {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 16384;
constexpr std::size_t kReadPerTurn = 256 * 1024;  // then the other peers get their turn
// Tags 0 and 1 mark the listener and the eventfd in epoll's user data. A peer is tagged with its
// descriptor plus 2, so descriptor 7 becomes 9 and no peer can be taken for either of them.
constexpr std::uint64_t kListenTag = 0;
constexpr std::uint64_t kWakeTag = 1;
constexpr int kDescriptorPauseMs = 50;

bool IsZero(Clock::time_point t) { return t == Clock::time_point{}; }

// A user's session usually starts with a soft limit of 1024 open files, below the connection cap (and, when the
// service runs inside a test, below what its clients and it hold together). The soft limit goes up to the hard
// one, as servers do, so that the cap rather than the descriptors is what refuses a connection.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) {
        return;
    }
    // An unlimited hard limit is replaced by a finite target of 1 << 20, that is 1048576
    // descriptors. The check below then keeps a soft limit already above that from being lowered.
    const rlim_t wanted = limit.rlim_max == RLIM_INFINITY ? rlim_t{1} << 20 : limit.rlim_max;
    if (limit.rlim_cur >= wanted) {
        return;
    }
    limit.rlim_cur = wanted;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        std::fprintf(stderr, "local service: the open-files limit stays as it is: %s\n", std::strerror(errno));
    }
}

std::string AddressText(const sockaddr_storage& from) {
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&from)->sin_addr, text, sizeof text);
    } else if (from.ss_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&from)->sin6_addr, text, sizeof text);
    }
    return text;
}

}  // namespace

void SocketServer::Peer::Send(std::string bytes) {
    std::vector<std::string> one;
    one.push_back(std::move(bytes));
    SendPieces(std::move(one));
}

// The pieces go in under one hold of m_outLock, so another thread's output cannot land between
// them. Nothing is written to the socket here; the loop's Flush does that. On a peer that is
// already closing the pieces are dropped without a word to the caller.
void SocketServer::Peer::SendPieces(std::vector<std::string> pieces) {
    if (m_closing) {
        return;
    }
    bool over = false;
    {
        std::lock_guard lock(m_outLock);
        for (auto& piece : pieces) {
            // Empty pieces are left out, so a non-empty m_out means there are bytes still to
            // write.
            if (!piece.empty()) {
                m_outBytes += piece.size();
                m_out.push_back(std::move(piece));
            }
        }
        // The whole batch counts: with the default cap 8388608 unsent bytes are still accepted and
        // one more closes the peer. The verdict leaves the block in a flag so that m_outLock is
        // released before Queued takes m_lock.
        over = m_outBytes > m_server->m_limits.maxOutput;
    }
    if (over) {
        std::fprintf(stderr, "local service: %s peer %llu reads too slowly, closing it\n", m_server->m_name.c_str(),
                     static_cast<unsigned long long>(m_id));
        Close();
        return;
    }
    m_server->Queued(*this);
}

void SocketServer::Peer::Close() {
    // The exchange lets the first call alone queue the peer. The flag stops further sends at once,
    // while the descriptor stays open until the loop gets to the queue.
    if (!m_closing.exchange(true)) {
        m_server->Queued(*this);
    }
}

void SocketServer::Peer::CloseAfterSending() {
    {
        std::lock_guard lock(m_outLock);
        // Set under m_outLock because Flush reads it together with m_out. The peer is queued even
        // when it has nothing to send, since it is Flush that finds the queue empty and closes.
        m_closeAfterSending = true;
    }
    m_server->Queued(*this);
}

void SocketServer::Peer::Resume() {
    // Epoll reports bytes still in the socket, not those already moved to m_input. Without queuing
    // the peer, input that arrived during the pause would lie there until the peer sent something
    // more.
    m_paused = false;
    m_server->Queued(*this);
}

SocketServer::SocketServer(std::string name, SocketLimits limits, Handlers handlers)
    : m_name(std::move(name)), m_limits(limits), m_handlers(std::move(handlers)) {}

SocketServer::~SocketServer() { Stop(); }

bool SocketServer::Start(const std::string& host, std::uint16_t port) {
    // A second Start while running succeeds without looking at its arguments; the first address
    // and port stay in force.
    if (m_running) {
        return true;
    }
    in_addr v4{};
    in6_addr v6{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        m_family = AF_INET;
    } else if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        m_family = AF_INET6;
    } else {
        std::fprintf(stderr, "local service: %s is not an address to listen on\n", host.c_str());
        return false;
    }
    m_host = host;
    m_port = port;
    RaiseDescriptorLimit();
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_epoll < 0 || m_wake < 0 || !OpenListener()) {
        // Whatever was opened is closed again and set to -1, so a failed Start leaves nothing
        // behind and can be repeated. OpenListener closes its own socket when it fails.
        for (int* fd : {&m_epoll, &m_wake}) {
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        }
        return false;
    }
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u64 = kWakeTag;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake);
    // Set before the thread exists, because Loop tests it first and would otherwise end at once.
    m_running = true;
    m_thread = std::thread(&SocketServer::Loop, this);
    return true;
}

void SocketServer::WatchListener(bool watch) {
    if (m_listen < 0) {
        return;
    }
    if (watch) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u64 = kListenTag;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listen, &e);
    } else {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listen, nullptr);
    }
}

bool SocketServer::OpenListener() {
    const int fd = ::socket(m_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (m_family == AF_INET) {
        auto* addr = reinterpret_cast<sockaddr_in*>(&storage);
        addr->sin_family = AF_INET;
        addr->sin_port = htons(m_port);
        ::inet_pton(AF_INET, m_host.c_str(), &addr->sin_addr);
        length = sizeof *addr;
    } else {
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        auto* addr = reinterpret_cast<sockaddr_in6*>(&storage);
        addr->sin6_family = AF_INET6;
        addr->sin6_port = htons(m_port);
        ::inet_pton(AF_INET6, m_host.c_str(), &addr->sin6_addr);
        length = sizeof *addr;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
        ::listen(fd, static_cast<int>(std::min<std::size_t>(m_limits.maxConnections, 65535))) != 0) {
        std::fprintf(stderr, "local service: %s cannot listen on %s port %u: %s\n", m_name.c_str(), m_host.c_str(),
                     m_port, std::strerror(errno));
        ::close(fd);
        return false;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
    m_port = ntohs(m_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&storage)->sin_port
                                       : reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = kListenTag;
    m_listen = fd;
    m_listenPaused = false;
    m_listenFull = m_peers.size() >= m_limits.maxConnections;
    if (!m_listenFull) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
    }
    return true;
}

// Must not run on the loop thread, which cannot join itself. Calls after the first, or before a
// Start, return at the exchange. Wake cuts the current wait short, and the join lasts until Loop
// has closed its peers, for which it still needs the epoll descriptor.
void SocketServer::Stop() {
    if (!m_running.exchange(false)) {
        return;
    }
    Wake();
    m_thread.join();
    for (int* fd : {&m_listen, &m_wake, &m_epoll}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    // Tasks that had not come due are dropped without being run.
    std::lock_guard lock(m_lock);
    m_timers.clear();
    m_dirty.clear();
}

void SocketServer::After(int ms, std::function<void()> fn) {
    {
        std::lock_guard lock(m_lock);
        // The map is ordered by due time, and equal times keep their order of insertion. The Wake
        // that follows is needed because the loop may be sleeping towards a later deadline.
        m_timers.emplace(Clock::now() + std::chrono::milliseconds(ms), std::move(fn));
    }
    Wake();
}

void SocketServer::SetAccepting(bool accepting) {
    // Runs on the loop thread, which owns m_listen. Both branches look at the present state first,
    // so asking twice for the same thing changes nothing.
    auto apply = [this, accepting] {
        if (!accepting && m_listen >= 0) {
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listen, nullptr);
            ::close(m_listen);
            m_listen = -1;
        } else if (accepting && m_listen < 0) {
            OpenListener();
        }
    };
    // Waiting here for a posted task would block the very thread that has to run it, so the change
    // is made directly.
    if (std::this_thread::get_id() == m_loopThread.load()) {
        apply();
        return;
    }
    // The caller goes on once the listener is closed or open again: a connect made right after a refusal was
    // asked for must find it refused, not be let in by a loop that has not had its turn yet.
    auto applied = std::make_shared<std::promise<void>>();
    std::future<void> done = applied->get_future();
    // The task shares ownership of the promise, so it can still fulfil it when the wait below has
    // timed out and this call has returned.
    After(0, [apply, applied] {
        apply();
        applied->set_value();
    });
    if (m_running && done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "local service: %s did not get to %s its listener within 10 s\n", m_name.c_str(),
                     accepting ? "open" : "close");
    }
}

void SocketServer::Wake() {
    // The eventfd adds up what is written until the loop reads it, so several wakes may end a
    // single wait. A write refused because the counter is full still leaves it readable, hence the
    // ignored result.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(m_wake, &one, sizeof one);
}

void SocketServer::Queued(Peer& peer) {
    {
        std::lock_guard lock(m_lock);
        // A weak reference, so the queue does not keep a peer alive. The same peer may stand in it
        // several times; a further Flush with nothing to send changes nothing.
        m_dirty.push_back(peer.weak_from_this());
    }
    if (std::this_thread::get_id() != m_loopThread.load()) {
        Wake();  // the loop itself goes through the queue before it waits again
    }
}

void SocketServer::Loop() {
    m_loopThread = std::this_thread::get_id();
    std::vector<epoll_event> events(256);
    m_lastTimeoutCheck = Clock::now();
    while (m_running) {
        int waitMs = 100;
        {
            std::lock_guard lock(m_lock);
            if (!m_dirty.empty()) {
                waitMs = 0;  // queued on this thread since the last turn
            } else if (!m_timers.empty()) {
                // The cast drops the fraction, so 1 is added to wake after the timer is due: 3.7
                // ms gives 3 + 1 = 4. A timer 5 ms overdue gives -4, clamped to 0, and one 2 s
                // away is cut to 100, which keeps the time-out checks going on quiet sockets.
                const auto due =
                    std::chrono::duration_cast<std::chrono::milliseconds>(m_timers.begin()->first - Clock::now());
                waitMs = static_cast<int>(std::clamp<std::int64_t>(due.count() + 1, 0, waitMs));
            }
        }
        const int n = ::epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), waitMs);
        // An interrupted or failed wait returns -1, which skips this loop but not the queue, the
        // timers and the time-outs below.
        for (int i = 0; i < n && m_running; ++i) {
            const std::uint64_t tag = events[static_cast<std::size_t>(i)].data.u64;
            const std::uint32_t what = events[static_cast<std::size_t>(i)].events;
            if (tag == kListenTag) {
                Accept();
                continue;
            }
            if (tag == kWakeTag) {
                std::uint64_t count = 0;
                // Reading resets the counter. Left unread, the level-triggered eventfd would end
                // the next waits at once.
                [[maybe_unused]] const auto r = ::read(m_wake, &count, sizeof count);
                continue;
            }
            const auto it = m_peers.find(static_cast<int>(tag - 2));
            // An earlier event of the same batch may have led to this peer being closed.
            if (it == m_peers.end()) {
                continue;
            }
            // Holds the peer through the calls below, since CloseNow erases the map's own pointer.
            const PeerPtr peer = it->second;
            if ((what & EPOLLOUT) != 0) {
                Flush(peer);
            }
            // Flush may just have closed the peer, hence the test of m_fd. Hang-ups and errors go
            // to Read as well, where recv reports them.
            if ((what & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0 && peer->m_fd >= 0) {
                Read(peer);
            }
        }
        std::vector<std::weak_ptr<Peer>> dirty;
        {
            std::lock_guard lock(m_lock);
            // The swap empties the queue under a short lock. Peers queued while this batch is
            // handled wait in the new m_dirty, and the zero wait above brings the loop straight
            // back to them.
            dirty.swap(m_dirty);
        }
        for (const auto& weak : dirty) {
            if (const PeerPtr peer = weak.lock(); peer && peer->m_fd >= 0) {
                if (peer->m_closing) {
                    CloseNow(peer);
                    continue;
                }
                Flush(peer);
                // Any queued peer with leftover input gets here, not just a resumed one. After a
                // plain Send the handler may therefore be shown the same incomplete bytes again
                // and must cope with that.
                if (peer->m_fd >= 0 && !peer->m_paused && !peer->m_input.empty()) {
                    Deliver(peer);
                }
            }
        }
        RunDue();
        CheckTimeouts();
    }
    // Copied first because CloseNow erases from m_peers, which would invalidate the iteration.
    std::vector<PeerPtr> all;
    for (auto& [fd, peer] : m_peers) {
        all.push_back(peer);
    }
    for (const auto& peer : all) {
        peer->m_closing = true;
        CloseNow(peer);
    }
}

void SocketServer::Accept() {
    while (m_listen >= 0) {
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const int fd =
            ::accept4(m_listen, reinterpret_cast<sockaddr*>(&from), &fromLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE) {
                // The connection waits in the backlog; watching the listener again at once would only spin the
                // loop (and the log) until a descriptor comes free, so it rests for a moment.
                const auto now = Clock::now();
                if (now - m_lastDescriptorLog > std::chrono::seconds(1)) {
                    m_lastDescriptorLog = now;
                    std::fprintf(stderr, "local service: %s is out of descriptors; accepting again shortly\n",
                                 m_name.c_str());
                }
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listen, nullptr);
                m_listenPaused = true;
                After(kDescriptorPauseMs, [this] {
                    if (!m_listenPaused || m_listen < 0) {
                        return;
                    }
                    m_listenPaused = false;
                    if (!m_listenFull) {
                        WatchListener(true);
                    }
                });
            }
            return;
        }
        if (m_peers.size() + 1 >= m_limits.maxConnections) {
            // This one is the last the cap takes: the rest wait in the listen queue (the kernel holds them) until
            // a peer leaves, rather than being turned away.
            const auto now = Clock::now();
            if (now - m_lastCapLog > std::chrono::seconds(1)) {
                m_lastCapLog = now;
                std::fprintf(stderr,
                             "local service: %s holds %zu connections, the most it takes; more wait to be taken\n",
                             m_name.c_str(), m_peers.size() + 1);
            }
            WatchListener(false);
            m_listenFull = true;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto peer = std::make_shared<Peer>();
        peer->m_server = this;
        peer->m_id = m_nextPeerId++;
        peer->m_address = AddressText(from);
        peer->m_fd = fd;
        peer->m_lastReceive = Clock::now();
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP;
        e.data.u64 = static_cast<std::uint64_t>(fd) + 2;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
        m_peers[fd] = peer;
        ++m_peerCount;
        ++m_acceptedCount;
        if (m_handlers.opened) {
            m_handlers.opened(peer);
        }
        if (m_listenFull) {
            return;
        }
    }
}

void SocketServer::Read(const PeerPtr& peer) {
    char chunk[kReadChunk];
    std::size_t taken = 0;
    bool ended = false;
    while (taken < kReadPerTurn) {
        const ssize_t n = ::recv(peer->m_fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            peer->m_input.append(chunk, static_cast<std::size_t>(n));
            taken += static_cast<std::size_t>(n);
            const bool drained = static_cast<std::size_t>(n) < sizeof chunk;
            if (peer->m_input.size() > m_limits.maxInput && !peer->m_paused) {
                // Complete messages are taken first: only what the handler leaves unread counts against the cap.
                Deliver(peer);
                if (peer->m_fd < 0) {
                    return;
                }
            }
            if (peer->m_input.size() > m_limits.maxInput) {
                std::fprintf(stderr, "local service: %s peer %llu sent more than %zu bytes unread, closing it\n",
                             m_name.c_str(), static_cast<unsigned long long>(peer->m_id), m_limits.maxInput);
                peer->m_closing = true;
                CloseNow(peer);
                return;
            }
            if (drained) {
                break;  // a short read took all there was; level-triggered polling brings the rest
            }
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            ended = true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        break;
    }
    if (taken > 0) {
        peer->m_lastReceive = Clock::now();
        if (!peer->m_paused) {
            Deliver(peer);
        }
    }
    if (ended && peer->m_fd >= 0) {
        peer->m_closing = true;
        CloseNow(peer);
    }
}

void SocketServer::Deliver(const PeerPtr& peer) {
    if (m_handlers.received) {
        m_handlers.received(peer, peer->m_input);
    }
    // The clock starts when the handler first leaves bytes behind and later arrivals do not move
    // it. With the default 10000 ms a message that trickles in at one byte every 2 s is cut off
    // after about 10 s; the clock clears once the handler has taken everything.
    if (peer->m_input.empty()) {
        peer->m_partialSince = {};
    } else if (IsZero(peer->m_partialSince)) {
        peer->m_partialSince = Clock::now();
    }
    if (peer->m_closing && peer->m_fd >= 0) {
        CloseNow(peer);
    }
}

// Writes from the front of m_out until it is empty or the socket takes no more. If send takes 4
// bytes of a 10-byte piece, m_outOffset becomes 4 and the next call offers the other 6. The lock
// is held throughout, but the sends do not block.
void SocketServer::Flush(const PeerPtr& peer) {
    bool closeNow = false;
    bool wantWrite = false;
    {
        std::lock_guard lock(peer->m_outLock);
        while (!peer->m_out.empty()) {
            const std::string& front = peer->m_out.front();
            const ssize_t n = ::send(peer->m_fd, front.data() + peer->m_outOffset, front.size() - peer->m_outOffset,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    wantWrite = true;
                } else if (errno != EINTR) {
                    closeNow = true;
                }
                break;
            }
            peer->m_outOffset += static_cast<std::size_t>(n);
            peer->m_outBytes -= static_cast<std::size_t>(n);
            if (peer->m_outOffset == front.size()) {
                peer->m_out.pop_front();
                peer->m_outOffset = 0;
            }
        }
        if (peer->m_out.empty() && peer->m_closeAfterSending) {
            closeNow = true;
        }
    }
    // Done after the block because CloseNow locks m_outLock itself and the mutex is not recursive.
    if (closeNow) {
        peer->m_closing = true;
        CloseNow(peer);
        return;
    }
    // EPOLLOUT is watched just while bytes are left over. A socket with room counts as writable,
    // so watching it with nothing to send would keep the loop spinning.
    if (wantWrite != peer->m_wantWrite) {
        peer->m_wantWrite = wantWrite;
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP | (wantWrite ? EPOLLOUT : 0u);
        e.data.u64 = static_cast<std::uint64_t>(peer->m_fd) + 2;
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, peer->m_fd, &e);
    }
}

void SocketServer::CloseNow(const PeerPtr& peer) {
    if (peer->m_fd < 0) {
        return;
    }
    peer->m_closing = true;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, peer->m_fd, nullptr);
    ::shutdown(peer->m_fd, SHUT_RDWR);
    ::close(peer->m_fd);
    m_peers.erase(peer->m_fd);
    peer->m_fd = -1;
    --m_peerCount;
    if (m_listenFull && m_peers.size() < m_limits.maxConnections) {
        m_listenFull = false;
        if (!m_listenPaused) {
            WatchListener(true);
        }
    }
    {
        std::lock_guard lock(peer->m_outLock);
        peer->m_out.clear();
        peer->m_outBytes = 0;
    }
    if (m_handlers.closed) {
        m_handlers.closed(peer);
    }
    peer->context.reset();
}

void SocketServer::RunDue() {
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(m_lock);
            if (m_timers.empty() || m_timers.begin()->first > Clock::now()) {
                return;
            }
            // The task is moved out and run without m_lock, because it may call After or Send,
            // which take that lock. A task that posts another one due at once can see it run in
            // this same call.
            fn = std::move(m_timers.begin()->second);
            m_timers.erase(m_timers.begin());
        }
        fn();
    }
}

void SocketServer::CheckTimeouts() {
    const auto now = Clock::now();
    if (now - m_lastTimeoutCheck < std::chrono::milliseconds(50)) {
        return;
    }
    m_lastTimeoutCheck = now;
    std::vector<PeerPtr> late;
    const bool busy =
        static_cast<double>(m_peers.size()) >= m_limits.busyShare * static_cast<double>(m_limits.maxConnections);
    const int idleMs = busy ? std::min(m_limits.idleTimeoutMs, m_limits.busyIdleTimeoutMs) : m_limits.idleTimeoutMs;
    for (const auto& [fd, peer] : m_peers) {
        const bool idle = now - peer->m_lastReceive > std::chrono::milliseconds(idleMs);
        const bool slow = !peer->m_paused && !IsZero(peer->m_partialSince) &&
                          now - peer->m_partialSince > std::chrono::milliseconds(m_limits.partialTimeoutMs);
        if (idle || slow) {
            late.push_back(peer);
        }
    }
    for (const auto& peer : late) {
        std::fprintf(stderr, "local service: %s peer %llu %s, closing it\n", m_name.c_str(),
                     static_cast<unsigned long long>(peer->m_id),
                     IsZero(peer->m_partialSince) ? "was silent too long" : "left a message half sent too long");
        CloseNow(peer);
    }
}

}  // namespace localservice
