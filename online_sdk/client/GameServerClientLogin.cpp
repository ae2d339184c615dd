// Login, automatic login, logout and the session data they leave in the client.
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "online_sdk/client/AutoLoginRecord.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/client/SdkDevice.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/http/HttpProtocol.h"
#include "online_sdk/net/RequestIdCreater.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Config.h"

namespace pvpsdk {

namespace {

using LoginProtocol =
    HttpProtocol<PVPProtobuf_Token::User_LoginOrRegister_Request, PVPProtobuf_Token::User_LoginOrRegister_Response>;
using AutoLoginProtocol =
    HttpProtocol<PVPProtobuf_Token::User_AutoLogin_Request, PVPProtobuf_Token::User_AutoLogin_Response>;

// A template because the login and automatic-login replies are separate types with the same
// accessors. A field added here must exist in both.
template <class Reply>
Player PlayerFrom(const Reply& reply) {
    Player p;
    p.playerId = reply.player_id();
    p.name = reply.name();
    p.countryCode = reply.country_code();
    p.avatar = reply.avatar();
    p.icon = reply.icon();
    // Only 0 to 3 are accepted as a login type: 3 stays 3, while 7 or -1 becomes 0, so no value
    // outside that range gets into the enum.
    p.loginType = static_cast<LoginType>(reply.login_type() >= 0 && reply.login_type() <= 3 ? reply.login_type() : 0);
    p.isCountryCodeChangeable = reply.is_country_code_changeable();
    return p;
}

// The code of a login reply, and the reply itself when it names a player. A code-0 reply without a
// player (id 0 or no readable body) is reported as SERVICE_ERROR, never as a success.
template <class Protocol, class Reply>
std::int32_t LoginCode(HttpRequestHandler::NetworkMsgType type, const std::shared_ptr<AbstractHttpProtocol>& proto,
                       std::optional<Reply>& reply, bool& serviceRefused) {
    // A null proto or one of another type leaves p null. ResultCode is told so, and both branches
    // below are then skipped, which leaves the reply empty.
    const auto* p = dynamic_cast<const Protocol*>(proto.get());
    std::int32_t code = HttpRequestHandler::ResultCode(type, proto.get(), p != nullptr);
    // Stays false for a transport failure, an unreadable reply, an error_code of -1 and a code 0
    // without a player. The automatic login uses it to decide whether to give up its record; the
    // manual login ignores it.
    serviceRefused = false;
    if (p != nullptr && type == HttpRequestHandler::NetworkMsgType::protocol && code == ErrorCode::SUCCESS) {
        reply = p->GetResMsg();
        if (!reply || reply->player_id() == 0) {
            reply.reset();
            code = ErrorCode::SERVICE_ERROR;
        }
    } else if (p != nullptr && type == HttpRequestHandler::NetworkMsgType::protocol && proto->error_code != -1 &&
               proto->error_code != ErrorCode::SUCCESS) {
        serviceRefused = true;  // the service itself answered with a non-zero code
    }
    return code;
}

}  // namespace

// Stores what a successful login returns for the game server connection. The key goes into a new
// shared string instead of overwriting the old one, so whoever still holds the former pointer
// keeps unchanged bytes.
void GameServerClient::_SetGameServerSocketInfo(const std::string& token, const std::string& ip, std::int32_t port,
                                                const std::string& secretKey) {
    _token = token;
    _ip = ip;
    _port = port;
    _secretKeyBytes = std::make_shared<const std::string>(secretKey);
}

void GameServerClient::LoginOrRegister(LoginType loginType, const std::string& account, const std::string& password,
                                       const std::string& facebookAccessToken, std::int64_t facebookExpirationTime,
                                       int connectTimeout, int timeout) {
    Close();
    ++_loginGeneration;
    if (Config::appKey().empty()) {
        throw std::runtime_error(
            "You have not init pvp sdk , please call PVPGlobal.Init(string appKey) and set appKey. ");
    }
    PVPClient::AutoLoginInfo record = AutoLoginRecord::Load().value_or(PVPClient::AutoLoginInfo());
    PVPProtobuf_Token::User_LoginOrRegister_Request request;
    request.set_login_type(static_cast<std::int32_t>(loginType));
    request.set_account(account);
    request.set_password(password);
    request.set_unique_identifier(SdkDevice::UniqueIdentifier());
    request.set_app_facebook_access_token(facebookAccessToken);
    request.set_app_guest_access_token(record.guest_access_token());
    request.set_facebook_access_token_expires(facebookExpirationTime * 1000);
    request.set_app_key(Config::appKey());
    request.set_device_type(1);
    request.set_proto_version(0);

    record.set_auto_login(false);
    record.set_facebook_access_token(facebookAccessToken);
    AutoLoginRecord::Save(record);

    auto proto = std::make_shared<LoginProtocol>();
    proto->SetReqMsg(request);
    _PostLogin(std::move(proto), &GameServerClient::_OnLoginRes, "a login reply", connectTimeout, timeout);
}

bool GameServerClient::AutoLogin(int connectTimeout, int timeout) {
    Close();
    ++_loginGeneration;
    const auto record = AutoLoginRecord::Load();
    if (!record || !record->auto_login()) {
        return false;
    }
    PVPProtobuf_Token::User_AutoLogin_Request request;
    request.set_app_facebook_access_token(record->facebook_access_token());
    request.set_app_guest_access_token(record->guest_access_token());
    request.set_app_key(Config::appKey());
    request.set_app_login_type(record->login_type());
    request.set_app_player_id(record->login_type() == 3   ? record->facebook_player_id()
                              : record->login_type() == 2 ? record->guest_player_id()
                                                          : 0);
    request.set_unique_identifier(SdkDevice::UniqueIdentifier());

    auto proto = std::make_shared<AutoLoginProtocol>();
    proto->SetReqMsg(request);
    _PostLogin(std::move(proto), &GameServerClient::_OnAutoLoginRes, "an automatic-login reply", connectTimeout,
               timeout);
    return true;
}

void GameServerClient::_PostLogin(std::shared_ptr<AbstractHttpProtocol> proto, LoginReplyHandler onReply,
                                  const char* what, int connectTimeout, int timeout) {
    proto->requestId = RequestIdCreater::GetOne();
    const std::uint64_t generation = _loginGeneration;
    HttpRequestHandler::PostRequest(
        std::move(proto),
        [self = engine::Ref<GameServerClient>(this), generation, onReply, what](
            HttpRequestHandler::NetworkMsgType type, const std::string& message,
            std::shared_ptr<AbstractHttpProtocol> reply) {
            // Only the newest login's reply counts: a later login or a logout since makes this one stale.
            GameServerClient* client = self.Get();
            if (client == nullptr || generation != client->_loginGeneration) {
                engine::Log::Info(std::string("[pvpsdk] ") + what + " of an earlier request is dropped");
                return;
            }
            (client->*onReply)(type, message, reply);
        },
        *_secretKeyBytes, connectTimeout, timeout);
}

// Completes a manual login: player, connection data and stored record are set before the slot is
// raised, so a handler can go on to connect at once.
void GameServerClient::_OnLoginRes(HttpRequestHandler::NetworkMsgType type, const std::string&,
                                   const std::shared_ptr<AbstractHttpProtocol>& proto) {
    PVPClient::AutoLoginInfo record = AutoLoginRecord::Load().value_or(PVPClient::AutoLoginInfo());
    // The flag starts as off and is set only when the reply names a player, so a failed login
    // leaves no automatic login behind.
    record.set_auto_login(false);
    std::optional<PVPProtobuf_Token::User_LoginOrRegister_Response> reply;
    bool refused = false;
    const std::int32_t code = LoginCode<LoginProtocol>(type, proto, reply, refused);
    if (reply) {
        PVPGlobal::SetPlayer(PlayerFrom(*reply));
        _SetGameServerSocketInfo(reply->token(), reply->ip(), reply->port(), reply->secret_key());
        record.set_auto_login(true);
        record.set_login_type(reply->login_type());
        if (reply->login_type() == 3) {
            record.set_facebook_player_id(reply->player_id());
        } else if (reply->login_type() == 2) {
            record.set_guest_player_id(reply->player_id());
            // An empty token in the reply keeps the stored one, so a guest who logs in again does
            // not lose it.
            if (!reply->app_guest_access_token().empty()) {
                record.set_guest_access_token(reply->app_guest_access_token());
            }
        }
        // Runs after the new values are stored, so a clear request wins: a type 2 login for player
        // 7 that also lists "guest_player_id" ends with 0 in the record. Unknown keys are ignored.
        for (const std::string& key : reply->clear_keys()) {
            if (key == "facebook_player_id") {
                record.set_facebook_player_id(0);
            } else if (key == "guest_player_id") {
                record.set_guest_player_id(0);
            } else if (key == "facebook_access_token") {
                record.set_facebook_access_token("");
            } else if (key == "guest_access_token") {
                record.set_guest_access_token("");
            }
        }
        PVPGlobal::SetLastLoginSuccessTime(reply->server_time());
    } else {
        // A failed login also removes a player left from an earlier session, so the state does not
        // show someone as logged in.
        PVPGlobal::SetPlayer(std::nullopt);
    }
    AutoLoginRecord::Save(record);
    ICM::handlerRegister().loginOrRegisterResponseHandler.Raise(code);
}

// Differs from the manual login in what it does to the record: the flag is not cleared at the
// start, and stored ids and tokens are left as they are.
void GameServerClient::_OnAutoLoginRes(HttpRequestHandler::NetworkMsgType type, const std::string&,
                                       const std::shared_ptr<AbstractHttpProtocol>& proto) {
    PVPClient::AutoLoginInfo record = AutoLoginRecord::Load().value_or(PVPClient::AutoLoginInfo());
    std::optional<PVPProtobuf_Token::User_AutoLogin_Response> reply;
    bool refused = false;
    const std::int32_t code = LoginCode<AutoLoginProtocol>(type, proto, reply, refused);
    if (reply) {
        PVPGlobal::SetPlayer(PlayerFrom(*reply));
        _SetGameServerSocketInfo(reply->token(), reply->ip(), reply->port(), reply->secret_key());
        record.set_auto_login(true);
        record.set_login_type(reply->login_type());
        PVPGlobal::SetLastLoginSuccessTime(reply->server_time());
    } else {
        PVPGlobal::SetPlayer(std::nullopt);
        // Only the service's own refusal ends the automatic login; a network failure, a broken
        // reply or a reply without a player keep the record for the next start.
        if (refused) {
            record.set_auto_login(false);
        }
    }
    AutoLoginRecord::Save(record);
    ICM::handlerRegister().autoLoginOrRegisterResponseHandler.Raise(code);
}

// Ends the session locally without sending a request of its own here. Raising the generation first
// keeps a login reply still under way from setting the player again afterwards.
void GameServerClient::Logout() {
    ++_loginGeneration;
    PVPGlobal::SetLobby(nullptr);
    PVPGlobal::SetRoom(nullptr);
    PVPGlobal::SetPlayer(std::nullopt);
    PVPGlobal::SetLocalAppPlayer(nullptr);
    PVPGlobal::ClearAppPlayerInfos();
    Close();
    // Only the flag is turned off; ids and tokens stay, so a later guest login can still send its
    // stored token. Without a record nothing is written.
    if (auto record = AutoLoginRecord::Load()) {
        record->set_auto_login(false);
        AutoLoginRecord::Save(*record);
    }
}

}  // namespace pvpsdk
