// One player cannot use up what all share: connections per session, sessions per device, the rates of
// registrations, friend requests and room messages, token lock-outs per address, replays, challenge rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "local_service/LocalService.h"
#include "local_service/ServiceBounds.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "tests/local_service/ProtoBodies.h"
#include "tests/local_service/RawPeer.h"

using localservice::LocalService;
using localservice::LocalServiceOptions;
using localservice::Session;
using lstest::RawPeer;
namespace bounds = localservice::bounds;

using lstest::Bytes;
using lstest::CheckTokenBody;

namespace {

// Runs a LocalService inside the test process and talks to it over real loopback sockets, pushing
// one limit at a time past its edge. The fixture starts the service with a clock that tests move
// by hand. Check connects a peer and presents a session's token, Call sends one request on that
// peer and waits for its answer, and Login goes through the HTTP port. Burst sizes and lifetimes
// mostly come from the service's own constants, so the loops follow a changed limit. Expiries are
// reached by adding to now, while waits for closes and replies take real time.
constexpr std::int32_t kCheckToken = 1;
constexpr std::int32_t kRoomMessage = 107;
constexpr std::int32_t kRoomMessageBroadcast = 108;
constexpr std::int32_t kOtherLeftRoom = 125;
constexpr std::int32_t kMatch = 138;
constexpr std::int32_t kSubmitChallenge = 503;
constexpr std::int32_t kTakeUp = 506;
constexpr std::int32_t kAddFriend = 511;
constexpr std::int32_t kOtherCancelled = 519;

// Signed with an empty token and secret, because no session exists before a login. An empty
// guestToken registers a new player; one returned by an earlier login brings that player back.
std::string LoginForm(const std::string& guestToken, const std::string& device) {
    PVPProtobuf_Token::User_LoginOrRegister_Request q;
    q.set_login_type(2);
    q.set_app_guest_access_token(guestToken);
    q.set_unique_identifier(device);
    q.set_app_key("0123456789localservicekey0000000");
    return lstest::SignedForm(Bytes(q), "", "");
}

// Names no Connection header, so under HTTP/1.1 the connection stays open and several of these can
// be sent back to back. Content-Length must then be exact, as it alone tells where one request
// ends and the next begins.
std::string KeepAlivePost(const std::string& path, const std::string& body) {
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

class LocalServiceShares : public ::testing::Test {
protected:
    void SetUp() override {
        // Time reaches the service through this callback, so a test can jump past a lifetime
        // without sleeping.
        options.now = [this] { return now.load(); };
        options.tokenDeadlineMs = 1000;
        service = std::make_unique<LocalService>(options);
        ASSERT_TRUE(service->Start());
    }
    // The reply code of the check; the peer stays connected when it passed.
    std::int32_t Check(RawPeer& peer, const Session& s, const std::string& secret, const char* from = nullptr) {
        // A failed connect and a missing reply both give -1, which none of the tests expects as a
        // service code. When from is given, it is the local address the peer connects from.
        if (!peer.Connect(service->tcpPort(), "127.0.0.1", from)) return -1;
        // The secret is passed apart from the session so that a test can pair a real token with a
        // wrong secret.
        peer.SendFrame(0, kCheckToken, CheckTokenBody(s.token), secret);
        const auto reply = peer.ReadFrame();
        return reply ? reply->code : -1;
    }
    std::int32_t Call(RawPeer& peer, const Session& s, std::int32_t type, const std::string& body) {
        // The counter is shared by all peers of a test and is raised before use, so calls start at
        // 1 and stay apart from the 0 that Check sends.
        const std::uint16_t sent = ++id;
        peer.SendFrame(sent, type, body, s.secret);
        for (;;) {
            const auto reply = peer.ReadFrame();
            if (!reply) return -1;
            // Frames with another id, such as broadcasts, are read and dropped here. A test that
            // wants to see a broadcast must read it itself rather than issue a Call on that peer
            // first.
            if (reply->requestId == sent) return reply->code;
        }
    }
    // The login's reply code and, when it passed, the player and guest token it gave.
    std::int32_t Login(const std::string& guestToken, const std::string& device,
                       PVPProtobuf_Token::User_LoginOrRegister_Response* out = nullptr) {
        // A new connection for each login keeps the per-connection rate out of the tests that aim
        // at the device or the whole service.
        RawPeer http;
        EXPECT_TRUE(http.Connect(service->httpPort()));
        http.Send(lstest::HttpPost("User/LoginOrRegister", LoginForm(guestToken, device)));
        const auto [status, body] = lstest::HttpReply(http.ReadAll(5000));
        // The message starts after a four-byte prefix. A body of four bytes or fewer carries no
        // message and leaves out untouched.
        if (out != nullptr && body.size() > 4) out->ParsePartialFromString(body.substr(4));
        return lstest::ReplyCode(body);
    }
    // Returns void because the fatal ASSERT macros need it. Both players ask for the same standard
    // and lobby, and the room is expected to exist by the time the second request is answered.
    void Pair(RawPeer& a, const Session& sa, RawPeer& b, const Session& sb) {
        ASSERT_EQ(Check(a, sa, sa.secret), 0);
        ASSERT_EQ(Check(b, sb, sb.secret), 0);
        PVPProtobuf::Lobby_MatchOpponent_Request q;
        q.set_standard(100);
        q.set_lobby_id(2);
        ASSERT_EQ(Call(a, sa, kMatch, Bytes(q)), 0);
        ASSERT_EQ(Call(b, sb, kMatch, Bytes(q)), 0);
        ASSERT_TRUE(service->IsInRoom(sa.playerId));
    }

    // Counted in seconds, like the lifetime constants added to it, and atomic so that the
    // service's threads may read it while a test moves it. It stands before service because
    // members are destroyed in reverse order: the service goes first, and its callback cannot
    // outlive the clock.
    std::atomic<std::int64_t> now{1'800'000'000};
    LocalServiceOptions options = LocalServiceOptions::TestMode();
    std::unique_ptr<LocalService> service;
    std::uint16_t id = 0;
};

}  // namespace

TEST_F(LocalServiceShares, ASessionHoldsAFewConnectionsAndItsNewestIsLetIn) {
    const auto greedy = service->CreateGuestSession();
    std::vector<std::unique_ptr<RawPeer>> links;
    for (int i = 0; i < 8; ++i) {
        links.push_back(std::make_unique<RawPeer>());
        ASSERT_EQ(Check(*links.back(), greedy, greedy.secret), 0) << i;  // each reconnect is let in
    }
    // The oldest links are the ones dropped. With a limit of 3, for example, links 0 to 4 must
    // close and 5 to 7 stay. Adding on the left avoids an unsigned wrap if the limit were ever
    // above 8.
    for (std::size_t i = 0; i + LocalService::kConnectionsPerSession < links.size(); ++i) {
        EXPECT_TRUE(links[i]->ClosedByPeer(3000)) << i;
    }
    EXPECT_TRUE(service->WaitUntil(
        [&] { return service->CheckedConnections() == static_cast<int>(LocalService::kConnectionsPerSession); }, 3000));
    const auto other = service->CreateGuestSession();
    RawPeer peer;
    EXPECT_EQ(Check(peer, other, other.secret), 0);
    // The newest link must still be open after another player joined. A pass costs the whole wait,
    // hence the short 100 ms.
    EXPECT_FALSE(links.back()->ClosedByPeer(100));
}

TEST_F(LocalServiceShares, ALoginRetiresTheDevicesPreviousSessionOnceNoConnectionUsesIt) {
    PVPProtobuf_Token::User_LoginOrRegister_Response first, second, third;
    ASSERT_EQ(Login("", "phone", &first), 0);
    // Built by hand from the login reply; Check itself reads only the token from it and is given
    // the secret separately.
    const Session one{first.player_id(), first.token(), first.secret_key(), "phone", 0};
    RawPeer held;
    ASSERT_EQ(Check(held, one, one.secret), 0);
    ASSERT_EQ(Login(first.app_guest_access_token(), "phone", &second), 0);
    EXPECT_EQ(service->SessionCount(), 2u);  // the first is still in use
    // Closing the last connection is what retires the first session. The count falls a little
    // later, so the test polls for it.
    held.Close();
    EXPECT_TRUE(service->WaitUntil([&] { return service->SessionCount() == 1; }, 3000));
    RawPeer again;
    EXPECT_EQ(Check(again, one, one.secret), 16);
    ASSERT_EQ(Login(first.app_guest_access_token(), "phone", &third), 0);
    EXPECT_EQ(service->SessionCount(), 1u);  // none used the second
    const Session three{third.player_id(), third.token(), third.secret_key(), "phone", 0};
    // Check connects the same peer anew, so the refusal just above does not carry over.
    EXPECT_EQ(Check(again, three, three.secret), 0);
}

TEST_F(LocalServiceShares, ExpiredSessionsAreSweptWhileTheServiceRuns) {
    for (int i = 0; i < 20; ++i) service->CreateGuestSession();
    ASSERT_EQ(service->SessionCount(), 20u);
    // Moves past the lifetime of every session and past one whole sweep interval. No request
    // follows, so the sessions have to go by the service's own sweep and not by a lookup that
    // finds them stale.
    now += LocalService::kSessionLifetimeSeconds + LocalService::kSessionSweepSeconds + 1;
    EXPECT_TRUE(service->WaitUntil([&] { return service->SessionCount() == 0; }, 5000));
}

TEST_F(LocalServiceShares, RegistrationsAreRatedPerDevicePerConnectionAndForTheService) {
    // Each login here has its own connection but the same device, so it is the device's burst that
    // runs out.
    const int perDevice = static_cast<int>(bounds::kRegistrationsPerDevice.burst);
    for (int i = 0; i < perDevice; ++i) ASSERT_EQ(Login("", "one-phone"), 0) << i;
    EXPECT_EQ(Login("", "one-phone"), 4);
    PVPProtobuf_Token::User_LoginOrRegister_Response known;
    ASSERT_EQ(Login("", "another-phone", &known), 0);
    EXPECT_EQ(Login(known.app_guest_access_token(), "one-phone"), 0);  // a known player is not registering

    // One connection, a new device each time.
    RawPeer http;
    ASSERT_TRUE(http.Connect(service->httpPort()));
    const int perConnection = static_cast<int>(bounds::kRegistrationsPerConnection.burst);
    std::string requests;
    // One request more than the burst, each for a different device so that the per-device rate
    // stays out of it. Sending them all at once leaves little time for the rate to refill.
    for (int i = 0; i <= perConnection; ++i) {
        requests += KeepAlivePost("User/LoginOrRegister", LoginForm("", "conn-" + std::to_string(i)));
    }
    http.Send(requests);
    std::string text = http.ReadAll(1500);
    std::vector<std::int32_t> codes;
    while (true) {
        const auto [status, body] = lstest::HttpReply(text);
        if (status == 0) break;
        codes.push_back(lstest::ReplyCode(body));
        // Cuts off the reply just read: the headers, the four bytes of the blank line and the
        // body. If the blank line is found at 56 and the body has 20 bytes, 80 bytes go and the
        // next reply starts the text.
        text.erase(0, text.find("\r\n\r\n") + 4 + body.size());
    }
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(perConnection + 1));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), perConnection);
    EXPECT_EQ(codes.back(), 4);

    // The whole service: a new device and connection each time, until the shared rate says no.
    const auto start = std::chrono::steady_clock::now();
    int made = 0;
    std::int32_t code = 0;
    // The count is tested first, so 3000 is a hard stop. When a login is refused, code keeps its
    // reply and made counts only those that passed.
    for (; made < 3000 && (code = Login("", "device-" + std::to_string(made))) == 0; ++made) {
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code, 4);
    // Refill during the loop is allowed for: a burst of 100 at 5 per second over 2 seconds permits
    // 111. Only the upper side is checked, as earlier logins in this test may have used part of
    // the burst.
    EXPECT_LE(made, static_cast<int>(bounds::kRegistrations.burst + bounds::kRegistrations.perSecond * seconds) + 1);
}

TEST_F(LocalServiceShares, FriendRequestsAreRatedPerConnection) {
    const auto me = service->CreateGuestSession();
    RawPeer peer;
    ASSERT_EQ(Check(peer, me, me.secret), 0);
    std::vector<std::uint64_t> others;
    // Thirty different targets, so no request repeats an earlier one; the burst has to stay below
    // this number for the loop to meet a refusal.
    for (int i = 0; i < 30; ++i) others.push_back(service->CreateGuestSession().playerId);
    int passed = 0;
    std::int32_t code = 0;
    for (std::uint64_t to : others) {
        PVPProtobuf::Social_AddFriend_Request q;
        q.set_to_player_id(to);
        code = Call(peer, me, kAddFriend, Bytes(q));
        if (code != 0) break;
        ++passed;
    }
    EXPECT_EQ(code, 4);
    EXPECT_GE(passed, static_cast<int>(bounds::kFriendRequestsPerConnection.burst));
    // The two extra leave room for refill while the requests make their round trips.
    EXPECT_LE(passed, static_cast<int>(bounds::kFriendRequestsPerConnection.burst) + 2);
}

TEST_F(LocalServiceShares, AFloodOfRoomMessagesDisconnectsTheSenderAndTheRoomHearsItLeave) {
    const auto a = service->CreateGuestSession();
    const auto b = service->CreateGuestSession();
    RawPeer pa, pb;
    Pair(pa, a, pb, b);
    PVPProtobuf::Room_NewMessage_Request q;
    q.set_message("emoji");
    const int burst = static_cast<int>(bounds::kRoomMessages.burst);
    std::string flood;
    // Half the burst, so the sender must stay connected. The frames are built first and sent in
    // one go to arrive faster than the rate refills.
    for (int i = 0; i < burst / 2; ++i)
        flood += RawPeer::Frame(static_cast<std::uint16_t>(1000 + i), kRoomMessage, Bytes(q), a.secret);
    pa.Send(flood);  // within the rate: every one is relayed
    int relayed = 0;
    while (relayed < burst / 2) {
        const auto f = pb.ReadFrame(3000);
        ASSERT_TRUE(f);
        relayed += f->type == kRoomMessageBroadcast ? 1 : 0;
    }
    EXPECT_TRUE(service->IsInRoom(a.playerId));
    flood.clear();
    // Twice the burst cannot fit in what is left. With a burst of 40, 20 were used above and 80
    // follow, so about 20 more are relayed before the sender is cut off.
    for (int i = 0; i < 2 * burst; ++i)
        flood += RawPeer::Frame(static_cast<std::uint16_t>(i), kRoomMessage, Bytes(q), a.secret);
    pa.Send(flood);
    bool heardLeave = false;
    while (const auto f = pb.ReadFrame(3000)) {
        relayed += f->type == kRoomMessageBroadcast ? 1 : 0;
        if (f->type == kOtherLeftRoom) {
            heardLeave = true;
            break;
        }
    }
    EXPECT_TRUE(heardLeave);
    // The count runs on from the first half, so it covers both floods; the 5 allows for refill.
    EXPECT_LE(relayed, burst + 5);
    EXPECT_TRUE(pa.ClosedByPeer(3000));
    EXPECT_FALSE(service->IsInRoom(a.playerId));
}

TEST_F(LocalServiceShares, TheTokenLockOutShutsOutTheFailingAddressNotTheOwner) {
    const auto owner = service->CreateGuestSession();
    RawPeer attacker;
    if (!attacker.Connect(service->tcpPort(), "127.0.0.1", "127.0.0.2")) {
        GTEST_SKIP() << "no 127.0.0.2 here";
    }
    // Check reconnects on each turn, so the failures must be counted by address and not by
    // connection.
    for (int i = 0; i < LocalService::kTokenFailuresAllowed; ++i) {
        EXPECT_EQ(Check(attacker, owner, "guess" + std::to_string(i), "127.0.0.2"), 15);
    }
    EXPECT_EQ(Check(attacker, owner, owner.secret, "127.0.0.2"), 4);  // even the right one, from there
    RawPeer mine;
    EXPECT_EQ(Check(mine, owner, owner.secret, "127.0.0.1"), 0);
}

TEST_F(LocalServiceShares, ASignedRequestReplayedIsRefused) {
    const auto me = service->CreateGuestSession();
    PVPProtobuf_Token::User_UpdateInfo_Request q;
    q.set_country_code("FR");
    // Built once and posted unchanged, so the second post is the same request byte for byte.
    const std::string form = lstest::SignedForm(Bytes(q), me.token, me.secret);
    const auto post = [&](const std::string& body) {
        RawPeer http;
        EXPECT_TRUE(http.Connect(service->httpPort()));
        http.Send(lstest::HttpPost("User/UpdateInfo", body));
        return lstest::ReplyCode(lstest::HttpReply(http.ReadAll(3000)).second);
    };
    EXPECT_EQ(post(form), 0);
    EXPECT_EQ(post(form), 15);
    EXPECT_EQ(post(lstest::SignedForm(Bytes(q), me.token, me.secret)), 0);  // a fresh once
    now += LocalService::kOnceWindowSeconds + 1;
    EXPECT_EQ(post(form), 0);  // out of the window (the sessions' lifetime bounds the rest)
    // One character over the limit. The rest matches a request accepted above, so the length is
    // what gets it refused.
    const std::string longOnce(bounds::kOnce + 1, '7');
    EXPECT_EQ(post(lstest::SignedForm(Bytes(q), me.token, me.secret, "0123456789localservicekey0000000", longOnce)),
              15);  // a once too long to keep
}

TEST_F(LocalServiceShares, AnUnansweredChallengeExpiresWithItsChallengersGiveUp) {
    const auto a = service->CreateGuestSession();
    const auto b = service->CreateGuestSession();
    service->MakeFriends(a.playerId, b.playerId);
    RawPeer pa, pb;
    ASSERT_EQ(Check(pa, a, a.secret), 0);
    ASSERT_EQ(Check(pb, b, b.secret), 0);
    PVPProtobuf::Social_SubmitChallenge_Request q;
    q.set_challenge_player_id(b.playerId);
    q.set_lobby_id(1);
    ASSERT_EQ(Call(pa, a, kSubmitChallenge, Bytes(q)), 0);
    const auto keys = service->ChallengesFrom(a.playerId);
    ASSERT_EQ(keys.size(), 1u);
    // Exactly the lifetime, not a second more: the challenge must already count as expired at that
    // moment.
    now += LocalService::kChallengeLifetimeSeconds;
    PVPProtobuf::Social_TakeUpChallenge_Request take;
    take.set_key(keys[0]);
    take.set_is_takeuped(true);
    EXPECT_EQ(Call(pb, b, kTakeUp, Bytes(take)), 13102);
    EXPECT_TRUE(service->WaitUntil([&] { return service->ChallengesFrom(a.playerId).empty(); }, 3000));
    bool withdrawn = false;
    while (const auto f = pb.ReadFrame(2000)) {
        if (f->type == kOtherCancelled) {
            withdrawn = true;
            break;
        }
    }
    EXPECT_TRUE(withdrawn);
}

TEST_F(LocalServiceShares, IdleHttpConnectionsAreClosedSoonerNearTheCap) {
    // The limits are handed over when a service is constructed, so the one from SetUp is stopped
    // and another built with the changed options.
    service.reset();
    options.httpLimits.maxConnections = 20;
    options.httpLimits.busyIdleTimeoutMs = 500;
    service = std::make_unique<LocalService>(options);
    ASSERT_TRUE(service->Start());
    std::vector<std::unique_ptr<RawPeer>> idle;
    // Sixteen of the 20 allowed connections, close enough to the cap for the shorter idle timeout
    // to be expected.
    for (int i = 0; i < 16; ++i) {
        idle.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(idle.back()->Connect(service->httpPort()));
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto& peer : idle) EXPECT_TRUE(peer->ClosedByPeer(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // not the 30 s of a quiet server
    EXPECT_EQ(Login("", "after"), 0);
}
