/*
 * Fixes the numbers by which both ends of the game-server connection tell message kinds apart.
 * Names pair up by suffix, but the numbers follow no formula, so a reply's type must be looked up
 * by name and not computed from its request. The numbers are also separate from those of
 * ErrorCode: 201 is Lobby_GetLobbyList_Request here and LOBBY_NOT_IN_LOBBY_ERROR there. Both ends
 * must agree on each value, so a new type needs an unused number and existing ones stay put.
 */
#pragma once

#include <cstdint>

namespace pvpsdk {

// The message types of the game-server protocol; every frame header carries one.
// 90001 and 90002 are the client's own notices and never travel.
struct MessageTypeId {
    static constexpr std::int32_t Socket_CheckToken_Request = 1;
    static constexpr std::int32_t Socket_CheckToken_Response = 2;
    // Ping and Pong are not neighbours: Socket_HeartBeat_Pong is 11, while 4 belongs to the
    // server-time request.
    static constexpr std::int32_t Socket_HeartBeat_Ping = 3;
    static constexpr std::int32_t Socket_GetServerTime_Request = 4;
    static constexpr std::int32_t Socket_GetServerTime_Response = 5;
    static constexpr std::int32_t User_LoginOrRegister_Request = 6;
    static constexpr std::int32_t User_LoginOrRegister_Response = 7;
    static constexpr std::int32_t User_AutoLogin_Request = 8;
    static constexpr std::int32_t User_AutoLogin_Response = 9;
    // Not to be confused with GameServer_StartConnect_Notice, 90002, which stays inside the
    // client.
    static constexpr std::int32_t Socket_StartConnect_Notice = 10;
    static constexpr std::int32_t Socket_HeartBeat_Pong = 11;
    // One operation with three scattered numbers: request 107, broadcast 108, response 149. Taking
    // request plus one as the reply would yield the broadcast.
    static constexpr std::int32_t Room_NewMessage_Request = 107;
    static constexpr std::int32_t Room_NewMessage_Broadcast = 108;
    static constexpr std::int32_t Room_EnterRoom_Request = 109;
    static constexpr std::int32_t Room_EnterRoom_Response = 110;
    static constexpr std::int32_t Room_OtherMemberEnterRoom_Broadcast = 119;
    static constexpr std::int32_t Room_NewRoomMaster_Response = 120;
    static constexpr std::int32_t Room_LeaveRoom_Request = 123;
    static constexpr std::int32_t Room_LeaveRoom_Response = 124;
    static constexpr std::int32_t Room_OtherMemberLeaveRoom_Broadcast = 125;
    // The broadcast is numbered before the response here: 130, 131, 132. The room variant below
    // keeps that order with 133, 134 and 135.
    static constexpr std::int32_t Room_UpdateMemberCustomData_Request = 130;
    static constexpr std::int32_t Room_UpdateMemberCustomData_Broadcast = 131;
    static constexpr std::int32_t Room_UpdateMemberCustomData_Response = 132;
    static constexpr std::int32_t Room_UpdateRoomCustomData_Request = 133;
    static constexpr std::int32_t Room_UpdateRoomCustomData_Broadcast = 134;
    static constexpr std::int32_t Room_UpdateRoomCustomData_Response = 135;
    // Matching also uses the broadcasts 148 and 150, and cancelling has its own pair, 144 and 145.
    static constexpr std::int32_t Lobby_MatchOpponent_Request = 138;
    static constexpr std::int32_t Lobby_MatchOpponent_Response = 139;
    // The other two Connection broadcasts are 151 and 152, with Lobby and Room types in between,
    // so a range test cannot pick out this prefix.
    static constexpr std::int32_t Connection_OtherConnectionLosed_Broadcast = 140;
    static constexpr std::int32_t Lobby_CancelMatchOpponent_Request = 144;
    static constexpr std::int32_t Lobby_CancelMatchOpponent_Response = 145;
    static constexpr std::int32_t Room_GetFriendsState_Request = 146;
    static constexpr std::int32_t Room_GetFriendsState_Response = 147;
    static constexpr std::int32_t Lobby_MatchOpponentFinished_Broadcast = 148;
    static constexpr std::int32_t Room_NewMessage_Response = 149;
    static constexpr std::int32_t Lobby_MatchOpponent_Broadcast = 150;
    static constexpr std::int32_t Connection_OtherConnectingRecovery_Broadcast = 151;
    static constexpr std::int32_t Connection_OtherConnectionJitter_Broadcast = 152;
    // From here each area starts a new hundred: lobby 201, app user 301, leaderboard 401, social
    // 501. The lobby matching types stay below 200, so testing for 200 to 299 misses them.
    static constexpr std::int32_t Lobby_GetLobbyList_Request = 201;
    static constexpr std::int32_t Lobby_GetLobbyList_Response = 202;
    static constexpr std::int32_t Lobby_EnterLobby_Request = 203;
    static constexpr std::int32_t Lobby_EnterLobby_Response = 204;
    static constexpr std::int32_t AppUser_UpdateCustomData_Request = 301;
    static constexpr std::int32_t AppUser_UpdateCustomData_Response = 302;
    static constexpr std::int32_t AppUser_GetInfo_Request = 303;
    static constexpr std::int32_t AppUser_GetInfo_Response = 304;
    static constexpr std::int32_t AppUser_UpdateInfo_Request = 305;
    static constexpr std::int32_t AppUser_UpdateInfo_Response = 306;
    static constexpr std::int32_t Leaderboard_GetList_Request = 401;
    static constexpr std::int32_t Leaderboard_GetList_Response = 402;
    static constexpr std::int32_t Leaderboard_SubmitScore_Request = 403;
    static constexpr std::int32_t Leaderboard_SubmitScore_Response = 404;
    static constexpr std::int32_t Social_GetFriendList_Request = 501;
    static constexpr std::int32_t Social_GetFriendList_Response = 502;
    static constexpr std::int32_t Social_SubmitChallenge_Request = 503;
    static constexpr std::int32_t Social_SubmitChallenge_Response = 504;
    // This broadcast shifts the pairs: requests are odd up to 503, the next one is 506, and the
    // broadcast at 508 makes them odd again from 509 on.
    static constexpr std::int32_t Social_ReceivedChallenge_Broadcast = 505;
    static constexpr std::int32_t Social_TakeUpChallenge_Request = 506;
    static constexpr std::int32_t Social_TakeUpChallenge_Response = 507;
    static constexpr std::int32_t Social_TakeUpChallengeFinished_Broadcast = 508;
    static constexpr std::int32_t Social_CancelChallenge_Request = 509;
    static constexpr std::int32_t Social_CancelChallenge_Response = 510;
    static constexpr std::int32_t Social_AddFriend_Request = 511;
    static constexpr std::int32_t Social_AddFriend_Response = 512;
    static constexpr std::int32_t Social_AcceptFriend_Request = 513;
    static constexpr std::int32_t Social_AcceptFriend_Response = 514;
    static constexpr std::int32_t Social_SearchStranger_Request = 515;
    static constexpr std::int32_t Social_SearchStranger_Response = 516;
    // Has no Response of the same name in this list; the next number is a broadcast.
    static constexpr std::int32_t Social_GetFriendNeedDetermined_Request = 517;
    // Spelled differently from the NeedDetermined name before it; code has to use it as it stands.
    static constexpr std::int32_t Social_NewFriendNeedDeleterminied_Broadcast = 518;
    static constexpr std::int32_t Social_OtherCancelChallenge_Broadcast = 519;
    static constexpr std::int32_t Social_AcceptFriend_Broadcast = 520;
    // A Response with no Request of the same name in this list.
    static constexpr std::int32_t Social_GetAppInfo_Response = 521;
    // Equal in value to ErrorCode::NETWORK_ERROR, though one is a message type and the other a
    // result code.
    static constexpr std::int32_t GameServer_ConnectFailed_Notice = 90001;
    static constexpr std::int32_t GameServer_StartConnect_Notice = 90002;
};

}  // namespace pvpsdk
