/*
 * Defines how results and notices of the online client reach the game: as typed events that a
 * subscriber adds callables to. An alias in the Handler namespace fixes the argument list, and the
 * class holds one member for each alias. ICM::handlerRegister() hands out the shared instance, so
 * subscribers and the client meet on the same object. The bool returned by a request method tells
 * only whether the request was passed on; the server's answer arrives here as a result code.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "online_sdk/state/AppPlayerInfo.h"
#include "online_sdk/state/Leaderboard.h"
#include "online_sdk/state/Lobby.h"
#include "online_sdk/state/Room.h"
#include "online_sdk/state/Social.h"

namespace pvpsdk {

// The callback types. The first argument is the server's result code (0 success) in every slot but
// the two connection notices; a record argument is null when the code or a missing body gives none.
namespace Handler {
using AutoLoginOrRegisterResponseHandler = engine::Event<int>;
using LoginOrRegisterResponHandler = engine::Event<int>;
using StartConnectToGameServerEventHandler = engine::Event<>;
using ConnectedToGameServerEventHandler = engine::Event<int>;
using GameServerNetworkErrorEventHandler = engine::Event<>;
using LobbyGetLobbyListResponHandler = engine::Event<int, const std::vector<Lobby>*>;
using EnterLobbyResponseHandler = engine::Event<int>;
using RoomNewMessageResponseHandler = engine::Event<int, const RoomNewMessage*>;
using RoomNewMessageBroadcastHandler = engine::Event<int, const RoomNewMessage*>;
using LeaveRoomResponseHandler = engine::Event<int>;
using OtherMemberLeaveRoomBroadcastHandler = engine::Event<int, std::uint64_t>;
using RoomMemberCustomDataResponseHandler = engine::Event<int, const NewCustomData*>;
using RoomMemberCustomDataBroadcastHandler = engine::Event<int, const NewCustomData*>;
using RoomCustomDataResponseHandler = engine::Event<int, const NewCustomData*>;
using RoomCustomDataBroadcastHandler = engine::Event<int, const NewCustomData*>;
using RoomMatchOpponentResponseHandler = engine::Event<int, bool, const std::vector<PlayerMiniInfo>*>;
using RoomMatchOpponentBroadcastHandler = engine::Event<int, const PlayerMiniInfo*, std::uint64_t>;
using RoomMatchOpponentFinishedBroadcastHandler = engine::Event<int>;
using OtherConnectionJitterBroadcastHandler = engine::Event<int, std::uint64_t>;
using OtherConnectingRecoveryBroadcastHandler = engine::Event<int, std::uint64_t>;
using OtherConnectionLosedBroadcastHandler = engine::Event<int, std::uint64_t>;
using RoomCancelMatchOpponentResonseHandler = engine::Event<int>;
using AppPlayerUpdateCustomDataResponseHandler = engine::Event<int, const NewCustomData*>;
using AppPlayerUpdateInfoResponseHandler = engine::Event<int, const UpdateAppPlayerInfoResult*>;
using AppPlayerGetPlayerInfoResponseHandler = engine::Event<int, const std::vector<std::uint64_t>*>;
using LeaderboardGetListResponseHandler = engine::Event<int, const LeaderboardData*>;
using LeaderboardSubmitScoreResponseHandler = engine::Event<int>;
using SocialGetFriendListHandler = engine::Event<int, const std::vector<SocialFriend>*>;
using SocialSearchStrangerListHandler = engine::Event<int, const std::vector<SocialStranger>*>;
using SocialAddFriendResponseHanlder = engine::Event<int, std::uint64_t>;
using SocialAcceptFriendResponseHandler = engine::Event<int, const std::vector<std::uint64_t>*, bool>;
using SocialReceivedChallengeBroadcastHandler = engine::Event<int, const SocialChallengeInfo*>;
using SocialTakeUpChallengeResponseHandler = engine::Event<int, const std::string&, bool>;
using SocialOtherCancelChallengeBroadcastHandler = engine::Event<int, const std::string&, std::uint64_t>;
using SocialNewFriendNeedDeterminedBroadcastHandler = engine::Event<int, bool, const std::vector<SocialStranger>*>;
using SocialSubmitChallengeResponseHandler = engine::Event<int>;
using SocialAcceptFriendBroadcastHandler = engine::Event<int, std::uint64_t, bool>;
using SocialTakeUpChallengeFinishedBroadcastHandler = engine::Event<int, const std::string&, const std::string&>;
using SocialGetAppInfoHandler = engine::Event<int, const AppPlayerInfo*>;
using SocialCancelChallengeResponse = engine::Event<int>;
}  // namespace Handler

// The one table of callback slots. Handlers run on the main thread in the order they were added; a
// handler that throws is logged and the others still run. An empty slot drops the outcome after
// the SDK has updated its own state.
class HandlerRegister {
public:
    // The aliases create no new types: this slot and the next are both Event<int>, so a handler
    // added to the wrong one compiles and simply answers to the wrong event.
    Handler::AutoLoginOrRegisterResponseHandler autoLoginOrRegisterResponseHandler;
    Handler::LoginOrRegisterResponHandler loginOrRegisterResponseHandler;
    // Carries no arguments, so a handler learns only that the event took place.
    Handler::StartConnectToGameServerEventHandler startConnectToGameServerEventHandler;
    // Has a result code, unlike its neighbours on either side; test it for 0 before treating the
    // connection as ready.
    Handler::ConnectedToGameServerEventHandler connectedToGameServerEventHandler;
    Handler::GameServerNetworkErrorEventHandler gameServerNetworkErrorEventHandler;
    // Test the pointer before reading the list. Null means that no list came, which is not the
    // same as a list with no entries.
    Handler::LobbyGetLobbyListResponHandler lobbyGetLobbyListResponseHandler;
    Handler::EnterLobbyResponseHandler enterLobbyResponseHandler;
    // This slot and the broadcast slot after it take the same arguments but are separate events; a
    // handler that wants both must be added to both.
    Handler::RoomNewMessageResponseHandler roomNewMessageResponseHandler;
    Handler::RoomNewMessageBroadcastHandler roomNewMessageBroadcastHandler;
    Handler::LeaveRoomResponseHandler leaveRoomResponseHandler;
    // The second argument is a plain number and cannot be null, so only the result code tells
    // whether it is meaningful.
    Handler::OtherMemberLeaveRoomBroadcastHandler otherMemberLeaveRoomBroadcastHandler;
    // Five slots take a result code and a NewCustomData pointer: this one, the three after it and
    // appPlayerUpdateCustomDataResponseHandler. The record does not show by its type which slot it
    // came through, so a shared handler cannot tell them apart.
    Handler::RoomMemberCustomDataResponseHandler roomMemberCustomDataResponseHandler;
    Handler::RoomMemberCustomDataBroadcastHandler roomMemberCustomDataBroadcastHandler;
    Handler::RoomCustomDataResponseHandler updateRoomCustomDataResponseHandler;
    Handler::RoomCustomDataBroadcastHandler updateRoomCustomDataBroadcastHandler;
    // The bool stands between the code and the list and is passed even when the list pointer is
    // null.
    Handler::RoomMatchOpponentResponseHandler roomMatchOpponentResponseHandler;
    // Delivers a single player record, not a list as in the response slot above, followed by a
    // 64-bit number that is there even if the record is null.
    Handler::RoomMatchOpponentBroadcastHandler roomMatchOpponentBroadcastHandler;
    Handler::RoomMatchOpponentFinishedBroadcastHandler roomMatchOpponentFinishedBroadcastHandler;
    // This slot and the two after it have identical signatures, so a mix-up among the three goes
    // unnoticed by the compiler.
    Handler::OtherConnectionJitterBroadcastHandler otherConnectionJitterBroadcastHandler;
    Handler::OtherConnectingRecoveryBroadcastHandler otherConnectingRecoveryBroadcastHandler;
    Handler::OtherConnectionLosedBroadcastHandler otherConnectionLosedBroadcastHandler;
    // The spelling of this member is part of the interface; correcting it breaks the code that
    // subscribes through it.
    Handler::RoomCancelMatchOpponentResonseHandler roomCancelMatchOpponentResonseHandler;
    Handler::AppPlayerUpdateCustomDataResponseHandler appPlayerUpdateCustomDataResponseHandler;
    Handler::AppPlayerUpdateInfoResponseHandler appPlayerUpdateInfoResponseHandler;
    // Yields a list of 64-bit numbers, not player records, whatever the name suggests.
    Handler::AppPlayerGetPlayerInfoResponseHandler appPlayerGetPlayerInfoResponseHandler;
    Handler::LeaderboardGetListResponseHandler leaderboardGetListResponseHandler;
    // Brings only the code, without the leaderboard id or the score, so a caller with several
    // submissions under way cannot match them from the arguments.
    Handler::LeaderboardSubmitScoreResponseHandler leaderboardSubmitScoreResponseHandler;
    Handler::SocialGetFriendListHandler socialGetFriendListHandler;
    Handler::SocialSearchStrangerListHandler socialSearchStrangerListHandler;
    Handler::SocialAddFriendResponseHanlder socialAddFriendResponseHanlder;
    // Here the list comes before the bool; socialNewFriendNeedDeterminedBroadcastHandler has them
    // the other way round.
    Handler::SocialAcceptFriendResponseHandler socialAcceptFriendResponseHandler;
    Handler::SocialReceivedChallengeBroadcastHandler socialReceivedChallengeBroadcastHandler;
    // The string is a reference, so it needs no null test, though it may be empty. Copy it if it
    // is needed after the handler returns.
    Handler::SocialTakeUpChallengeResponseHandler socialTakeUpChallengeResponseHandler;
    Handler::SocialOtherCancelChallengeBroadcastHandler socialOtherCancelChallengeBroadcastHandler;
    Handler::SocialNewFriendNeedDeterminedBroadcastHandler socialNewFriendNeedDeterminedBroadcastHandler;
    Handler::SocialSubmitChallengeResponseHandler socialSubmitChallengeResponseHandler;
    // Takes one 64-bit number where the response slot takes a list, so one handler cannot serve
    // both.
    Handler::SocialAcceptFriendBroadcastHandler socialAcceptFriendBroadcastHandler;
    // Both strings have the same type, and swapping them in a handler compiles; keep to the order
    // of the alias.
    Handler::SocialTakeUpChallengeFinishedBroadcastHandler socialTakeUpChallengeFinishedBroadcastHandler;
    Handler::SocialGetAppInfoHandler socialGetAppPlayerInfoHandler;
    Handler::SocialCancelChallengeResponse socialCancelChallengeResponse;
};

}  // namespace pvpsdk
