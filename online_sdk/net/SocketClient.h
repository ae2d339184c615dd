#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "online_sdk/net/ReceivedProtoEventArgs.h"
#include "online_sdk/net/SocketClientState.h"
#include "online_sdk/toolkit/SdkSettings.h"

namespace google::protobuf {
class Message;
}

namespace pvpsdk {

class TcpSocket;

// The SDK's one TCP connection to the game server. Three threads per connection: the connect
// thread (connecting, the token wait and the silence watchdog), the read thread and the heartbeat.
// Events are raised on those threads; a subscriber must only hand them over (queue them) and must
// not call back into this client from inside the event.
class SocketClient {
public:
    enum class NetworkReachability { NotReachable = 1, Wifi = 2, CarrierData = 3 };

    static constexpr int Max_Retry_Times = 3;
    static constexpr int kBufferSize = 2048;

    explicit SocketClient(SocketTimings timings = SdkSettings::Current().socket);
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // Main thread.
    void Connect(const std::string& ip, std::int32_t port, const std::string& token,
                 std::shared_ptr<const std::string> secretKeyBytes);
    void Close();
    // Device reachability: 0 none, 1 carrier data, 2 local network; anything else counts as none.
    void OnStateChange(int deviceReachability);

    bool SendData(std::uint16_t requestId, std::int32_t messageTypeId, const google::protobuf::Message& body,
                  bool is_token);
    bool SendData(std::uint16_t requestId, std::int32_t messageTypeId);

    // Same host, port and token, and the very secret object of the same login.
    bool IsSame(const std::string& ip, std::int32_t port, const std::string& token,
                const std::shared_ptr<const std::string>& secretKeyBytes) const;
    bool IsAlive() const;
    SocketClientState state() const { return m_state.load(); }
    bool keepConnecting() const { return m_keepConnecting.load(); }
    void setCheckedSocketId(std::uint16_t id) { m_checkedSocketId.store(id); }
    std::uint16_t socketId() const { return m_socketId.load(); }
    std::int64_t PingPongTime() const;

    // Raised on the client's threads (the network error also on the main thread by OnStateChange).
    std::function<void(const ReceivedProtoEventArgs&)> receiveProtoEventHandler;
    std::function<void()> networkErrorHandler;
    std::function<void()> startConnectEventHandler;

    // Process-wide attempt ids; 0 is skipped when the counter wraps.
    static std::uint16_t CreateSocketId();
    static void ResetSocketIdsForTests();  // back to the value at process start

private:
    void StartNewConnectThread();
    void FrozenSocket();
    // The connect thread is the retry policy; one attempt (connect, token check, wait for its
    // reply) is Attempt, which says how it ended.
    enum class AttemptOutcome { Checked, Failed, Stopped };
    void ConnectThread(std::uint64_t stopGen);
    AttemptOutcome Attempt(std::uint64_t stopGen, bool connected, bool checked, bool heard);
    void GiveUp(std::uint64_t stopGen);
    bool SendCheckToken(const std::shared_ptr<TcpSocket>& socket);
    void ReadThread(std::uint64_t generation, std::uint16_t socketId, std::shared_ptr<TcpSocket> socket);
    void PingThread(std::uint64_t generation, std::shared_ptr<TcpSocket> socket);
    bool DoSendData(const std::shared_ptr<TcpSocket>& socket, std::uint64_t generation, const std::string& frame);
    bool IsConnected(const std::shared_ptr<TcpSocket>& socket) const;
    std::shared_ptr<TcpSocket> CurrentSocket(std::uint64_t* generation = nullptr) const;

    // Generation-checked steps: each holds m_eventLock so that a stop, which bumps the generation
    // under the same lock, is never followed by a stale event or state change.
    bool SetStateIf(std::uint64_t generation, SocketClientState state);
    bool RaiseIfRunning(std::uint64_t stopGen, const std::function<void()>& handler);
    // Sleeps up to ms; false when the connect thread's stop generation changed meanwhile.
    bool SleepWhileRunning(std::uint64_t stopGen, int ms);
    bool SleepWhileCurrent(std::uint64_t generation, int ms);
    bool Running(std::uint64_t stopGen) const { return m_stopGen.load() == stopGen; }

    const SocketTimings m_timings;

    std::string m_ip;
    std::int32_t m_port = 0;
    std::string m_token;
    std::shared_ptr<const std::string> m_secretKeyBytes;

    std::atomic<std::uint16_t> m_socketId{1};
    std::atomic<std::uint16_t> m_checkedSocketId{0};
    std::atomic<bool> m_keepConnecting{false};
    std::atomic<bool> m_outOfMaxMessageLength{false};
    std::atomic<SocketClientState> m_state{SocketClientState::None};
    std::atomic<NetworkReachability> m_networkReachability{static_cast<NetworkReachability>(0)};
    std::atomic<std::uint64_t> m_threadNum{0};  // attempt generation: read and heartbeat threads
    std::atomic<std::uint64_t> m_stopGen{0};    // connect-thread generation
    std::atomic<std::int64_t> m_lastReceiveSteadyMs{INT64_MIN / 2};
    std::atomic<std::int64_t> m_lastPingTime{0};
    std::atomic<std::int64_t> m_lastPongTime{0};
    std::atomic<std::int32_t> m_PingPongTimeDifference{0};
    std::atomic<std::uint16_t> m_lastPingRequestId{0};
    std::atomic<std::uint16_t> m_lastPongRequestId{0};
    int m_retry_times = 0;  // connect thread only

    mutable std::mutex m_lock;  // the socket and the thread handles
    std::shared_ptr<TcpSocket> m_socket;
    std::uint64_t m_socketGeneration = 0;
    std::thread m_runConnectThread;
    std::thread m_readThread;
    std::thread m_pingThread;

    mutable std::mutex m_eventLock;
    std::condition_variable m_wake;
    std::mutex m_sendLock;
};

}  // namespace pvpsdk
