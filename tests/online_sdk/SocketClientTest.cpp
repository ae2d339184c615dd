#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "local_service/LocalService.h"
#include "local_service/ServiceFrame.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/journal/MonitorLog.h"
#include "online_sdk/net/SocketClient.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "tests/online_sdk/SdkTestSupport.h"

using pvpsdk::MessageTypeId;
using pvpsdk::SocketClient;
using pvpsdk::SocketClientState;
using sdktest::WaitFor;

namespace {

// Records what the client's threads hand over, the way the client core's queue would.
struct Events {
    // Mutable so that the const readers below can take it; it guards the three members that
    // follow.
    mutable std::mutex lock;
    std::vector<pvpsdk::ReceivedProtoEventArgs> frames;
    int starts = 0;
    int errors = 0;

    // Hands back a copy made under the lock, so a test can index and keep references into it while
    // a client thread goes on appending. Two calls may therefore see different lengths; a test
    // that needs one consistent view keeps a single copy.
    std::vector<pvpsdk::ReceivedProtoEventArgs> Frames() const {
        std::lock_guard l(lock);
        return frames;
    }
    int Starts() const {
        std::lock_guard l(lock);
        return starts;
    }
    int Errors() const {
        std::lock_guard l(lock);
        return errors;
    }
    // Counts frames of one type since the fixture was made. Nothing resets the count, so a test
    // that waits for another reply compares with a number it took earlier.
    std::size_t CountOf(std::int32_t type) const {
        std::lock_guard l(lock);
        std::size_t n = 0;
        for (const auto& f : frames) {
            n += f.messageTypeId == type ? 1 : 0;
        }
        return n;
    }
};

class SdkSocketClient : public ::testing::Test {
protected:
    void SetUp() override {
        sdktest::UseTempWritableFolder();
        SocketClient::ResetSocketIdsForTests();
        ASSERT_TRUE(service.Start());
        session = service.CreateGuestSession();
        secret = std::make_shared<const std::string>(session.secret);
        Attach(client);
        m_logHandle = engine::Log::Subscribe([this](const engine::LogMessage& m) {
            std::lock_guard l(logLock);
            logs.push_back(m.text);
            if (m.kind == engine::LogKind::Warning) warnings.push_back(m.text);
        });
    }
    void TearDown() override {
        client.Close();
        engine::Log::Unsubscribe(m_logHandle);
        service.Stop();
    }

    // Prepares a client before its Connect, since the handlers must be in place when its threads
    // start. Every client attached here reports into the same events, so a test with a second
    // client has to compare counts with earlier ones.
    void Attach(SocketClient& c) {
        // Reports a usable network first; 0 is the value that takes a running link down, as the
        // reachability test shows.
        c.OnStateChange(2);
        c.receiveProtoEventHandler = [this](const pvpsdk::ReceivedProtoEventArgs& e) {
            std::lock_guard l(events.lock);
            events.frames.push_back(e);
        };
        c.startConnectEventHandler = [this] {
            std::lock_guard l(events.lock);
            ++events.starts;
        };
        c.networkErrorHandler = [this] {
            std::lock_guard l(events.lock);
            ++events.errors;
        };
    }

    void Connect() { client.Connect("127.0.0.1", service.tcpPort(), session.token, secret); }

    // Connects and accepts the token check as the client core does on the main thread.
    void ConnectAndAccept() {
        Connect();
        ASSERT_NO_FATAL_FAILURE(WaitForTokenReply());
        // The token reply is the last frame here because nothing has been requested yet that could
        // bring another one. Its socketId names the attempt being accepted, and after a reconnect
        // a new acceptance is needed.
        client.setCheckedSocketId(events.Frames().back().socketId);
    }

    // The state turns CheckTokened just before the reply is handed over, so tests that read the
    // reply wait for the reply itself.
    void WaitForTokenReply() {
        ASSERT_TRUE(WaitFor([&] { return events.CountOf(MessageTypeId::Socket_CheckToken_Response) >= 1; }));
        ASSERT_EQ(client.state(), SocketClientState::CheckTokened);
    }

    // The three flags (connected, token checked, heard from lately) of each watchdog journal line
    // "pvpsc HH:MM:SS <connected> <checked> <heard>", oldest first.
    static std::vector<std::string> WatchdogReasons() {
        const std::string journal = pvpsdk::Toolkit::LoadFile("monitorLog");
        std::vector<std::string> reasons;
        for (std::size_t at = journal.find("pvpsc "); at != std::string::npos; at = journal.find("pvpsc ", at + 1)) {
            // The flags start after a prefix of fixed width and run up to the next " |". "pvpsc
            // 12:34:56 True True False |" gives "True True False", cut out from 15 characters
            // after the match.
            const std::size_t from = at + std::string("pvpsc HH:MM:SS ").size();
            reasons.push_back(journal.substr(from, journal.find(" |", from) - from));
        }
        return reasons;
    }

    // Compares whole lines, not parts of them, so trailing blanks in an expected text count.
    bool Logged(const std::string& text) const {
        std::lock_guard l(logLock);
        for (const auto& line : logs) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }

    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
    localservice::Session session;
    std::shared_ptr<const std::string> secret;
    Events events;
    SocketClient client{sdktest::FastTimings()};
    mutable std::mutex logLock;
    std::vector<std::string> logs;
    std::vector<std::string> warnings;

private:
    int m_logHandle = 0;
};

}  // namespace

TEST_F(SdkSocketClient, ChecksTheTokenFirstThenBeatsTheHeart) {
    Connect();
    ASSERT_NO_FATAL_FAILURE(WaitForTokenReply());
    const auto frames = events.Frames();
    EXPECT_EQ(frames[0].messageTypeId, MessageTypeId::Socket_CheckToken_Response);
    EXPECT_EQ(frames[0].errorCode, 0);
    EXPECT_EQ(frames[0].socketId, client.socketId());  // the id of this attempt, echoed back
    EXPECT_NE(frames[0].socketId, 0);
    EXPECT_EQ(events.Starts(), 1);

    const auto first = service.Received().at(0);
    EXPECT_EQ(first.messageTypeId, MessageTypeId::Socket_CheckToken_Request);
    EXPECT_EQ(first.requestId, 0);
    EXPECT_TRUE(first.checksumOk);
    PVPProtobuf::Socket_CheckToken_Request check;
    ASSERT_TRUE(check.ParseFromString(first.body));  // every required field present
    EXPECT_EQ(check.token(), session.token);
    EXPECT_EQ(check.proto_version(), 2);

    // Heartbeats are refused until the main thread accepts the check; then they flow and are answered.
    client.setCheckedSocketId(frames[0].socketId);
    ASSERT_TRUE(WaitFor([&] {
        int pings = 0;
        for (const auto& f : service.Received()) {
            pings += f.messageTypeId == MessageTypeId::Socket_HeartBeat_Ping && f.checksumOk && f.body.empty() ? 1 : 0;
        }
        return pings >= 3;
    }));
    EXPECT_EQ(events.CountOf(MessageTypeId::Socket_HeartBeat_Pong), 0u);  // never handed over
    // Answered beats give a round trip under a second; a reply still on its way may count a beat
    // as missed for a moment, so wait for the answered state rather than sample it once.
    EXPECT_TRUE(WaitFor([&] {
        const std::int64_t t = client.PingPongTime();
        return t >= 0 && t < 1000;
    }));
    // A beat answered in time is the normal case: the reads it makes are not warnings.
    std::lock_guard l(logLock);
    for (const auto& w : warnings) {
        EXPECT_EQ(w.rfind("bytesRead ", 0), std::string::npos) << w;
    }
}

// Takes the same request through three stages: no socket, token checked but not yet accepted by
// setCheckedSocketId, and accepted. The first two must return false; the third must reach the
// service and be answered.
TEST_F(SdkSocketClient, SendGuardsBeforeAndAfterTheTokenCheck) {
    PVPProtobuf::Leaderboard_SubmitScore_Request score;
    score.set_id("id1");
    score.set_score(42);
    score.set_type(1);
    EXPECT_FALSE(client.SendData(5, MessageTypeId::Leaderboard_SubmitScore_Request, score, false));  // no socket

    Connect();
    ASSERT_NO_FATAL_FAILURE(WaitForTokenReply());
    // The link is up and the token has passed, yet the send is refused, because the accepted id
    // does not yet match the current socket id. This refusal leaves both a log line and a journal
    // entry.
    EXPECT_FALSE(client.SendData(5, MessageTypeId::Leaderboard_SubmitScore_Request, score, false));
    EXPECT_TRUE(Logged("you should not pass data before connectedToGameServerEventHandler"));
    EXPECT_NE(pvpsdk::Toolkit::LoadFile("monitorLog").find("sendData cId!=sID"), std::string::npos);
    {
        std::lock_guard l(logLock);
        // Emptied so that the next check sees only what the second refused call logs; the line
        // from the first would otherwise satisfy it.
        logs.clear();
    }
    EXPECT_FALSE(client.SendData(6, MessageTypeId::Social_GetFriendList_Request));
    EXPECT_FALSE(Logged("you should not pass data before connectedToGameServerEventHandler"));  // silent

    client.setCheckedSocketId(events.Frames().back().socketId);
    EXPECT_TRUE(client.SendData(7, MessageTypeId::Leaderboard_SubmitScore_Request, score, false));
    ASSERT_TRUE(WaitFor([&] { return events.CountOf(MessageTypeId::Leaderboard_SubmitScore_Response) == 1; }));
    bool seen = false;
    for (const auto& f : service.Received()) {
        if (f.messageTypeId == MessageTypeId::Leaderboard_SubmitScore_Request) {
            // The request id chosen by the caller has to arrive unchanged at the service, and
            // below it has to come back on the reply, which is how an answer is matched to its
            // request.
            seen = f.requestId == 7 && f.checksumOk;
        }
    }
    EXPECT_TRUE(seen);
    // The last frame is the score reply: pongs are swallowed by the client and no other request
    // got through.
    EXPECT_EQ(events.Frames().back().requestId, 7);
}

TEST_F(SdkSocketClient, WatchdogReconnectsWhenTheHeartbeatStops) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndAccept());
    // Counted from a link whose heartbeat is answered: a reconnect before this point (a stall of
    // a loaded machine) would only change the starting counts.
    const auto pings = [&] {
        int n = 0;
        for (const auto& f : service.Received()) {
            n += f.messageTypeId == MessageTypeId::Socket_HeartBeat_Ping ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return pings() >= 2; }));
    const std::uint16_t firstSocket = client.socketId();
    const int accepted = service.AcceptedConnections();
    const int starts = events.Starts();
    const std::size_t tokens = events.CountOf(MessageTypeId::Socket_CheckToken_Response);
    // The number of journal lines so far doubles as the index of the first line written after the
    // stall.
    const std::size_t reasons = WatchdogReasons().size();
    service.SetHeartbeatStalled(true);
    // Waits for both sides, the service accepting again and the client announcing a new start,
    // since the two happen on different threads.
    ASSERT_TRUE(WaitFor([&] { return service.AcceptedConnections() > accepted && events.Starts() > starts; }));
    // Answers resume before the next token reply is awaited; otherwise the watchdog would find the
    // new link silent too and cut it again.
    service.SetHeartbeatStalled(false);
    ASSERT_TRUE(WaitFor([&] { return events.CountOf(MessageTypeId::Socket_CheckToken_Response) > tokens; }));
    // Each attempt gets its own id, so the id accepted for the old link cannot open the new one.
    EXPECT_NE(client.socketId(), firstSocket);
    // The new attempt is not yet accepted: ordinary requests wait for the main thread again.
    EXPECT_FALSE(client.SendData(9, MessageTypeId::Social_GetFriendList_Request));
    EXPECT_EQ(events.Errors(), 0);
    // The link was up and checked; only the silence made the watchdog reconnect.
    const auto after = WatchdogReasons();
    ASSERT_GT(after.size(), reasons);
    EXPECT_EQ(after[reasons], "True True False");
}

// The service hangs up on a healthy link. In contrast to the stalled heartbeat, the journal must
// show the connected flag as False, and a single new connection must follow without a network
// error.
TEST_F(SdkSocketClient, PeerCloseIsSeenAndTheLinkReopens) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndAccept());
    const int accepted = service.AcceptedConnections();
    const std::size_t tokens = events.CountOf(MessageTypeId::Socket_CheckToken_Response);
    const std::size_t reasons = WatchdogReasons().size();
    service.DropConnections();
    ASSERT_TRUE(WaitFor([&] { return events.CountOf(MessageTypeId::Socket_CheckToken_Response) > tokens; }));
    EXPECT_EQ(service.AcceptedConnections(), accepted + 1);  // one close, one new connection
    EXPECT_EQ(events.Errors(), 0);
    // The watchdog saw the link down (the hang-up), not merely quiet.
    const auto after = WatchdogReasons();
    ASSERT_GT(after.size(), reasons);
    // Six characters cover the first flag and its blank. The other two flags are left open here.
    EXPECT_EQ(after[reasons].substr(0, 6), "False ");
}

TEST_F(SdkSocketClient, ThreeRefusedConnectsRaiseExactlyOneNetworkError) {
    service.SetRefuseConnections(true);
    Connect();
    // Both conditions are needed: Closed alone also holds between two attempts, while a cleared
    // keepConnecting marks the end of the retries.
    ASSERT_TRUE(WaitFor([&] { return !client.keepConnecting() && client.state() == SocketClientState::Closed; }));
    // The attempts are announced one by one, three starts in all, but the failure is reported
    // once, after the last of them.
    EXPECT_EQ(events.Errors(), 1);
    EXPECT_EQ(events.Starts(), 3);
    const std::string journal = pvpsdk::Toolkit::LoadFile("monitorLog");
    EXPECT_NE(journal.find("cf 127.0.0.1 " + std::to_string(service.tcpPort())), std::string::npos);
    EXPECT_NE(journal.find("cl 12"), std::string::npos);
    // Given up: nothing reconnects it, even when the server comes back.
    service.SetRefuseConnections(false);
    client.OnStateChange(2);
    EXPECT_EQ(service.AcceptedConnections(), 0);
}

TEST_F(SdkSocketClient, UnresolvableHostFailsLikeARefusal) {
    // A label longer than 63 characters is no DNS name, so the resolver refuses it without asking
    // a name server (which, on a machine without a network, can take seconds to time out).
    client.Connect(std::string(64, 'x') + ".invalid", 1, session.token, secret);
    // A name that cannot be resolved uses up the same three attempts as a refused connection and
    // also ends in one error.
    ASSERT_TRUE(WaitFor([&] { return events.Errors() == 1; }));
    EXPECT_EQ(events.Starts(), 3);
}

// Lengths outside the accepted range break the framing, so the client gives up instead of
// reconnecting. 0xF000 is 61440, one more than the 0xEFFF body that
// InjectedFramesArriveWholeAndInOrder receives in full; -1 covers the negative side.
TEST_F(SdkSocketClient, BadBodyLengthEndsTheConnectionWithoutReconnecting) {
    for (const std::int32_t length : {0xF000, -1}) {
        SCOPED_TRACE(length);
        // A new client for each length, because the bad frame clears keepConnecting for good. It
        // reports into the fixture's events, hence the error count is compared with the one taken
        // just before the injection.
        SocketClient other(sdktest::FastTimings());
        Events before;
        Attach(other);
        other.Connect("127.0.0.1", service.tcpPort(), session.token, secret);
        ASSERT_TRUE(WaitFor([&] { return other.state() == SocketClientState::CheckTokened; }));
        const int accepted = service.AcceptedConnections();
        const int errors = events.Errors();
        // A header alone, with no body behind it: the length must be judged as soon as the header
        // is read, not after waiting for bytes that do not come.
        service.InjectRaw(localservice::ServiceFrame::ServerHeader(1, 0, 108, length));
        ASSERT_TRUE(WaitFor([&] { return events.Errors() == errors + 1; }));
        EXPECT_FALSE(other.keepConnecting());
        EXPECT_EQ(service.AcceptedConnections(), accepted);
        other.Close();
    }
    // The length appears in decimal, and the two blanks at the end belong to the text, since
    // Logged compares whole lines.
    EXPECT_TRUE(Logged("message Length 61440 too Long  "));
    EXPECT_TRUE(Logged("message Length -1 too Long  "));
}

// Frame borders and write borders need not agree. Three frames go out in one write, one frame byte
// by byte, and the largest accepted body in pieces of 1000. The client must cut the stream by
// header lengths alone and hand the bodies over as raw bytes, without parsing them.
TEST_F(SdkSocketClient, InjectedFramesArriveWholeAndInOrder) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndAccept());
    using localservice::ServiceFrame;
    const std::string garbage = "\xff\xff\x01";
    const std::string unknownTag = "\x10\x07\x18\x05";
    service.InjectRaw(ServiceFrame::Server(0, 0, 108, garbage) + ServiceFrame::Server(0, 0, 150, unknownTag) +
                      ServiceFrame::Server(0, 0, 140, ""));
    service.InjectRaw(ServiceFrame::Server(0, 201, 124, "split into bytes"), 1);
    service.InjectRaw(ServiceFrame::Server(0, 0, 502, std::string(0xEFFF, 'x')), 1000);
    ASSERT_TRUE(WaitFor([&] { return events.CountOf(502) == 1; }));
    const auto frames = events.Frames();
    ASSERT_GE(frames.size(), 6u);
    // The five injected frames are the last five, after the token reply, which makes at least six.
    // With exactly six frames, f points at index 1.
    const auto* f = &frames[frames.size() - 5];
    EXPECT_EQ(f[0].messageTypeId, 108);
    EXPECT_EQ(f[0].bytes, garbage);
    EXPECT_EQ(f[1].bytes, unknownTag);
    EXPECT_EQ(f[2].messageTypeId, 140);
    EXPECT_TRUE(f[2].bytes.empty());
    EXPECT_EQ(f[3].errorCode, 201);
    EXPECT_EQ(f[3].bytes, "split into bytes");
    EXPECT_EQ(f[4].bytes.size(), 0xEFFFu);
    // Bodies of unknown content are no reason to drop the link; only a bad length is.
    EXPECT_TRUE(client.keepConnecting());
}

TEST_F(SdkSocketClient, ReachabilityStopsAndRestartsTheConnection) {
    SocketClient idle(sdktest::FastTimings());
    Attach(idle);
    idle.OnStateChange(0);  // no session: stores the value only
    EXPECT_EQ(idle.state(), SocketClientState::Closed);
    EXPECT_EQ(events.Errors(), 0);

    ASSERT_NO_FATAL_FAILURE(ConnectAndAccept());
    // Losing the network closes the socket and raises the error before this call returns, so the
    // next lines need no wait. keepConnecting stays true, unlike after three failed attempts, and
    // that is what lets a later change of state bring the link back.
    client.OnStateChange(0);
    EXPECT_EQ(events.Errors(), 1);  // raised on this thread, at once
    EXPECT_EQ(client.state(), SocketClientState::Closed);
    EXPECT_TRUE(client.keepConnecting());
    EXPECT_FALSE(client.SendData(3, MessageTypeId::Social_GetFriendList_Request));
    ASSERT_TRUE(WaitFor([&] { return service.OpenConnections() == 0; }));

    client.OnStateChange(2);
    // One reply came from the first connection, so two prove that the client connected and checked
    // its token again.
    ASSERT_TRUE(WaitFor([&] { return events.CountOf(MessageTypeId::Socket_CheckToken_Response) >= 2; }));
    const int accepted = service.AcceptedConnections();
    client.OnStateChange(1);  // carrier data after local network: a fresh connect thread
    ASSERT_TRUE(WaitFor([&] { return service.AcceptedConnections() == accepted + 1; }));
}

// A refused token is still a completed round trip, so each of the three attempts delivers its
// reply, with error code 16, before the single network error ends the series.
TEST_F(SdkSocketClient, RejectedTokenReachesTheSubscriberAndCountsAsAFailedAttempt) {
    client.Connect("127.0.0.1", service.tcpPort(), "not-a-token", secret);
    ASSERT_TRUE(WaitFor([&] { return events.Errors() == 1; }));
    EXPECT_EQ(events.CountOf(MessageTypeId::Socket_CheckToken_Response), 3u);
    EXPECT_EQ(events.Frames().front().errorCode, 16);
}

// Once Close has returned, no callback may run any more. The counts are therefore taken after it,
// not before.
TEST_F(SdkSocketClient, StopEndsEveryThreadAndNothingFollows) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndAccept());
    client.Close();
    const auto count = events.Frames().size();
    const int starts = events.Starts();
    service.InjectRaw(localservice::ServiceFrame::Server(0, 0, 108, ""));
    // Here the wait is meant to run out: a change within the 200 would mean that a client thread
    // outlived Close.
    EXPECT_FALSE(WaitFor([&] { return events.Frames().size() != count || events.Starts() != starts; }, 200));
    EXPECT_EQ(client.state(), SocketClientState::Closed);
    EXPECT_NE(pvpsdk::Toolkit::LoadFile("monitorLog").find("c11"), std::string::npos);
}

TEST_F(SdkSocketClient, IsSameWantsTheVerySecretObject) {
    Connect();
    EXPECT_TRUE(client.IsSame("127.0.0.1", service.tcpPort(), session.token, secret));
    // The same text in another object counts as a different session. A caller that wants to
    // recognize its running connection must keep and pass the same shared_ptr.
    EXPECT_FALSE(client.IsSame("127.0.0.1", service.tcpPort(), session.token,
                               std::make_shared<const std::string>(session.secret)));
}

// Stands outside the fixture because the fixture's client is built with the fast timings.
TEST(SdkSocketClientRealTimings, ConnectsAndBeatsAtProductionTimings) {
    sdktest::UseTempWritableFolder();
    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
    ASSERT_TRUE(service.Start());
    const auto session = service.CreateGuestSession();
    SocketClient client;  // the default timings: 300 ms pause, 1 s heartbeat, 5 s limits
    std::mutex lock;
    std::uint16_t checkedSocket = 0;
    client.receiveProtoEventHandler = [&](const pvpsdk::ReceivedProtoEventArgs& e) {
        std::lock_guard l(lock);
        // Needs no check of the message type: the first frame handed over is the token reply, and
        // the id is the same for all frames of that attempt.
        checkedSocket = e.socketId;
    };
    client.OnStateChange(2);
    client.Connect("127.0.0.1", service.tcpPort(), session.token, std::make_shared<const std::string>(session.secret));
    // The reply itself, not the state: the state turns CheckTokened just before the reply is handed over.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard l(lock);
        return checkedSocket != 0;
    }));
    EXPECT_EQ(client.state(), SocketClientState::CheckTokened);
    {
        std::lock_guard l(lock);
        client.setCheckedSocketId(checkedSocket);
    }
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& f : service.Received()) {
            if (f.messageTypeId == MessageTypeId::Socket_HeartBeat_Ping) {
                return true;
            }
        }
        return false;
    }));
    // Closed by hand because the handler refers to lock and checkedSocket, which are declared
    // after client and so are destroyed before it.
    client.Close();
    service.Stop();
}

// 70000 draws exceed the 65535 possible ids, so at least one wrap happens wherever the shared
// counter stands at the start.
TEST(SdkSocketIds, CounterSkipsZeroWhenItWraps) {
    std::uint16_t previous = 1;
    for (int i = 0; i < 70000; ++i) {
        const std::uint16_t id = SocketClient::CreateSocketId();
        ASSERT_NE(id, 0);
        // Ids grow until the wrap, so a smaller one marks it, and the step must be from 65535
        // straight to 1. previous starts at 1, the lowest id, so the first draw cannot be taken
        // for a wrap.
        if (id < previous) {
            EXPECT_EQ(previous, 65535);
            EXPECT_EQ(id, 1);
        }
        previous = id;
    }
}
