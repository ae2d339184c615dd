/*
 * Gives names to the 32-bit result codes that callers compare against. An HTTP reply brings its
 * code in its first four bytes, which AbstractHttpProtocol::SetResMsg decodes;
 * HttpRequestHandler::ResultCode then passes it on or puts SERVICE_ERROR or NETWORK_ERROR in its
 * place. The values have to match the numbers the service sends, so an existing one must not be
 * renumbered.
 */
#pragma once

#include <cstdint>

namespace pvpsdk {

// Result codes of the online service. An HTTP reply without a usable body leaves the code at -1,
// which has no name; 90001 is produced by the client for a request that never got an answer.
struct ErrorCode {
    // The one code for which ResultCode also checks that the rest of the reply parses; a non-zero
    // code is returned without looking at the message.
    static constexpr std::int32_t SUCCESS = 0;
    static constexpr std::int32_t UNKNOWN = 1;
    // Has two sources: a reply can carry it, and ResultCode returns it for a missing or unexpected
    // protocol object and for a code-0 reply that does not parse. The value alone does not tell
    // which.
    static constexpr std::int32_t SERVICE_ERROR = 2;
    static constexpr std::int32_t METHOD_UNKNOWN = 3;
    static constexpr std::int32_t TOO_MANY_CALLS = 4;
    static constexpr std::int32_t BAD_IP = 5;
    static constexpr std::int32_t DB_ERROR = 6;
    static constexpr std::int32_t IS_CHEAT = 7;
    static constexpr std::int32_t NEED_LOGIN = 8;
    static constexpr std::int32_t ACCOUNT_OR_PASSWORD_ERROR = 9;
    // 10 has no name here, so a reply with that code passes through as a bare number.
    static constexpr std::int32_t DATA_ERROR = 11;
    static constexpr std::int32_t CP_LIMIT = 12;
    static constexpr std::int32_t VERSION_IS_OLD = 13;
    static constexpr std::int32_t APP_NOT_EXIST = 14;
    static constexpr std::int32_t CHECK_SUM_ERROR = 15;
    static constexpr std::int32_t CHECK_TOKEN_ERROR = 16;
    static constexpr std::int32_t PARAM_ERROR = 100;
    static constexpr std::int32_t PARAM_TOKEN = 102;
    static constexpr std::int32_t INVALID_MOBILE = 103;
    static constexpr std::int32_t INVALID_EMAIL = 104;
    static constexpr std::int32_t CAN_NOT_REQUEST = 106;
    static constexpr std::int32_t LOBBY_GET_LIST_ERROR = 200;
    static constexpr std::int32_t LOBBY_NOT_IN_LOBBY_ERROR = 201;
    static constexpr std::int32_t LOBBY_ID_NOT_EXIST_ERROR = 202;
    static constexpr std::int32_t LOBBY_MATCH_OPPONENT_TIMEOUT = 203;
    static constexpr std::int32_t LOBBY_MATCH_OPPONENT_ALREADY_IN_ROOM = 204;
    static constexpr std::int32_t USER_NO_EXIST = 10001;
    static constexpr std::int32_t USER_PASSWORD_ERROR = 10002;
    static constexpr std::int32_t USER_ACCOUNT_REPEATED = 10003;
    static constexpr std::int32_t USER_STATE_NOT_NORMAL = 10004;
    static constexpr std::int32_t USER_PASSWORD_FORMAT_ERROR = 10005;
    static constexpr std::int32_t USER_LOGIN_TYPE_ERROR = 10006;
    static constexpr std::int32_t USER_LOGIN_FACEBOOK_ACCESS_TOKEN_ERROR = 10007;
    static constexpr std::int32_t USER_REGISTER_FAILED = 10008;
    static constexpr std::int32_t USER_LOGIN_GUEST_ACCESS_TOKEN_ERROR = 10009;
    static constexpr std::int32_t ROOM_NOT_EXIST = 11001;
    static constexpr std::int32_t ROOM_CACHE_MESSAGE_NUMBER_NOT_EXIST = 11002;
    static constexpr std::int32_t ROOM_NOT_IN_ROOM_ERROR = 11003;
    static constexpr std::int32_t ROOM_TARGET_UID_NOT_IN_ROOM_ERROR = 11004;
    static constexpr std::int32_t ROOM_NO_MORE_ROOM_ERROR = 11005;
    static constexpr std::int32_t ROOM_UPDATE_MEMBER_CHECK_DATA_NOT_PASS = 11006;
    static constexpr std::int32_t ROOM_UPDATE_ROOM_CHECK_DATA_NOT_PASS = 11007;
    static constexpr std::int32_t APPUSER_CHECK_NOT_PASS = 12001;
    static constexpr std::int32_t LEADERBOARD_ID_NOT_EXIST = 13001;
    static constexpr std::int32_t LEADERBOARD_ID_SUBMIT_REPEATEDLY = 13002;
    static constexpr std::int32_t SOCIAL_NOT_FACEBOOK_USER = 13101;
    static constexpr std::int32_t SOCIAL_NO_CHALLENGE = 13102;
    static constexpr std::int32_t SOCIAL_REFUSE_CHALLENGE = 13103;
    static constexpr std::int32_t SOCIAL_TARGET_PLAYER_NOT_EXIST = 13104;
    static constexpr std::int32_t SOCIAL_IS_FRIENDED = 13105;
    static constexpr std::int32_t SOCIAL_YOU_CAN_NOT_BE_YOUR_TARGET = 13106;
    // ResultCode does not produce this for an HTTP time-out: HttpTransport clears gotResponse on
    // one, Classify turns that into the network type, and the caller receives NETWORK_ERROR.
    static constexpr std::int32_t RESPONSE_TIME_OUT = 90000;
    static constexpr std::int32_t NETWORK_ERROR = 90001;
};

}  // namespace pvpsdk
