// A request and its reply between the SDK and the local service over loopback, beside a raw TCP
// ping-pong of the same sizes in the same run. Goal: the SDK within 2x of the raw round trip.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "local_service/LocalService.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/net/ClientFrame.h"
#include "online_sdk/net/SocketClient.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace {

// The fixed contents give the same body size in all three benchmarks, which makes their times
// comparable.
PVPProtobuf::Leaderboard_SubmitScore_Request Request() {
    PVPProtobuf::Leaderboard_SubmitScore_Request score;
    score.set_id("id1");
    score.set_score(1234);
    score.set_type(1);
    return score;
}

// Times the full path through the SDK: the loop sends a request, and the handler, called by the
// client, counts the event and wakes the loop. The count and the socket id are shared between the
// two and guarded by the lock.
void SdkRequestReply(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    pvpsdk::Toolkit::SetWritablePathForTests((engine::TempFolder::Root() / "sdk_bench/").string());
    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
    service.Start();
    const auto session = service.CreateGuestSession();
    pvpsdk::SocketClient client;
    std::mutex lock;
    std::condition_variable arrived;
    int replies = 0;
    std::uint16_t socketId = 0;
    // The handler refers to locals declared after the client, which are destroyed before it. The
    // client therefore has to be closed before this function returns.
    client.receiveProtoEventHandler = [&](const pvpsdk::ReceivedProtoEventArgs& e) {
        std::lock_guard l(lock);
        socketId = e.socketId;
        ++replies;
        arrived.notify_all();
    };
    client.OnStateChange(2);
    client.Connect("127.0.0.1", service.tcpPort(), session.token, std::make_shared<const std::string>(session.secret));
    {
        std::unique_lock l(lock);
        // The first event to arrive ends the connection phase, and the socket id it brought is
        // handed back to the client as the checked one. The requests below come after that.
        arrived.wait_for(l, std::chrono::seconds(5), [&] { return replies > 0; });
        client.setCheckedSocketId(socketId);
    }
    const auto request = Request();
    for (auto _ : state) {
        // The count is read before sending. Read afterwards, it could already include a fast
        // reply, and the wait would then run to its limit.
        int before = 0;
        {
            std::lock_guard l(lock);
            before = replies;
        }
        client.SendData(1, pvpsdk::MessageTypeId::Leaderboard_SubmitScore_Request, request, false);
        std::unique_lock l(lock);
        // The condition is tested before sleeping, so a reply that came between the send and this
        // lock is not missed. The wait releases the lock, which the handler needs to count.
        if (!arrived.wait_for(l, std::chrono::seconds(2), [&] { return replies > before; })) {
            state.SkipWithError("no reply");
            break;
        }
    }
    client.Close();
    service.Stop();
}

// The same sizes as above: a 12 + body-byte request frame and a 14-byte reply frame.
void RawTcpPingPong(benchmark::State& state) {
    // The body size is measured from the real request, so the raw exchange follows if its fields
    // change.
    const int requestSize = 12 + static_cast<int>(Request().ByteSizeLong());
    const int replySize = 14;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    // Port 0 was bound, so the system picked a free one. Reading the address back puts that port
    // into addr for the connect below.
    socklen_t length = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    // The far end of the ping-pong: one full request in, one reply out, until the client closes.
    // The listener is already listening when this thread starts, so the connect may come before
    // the accept.
    std::thread server([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::string in(static_cast<std::size_t>(requestSize), '\0');
        const std::string out(static_cast<std::size_t>(replySize), 'r');
        for (;;) {
            int got = 0;
            // TCP keeps no message borders, so a request may come in pieces and is complete only
            // at requestSize bytes.
            while (got < requestSize) {
                const ssize_t n = ::recv(fd, in.data() + got, static_cast<std::size_t>(requestSize - got), 0);
                if (n <= 0) {
                    ::close(fd);
                    return;
                }
                got += static_cast<int>(n);
            }
            ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        }
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const std::string out(static_cast<std::size_t>(requestSize), 'q');
    std::string in(static_cast<std::size_t>(replySize), '\0');
    for (auto _ : state) {
        ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        int got = 0;
        // The reply is read in full, since leftover bytes would be taken for part of the next
        // round's reply.
        while (got < replySize) {
            const ssize_t n = ::recv(fd, in.data() + got, static_cast<std::size_t>(replySize - got), 0);
            if (n <= 0) {
                break;
            }
            got += static_cast<int>(n);
        }
    }
    ::close(fd);
    // The client socket is closed first: that ends the server's receive with 0 and lets its thread
    // return. Joining before the close would wait forever.
    server.join();
    ::close(listener);
}

// The same request framed by hand against the local service: the service's own share of the SDK's
// round trip (the rest is the SDK's threads handing the reply over).
void ServiceFrameRoundTrip(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
    service.Start();
    const auto session = service.CreateGuestSession();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(service.tcpPort());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Sends one frame and reads one whole reply, header and body, so the next exchange starts at a
    // header. False means the connection ended or failed midway.
    const auto exchange = [fd](const std::string& frame) {
        ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
        char header[14];
        std::size_t got = 0;
        while (got < sizeof header) {
            const ssize_t n = ::recv(fd, header + got, sizeof header - got, 0);
            if (n <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        // The body length is the last 4 header bytes, highest first: 0, 0, 1, 4 give 260. A length
        // of 0 skips the body loop.
        std::size_t length = 0;
        for (int i = 10; i < 14; ++i) {
            length = (length << 8) | static_cast<unsigned char>(header[i]);
        }
        std::string body(length, '\0');
        for (got = 0; got < length;) {
            const ssize_t n = ::recv(fd, body.data() + got, length - got, 0);
            if (n <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    };
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_proto_version(2);
    check.set_token(session.token);
    std::string body;
    check.SerializePartialToString(&body);
    // The connection presents its token first, with id 0, and its reply is read here so that it
    // cannot be mistaken for a score reply.
    exchange(pvpsdk::ClientFrame::Build(0, pvpsdk::MessageTypeId::Socket_CheckToken_Request, body, session.secret));
    // Serializing replaces the old contents of body, so nothing of the token check remains in it.
    Request().SerializePartialToString(&body);
    // Built once outside the loop: the same bytes are sent on every round, and the cost of framing
    // stays out of the time.
    const std::string frame =
        pvpsdk::ClientFrame::Build(1, pvpsdk::MessageTypeId::Leaderboard_SubmitScore_Request, body, session.secret);
    for (auto _ : state) {
        if (!exchange(frame)) {
            state.SkipWithError("no reply");
            break;
        }
    }
    ::close(fd);
    service.Stop();
}

}  // namespace

// Wall time is used in all three because the measuring thread mostly sleeps while waiting for a
// reply, which CPU time would leave out.
BENCHMARK(RawTcpPingPong)->UseRealTime();
BENCHMARK(ServiceFrameRoundTrip)->UseRealTime();
BENCHMARK(SdkRequestReply)->UseRealTime();
BENCHMARK_MAIN();
