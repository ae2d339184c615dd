// The local service attacked from outside: malformed and oversized input, slow and many clients,
// stolen tokens, stale players and sessions, overflowing scores.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "local_service/LocalService.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "tests/local_service/ProtoBodies.h"
#include "tests/local_service/RawPeer.h"

using localservice::LocalService;
using localservice::LocalServiceOptions;
using lstest::RawPeer;

using lstest::Bytes;
using lstest::CheckTokenBody;

namespace {

// The tests pass these codes as the second argument of SendFrame to choose the request.
constexpr std::int32_t kCheckToken = 1;
constexpr std::int32_t kPing = 3;
constexpr std::int32_t kMatch = 138;
constexpr std::int32_t kSubmitScore = 403;

// Counts the entries of /proc/self/task, one for each thread of this process, leaving out the dot
// entries. The service runs inside the test process, so its threads are in the number.
int ThreadCount() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir)) {
            count += entry->d_name[0] != '.' ? 1 : 0;
        }
        ::closedir(dir);
    }
    return count;
}

// Each test gets a running service of its own, inside the test process, on a clock that the test
// moves by hand.
class LocalServiceFaults : public ::testing::Test {
protected:
    // Short limits, so a test sees the service give up on a stuck peer within seconds. Waits in
    // the tests are much longer than the 300 ms here, to leave room for a loaded machine.
    static LocalServiceOptions Options() {
        LocalServiceOptions o = LocalServiceOptions::TestMode();
        o.gameLimits.partialTimeoutMs = 300;
        o.httpLimits.partialTimeoutMs = 300;
        o.tokenDeadlineMs = 2000;
        return o;
    }
    void SetUp() override {
        // The clock must be in the options before the service is built from them. Tests that need
        // other limits change the same options and build the service again, which keeps this
        // clock.
        options.now = [this] { return now.load(); };
        service = std::make_unique<LocalService>(options);
        ASSERT_TRUE(service->Start());
    }

    // A game connection past the token check.
    void ConnectChecked(RawPeer& peer, const localservice::Session& session) {
        // An ASSERT that fails in here leaves only this helper: the failure is recorded, but the
        // calling test runs on.
        ASSERT_TRUE(peer.Connect(service->tcpPort()));
        ASSERT_TRUE(peer.SendFrame(0, kCheckToken, CheckTokenBody(session.token), session.secret));
        const auto reply = peer.ReadFrame();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->code, 0);
    }

    // One request on a connection of its own; gives back the HTTP status and the body. The
    // service's own result code is inside the body, so a refused request can still have status
    // 200.
    std::pair<int, std::string> Post(const std::string& path, const std::string& body) {
        RawPeer http;
        EXPECT_TRUE(http.Connect(service->httpPort()));
        http.Send(lstest::HttpPost(path, body));
        return lstest::HttpReply(http.ReadAll(3000));
    }

    // Atomic, since the service may read it while a test moves it. It is declared before the
    // service, so it is destroyed after it and the lambda in the options never reads a dead clock.
    std::atomic<std::int64_t> now{1'800'000'000};
    LocalServiceOptions options = Options();
    std::unique_ptr<LocalService> service;
};

}  // namespace

TEST(LocalServiceForms, PercentEscapesDecodeOrStandForThemselves) {
    // An escape needs two hex digits, in either case; without them the percent sign stays as text
    // and reading goes on at the next character. So in "%%41" the first sign is kept, because "%4"
    // is not a hex pair, and the following "%41" becomes "A".
    const std::pair<const char*, const char*> cases[] = {
        {"a%41b", "aAb"}, {"%zz", "%zz"},         {"%4", "%4"},   {"%", "%"},
        {"a+b", "a b"},   {"%e9%E9", "\xe9\xe9"}, {"%%41", "%A"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(localservice::detail::UrlDecode(in), out) << in;
    }
    // Form values go through the same decoding, so a bad escape in one field must not cost the
    // form that field.
    EXPECT_EQ(localservice::detail::ParseForm("a=%zz&b=%4").at("a"), "%zz");
}

TEST_F(LocalServiceFaults, ABadPercentEscapeIsAnsweredAndTheServiceGoesOn) {
    // The second round is the real check that the first bad request left the service running.
    for (int i = 0; i < 2; ++i) {
        const auto [status, body] = Post("User/LoginOrRegister", "a=%zz&protoStr=%z");
        EXPECT_EQ(status, 200);
        EXPECT_EQ(lstest::ReplyCode(body), 100);  // no usable request in it
    }
}

TEST_F(LocalServiceFaults, HalfSentRequestsHoldNoThreadAndAreClosedInTime) {
    // Taken once the service is up, so its own threads are already counted and any difference
    // later comes from the connections.
    const int threads = ThreadCount();
    std::vector<std::unique_ptr<RawPeer>> slow;
    for (int i = 0; i < 150; ++i) {
        auto game = std::make_unique<RawPeer>();
        ASSERT_TRUE(game->Connect(service->tcpPort()));
        // Seven bytes are fewer than the ten-byte body alone, so this frame can never be complete.
        game->Send(RawPeer::Frame(0, kCheckToken, "0123456789", "").substr(0, 7));
        auto http = std::make_unique<RawPeer>();
        ASSERT_TRUE(http->Connect(service->httpPort()));
        // The header promises 10 body bytes and only 3 follow, so the service is left waiting for
        // the rest.
        http->Send("POST /User/LoginOrRegister HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
        slow.push_back(std::move(game));
        slow.push_back(std::move(http));
    }
    // 300 peers are open by now, and the count waited for is 150, one for each game peer.
    ASSERT_TRUE(service->WaitUntil([&] { return service->AcceptedConnections() == 150; }, 5000));
    // A thread for each connection would show here as up to 300 more.
    EXPECT_EQ(ThreadCount(), threads);
    for (auto& peer : slow) {
        EXPECT_TRUE(peer->ClosedByPeer(5000));
    }
    EXPECT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 0; }, 5000));
}

TEST_F(LocalServiceFaults, ThousandsOfShortConnectionsLeaveNothingBehind) {
    const int threads = ThreadCount();
    for (int i = 0; i < 3000; ++i) {
        // The peer closes its connection at the end of each turn, without having sent a byte.
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(service->tcpPort())) << i;
    }
    // All 3000 must be accepted before the open ones are checked: while connections still wait in
    // the listen queue, the open count can be 0 with work left to do.
    ASSERT_TRUE(service->WaitUntil([&] { return service->AcceptedConnections() == 3000; }, 10000));
    EXPECT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 0; }, 5000));
    EXPECT_EQ(ThreadCount(), threads);
}

// A user's session starts with 1024 open files at most; the service, with its peers in the same process here,
// still holds more connections than that.
TEST_F(LocalServiceFaults, MoreConnectionsThanAUsersUsualDescriptorLimitAreHeld) {
    // The limit belongs to the whole process, so it is put back in a destructor, which also runs
    // when an ASSERT or the skip leaves the test early.
    struct LimitBack {
        rlimit saved{};
        ~LimitBack() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    } back;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &back.saved), 0);
    // Both ends of a connection are in this process, so 1200 connections take 2400 descriptors.
    // That is above the soft limit of 1024 set below, but fits under a hard limit of 4096.
    if (back.saved.rlim_max != RLIM_INFINITY && back.saved.rlim_max < 4096) {
        GTEST_SKIP() << "the hard open-files limit here is below 4096";
    }
    rlimit user = back.saved;
    user.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &user), 0);
    // The service from SetUp started under the old limit. A new one has to start under 1024, so
    // that the test shows it raising the soft limit by itself.
    service.reset();
    service = std::make_unique<LocalService>(options);
    ASSERT_TRUE(service->Start());
    constexpr int kHeld = 1200;
    std::vector<std::unique_ptr<RawPeer>> held;
    bool connected = true;
    // Stops at the first failed connect, so running out is reported once and not for every
    // connection left.
    for (int i = 0; i < kHeld && connected; ++i) {
        held.push_back(std::make_unique<RawPeer>());
        connected = held.back()->Connect(service->tcpPort());
    }
    EXPECT_TRUE(connected);
    EXPECT_EQ(held.size(), static_cast<std::size_t>(kHeld));
    EXPECT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == kHeld; }, 10000));
    held.clear();
    EXPECT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 0; }, 10000));
}

// Out of descriptors, the service neither spins on its listener nor floods the log, and takes the waiting
// connections once descriptors are free again.
TEST_F(LocalServiceFaults, OutOfDescriptorsTheServiceRestsAndThenTakesTheWaitingConnections) {
    // Closes the filler descriptors and restores the limit on every way out of the test; otherwise
    // later tests would run without descriptors.
    struct LimitBack {
        rlimit saved{};
        std::vector<int> filler;
        ~LimitBack() {
            for (int fd : filler) ::close(fd);
            ::setrlimit(RLIMIT_NOFILE, &saved);
        }
    } back;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &back.saved), 0);
    ::testing::internal::CaptureStderr();  // its file is opened now, while descriptors are free
    // Three client sockets made first; then every descriptor below a low limit is taken, so the service has none
    // left to accept their connections with.
    struct Clients {
        // Starts at -1 so that the destructor closes no descriptor by mistake when a socket could
        // not be made; close(-1) just returns an error.
        int fds[3] = {-1, -1, -1};
        ~Clients() {
            for (int fd : fds) ::close(fd);
        }
    } clients;
    for (int& fd : clients.fds) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
    }
    // The limit bounds descriptor numbers, not how many are open, so the highest number in use
    // decides it. With 20 as the highest, the limit becomes 28 and numbers up to 27 can still be
    // given out.
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
    rlimit low = back.saved;
    low.rlim_cur = static_cast<rlim_t>(highest) + 8;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // open takes the lowest free number, so this also fills the gaps below the highest one. It
    // ends when open fails, and from then on accept has no number to give a connection.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) back.filler.push_back(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(service->tcpPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel completes the handshake for a listening socket before accept is called, so these
    // connects succeed although the service cannot take them yet.
    for (int fd : clients.fds)
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);  // the backlog
    // Long enough for a service that retried without a pause to write a great many log lines,
    // which the count at the end would catch.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The limit itself stays low; the numbers given back here are what the service needs to accept
    // again.
    for (int fd : back.filler) ::close(fd);
    // Emptied so that the destructor does not close these numbers again: by then they may belong
    // to connections the service has just accepted.
    back.filler.clear();
    EXPECT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 3; }, 5000));
    // Read only after the three connections were taken, so the log covers both the shortage and
    // the recovery.
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    // Moving one character on after each match keeps find from returning the same place forever.
    for (std::size_t at = 0; (at = log.find("out of descriptors", at)) != std::string::npos; ++at) ++lines;
    // At least one line shows that the shortage really happened; at most two show that it is not
    // logged at every attempt.
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 2u);
}

// Over the cap a connection waits in the listen queue (sized to the cap) and is taken as soon as a place frees.
TEST_F(LocalServiceFaults, OverTheConnectionCapConnectionsWaitTheirTurn) {
    // The service is built again because the changed cap has to be in the options it is
    // constructed with.
    service.reset();
    options.gameLimits.maxConnections = 20;
    service = std::make_unique<LocalService>(options);
    ASSERT_TRUE(service->Start());
    std::vector<std::unique_ptr<RawPeer>> held;
    for (int i = 0; i < 20; ++i) {
        held.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(held.back()->Connect(service->tcpPort()));
    }
    ASSERT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 20; }, 5000));
    std::vector<std::unique_ptr<RawPeer>> waiting;
    for (int i = 0; i < 15; ++i) {
        waiting.push_back(std::make_unique<RawPeer>());
        // These connects succeed in the kernel's queue, so success here does not mean that the
        // service has accepted them.
        ASSERT_TRUE(waiting.back()->Connect(service->tcpPort()));
    }
    // A waiting connection must be neither dropped nor accepted: it stays open for the 300 ms, and
    // the accepted count remains at 20.
    EXPECT_FALSE(waiting.front()->ClosedByPeer(300));
    EXPECT_EQ(service->AcceptedConnections(), 20);
    // Frees 15 places for the 15 that wait: accepted goes from 20 to 20 + 15 = 35, while open
    // returns to 20 - 15 + 15 = 20.
    held.erase(held.begin(), held.begin() + 15);
    EXPECT_TRUE(service->WaitUntil([&] { return service->AcceptedConnections() == 35; }, 5000));
    EXPECT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 20; }, 5000));
    for (auto& peer : waiting) EXPECT_FALSE(peer->ClosedByPeer(0));
}

TEST_F(LocalServiceFaults, OversizedBodiesAreRefusedBeforeTheyArrive) {
    RawPeer http;
    ASSERT_TRUE(http.Connect(service->httpPort()));
    // Declares 50 MiB and sends only 64 KiB, so the 413 has to come from the declared length and
    // not from counting a body that never arrives in full.
    http.Send("POST /User/LoginOrRegister HTTP/1.1\r\nContent-Length: 52428800\r\n\r\n" + std::string(65536, 'a'));
    const std::string reply = http.ReadAll(5000);
    EXPECT_EQ(lstest::HttpReply(reply).first, 413);
    EXPECT_TRUE(http.ClosedByPeer());
    EXPECT_EQ(Post("User/LoginOrRegister", "x").first, 200);  // the next one is served
}

TEST(LocalServiceJournal, OutOfTestModeNothingIsKeptAndNoControlActs) {
    // Built with the default options and not by the fixture, whose options come from TestMode().
    LocalService service;  // not in test mode
    ASSERT_TRUE(service.Start());
    const auto session = service.CreateGuestSession();
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(service.tcpPort()));
    peer.SendFrame(0, kCheckToken, CheckTokenBody(session.token), session.secret);
    ASSERT_TRUE(peer.ReadFrame());
    peer.SendFrame(1, kPing, "", session.secret);
    ASSERT_TRUE(peer.ReadFrame());
    // Two frames have been answered by now, so an empty list means they were not recorded, not
    // that nothing came.
    EXPECT_TRUE(service.Received().empty());
    EXPECT_TRUE(service.HttpRequests().empty());
    // If this had an effect, the ping sent at the end would get no answer. The two calls after it
    // return 0, which here means that nothing was added.
    service.SetHeartbeatStalled(true);
    EXPECT_EQ(service.AddScriptedOpponent("nobody", 1, 0), 0u);
    EXPECT_EQ(service.AddFacebookAccount("token", "name"), 0u);
    peer.SendFrame(2, kPing, "", session.secret);
    EXPECT_TRUE(peer.ReadFrame());  // the heartbeat is still answered
}

TEST_F(LocalServiceFaults, BadChecksumsCloseTheConnectionAndAnAddressThatKeepsFailingIsRefused) {
    const auto session = service->CreateGuestSession();
    RawPeer peer;
    ConnectChecked(peer, session);
    // The connection has already passed its token check, so this shows that later frames have
    // their checksum verified too.
    peer.SendFrame(5, kPing, "", "not the secret");
    const auto refused = peer.ReadFrame();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 15);
    EXPECT_TRUE(peer.ClosedByPeer());

    // Each guess needs a new connection, since the service closes the old one after a bad
    // checksum. All kTokenFailuresAllowed guesses still get 15; the attempt after them is the
    // first to get 4.
    for (int i = 0; i < LocalService::kTokenFailuresAllowed; ++i) {
        ASSERT_TRUE(peer.Connect(service->tcpPort()));
        peer.SendFrame(0, kCheckToken, CheckTokenBody(session.token), "guess" + std::to_string(i));
        const auto reply = peer.ReadFrame();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, 15);
        EXPECT_TRUE(peer.ClosedByPeer());
    }
    // Now even the right checksum is refused for a while from this address: the token is not checked at all.
    ASSERT_TRUE(peer.Connect(service->tcpPort()));
    peer.SendFrame(0, kCheckToken, CheckTokenBody(session.token), session.secret);
    const auto reply = peer.ReadFrame();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 4);
}

TEST_F(LocalServiceFaults, ALoginIsCheckedOnlyWithSecretsOfThePlayerOrDeviceItComesFrom) {
    // Sends one guest login and returns its reply code. The message starts after the first 4 bytes
    // of the body, and is parsed into out only when there is something behind them.
    const auto login = [&](const std::string& guestToken, const std::string& device, const std::string& secret,
                           PVPProtobuf_Token::User_LoginOrRegister_Response* out = nullptr) {
        PVPProtobuf_Token::User_LoginOrRegister_Request q;
        q.set_login_type(2);
        q.set_app_guest_access_token(guestToken);
        q.set_unique_identifier(device);
        q.set_app_key("0123456789localservicekey0000000");
        const auto [status, body] = Post("User/LoginOrRegister", lstest::SignedForm(Bytes(q), "", secret));
        if (out != nullptr && body.size() > 4) {
            out->ParsePartialFromString(body.substr(4));
        }
        return lstest::ReplyCode(body);
    };
    PVPProtobuf_Token::User_LoginOrRegister_Response first;
    // Registers player A on phone-a. A first login has no secret yet, so it is signed with an
    // empty one.
    ASSERT_EQ(login("", "phone-a", "", &first), 0);
    const std::string secretA = first.secret_key();
    const auto other = service->CreateGuestSession();  // someone else's session

    struct Case {
        const char* what;
        std::string guestToken;
        std::string device;
        std::string secret;
        std::int32_t code;
    };
    // The secret may belong to the player the guest token names (first row) or to one known on the
    // device (second row); the third row has neither and gets 15. The rows share one service and
    // run in order, so phone-c must stay a device without a successful login until the row that
    // expects 15 has run.
    const Case cases[] = {
        {"A again, signed with A's secret, from anywhere", first.app_guest_access_token(), "phone-b", secretA, 0},
        {"a new guest on A's device, signed with A's secret", "", "phone-a", secretA, 0},
        {"a new guest elsewhere, signed with A's secret", "", "phone-c", secretA, 15},
        {"A, signed with another player's secret", first.app_guest_access_token(), "phone-c", other.secret, 15},
        {"A, signed with nothing", first.app_guest_access_token(), "phone-c", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(login(c.guestToken, c.device, c.secret), c.code) << c.what;
    }
}

TEST_F(LocalServiceFaults, AnAccountRequestIsCheckedWithTheSecretOfTheSessionItNames) {
    const auto mine = service->CreateGuestSession();
    const auto theirs = service->CreateGuestSession();
    PVPProtobuf_Token::User_UpdateInfo_Request q;
    q.set_country_code("FR");
    // The other secret is a valid one, only of another session, so 15 shows that the checksum is
    // tied to the token in the request. The second call differs in nothing but the secret.
    EXPECT_EQ(
        lstest::ReplyCode(Post("User/UpdateInfo", lstest::SignedForm(Bytes(q), mine.token, theirs.secret)).second), 15);
    EXPECT_EQ(lstest::ReplyCode(Post("User/UpdateInfo", lstest::SignedForm(Bytes(q), mine.token, mine.secret)).second),
              0);
}

TEST_F(LocalServiceFaults, AWaitingPlayerWhoseConnectionEndsIsMatchedWithNobody) {
    const auto a = service->CreateGuestSession();
    const auto b = service->CreateGuestSession();
    PVPProtobuf::Lobby_MatchOpponent_Request q;
    q.set_standard(100);
    q.set_lobby_id(2);
    // Asks for a match and tells whether an opponent was found at once. A missing reply is
    // recorded as a failure and then reads as false. Both players send the same request, so they
    // would suit each other.
    const auto match = [&](RawPeer& peer, const localservice::Session& s) {
        peer.SendFrame(9, kMatch, Bytes(q), s.secret);
        PVPProtobuf::Lobby_MatchOpponent_Response r;
        const auto reply = peer.ReadFrame();
        EXPECT_TRUE(reply);
        r.ParsePartialFromString(reply ? reply->body : "");
        return r.is_match_finished();
    };
    {
        RawPeer peerA;
        ConnectChecked(peerA, a);
        EXPECT_FALSE(match(peerA, a));
    }
    // The service must have seen A's connection end before B asks; otherwise B could rightly be
    // paired with A.
    ASSERT_TRUE(service->WaitUntil([&] { return service->OpenConnections() == 0; }, 5000));
    RawPeer peerB;
    ConnectChecked(peerB, b);
    EXPECT_FALSE(match(peerB, b));
    EXPECT_FALSE(service->IsInRoom(b.playerId));
}

TEST_F(LocalServiceFaults, SessionsExpireAfterADayUnused) {
    const auto session = service->CreateGuestSession();
    // Two steps of lifetime - 10 put the second check at twice the lifetime - 20 after the session
    // was made. It can pass only if the first check restarted the count.
    now += LocalService::kSessionLifetimeSeconds - 10;
    {
        RawPeer peer;
        ConnectChecked(peer, session);  // a use renews it
    }
    now += LocalService::kSessionLifetimeSeconds - 10;
    {
        RawPeer peer;
        ConnectChecked(peer, session);
    }
    // One second more than a lifetime since the last use. Token and checksum are still right, so
    // code 16 is for the age alone.
    now += LocalService::kSessionLifetimeSeconds + 1;
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(service->tcpPort()));
    peer.SendFrame(0, kCheckToken, CheckTokenBody(session.token), session.secret);
    const auto reply = peer.ReadFrame();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 16);
}

TEST_F(LocalServiceFaults, ScoreAdditionsSaturate) {
    const auto session = service->CreateGuestSession();
    RawPeer peer;
    ConnectChecked(peer, session);
    // Submits one score and returns the reply code, or -1 when no frame came, which matches no
    // expected code.
    const auto add = [&](std::uint32_t score) {
        PVPProtobuf::Leaderboard_SubmitScore_Request q;
        q.set_id("id1");
        q.set_score(score);
        q.set_type(2);
        q.set_submit_mark(0);
        peer.SendFrame(3, kSubmitScore, Bytes(q), session.secret);
        const auto reply = peer.ReadFrame();
        return reply ? reply->code : -1;
    };
    // Fits in the unsigned 32-bit field but is above INT32_MAX, 2147483647, so a plain conversion
    // to a signed score would turn negative.
    ASSERT_EQ(add(4'000'000'000u), 0);
    EXPECT_EQ(service->ScoreOf(session.playerId), INT32_MAX);
    // From 5 below the top, adding 100 would pass it by 95; the sum has to stop at the top and not
    // wrap around.
    service->SetScore(session.playerId, INT32_MAX - 5);
    ASSERT_EQ(add(100), 0);
    EXPECT_EQ(service->ScoreOf(session.playerId), INT32_MAX);
}

TEST(LocalServiceListen, OnlyOnTheAddressGiven) {
    LocalServiceOptions options;
    options.host = "::1";
    // The IPv4 loopback may have a listener of its own on the same port number (another test's service, started
    // in parallel): an answer there is only the service's when it comes on fresh ports each time.
    bool answeredOnIpv4 = true;
    // Each turn starts a new service and destroys it at the end. One turn without an IPv4 answer
    // is enough to pass; only an answer in all three fails the test.
    for (int attempt = 0; attempt < 3 && answeredOnIpv4; ++attempt) {
        LocalService service(options);
        if (!service.Start()) {
            GTEST_SKIP() << "no IPv6 loopback here";
        }
        answeredOnIpv4 = false;
        for (const std::uint16_t port : {service.tcpPort(), service.httpPort()}) {
            RawPeer peer;
            EXPECT_TRUE(peer.Connect(port, "::1"));
            if (peer.Connect(port, "127.0.0.1")) answeredOnIpv4 = true;
        }
        // An IPv6 address stands in brackets in a URI, so its colons are not taken for the one
        // before the port.
        EXPECT_EQ(service.BaseUri(), "http://[::1]:" + std::to_string(service.httpPort()) + "/");
    }
    EXPECT_FALSE(answeredOnIpv4);
}

TEST_F(LocalServiceFaults, AnAutomaticLoginResumesOnlyThePlayerItClaimsAndRegistersNoOne) {
    // Returns the reply code together with the player id, so a test can check both that a login
    // passed and whom it resumed. With no message in the reply, the id stays at its default of 0.
    const auto autoLogin = [&](std::int32_t loginType, const std::string& guestToken, const std::string& facebookToken,
                               std::uint64_t claimed) {
        PVPProtobuf_Token::User_AutoLogin_Request q;
        q.set_app_login_type(loginType);
        q.set_app_guest_access_token(guestToken);
        q.set_app_facebook_access_token(facebookToken);
        q.set_app_player_id(claimed);
        q.set_unique_identifier("phone-auto");
        q.set_app_key("0123456789localservicekey0000000");
        const auto [status, body] = Post("User/AutoLogin", lstest::SignedForm(Bytes(q), "", ""));
        EXPECT_EQ(status, 200);
        PVPProtobuf_Token::User_AutoLogin_Response reply;
        if (body.size() > 4) {
            reply.ParsePartialFromString(body.substr(4));
        }
        return std::make_pair(lstest::ReplyCode(body), reply.player_id());
    };
    PVPProtobuf_Token::User_LoginOrRegister_Request first;
    first.set_login_type(2);
    first.set_unique_identifier("phone-guest");
    first.set_app_key("0123456789localservicekey0000000");
    PVPProtobuf_Token::User_LoginOrRegister_Response guest;
    const auto body = Post("User/LoginOrRegister", lstest::SignedForm(Bytes(first), "", "")).second;
    ASSERT_EQ(lstest::ReplyCode(body), 0);
    ASSERT_TRUE(guest.ParsePartialFromString(body.substr(4)));
    const std::uint64_t ann = guest.player_id();
    const std::uint64_t bob = service->AddFacebookAccount("fb-token-bob", "Bob");
    ASSERT_NE(bob, 0u);
    // Counted after both players exist, so whatever sessions their set-up opened are already in
    // it.
    const std::size_t sessionsBefore = service->SessionCount();

    // The code follows the login type: 10009 for a guest, 10007 for Facebook, 10006 for an unknown
    // type. In the first and fourth rows the token is good and only the claimed id is another
    // player's; in the last one token and id agree and the type alone is wrong.
    const struct {
        const char* what;
        std::int32_t loginType;
        std::string guestToken;
        std::string facebookToken;
        std::uint64_t claimed;
        std::int32_t code;
    } refused[] = {
        {"a guest claiming another player", 2, guest.app_guest_access_token(), "", bob, 10009},
        {"an unknown guest token", 2, "no-such-guest-token", "", ann, 10009},
        {"no guest token at all", 2, "", "", 0, 10009},
        {"Facebook claiming another player", 3, "", "fb-token-bob", ann, 10007},
        {"an unknown Facebook token", 3, "", "no-such-fb-token", bob, 10007},
        {"a login type the service does not know", 1, guest.app_guest_access_token(), "", ann, 10006},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(autoLogin(c.loginType, c.guestToken, c.facebookToken, c.claimed).first, c.code) << c.what;
    }
    EXPECT_EQ(service->SessionCount(), sessionsBefore);  // nothing was registered or opened

    // The same tokens pass once the claimed id is their own player's. Each login opens one
    // session, hence the two more below.
    EXPECT_EQ(autoLogin(2, guest.app_guest_access_token(), "", ann), std::make_pair(0, ann));
    EXPECT_EQ(autoLogin(3, "", "fb-token-bob", bob), std::make_pair(0, bob));
    EXPECT_EQ(service->SessionCount(), sessionsBefore + 2);
}
