#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace localservice {

// What one server lets a peer hold or take: the connection cap, the idle and read time-outs, and
// the bytes it keeps for a peer in either direction.
struct SocketLimits {
    std::size_t maxConnections = 2048;
    int idleTimeoutMs = 60000;     // nothing received for this long: closed
    int partialTimeoutMs = 10000;  // a message begun must be complete within this
    std::size_t maxInput = 1 << 20;
    std::size_t maxOutput = 8 << 20;
    // Holding busyShare of the cap or more, a peer idle this long is closed: idle links do not keep others out.
    int busyIdleTimeoutMs = 2000;
    double busyShare = 0.75;
};

// A TCP server on one event-loop thread (epoll): non-blocking sockets, buffered writes that any
// thread may add to, timers, and the limits above. It knows nothing of what the bytes mean: the
// handler is given each peer's unparsed input and takes off the front what it could use.
class SocketServer {
public:
    class Peer : public std::enable_shared_from_this<Peer> {
    public:
        std::uint64_t id() const { return m_id; }
        // The address the connection comes from ("127.0.0.2"); fixed once accepted.
        const std::string& address() const { return m_address; }
        // Any thread. Each call is written as its own piece, in call order.
        void Send(std::string bytes);
        void SendPieces(std::vector<std::string> pieces);
        // Any thread: closes at once (unsent bytes dropped), or once everything queued is written.
        void Close();
        void CloseAfterSending();
        bool open() const { return !m_closing.load(); }
        // Loop thread: while paused the handler is not given input (it keeps arriving, up to the cap).
        void Pause() { m_paused = true; }
        void Resume();

        std::shared_ptr<void> context;  // the handler's own state; loop thread

    private:
        friend class SocketServer;
        SocketServer* m_server = nullptr;
        std::uint64_t m_id = 0;
        std::string m_address;
        int m_fd = -1;  // loop thread
        std::string m_input;
        bool m_paused = false;
        bool m_wantWrite = false;
        std::chrono::steady_clock::time_point m_lastReceive;
        std::chrono::steady_clock::time_point m_partialSince;  // epoch: no partial message
        std::mutex m_outLock;
        std::deque<std::string> m_out;
        std::size_t m_outOffset = 0;  // bytes of m_out.front() already written
        std::size_t m_outBytes = 0;
        bool m_closeAfterSending = false;
        std::atomic<bool> m_closing{false};
    };
    using PeerPtr = std::shared_ptr<Peer>;

    struct Handlers {
        std::function<void(const PeerPtr&)> opened;
        std::function<void(const PeerPtr&, std::string& input)> received;
        std::function<void(const PeerPtr&)> closed;
    };

    SocketServer(std::string name, SocketLimits limits, Handlers handlers);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Listens on host ("127.0.0.1", "::1" or another address literal; never wider than it) at
    // port (0: the system picks).
    bool Start(const std::string& host, std::uint16_t port);
    void Stop();
    std::uint16_t port() const { return m_port; }

    // Any thread: runs fn on the loop thread after ms milliseconds (0: at its next turn).
    void After(int ms, std::function<void()> fn);
    // Any thread: false closes the listening socket (connects are refused); true opens it again
    // on the same port. Returns once the loop has done it.
    void SetAccepting(bool accepting);
    std::size_t PeerCount() const { return m_peerCount.load(); }
    std::uint64_t AcceptedCount() const { return m_acceptedCount.load(); }

private:
    bool OpenListener();
    void Loop();
    void Wake();
    void Accept();
    void Read(const PeerPtr& peer);
    void Flush(const PeerPtr& peer);
    void CloseNow(const PeerPtr& peer);
    void Queued(Peer& peer);
    void RunDue();
    void CheckTimeouts();
    void Deliver(const PeerPtr& peer);

    std::string m_name;
    SocketLimits m_limits;
    Handlers m_handlers;
    std::string m_host;
    std::uint16_t m_port = 0;
    int m_family = 0;
    int m_epoll = -1;
    int m_wake = -1;
    int m_listen = -1;  // loop thread once started
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    std::atomic<std::thread::id> m_loopThread{};
    std::unordered_map<int, PeerPtr> m_peers;  // by descriptor; loop thread
    std::atomic<std::size_t> m_peerCount{0};
    std::atomic<std::uint64_t> m_acceptedCount{0};
    std::uint64_t m_nextPeerId = 1;
    std::chrono::steady_clock::time_point m_lastTimeoutCheck;
    std::chrono::steady_clock::time_point m_lastCapLog;
    std::chrono::steady_clock::time_point m_lastDescriptorLog;
    bool m_listenPaused = false;  // out of descriptors: the listener is left out of the wait for a while
    bool m_listenFull = false;    // at the cap: new connections wait in the listen queue until a peer leaves
    void WatchListener(bool watch);

    std::mutex m_lock;  // the queues below
    std::vector<std::weak_ptr<Peer>> m_dirty;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> m_timers;
};

}  // namespace localservice
