/*
 * Keeps a token-checked TCP session going by reconnecting it, and moves frames over it in both
 * directions. Connect stores the session data and starts ConnectThread, which calls Attempt until
 * the link is checked, then watches it for silence and either tries again or gives up. Attempt
 * installs a socket, starts ReadThread and PingThread on it, sends the token and waits for
 * ReadThread to turn the state CheckTokened. Two counters tell current work from stale work:
 * m_stopGen for the connect thread, m_threadNum for one attempt's threads and state changes. A
 * stop raises both under m_eventLock, wakes the sleepers and then joins the threads.
 */
#include "online_sdk/net/SocketClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/core/ProtoCodec.h"
#include "online_sdk/journal/MonitorLog.h"
#include "online_sdk/net/ClientFrame.h"
#include "online_sdk/net/RequestIdCreater.h"
#include "online_sdk/net/ServerFrameReader.h"
#include "online_sdk/net/TcpSocket.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Config.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

const char* SocketClientStateName(SocketClientState state) {
    switch (state) {
        case SocketClientState::None:
            return "None";
        case SocketClientState::WaitForConnectThread:
            return "WaitForConnectThread";
        case SocketClientState::StartConnect:
            return "StartConnect";
        case SocketClientState::Connected:
            return "Connected";
        case SocketClientState::CheckTokened:
            return "CheckTokened";
        case SocketClientState::Closed:
            return "Closed";
    }
    return "None";
}

namespace {

// Holds the last id handed out, so the first id of a process is 2.
std::atomic<std::uint16_t> g_staticSocketId{1};

// Steady rather than wall-clock time, so that setting the device's clock can't make a live link
// look silent or a silent one look alive.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The formatted text takes 19 characters and a terminator for a four-digit year, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void Journal(std::string_view text) { MonitorLog::GetInstance().AddLog(text); }

// A thread can't join itself (std::thread::join throws for that), and destroying a handle that is
// still joinable ends the process. The handle is therefore detached when the caller is that very
// thread, and joined otherwise. An empty handle is skipped.
void JoinIfRunning(std::thread& thread) {
    if (thread.joinable()) {
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
}

}  // namespace

SocketClient::SocketClient(SocketTimings timings) : m_timings(timings) {}

// The threads work on this object's members, so they have to be finished before the members go
// away.
SocketClient::~SocketClient() { Close(); }

void SocketClient::ResetSocketIdsForTests() { g_staticSocketId = 1; }

// Any thread may call this: when another caller wins the exchange, it reloads current and the loop
// computes the next id again. 65534 gives 65535, and 65535 wraps to 0, which is replaced by 1.
// Skipping 0 keeps a new id from matching the initial m_checkedSocketId.
std::uint16_t SocketClient::CreateSocketId() {
    std::uint16_t current = g_staticSocketId.load();
    std::uint16_t next = 0;
    do {
        next = static_cast<std::uint16_t>(current + 1);
        if (next == 0) {
            next = 1;
        }
    } while (!g_staticSocketId.compare_exchange_weak(current, next));
    return next;
}

void SocketClient::Connect(const std::string& ip, std::int32_t port, const std::string& token,
                           std::shared_ptr<const std::string> secretKeyBytes) {
    FrozenSocket();  // the old threads read the session; stop them before it changes
    m_ip = ip;
    m_port = port;
    m_token = token;
    // A null secret becomes an empty string, because the send methods dereference this pointer
    // without a test.
    m_secretKeyBytes = secretKeyBytes ? std::move(secretKeyBytes) : std::make_shared<const std::string>();
    StartNewConnectThread();
}

// Restarts from a full stop with the session data already stored. The stop generation is taken
// after FrozenSocket, which raises it too; a value taken earlier would already be stale and the
// new thread would quit at once.
void SocketClient::StartNewConnectThread() {
    {
        std::lock_guard lock(m_eventLock);
        ++m_threadNum;
    }
    FrozenSocket();
    m_keepConnecting = true;
    std::uint64_t stopGen = 0;
    {
        std::lock_guard lock(m_eventLock);
        m_state = SocketClientState::WaitForConnectThread;
        stopGen = ++m_stopGen;
    }
    std::lock_guard lock(m_lock);
    // FrozenSocket has moved the old handle out, which matters because assigning to a joinable
    // std::thread terminates the process.
    m_runConnectThread = std::thread(&SocketClient::ConnectThread, this, stopGen);
}

// Stops all three threads and drops the socket, but leaves m_keepConnecting and the session data
// as they are, so OnStateChange can start again later. The order matters: the generations change
// first so that the loops see they are stale, then the sleepers are woken, and the joins come
// last.
void SocketClient::FrozenSocket() {
    {
        std::lock_guard lock(m_eventLock);
        m_state = SocketClientState::Closed;
        ++m_threadNum;
        ++m_stopGen;
    }
    m_wake.notify_all();
    std::thread connectThread;
    std::thread readThread;
    std::thread pingThread;
    std::shared_ptr<TcpSocket> socket;
    {
        // The handles and the socket are moved out under the lock, so each is joined or shut down
        // by one caller only, and the members are left empty for the next start.
        std::lock_guard lock(m_lock);
        connectThread = std::move(m_runConnectThread);
        readThread = std::move(m_readThread);
        pingThread = std::move(m_pingThread);
        socket = std::move(m_socket);
    }
    if (socket) {
        Journal("c11");
        socket->Shutdown();
    }
    // Joined without any of the client's locks held: the threads may need them to finish.
    JoinIfRunning(connectThread);
    JoinIfRunning(readThread);
    JoinIfRunning(pingThread);
}

void SocketClient::Close() {
    // Cleared before the stop, so a later reachability change doesn't bring the connection back;
    // only StartNewConnectThread sets it again.
    m_keepConnecting = false;
    FrozenSocket();
}

// Both reachable codes are stored as CarrierData. A reachable report rebuilds the connection even
// if the old one still worked. After a report of 0 the threads are stopped but m_keepConnecting
// stays true, so a following 1 or 2 reconnects with the same session. Without a session, or after
// Close or a give-up, only the state and the reachability are updated.
void SocketClient::OnStateChange(int deviceReachability) {
    const NetworkReachability reachability = (deviceReachability == 1 || deviceReachability == 2)
                                                 ? NetworkReachability::CarrierData
                                                 : NetworkReachability::NotReachable;
    {
        std::lock_guard lock(m_eventLock);
        m_state = SocketClientState::Closed;
    }
    m_networkReachability = reachability;
    if (!m_keepConnecting || m_ip.empty() || m_token.empty()) {
        return;
    }
    if (reachability != NetworkReachability::NotReachable) {
        StartNewConnectThread();
    } else {
        FrozenSocket();
        if (networkErrorHandler) {
            networkErrorHandler();
        }
    }
}

bool SocketClient::IsSame(const std::string& ip, std::int32_t port, const std::string& token,
                          const std::shared_ptr<const std::string>& secretKeyBytes) const {
    // The secret is compared by pointer, so equal text in another object counts as different. A
    // null secret doesn't match after Connect, which has replaced it with an object.
    return ip == m_ip && port == m_port && token == m_token && secretKeyBytes == m_secretKeyBytes;
}

// Connecting counts as alive too; only None and Closed don't.
bool SocketClient::IsAlive() const {
    const SocketClientState s = m_state.load();
    return s == SocketClientState::WaitForConnectThread || s == SocketClientState::StartConnect ||
           s == SocketClientState::Connected || s == SocketClientState::CheckTokened;
}

// Once a pong has been seen, this is the pong time minus the last ping time, plus 1000 for each
// ping still counted as unanswered. A ping at 5000 answered at 5080 gives 80. Before the first
// pong it is the time elapsed since the last ping.
std::int64_t SocketClient::PingPongTime() const {
    const std::int64_t pong = m_lastPongTime.load();
    if (pong != 0) {
        return pong + static_cast<std::int64_t>(m_PingPongTimeDifference.load()) * 1000 - m_lastPingTime.load();
    }
    return Toolkit::GetTimeStamp() - m_lastPingTime.load();
}

// The socket and its generation are read under one lock, so a sender that fails later reports the
// failure against the attempt that owned this socket and not against a newer one.
std::shared_ptr<TcpSocket> SocketClient::CurrentSocket(std::uint64_t* generation) const {
    std::lock_guard lock(m_lock);
    if (generation != nullptr) {
        *generation = m_socketGeneration;
    }
    return m_socket;
}

// The reachability starts as 0, which isn't NotReachable, so a client that has had no report yet
// may connect.
bool SocketClient::IsConnected(const std::shared_ptr<TcpSocket>& socket) const {
    return m_networkReachability.load() != NetworkReachability::NotReachable && socket && socket->Open();
}

// Changes the state only while the given attempt is current, and returns false otherwise. The wake
// comes after the lock is released, so a woken waiter can take it straight away.
bool SocketClient::SetStateIf(std::uint64_t generation, SocketClientState state) {
    {
        std::lock_guard lock(m_eventLock);
        if (m_threadNum.load() != generation) {
            return false;
        }
        m_state = state;
    }
    m_wake.notify_all();
    return true;
}

// Runs the handler with m_eventLock held. The mutex isn't recursive, so a handler that needs it
// again, for example through Close, would deadlock. True means the thread may go on, even when no
// handler is set.
bool SocketClient::RaiseIfRunning(std::uint64_t stopGen, const std::function<void()>& handler) {
    std::lock_guard lock(m_eventLock);
    if (!Running(stopGen)) {
        return false;
    }
    if (handler) {
        handler();
    }
    return true;
}

bool SocketClient::SleepWhileRunning(std::uint64_t stopGen, int ms) {
    std::unique_lock lock(m_eventLock);
    // The predicate is tested under the lock that guards the generation change, so a stop just
    // before the wait isn't missed and a spurious wake-up doesn't end the sleep early.
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !Running(stopGen); });
    return Running(stopGen);
}

// Follows the attempt generation instead, so the heartbeat wakes when a new attempt begins as well
// as on a full stop.
bool SocketClient::SleepWhileCurrent(std::uint64_t generation, int ms) {
    std::unique_lock lock(m_eventLock);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_threadNum.load() != generation; });
    return m_threadNum.load() == generation;
}

// Allows Max_Retry_Times failures in a row. With 3, the first and second failure lead straight to
// another attempt, and the third raises the network error and gives up. A checked link sets the
// count back to 0, so failures spread over a long session don't add up.
void SocketClient::ConnectThread(std::uint64_t stopGen) {
    m_retry_times = 0;
    while (m_keepConnecting && Running(stopGen)) {
        if (m_outOfMaxMessageLength) {
            // A bad frame length ends the connection for good instead of using up retries. The
            // flag is cleared before the event, so a reachability change can't restart the client.
            m_keepConnecting = false;
            RaiseIfRunning(stopGen, networkErrorHandler);
            GiveUp(stopGen);
            return;
        }
        // The watchdog: a checked link heard from lately is left alone.
        const bool connected = IsConnected(CurrentSocket());
        const bool checked = m_state.load() == SocketClientState::CheckTokened;
        // The comparison is strict: with a limit of 10000, a frame heard 9999 ms ago still counts
        // and one heard 10000 ms ago doesn't. The initial stamp of INT64_MIN / 2 counts as silent
        // without overflowing the subtraction.
        const bool heard = SteadyMs() - m_lastReceiveSteadyMs.load() < m_timings.silenceLimitMs;
        if (connected && checked && heard) {
            SleepWhileRunning(stopGen, m_timings.watchdogIntervalMs);
            continue;
        }
        switch (Attempt(stopGen, connected, checked, heard)) {
            case AttemptOutcome::Stopped:
                return;  // stopped from outside; the stop has already closed everything
            case AttemptOutcome::Checked:
                m_retry_times = 0;
                continue;
            case AttemptOutcome::Failed:
                break;
        }
        if (++m_retry_times < Max_Retry_Times) {
            continue;
        }
        m_keepConnecting = false;
        RaiseIfRunning(stopGen, networkErrorHandler);
        GiveUp(stopGen);
        return;
    }
}

// Returns Stopped as soon as the stop generation has moved on, so the caller leaves without
// raising an error or using a retry. Each step that publishes something checks this again under a
// lock.
SocketClient::AttemptOutcome SocketClient::Attempt(std::uint64_t stopGen, bool connected, bool checked, bool heard) {
    const std::string line = "pvpsc " + Toolkit::GetDateTime() + " " + TrueFalse(connected) + " " + TrueFalse(checked) +
                             " " + TrueFalse(heard);
    Journal(line);
    engine::Log::Info(line);
    if (!RaiseIfRunning(stopGen, startConnectEventHandler)) {
        return AttemptOutcome::Stopped;
    }

    // A new attempt: the read and heartbeat threads of the last one end, its socket closes.
    std::uint64_t attempt = 0;
    {
        std::lock_guard lock(m_eventLock);
        // Checked under the same lock as the change below, so a stop can't have its Closed state
        // overwritten with StartConnect.
        if (!Running(stopGen)) {
            return AttemptOutcome::Stopped;
        }
        attempt = ++m_threadNum;
        m_state = SocketClientState::StartConnect;
    }
    m_wake.notify_all();
    const std::uint16_t socketId = CreateSocketId();
    // From here m_checkedSocketId no longer matches, so everything except the token request is
    // refused until setCheckedSocketId is given this id.
    m_socketId = socketId;
    std::shared_ptr<TcpSocket> previous;
    std::thread previousRead;
    std::thread previousPing;
    {
        std::lock_guard lock(m_lock);
        previous = std::move(m_socket);
        previousRead = std::move(m_readThread);
        previousPing = std::move(m_pingThread);
    }
    if (previous) {
        previous->Shutdown();
    }
    JoinIfRunning(previousRead);
    JoinIfRunning(previousPing);
    // Reset only after the old read thread has been joined; otherwise that thread could set it
    // again and end the new attempt for the old stream's fault.
    m_outOfMaxMessageLength = false;

    if (!SleepWhileRunning(stopGen, m_timings.connectPauseMs)) {
        return AttemptOutcome::Stopped;
    }
    engine::Log::Info("RADUdo startConnect " + LocalDateTime());
    std::string error;
    std::shared_ptr<TcpSocket> socket = TcpSocket::Connect(
        m_ip, m_port, {m_timings.connectTimeoutMs, m_timings.sendTimeoutMs},
        [this, stopGen] { return Running(stopGen); }, error);
    if (!socket && Running(stopGen)) {
        if (error == "Failed to connect.") {
            Journal("cf " + m_ip + " " + std::to_string(m_port));
        }
        engine::Log::Warning("RADUdo message " + error + " stackTrace ");
    }
    {
        std::lock_guard lock(m_lock);
        // FrozenSocket raises the stop generation before it takes m_lock. Either the stop is seen
        // here, or FrozenSocket gets the lock later and finds the socket to shut down. Starting
        // the threads below relies on the same rule.
        if (!Running(stopGen)) {
            return AttemptOutcome::Stopped;
        }
        m_socket = socket;
        m_socketGeneration = attempt;
    }
    if (!IsConnected(socket)) {
        return AttemptOutcome::Failed;
    }

    // Set before the read thread exists, so it can't overwrite the CheckTokened that thread sets.
    SetStateIf(attempt, SocketClientState::Connected);
    {
        std::lock_guard lock(m_lock);
        if (!Running(stopGen)) {
            return AttemptOutcome::Stopped;
        }
        m_readThread = std::thread(&SocketClient::ReadThread, this, attempt, socketId, socket);
        m_pingThread = std::thread(&SocketClient::PingThread, this, attempt, socket);
    }
    // Sent once the read thread is running, so the reply has a reader. The result isn't used: a
    // failed send shows up in the wait below.
    if (IsConnected(socket) && m_state.load() != SocketClientState::CheckTokened) {
        SendCheckToken(socket);
    }
    // Waits at most tokenWaitSteps times tokenWaitStepMs; 50 steps of 100 ms would be 5 seconds. A
    // checked state ends the loop early. A broken socket or a bad length makes the remaining waits
    // return at once, and the final test then decides the outcome.
    for (int i = 0; i < m_timings.tokenWaitSteps; ++i) {
        if (!IsConnected(socket) || m_state.load() == SocketClientState::CheckTokened) {
            break;
        }
        std::unique_lock lock(m_eventLock);
        m_wake.wait_for(lock, std::chrono::milliseconds(m_timings.tokenWaitStepMs), [&] {
            return !Running(stopGen) || m_state.load() == SocketClientState::CheckTokened ||
                   m_outOfMaxMessageLength.load() || socket->broken.load();
        });
        if (!Running(stopGen)) {
            return AttemptOutcome::Stopped;
        }
    }
    if (!Running(stopGen)) {
        return AttemptOutcome::Stopped;
    }
    return IsConnected(socket) && m_state.load() == SocketClientState::CheckTokened ? AttemptOutcome::Checked
                                                                                    : AttemptOutcome::Failed;
}

// Uses request id 0, which RequestIdCreater doesn't hand out, and passes is_token, as the checks
// in SendData would otherwise refuse a request that comes before the link is checked.
bool SocketClient::SendCheckToken(const std::shared_ptr<TcpSocket>&) {
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_token(m_token);
    check.set_proto_version(Config::PROTO_VERSION);
    for (std::uint64_t id : PVPGlobal::AppPlayerInfoIds()) {
        check.add_app_member_player_ids(id);
    }
    return SendData(0, MessageTypeId::Socket_CheckToken_Request, check, true);
}

// Runs on the connect thread after the error event. It raises only the attempt generation, which
// ends the read and heartbeat threads; their handles stay in place until the next FrozenSocket
// joins them. If a stop came first, it has already done this work.
void SocketClient::GiveUp(std::uint64_t stopGen) {
    Journal("cl 12");
    std::shared_ptr<TcpSocket> socket;
    {
        std::lock_guard lock(m_eventLock);
        if (!Running(stopGen)) {
            return;
        }
        ++m_threadNum;
        m_state = SocketClientState::Closed;
    }
    m_wake.notify_all();
    {
        std::lock_guard lock(m_lock);
        socket = std::move(m_socket);
    }
    if (socket) {
        socket->Shutdown();
    }
}

void SocketClient::ReadThread(std::uint64_t generation, std::uint16_t socketId, std::shared_ptr<TcpSocket> socket) {
    ServerFrameReader reader;
    std::vector<std::uint8_t> buffer(kBufferSize);
    const auto onFrame = [&](const ServerFrame& frame) {
        // Stamped first: once the token reply turns the state CheckTokened, the watchdog must
        // already see this frame as heard, or it takes the fresh link for a silent one.
        m_lastReceiveSteadyMs = SteadyMs();
        // Heartbeat answers are used up here and don't reach the subscriber.
        if (frame.messageTypeId == MessageTypeId::Socket_HeartBeat_Pong) {
            m_lastPongTime = Toolkit::GetTimeStamp();
            m_lastPongRequestId = frame.requestId;
            // A pong for the newest ping clears the count; an older one takes off 1. With pings 7
            // and 8 sent the count is 2, pong 7 makes it 1 and pong 8 makes it 0.
            if (frame.requestId == m_lastPingRequestId.load()) {
                m_PingPongTimeDifference = 0;
            } else {
                --m_PingPongTimeDifference;
            }
        } else {
            ReceivedProtoEventArgs args;
            args.requestId = frame.requestId;
            args.errorCode = frame.errorCode;
            args.messageTypeId = frame.messageTypeId;
            args.socketId = socketId;
            // Copied, because the frame's body is a view that ends with this callback while the
            // subscriber queues the event.
            args.bytes.assign(frame.body.data(), frame.body.size());
            if (frame.messageTypeId == MessageTypeId::Socket_CheckToken_Response && frame.errorCode == 0) {
                // The state changes before the reply is passed on, so the subscriber is told of it
                // with the link already CheckTokened. SetStateIf takes m_eventLock itself, so it
                // has to run before the lock below.
                SetStateIf(generation, SocketClientState::CheckTokened);
            }
            std::lock_guard lock(m_eventLock);
            if (m_threadNum.load() == generation && receiveProtoEventHandler) {
                receiveProtoEventHandler(args);
            }
        }
    };

    while (m_keepConnecting && IsConnected(socket) && m_threadNum.load() == generation) {
        std::string message;
        const long count = socket->Receive(buffer.data(), buffer.size(), m_timings.watchdogIntervalMs, message);
        // Nothing arrived in this interval; going round again tests whether the thread should
        // still run.
        if (count == TcpSocket::kNothing) {
            continue;
        }
        // A heartbeat's answer arrives every few seconds: a read is news only when the link failed.
        engine::Log::Write(count > 0 ? engine::LogKind::Info : engine::LogKind::Warning,
                           "bytesRead " + Toolkit::GetDateTime() + " " + std::to_string(count));
        if (count == 0) {
            m_wake.notify_all();  // end of stream: the server closed the connection
            continue;
        }
        if (count < 0) {
            Journal("read close");
            engine::Log::Warning("RADUdo Read Close");
            engine::Log::Warning(message);
            engine::Log::Warning("");
            SetStateIf(generation, SocketClientState::Closed);
            return;
        }
        // The attempt may have been replaced during the receive, and its bytes are then dropped.
        if (m_threadNum.load() != generation) {
            return;
        }
        if (reader.Feed(buffer.data(), static_cast<std::size_t>(count), onFrame) ==
            ServerFrameReader::Result::BadLength) {
            // The stream has lost its frame boundaries, so reading ends here and ConnectThread
            // acts on the flag. The wake ends a token wait in Attempt; a watchdog sleep runs out
            // first, because its predicate looks only at the stop generation.
            m_outOfMaxMessageLength = true;
            m_wake.notify_all();
            return;
        }
    }
}

// The first round runs at once, usually before the token is checked. SendData refuses such a ping,
// and the loop simply tries again after the interval.
void SocketClient::PingThread(std::uint64_t generation, std::shared_ptr<TcpSocket> socket) {
    if (!m_keepConnecting) {
        return;
    }
    while (IsConnected(socket) && m_threadNum.load() == generation) {
        m_lastPingTime = Toolkit::GetTimeStamp();
        const std::uint16_t id = RequestIdCreater::GetOne();
        // The id and the count are stored before the send, so that a fast pong finds them in
        // place.
        m_lastPingRequestId = id;
        ++m_PingPongTimeDifference;
        SendData(id, MessageTypeId::Socket_HeartBeat_Ping);
        if (!SleepWhileCurrent(generation, m_timings.heartbeatIntervalMs) || !m_keepConnecting) {
            return;
        }
    }
}

// Ordinary requests pass two checks: the subscriber has confirmed this socket id, and the state is
// CheckTokened. True means that the frame was handed to DoSendData; a failed write shows as the
// Closed state instead.
bool SocketClient::SendData(std::uint16_t requestId, std::int32_t messageTypeId, const google::protobuf::Message& body,
                            bool is_token) {
    std::uint64_t generation = 0;
    const auto socket = CurrentSocket(&generation);
    if (!IsConnected(socket)) {
        return false;
    }
    if (!is_token && m_checkedSocketId.load() != m_socketId.load()) {
        engine::Log::Info(std::to_string(m_checkedSocketId.load()) + " " + std::to_string(m_socketId.load()) + " " +
                          std::to_string(messageTypeId));
        engine::Log::Warning("you should not pass data before connectedToGameServerEventHandler");
        Journal("sendData cId!=sID");
        return false;
    }
    const std::string frame =
        ClientFrame::Build(requestId, messageTypeId, ProtoCodec::Serialize(body), *m_secretKeyBytes);
    // Tested after the frame is built, just before sending, since the link may have closed in the
    // meantime.
    if (!is_token && m_state.load() != SocketClientState::CheckTokened) {
        return false;
    }
    DoSendData(socket, generation, frame);
    return true;
}

// Sends a frame with an empty body, as the heartbeat does. It is refused without a log entry when
// the socket id isn't confirmed, because early heartbeats run into that in normal use.
bool SocketClient::SendData(std::uint16_t requestId, std::int32_t messageTypeId) {
    std::uint64_t generation = 0;
    const auto socket = CurrentSocket(&generation);
    if (!IsConnected(socket) || m_checkedSocketId.load() != m_socketId.load()) {
        return false;
    }
    DoSendData(socket, generation, ClientFrame::Build(requestId, messageTypeId, {}, *m_secretKeyBytes));
    return true;
}

bool SocketClient::DoSendData(const std::shared_ptr<TcpSocket>& socket, std::uint64_t generation,
                              const std::string& frame) {
    // Callers and the heartbeat thread share the socket; the lock keeps one frame's bytes from
    // being mixed into another's.
    std::lock_guard lock(m_sendLock);
    std::string message;
    if (!socket->SendAll(frame, message)) {
        if (!message.empty()) {
            engine::Log::Warning(message);
            engine::Log::Warning("");
            engine::Log::Warning("RADUdo Close DoSendData Exception");
            Journal("send close " + message);
        }
        // Does nothing if a newer attempt is already current, so a late failure on an old socket
        // leaves the new link's state alone.
        SetStateIf(generation, SocketClientState::Closed);
        m_wake.notify_all();
        return false;
    }
    return true;
}

}  // namespace pvpsdk
