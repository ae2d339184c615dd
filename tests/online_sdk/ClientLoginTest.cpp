// Login, automatic login with the saved record, and logout, against the local service over HTTP.
#include <sys/stat.h>

#include <stdexcept>
#include <vector>

#include "online_sdk/client/AutoLoginRecord.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/proto/PVPClient.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/toolkit/Config.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "tests/online_sdk/ClientFixture.h"

using pvpsdk::AutoLoginRecord;
using pvpsdk::ErrorCode;
using pvpsdk::PVPGlobal;

namespace {

// Builds the body of a scripted HTTP reply: the code as four bytes, lowest first, then the message
// bytes. 300 (0x12C) becomes 2C 01 00 00. The cast to unsigned keeps the shift free of sign bits
// for a negative code.
std::string CodeReply(std::int32_t code, const std::string& body = {}) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((static_cast<std::uint32_t>(code) >> (8 * i)) & 0xFF));
    }
    return out + body;
}

class SdkClientLogin : public sdktest::ClientFixture {
protected:
    // Logs in as a guest and returns the code its handler got. -100 stands for "no answer yet" and
    // doubles as the result when the wait runs out. The handler holds a reference to the local
    // code, so it must be removed before the return.
    int GuestLogin() {
        int code = -100;
        const auto id = pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Add([&](int c) { code = c; });
        pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Guest, "", "", "", 0, 5, 5);
        EXPECT_TRUE(Pump([&] { return code != -100; }));
        pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Remove(id);
        return code;
    }
    // -100 when no request went out.
    int AutoLogin() {
        int code = -100;
        const auto id = pvpsdk::ICM::handlerRegister().autoLoginOrRegisterResponseHandler.Add([&](int c) { code = c; });
        // Waiting is worth it only when a request went out; without one no handler would run and
        // Pump would use up its whole time limit.
        if (pvpsdk::Player::OpAutoLogin(5, 5)) {
            EXPECT_TRUE(Pump([&] { return code != -100; }));
        }
        pvpsdk::ICM::handlerRegister().autoLoginOrRegisterResponseHandler.Remove(id);
        return code;
    }
    // Counts the requests the service has received for exactly this path, which shows whether a
    // step really went to the network and not just what it reported.
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : service.HttpRequests()) {
            n += r.path == path ? 1 : 0;
        }
        return n;
    }
};

// Follows one record through its life: written by a guest login, checked on disk, used for an
// automatic login, then switched off by a logout.
TEST_F(SdkClientLogin, GuestLoginSavesASealedRecordThatLogsInAgain) {
    ASSERT_EQ(GuestLogin(), 0);
    const auto player = PVPGlobal::player();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginType, pvpsdk::LoginType::Guest);
    // The login is HTTP alone; the TCP connection is a separate step that this test never takes.
    EXPECT_EQ(PVPGlobal::connectServerState(), pvpsdk::ConnectServerState::NotConnected);
    EXPECT_FALSE(PVPGlobal::connectedToGameServer());

    const std::string bytes = pvpsdk::Toolkit::LoadFile(AutoLoginRecord::AUTO_LOGIN_FILE_NAME);
    ASSERT_EQ(bytes.compare(0, 4, AutoLoginRecord::MAGIC), 0);
    const auto record = AutoLoginRecord::Load();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->auto_login());
    EXPECT_EQ(record->guest_player_id(), player->playerId);
    // The token must be non-empty for the search below to mean anything: an empty string is found
    // at position 0 of any text.
    ASSERT_FALSE(record->guest_access_token().empty());
    EXPECT_EQ(bytes.find(record->guest_access_token()), std::string::npos);  // not readable at rest
    for (const char* file : {pvpsdk::SdkDevice::KEY_FILE_NAME, AutoLoginRecord::AUTO_LOGIN_FILE_NAME}) {
        // The folder path ends in a slash, so the file name can be appended directly. The mask
        // keeps the permission bits, and 0600 is read and write for the owner alone.
        struct stat st {};
        ASSERT_EQ(::stat((folder + file).c_str(), &st), 0) << file;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }

    ASSERT_EQ(AutoLogin(), 0);
    ASSERT_TRUE(PVPGlobal::player());
    EXPECT_EQ(PVPGlobal::player()->playerId, player->playerId);

    // Logout ends the automatic login; the next start does not try it.
    PVPGlobal::player()->OpLoginOut();
    EXPECT_FALSE(PVPGlobal::isLogined());
    EXPECT_EQ(PVPGlobal::connectServerState(), pvpsdk::ConnectServerState::NotLogined);
    EXPECT_EQ(AutoLogin(), -100);
    // Still one: the automatic login before the logout sent it, and the attempt after the logout
    // added none.
    EXPECT_EQ(RequestsTo("User/AutoLogin"), 1u);
}

// Covers two storage troubles: a key file of the wrong length (5 bytes where 32 are expected), and
// a record whose place on disk is blocked.
TEST_F(SdkClientLogin, AKeyFileLeftHalfWrittenIsReplacedAndAFailedSaveIsReported) {
    // What a crash while the key was first written would have left.
    pvpsdk::Toolkit::SaveFile(pvpsdk::SdkDevice::KEY_FILE_NAME, "12345");
    ASSERT_EQ(GuestLogin(), 0);
    EXPECT_EQ(pvpsdk::Toolkit::LoadFile(pvpsdk::SdkDevice::KEY_FILE_NAME).size(), 32u);
    ASSERT_EQ(AutoLogin(), 0);  // the record was sealed and saved with the new key

    // A record that cannot be written (here its name is taken by a folder) is a failure, and the
    // file system is left as it was.
    std::filesystem::remove(folder + AutoLoginRecord::AUTO_LOGIN_FILE_NAME);
    std::filesystem::create_directories(folder + AutoLoginRecord::AUTO_LOGIN_FILE_NAME + "/x");
    EXPECT_FALSE(AutoLoginRecord::Save(PVPClient::AutoLoginInfo()));
    EXPECT_TRUE(std::filesystem::is_directory(folder + AutoLoginRecord::AUTO_LOGIN_FILE_NAME));
    // The failed save must not leave its temporary file next to the blocked name.
    EXPECT_FALSE(std::filesystem::exists(folder + AutoLoginRecord::AUTO_LOGIN_FILE_NAME + ".tmp"));
}

TEST_F(SdkClientLogin, SavedRecordMissingCorruptOrPlain) {
    PVPGlobal::SetPlayer(pvpsdk::Player{});
    EXPECT_EQ(AutoLogin(), -100);  // missing
    EXPECT_FALSE(PVPGlobal::isLogined());

    // The right first four bytes mark the file as sealed, so the garbage behind them is what gets
    // it turned down.
    pvpsdk::Toolkit::SaveFile(AutoLoginRecord::AUTO_LOGIN_FILE_NAME,
                              std::string(AutoLoginRecord::MAGIC) + "garbage-garbage-garbage-garbage");
    EXPECT_EQ(AutoLogin(), -100);  // fails its seal

    // A plain record from before the protection is read, and sealed by the next save.
    ASSERT_EQ(GuestLogin(), 0);
    auto record = AutoLoginRecord::Load();
    ASSERT_TRUE(record);
    // Saving the message itself writes its plain serialized bytes. The assertion below makes sure
    // the file really lacks the mark before the automatic login reads it.
    pvpsdk::Toolkit::SaveFile(AutoLoginRecord::AUTO_LOGIN_FILE_NAME, *record);
    ASSERT_NE(pvpsdk::Toolkit::LoadFile(AutoLoginRecord::AUTO_LOGIN_FILE_NAME).compare(0, 4, AutoLoginRecord::MAGIC),
              0);
    EXPECT_EQ(AutoLogin(), 0);
    EXPECT_EQ(pvpsdk::Toolkit::LoadFile(AutoLoginRecord::AUTO_LOGIN_FILE_NAME).compare(0, 4, AutoLoginRecord::MAGIC),
              0);
    // The missing and the corrupt record were turned down locally; only the plain one led to a
    // request.
    EXPECT_EQ(RequestsTo("User/AutoLogin"), 1u);
}

TEST_F(SdkClientLogin, AutomaticLoginKeepsItsRecordUnlessTheServiceRefuses) {
    ASSERT_EQ(GuestLogin(), 0);
    // One scripted reply, the code the handler should get, and whether auto_login should still be
    // set in the saved record.
    struct Case {
        localservice::HttpReplyOut reply;
        std::int32_t code;
        bool keepsAutoLogin;
    };
    // The order matters: one guest login serves all the cases, so those that keep auto_login come
    // first and the refusal, which clears it, comes last.
    const Case cases[] = {
        {{200, "", 0, true}, ErrorCode::NETWORK_ERROR, true},
        {{500, ""}, -1, true},
        {{200, CodeReply(0)}, ErrorCode::SERVICE_ERROR, true},                   // code 0 without a player
        {{200, CodeReply(0) + "\xff\xff\xff"}, ErrorCode::SERVICE_ERROR, true},  // code 0, a body that does not read
        {{200, CodeReply(ErrorCode::USER_LOGIN_GUEST_ACCESS_TOKEN_ERROR)},
         ErrorCode::USER_LOGIN_GUEST_ACCESS_TOKEN_ERROR,
         false},
    };
    for (const Case& c : cases) {
        // A script covers just the next request to its path, so each case sets its own before it
        // logs in.
        service.ScriptNextHttp("User/AutoLogin", c.reply);
        EXPECT_EQ(AutoLogin(), c.code);
        EXPECT_FALSE(PVPGlobal::isLogined()) << c.code;
        // Read from disk each time, since the saved record decides whether the next start tries
        // again.
        const auto record = AutoLoginRecord::Load();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->auto_login(), c.keepsAutoLogin) << c.code;
    }
}

TEST_F(SdkClientLogin, LoginReplyRules) {
    // Code 0 with player id 0 is no login.
    PVPProtobuf_Token::User_LoginOrRegister_Response none;
    none.set_player_id(0);
    std::string body;
    // The partial form writes the message without checking that required fields are set.
    none.SerializePartialToString(&body);
    service.ScriptNextHttp("User/LoginOrRegister", {200, CodeReply(0, body)});
    EXPECT_EQ(GuestLogin(), ErrorCode::SERVICE_ERROR);
    EXPECT_FALSE(PVPGlobal::isLogined());
    // The failed login still leaves a record behind, but one with auto_login off.
    ASSERT_TRUE(AutoLoginRecord::Load());
    EXPECT_FALSE(AutoLoginRecord::Load()->auto_login());

    // The clearing comes last: a new guest token named in clear_keys ends up empty.
    PVPProtobuf_Token::User_LoginOrRegister_Response reply;
    reply.set_player_id(5);
    reply.set_token("t");
    reply.set_login_type(2);
    reply.set_ip("127.0.0.1");
    reply.set_port(1);
    reply.set_name("n");
    reply.set_avatar("");
    reply.set_country_code("");
    reply.set_secret_key("s");
    reply.set_app_guest_access_token("fresh");
    // The same reply brings the token "fresh" and names it for clearing. Clearing before storing
    // would leave "fresh" in the record. The unknown key beside it must not make the login fail.
    reply.add_clear_keys("guest_access_token");
    reply.add_clear_keys("unknown_key");
    // The body string is reused: serializing replaces its old content and does not append to it.
    reply.SerializePartialToString(&body);
    service.ScriptNextHttp("User/LoginOrRegister", {200, CodeReply(0, body)});
    EXPECT_EQ(GuestLogin(), 0);
    EXPECT_EQ(AutoLoginRecord::Load()->guest_access_token(), "");
    // Clearing touches the named field alone; the player id from the same reply stays.
    EXPECT_EQ(AutoLoginRecord::Load()->guest_player_id(), 5u);

    // A network failure of the login leaves no automatic login.
    service.ScriptNextHttp("User/LoginOrRegister", {200, "", 0, true});
    // Unlike a network failure of the automatic login, which keeps auto_login set, one of an
    // explicit login switches it off.
    EXPECT_EQ(GuestLogin(), ErrorCode::NETWORK_ERROR);
    EXPECT_FALSE(AutoLoginRecord::Load()->auto_login());
}

// A login or a logout makes the reply of a login still on its way stale: it is dropped, never reported.
TEST_F(SdkClientLogin, OnlyTheNewestLoginsReplyIsReported) {
    // A list and not a single value, so that a second report would show up as an extra element.
    std::vector<int> codes;
    const auto slot =
        pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Add([&](int c) { codes.push_back(c); });
    // No frame runs between the two calls, so the first request is still unanswered when the
    // second one replaces it.
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Guest, "", "", "", 0, 5, 5);
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Guest, "", "", "", 0, 5, 5);
    // Waits for both outcomes, the reported reply and the log line of the dropped one. Stopping at
    // the first report could end the test before the stale reply had arrived.
    EXPECT_TRUE(
        Pump([&] { return !codes.empty() && LoggedLine("[pvpsdk] a login reply of an earlier request is dropped"); }));
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_TRUE(PVPGlobal::isLogined());
    pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Remove(slot);

    bool autoAnswered = false;
    const auto autoSlot =
        pvpsdk::ICM::handlerRegister().autoLoginOrRegisterResponseHandler.Add([&](int) { autoAnswered = true; });
    // Needs the record saved by the guest login above; without it no request would go out.
    ASSERT_TRUE(pvpsdk::Player::OpAutoLogin(5, 5));
    // Called on a default Player, not the current one: the logout still makes the pending reply
    // stale.
    pvpsdk::Player{}.OpLoginOut();
    // A dropped reply calls no handler, so the log line is the one sign that it came in. Checking
    // autoAnswered earlier would prove nothing.
    EXPECT_TRUE(Pump([&] { return LoggedLine("[pvpsdk] an automatic-login reply of an earlier request is dropped"); }));
    EXPECT_FALSE(autoAnswered);
    EXPECT_FALSE(PVPGlobal::isLogined());
    pvpsdk::ICM::handlerRegister().autoLoginOrRegisterResponseHandler.Remove(autoSlot);
}

TEST_F(SdkClientLogin, LoginWithoutAnApplicationKeyThrows) {
    // Replaces the key the fixture has set with an empty one.
    pvpsdk::PVPGlobal::Init("");
    PVPGlobal::SetPlayer(pvpsdk::Player{});
    try {
        pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Guest, "", "", "", 0, 5, 5);
        // Reached only if the call returns normally. The try block is used so that the message
        // text can be compared too.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "You have not init pvp sdk , please call PVPGlobal.Init(string appKey) and set appKey. ");
    }
    EXPECT_FALSE(PVPGlobal::isLogined());
    // The exception comes before anything is sent.
    EXPECT_TRUE(service.HttpRequests().empty());

    // Logout without a saved record writes no file.
    pvpsdk::Player{}.OpLoginOut();
    EXPECT_FALSE(pvpsdk::Toolkit::FileExists(AutoLoginRecord::AUTO_LOGIN_FILE_NAME));
}

}  // namespace
