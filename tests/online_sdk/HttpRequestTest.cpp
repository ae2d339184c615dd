/*
 * Tests the SDK's HTTP requests, from the signed text, URL and base address rule up to whole login
 * exchanges with a service running on loopback. The fixture starts the service, puts its address
 * into the process-wide settings and then calls PVPGlobal::Init. Login posts one request and
 * waits, running HTTP completions, until the callback has filled an Outcome. Tests script the
 * service's next reply beforehand and compare the resulting type, code and message.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "local_service/LocalService.h"
#include "online_sdk/core/Md5.h"
#include "online_sdk/http/HttpProtocol.h"
#include "online_sdk/http/HttpRequestHandler.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Config.h"
#include "tests/online_sdk/HexBytes.h"
#include "tests/online_sdk/SdkTestSupport.h"
#include "tests/rig/ScopedEnv.h"

using pvpsdk::HttpRequestHandler;
using Type = pvpsdk::HttpRequestHandler::NetworkMsgType;
using LoginProto = pvpsdk::HttpProtocol<PVPProtobuf_Token::User_LoginOrRegister_Request,
                                        PVPProtobuf_Token::User_LoginOrRegister_Response>;

// With an empty token the signed text carries a bare "&token", while the posted form still has a
// token field with an empty value. Both sides must build this exact text or the digests differ.
TEST(SdkHttpRequest, ChecksumTextHasNoEqualsAfterToken) {
    const std::string key = "0123456789abcdefghijklmnopqrstuv";
    EXPECT_EQ(HttpRequestHandler::CheckSumText(key, "17000000005", "CgFr", 7, "", ""),
              "appKey=" + key + "&once=17000000005&protoStr=CgFr&requestId=7&token&version=2");
    // Digests worked out independently of this code.
    EXPECT_EQ(pvpsdk::Md5::LowerHex(HttpRequestHandler::CheckSumText(key, "17000000005", "CgFr", 7, "", "")),
              "7109ccf83d11b590dce19b353edc8083");
    // The same fields with the secret "s3" give another digest, so the secret is part of what is
    // hashed.
    EXPECT_EQ(pvpsdk::Md5::LowerHex(HttpRequestHandler::CheckSumText(key, "17000000005", "CgFr", 7, "", "s3")),
              "d8d24dbb8227787dab5e9ab66de51a55");
}

TEST(SdkHttpRequest, UrlFollowsTheRequestClass) {
    pvpsdk::PVPGlobal::Init("abc_qd");
    pvpsdk::HttpProtocol<PVPProtobuf_Token::Leaderboard_GetList_Request,
                         PVPProtobuf_Token::Leaderboard_GetList_Response>
        page;
    // The path comes from the message class: Leaderboard_GetList_Request becomes
    // Leaderboard/GetList. The base comes from the app key, and both keys used here, which end in
    // _qd, lead to QdevHttpUri.
    EXPECT_EQ(page.GetRequestUrl(), pvpsdk::Config::QdevHttpUri() + "Leaderboard/GetList");
    EXPECT_EQ(pvpsdk::Config::UriForKey("x_al_qd"), pvpsdk::Config::QdevHttpUri());
}

TEST(SdkHttpRequest, OnlyHttpsOrLoopback) {
    EXPECT_TRUE(pvpsdk::SdkSettings::IsAllowedBaseUri("https://online.example.com/"));
    EXPECT_TRUE(pvpsdk::SdkSettings::IsAllowedBaseUri("http://127.0.0.1:8080/"));
    EXPECT_TRUE(pvpsdk::SdkSettings::IsAllowedBaseUri("http://localhost/"));
    EXPECT_FALSE(pvpsdk::SdkSettings::IsAllowedBaseUri("http://online.example.com/"));
    // The loopback address is only the beginning of a longer host name here, so a prefix
    // comparison would wrongly accept it.
    EXPECT_FALSE(pvpsdk::SdkSettings::IsAllowedBaseUri("http://127.0.0.1.example.com/"));
    EXPECT_FALSE(pvpsdk::SdkSettings::IsAllowedBaseUri(""));
    // The host is what the URL parser finds, not how the text starts.
    for (const char* uri : {"http://127.0.0.1:80@other-host/", "http://localhost@other-host/",
                            "http://127.0.0.1:x@other-host:8080/", "http://[::1]@other-host/", "ftp://127.0.0.1/"}) {
        // In the addresses with an @, the text before it is user information and the real host is
        // other-host. The ftp address does name loopback but is refused for its scheme.
        EXPECT_FALSE(pvpsdk::SdkSettings::IsAllowedBaseUri(uri)) << uri;
    }
    EXPECT_TRUE(pvpsdk::SdkSettings::IsAllowedBaseUri("http://[::1]:8080/"));
    // Scheme and host are matched without regard to case.
    EXPECT_TRUE(pvpsdk::SdkSettings::IsAllowedBaseUri("HTTP://LOCALHOST:8080/"));
}

namespace {

class SdkHttpExchange : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the service runs before its address is read, and the settings are in
        // place before Init. Tests that change awsHttpUri later call Init again for the same
        // reason.
        ASSERT_TRUE(service.Start());
        pvpsdk::SdkSettings settings = pvpsdk::SdkSettings::Current();
        settings.awsHttpUri = service.BaseUri();
        pvpsdk::SdkSettings::SetCurrent(settings);
        pvpsdk::PVPGlobal::Init("0123456789abcdefghijklmnopqrstuv");
    }

    // The initial code of 0 equals success, so the values mean something only once done is true;
    // Login reports a failure if it never becomes so.
    struct Outcome {
        bool done = false;
        Type type = Type::server;
        std::string message;
        std::int32_t code = 0;
        std::optional<PVPProtobuf_Token::User_LoginOrRegister_Response> reply;
    };

    // Sends one guest login and returns what the callback saw. The callback writes into the local
    // outcome by reference, so it has to run before this method returns: timeoutSec must stay well
    // under the 8 second wait.
    Outcome Login(const std::string& secret = {}, int timeoutSec = 5) {
        auto proto = std::make_shared<LoginProto>();
        PVPProtobuf_Token::User_LoginOrRegister_Request request;
        request.set_app_key(pvpsdk::Config::appKey());
        request.set_device_type(1);
        request.set_login_type(2);
        request.set_unique_identifier("device");
        proto->SetReqMsg(request);
        // A fixed id, so that the form and the signed text can be compared literally.
        proto->requestId = 7;
        Outcome outcome;
        HttpRequestHandler::PostRequest(
            proto,
            [&](Type type, const std::string& message, std::shared_ptr<pvpsdk::AbstractHttpProtocol> p) {
                outcome.done = true;
                outcome.type = type;
                outcome.message = message;
                // The cast yields null when the callback gets no login protocol object; ResultCode
                // is told so through its last argument. The reply is read only for code 0.
                auto* login = dynamic_cast<LoginProto*>(p.get());
                outcome.code = HttpRequestHandler::ResultCode(type, p.get(), login != nullptr);
                if (outcome.code == 0) {
                    outcome.reply = login->GetResMsg();
                }
            },
            secret, timeoutSec, timeoutSec);
        EXPECT_TRUE(sdktest::WaitFor([&] { return outcome.done; }, 8000));
        return outcome;
    }

    // Built before SetUp changes the settings, so it holds the earlier ones. Being declared ahead
    // of the service, it is destroyed after it and puts them back last.
    sdktest::SettingsRestorer restoreSettings;
    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
};

}  // namespace

TEST_F(SdkHttpExchange, GuestLoginFormIsSignedAndAnswered) {
    const Outcome outcome = Login("prev");
    EXPECT_EQ(outcome.type, Type::protocol);
    // The type is still protocol: the exchange itself worked and the refusal is the service's own
    // code.
    EXPECT_EQ(outcome.code, 15);  // signed with a secret the service never gave out

    const Outcome fresh = Login();
    ASSERT_EQ(fresh.code, 0);
    ASSERT_TRUE(fresh.reply.has_value());
    EXPECT_NE(fresh.reply->player_id(), 0u);
    EXPECT_EQ(fresh.reply->port(), service.tcpPort());
    EXPECT_FALSE(fresh.reply->app_guest_access_token().empty());

    const auto record = service.HttpRequests().back();
    EXPECT_EQ(record.path, "User/LoginOrRegister");
    // rfind with position 0 tests for a prefix, so this fixes appKey and protoStr as the first two
    // fields of the body.
    EXPECT_EQ(record.body.rfind("appKey=0123456789abcdefghijklmnopqrstuv&protoStr=", 0), 0u);
    const auto& form = record.form;
    EXPECT_EQ(form.at("requestId"), "7");
    EXPECT_EQ(form.at("version"), "2");
    EXPECT_EQ(form.at("token"), "");
    // Rebuilds the signed text from the values the service received, since once is not known in
    // advance.
    const std::string text = "appKey=" + form.at("appKey") + "&once=" + form.at("once") +
                             "&protoStr=" + form.at("protoStr") + "&requestId=7&token&version=2";
    EXPECT_EQ(form.at("checkSum"), pvpsdk::Md5::LowerHex(text));
    EXPECT_GE(form.at("once").size(), 11u);
}

TEST_F(SdkHttpExchange, ReplyRules) {
    using localservice::HttpReplyOut;
    // One scripted reply and the outcome it must give. In the reply, the status and body come
    // first, optionally followed by a delay in milliseconds, a flag for dropping the connection
    // and a point at which the body is cut.
    struct Case {
        const char* name;
        HttpReplyOut reply;
        Type type;
        std::int32_t code;
        const char* message;
    };
    // The explicit length is needed: built from the literal alone, the string would end at the
    // first zero byte and be empty.
    const std::string code0 = std::string("\0\0\0\0", 4);
    // A 200 body starts with a four-byte little-endian code, then the message: 11 27 00 00 is
    // 0x2711, or 10001. Fewer than four bytes give -1, and an unreadable message after code 0
    // gives 2. A connection dropped before any reply is a network error, but one cut after the
    // status line is a server error.
    const Case cases[] = {
        {"empty 200", {200, ""}, Type::protocol, -1, "请求成功"},
        {"short body", {200, std::string("\1\0\0", 3)}, Type::protocol, -1, "请求成功"},
        {"exactly four bytes", {200, std::string("\1\0\0\0", 4)}, Type::protocol, 1, "请求成功"},
        {"little-endian code", {200, std::string("\x11\x27\0\0", 4)}, Type::protocol, 10001, "请求成功"},
        {"garbage after code 0", {200, code0 + "\xff\xff\xff"}, Type::protocol, 2, "请求成功"},
        {"404", {404, ""}, Type::server, -1, "未知错误"},
        {"500 without body", {500, ""}, Type::server, -1, ""},
        {"500 with text", {500, "down"}, Type::server, -1, "down"},
        {"dropped without reply", {200, "", 0, true}, Type::network, 90001, "未知错误"},
        {"cut short", {200, code0 + "abcdef", 0, false, 5}, Type::server, -1, "未知错误"},
        {"over the 8 MiB cap", {200, code0 + std::string(9 << 20, 'x')}, Type::server, -1, "未知错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script covers only the next request to this path, so it is set again before each
        // login.
        service.ScriptNextHttp("User/LoginOrRegister", c.reply);
        const Outcome outcome = Login();
        EXPECT_EQ(outcome.type, c.type);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST_F(SdkHttpExchange, NoResponseAtAllIsANetworkError) {
    // The reply is held back 2500 ms against a limit of 1 s.
    service.ScriptNextHttp("User/LoginOrRegister", {200, "", 2500});
    EXPECT_EQ(Login({}, 1).code, 90001);  // timed out
    localservice::HttpReplyOut stalled{200, std::string("\0\0\0\0", 4) + "abcdef", 0, false, 2};
    // The status line arrives in time but the body stalls past the limit. A timeout then still
    // counts as a network error with 90001, unlike the cut-short body in ReplyRules, which gives
    // -1.
    stalled.stallBodyMs = 2500;
    service.ScriptNextHttp("User/LoginOrRegister", stalled);
    EXPECT_EQ(Login({}, 1).code, 90001);  // timed out after the status line

    // Read while the service is up; after Stop the same port has no listener, so the connection is
    // refused.
    const std::uint16_t port = service.httpPort();
    service.Stop();
    pvpsdk::SdkSettings settings = pvpsdk::SdkSettings::Current();
    settings.awsHttpUri = "http://127.0.0.1:" + std::to_string(port) + "/";
    pvpsdk::SdkSettings::SetCurrent(settings);
    pvpsdk::PVPGlobal::Init("0123456789abcdefghijklmnopqrstuv");
    EXPECT_EQ(Login().code, 90001);  // refused

    settings.awsHttpUri = "http://online.example.com/";
    pvpsdk::SdkSettings::SetCurrent(settings);
    pvpsdk::PVPGlobal::Init("0123456789abcdefghijklmnopqrstuv");
    EXPECT_EQ(Login().code, 90001);  // refused before it leaves: plain http off loopback
}

namespace {

// A loopback port nobody listens on: bound, then let go.
int DeadPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one, which getsockname then reads back. The
    // socket never listens, so connecting to that port fails.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

// A machine behind a proxy names it in the environment, which libcurl follows; the service on loopback is
// still reached directly, also when the user's own no_proxy list does not name loopback.
TEST_F(SdkHttpExchange, AProxyOfTheEnvironmentIsNotUsedForTheLoopbackService) {
    // A login sent through this proxy could not succeed, so code 0 proves that the request went
    // straight to the service.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(DeadPort());
    // Upper and lower case names are covered, and the no_proxy list deliberately leaves loopback
    // out. The variables must be set before Login sends its request.
    rig::ScopedEnv env{{"http_proxy", proxy},     {"HTTP_PROXY", proxy}, {"https_proxy", proxy},
                       {"all_proxy", proxy},      {"ALL_PROXY", proxy},  {"no_proxy", ".corp.example"},
                       {"NO_PROXY", std::nullopt}};
    const Outcome outcome = Login();
    EXPECT_EQ(outcome.code, 0) << outcome.message;
    EXPECT_TRUE(outcome.reply.has_value());
}
