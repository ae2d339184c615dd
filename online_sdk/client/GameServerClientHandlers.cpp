// The handlers of the dispatch table and of the HTTP lookups. Each one finishes its state changes
// before it raises its slot, and tests that the records it reads are there.
#include "engine/core/Log.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/http/HttpProtocol.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/state/PVPGlobal.h"

namespace pvpsdk {

namespace {

// Shorthand for the shared handler register, which is fetched anew at each raise instead of being
// cached here.
HandlerRegister& Slots() { return ICM::handlerRegister(); }

// The body of an entry, or none when it is empty or does not read (logged).
template <class T>
std::optional<T> _Deserialize(const ReceivedProtoEventArgs& e) {
    // An empty body ends here without a log entry, so callers see it just as they see an
    // unreadable one: as no record. Protobuf writes a message with no fields set as zero bytes,
    // which is why the check-token handler, where such a reply is valid, calls ProtoCodec::Parse
    // itself instead of coming through here.
    if (e.bytes.empty()) {
        return std::nullopt;
    }
    auto message = ProtoCodec::Parse<T>(e.bytes);
    // A failed parse is logged and the empty optional is returned, so callers need only one test
    // for both cases and must not dereference the result before it.
    if (!message) {
        engine::Log::Warning("[pvpsdk] body of type " + std::to_string(e.messageTypeId) + " does not read");
    }
    return message;
}

// Gives 0 when no player is set. MergeMatchProfiles relies on that value to mean "nobody", so 0
// must not be taken for a real player.
std::uint64_t OwnPlayerId() {
    const auto& player = PVPGlobal::player();
    return player ? player->playerId : 0;
}

// Finds the result code of an HTTP lookup and hands back the protocol in its concrete type. The
// typed pointer is null when proto is null or of another type, and ResultCode is told so through
// its last argument. It borrows from proto and must not outlive that shared pointer.
template <class Protocol>
std::int32_t HttpCode(HttpRequestHandler::NetworkMsgType type, const std::shared_ptr<AbstractHttpProtocol>& proto,
                      const Protocol*& typed) {
    typed = dynamic_cast<const Protocol*>(proto.get());
    return HttpRequestHandler::ResultCode(type, proto.get(), typed != nullptr);
}

}  // namespace

// Sorts the profiles that come with a finished match or a taken-up challenge: the own record goes
// to the local player and the others go to the shared table of app players.
void GameServerClient::MergeMatchProfiles(const google::protobuf::RepeatedPtrField<PVPProtobuf::AppPlayerInfo>& infos) {
    const std::uint64_t own = OwnPlayerId();
    for (const auto& record : infos) {
        // The test for 0 matters when no player is set: own is then 0, and a record whose
        // player_id is 0 would otherwise be taken for the local player.
        if (own != 0 && record.player_id() == own) {
            if (auto local = PVPGlobal::localAppPlayer()) {
                // An existing local player is refilled in place, so code that already holds the
                // object sees the new values. A new object is made only when there is none.
                local->FillAppUserInfo(record);
            } else {
                PVPGlobal::SetLocalAppPlayer(std::make_shared<LocalAppPlayer>(record));
            }
        } else {
            PVPGlobal::AddOrRefillAppPlayerInfo(record);
        }
    }
}

// Rebuilds the session state from the server's answer to the token check. A rejected token clears
// room, lobby and local player, a success replaces them from the reply, and with other codes the
// state stays as it was before the slot is raised.
void GameServerClient::_RaiseCheckTokenResponse(const ReceivedProtoEventArgs& e) {
    if (e.errorCode == ErrorCode::CHECK_TOKEN_ERROR) {
        PVPGlobal::SetRoom(nullptr);
        PVPGlobal::SetLobby(nullptr);
        PVPGlobal::SetLocalAppPlayer(nullptr);
    }
    if (e.errorCode == ErrorCode::SUCCESS) {
        // A reply with nothing in it is legitimately empty on the wire: no profile, lobby or room.
        auto s = ProtoCodec::Parse<PVPProtobuf::Socket_CheckToken_Response>(e.bytes);
        if (s) {
            // A reply without a profile keeps the present local player, unlike lobby and room
            // below, which are reset when the reply lacks them.
            if (s->has_player_info()) {
                PVPGlobal::SetLocalAppPlayer(std::make_shared<LocalAppPlayer>(s->player_info()));
            } else {
                engine::Log::Info("[pvpsdk] s.player_info == null");
            }
            // Absence is meaningful here: a reply without a lobby or room sets null, so one left
            // over from an earlier connection does not survive a successful check.
            PVPGlobal::SetLobby(s->has_lobby_info() ? std::make_shared<Lobby>(s->lobby_info()) : nullptr);
            PVPGlobal::SetRoom(s->has_room_info() ? std::make_shared<Room>(s->room_info()) : nullptr);
            // These profiles go straight into the shared table, without the own-player test of
            // MergeMatchProfiles, since the local player has its own field in this reply.
            for (const auto& info : s->app_player_infos()) {
                PVPGlobal::AddOrRefillAppPlayerInfo(info);
            }
            PVPGlobal::SetMatching(s->is_matching());
            // The socket client can be absent by the time the reply is handled, hence the test.
            // The id comes from the event, so the mark belongs to the socket named there.
            if (_socketClient) {
                _socketClient->setCheckedSocketId(e.socketId);
            }
        } else {
            engine::Log::Warning("[pvpsdk] the check-token reply does not read");
        }
    }
    Slots().connectedToGameServerEventHandler.Raise(e.errorCode);
}

// Serves three broadcasts that differ only in the slot they raise and in whether the room changes.
// The player id stays 0 when the code is an error or the body gives none, and the slot is raised
// even then.
void GameServerClient::_RaiseConnectionBroadcast(const ReceivedProtoEventArgs& e) {
    std::uint64_t other = 0;
    if (e.errorCode == ErrorCode::SUCCESS && !e.bytes.empty()) {
        // The three broadcasts share one layout: a single player id.
        if (auto b = _Deserialize<PVPProtobuf::Connection_OtherConnectionLosed_Broadcast>(e)) {
            other = b->player_id();
        }
    }
    switch (e.messageTypeId) {
        case MessageTypeId::Connection_OtherConnectionLosed_Broadcast:
            // Only a lost connection changes the member list; recovery and jitter merely notify.
            // The test for 0 keeps a broadcast without a usable id from reaching DelMember.
            if (auto room = PVPGlobal::room(); room && other != 0) {
                room->DelMember(other);
            }
            Slots().otherConnectionLosedBroadcastHandler.Raise(e.errorCode, other);
            break;
        case MessageTypeId::Connection_OtherConnectingRecovery_Broadcast:
            Slots().otherConnectingRecoveryBroadcastHandler.Raise(e.errorCode, other);
            break;
        // Every type id other than the two above ends up in the jitter slot, so a further
        // broadcast routed to this method needs its own case first.
        default:
            Slots().otherConnectionJitterBroadcastHandler.Raise(e.errorCode, other);
            break;
    }
}

void GameServerClient::_RaiseRoomNewMessageBroadcastEvent(const ReceivedProtoEventArgs& e) {
    std::optional<RoomNewMessage> m;
    if (e.errorCode == ErrorCode::SUCCESS) {
        if (auto b = _Deserialize<PVPProtobuf::Room_NewMessage_Broadcast>(e)) {
            m.emplace(*b);
        }
    }
    // The pointer leads into a local optional that ends with this method, so a handler that wants
    // to keep the message must copy it. Null means an error code or no readable body. The other
    // handlers that pass &*value follow the same rule.
    Slots().roomNewMessageBroadcastHandler.Raise(e.errorCode, m ? &*m : nullptr);
}

// Rebuilds the message from the request that was sent, kept in the timeout record, and does not
// read the body of the reply. The error code plays no part in this, so a handler also learns which
// message failed.
void GameServerClient::_RaiseRoomNewMessageResponse(const ReceivedProtoEventArgs& e,
                                                    const TcpRequestTimeoutChecker* record) {
    std::optional<RoomNewMessage> m;
    // The record is missing when no pending request was matched to the reply, and the own id is
    // used as the sender only while logged in. In either case the handler gets null.
    if (record != nullptr && PVPGlobal::isLogined()) {
        // The cast gives null when the stored request is of another type or absent, and the
        // message then stays empty.
        if (const auto* sent = dynamic_cast<const PVPProtobuf::Room_NewMessage_Request*>(record->request.get())) {
            m.emplace(*sent, OwnPlayerId());
        }
    }
    Slots().roomNewMessageResponseHandler.Raise(e.errorCode, m ? &*m : nullptr);
}

// A success always drops the room, even when the body cannot be read, because leaving does not
// depend on what the reply contains.
void GameServerClient::_RaiseLeaveRoomResponse(const ReceivedProtoEventArgs& e) {
    if (e.errorCode == ErrorCode::SUCCESS) {
        PVPGlobal::SetRoom(nullptr);
        // The lobby goes too when a readable reply names lobby 0. Any other id leaves the current
        // lobby object as it is; the id is only tested and not copied into it.
        if (auto r = _Deserialize<PVPProtobuf::Room_LeaveRoom_Response>(e); r && r->lobby_id() == 0) {
            PVPGlobal::SetLobby(nullptr);
        }
    }
    Slots().leaveRoomResponseHandler.Raise(e.errorCode);
}

void GameServerClient::_RaiseOtherMemberLeaveRoomBroadcast(const ReceivedProtoEventArgs& e) {
    std::uint64_t member = 0;
    if (e.errorCode == ErrorCode::SUCCESS) {
        if (auto b = _Deserialize<PVPProtobuf::Room_OtherMemberLeaveRoom_Broadcast>(e)) {
            member = b->member_player_id();
            // The room is dereferenced without a test of its own, so this relies on isInRoom()
            // being true only while a room exists. Outside a room the id is still passed on to the
            // slot.
            if (PVPGlobal::isInRoom()) {
                PVPGlobal::room()->OnOtherMemberLeave(member);
            }
        }
    }
    Slots().otherMemberLeaveRoomBroadcastHandler.Raise(e.errorCode, member);
}

// Turns two message types into one NewCustomData, so that applying it to the member is written
// once. The broadcast names the member it is about, while the response concerns the own player and
// takes the id from OwnPlayerId(). The error code is not consulted before a readable body is
// applied.
void GameServerClient::_RaiseRoomMemberCustomData(const ReceivedProtoEventArgs& e, bool broadcast) {
    std::optional<NewCustomData> meta;
    if (broadcast) {
        if (auto b = _Deserialize<PVPProtobuf::Room_UpdateMemberCustomData_Broadcast>(e)) {
            // The two -1 values fill the places where the room-data handlers put round_server_time
            // and server_time; the member messages are read without such times.
            meta = NewCustomData{b->member_player_id(),      b->custom_data_number(),  b->command_id(), -1, -1,
                                 PairsOf(b->updated_data()), KeysOf(b->deleted_data())};
        }
    } else if (auto r = _Deserialize<PVPProtobuf::Room_UpdateMemberCustomData_Response>(e)) {
        meta = NewCustomData{OwnPlayerId(),
                             r->custom_data_number(),
                             r->command_id(),
                             -1,
                             -1,
                             PairsOf(r->updated_data()),
                             KeysOf(r->deleted_data())};
    }
    if (meta) {
        if (auto room = PVPGlobal::room()) {
            // A member not in the room is skipped with find rather than created by operator[], so
            // late data for someone who has left adds no entry. The slot still gets the data.
            if (auto it = room->memberInfos.find(meta->memberPlayerId); it != room->memberInfos.end()) {
                it->second.OnUpdateCustomData(*meta);
            }
        }
    }
    if (broadcast) {
        Slots().roomMemberCustomDataBroadcastHandler.Raise(e.errorCode, meta ? &*meta : nullptr);
    } else {
        Slots().roomMemberCustomDataResponseHandler.Raise(e.errorCode, meta ? &*meta : nullptr);
    }
}

// Applies the reply to the room whatever the code is, but picks its fields by the code, so that a
// refused update also brings the local copy to the values the server sent back.
void GameServerClient::_RaiseUpdateRoomCustomDataResponse(const ReceivedProtoEventArgs& e) {
    std::optional<NewCustomData> meta;
    if (auto r = _Deserialize<PVPProtobuf::Room_UpdateRoomCustomData_Response>(e)) {
        const bool ok = e.errorCode == ErrorCode::SUCCESS;
        // On success, updated_data {a: 1} with deleted_data [b] gives the pair a = 1 and the
        // deleted key b. On another code, check_data {a: 5} with check_data_not_exist [b] gives a
        // = 5 and b as deleted, and what was sent in updated_data is not used.
        meta = NewCustomData{OwnPlayerId(),
                             r->custom_data_number(),
                             r->command_id(),
                             r->round_server_time(),
                             r->server_time(),
                             ok ? PairsOf(r->updated_data()) : PairsOf(r->check_data()),
                             ok ? KeysOf(r->deleted_data()) : KeysOf(r->check_data_not_exist())};
        // Without a room there is nothing to update, but the slot still receives the data.
        if (auto room = PVPGlobal::room()) {
            room->OnUpdateCustomData(*meta);
        }
    }
    Slots().updateRoomCustomDataResponseHandler.Raise(e.errorCode, meta ? &*meta : nullptr);
}

// Carries a change of the room data to the local room. Unlike the response, it is read only on
// success, so an error code reaches the slot with null and leaves the room untouched.
void GameServerClient::_RaiseUpdateRoomCustomDataBroadcast(const ReceivedProtoEventArgs& e) {
    std::optional<NewCustomData> meta;
    // An empty body carries no change, so nothing is applied (it would reset the room's number).
    if (e.errorCode == ErrorCode::SUCCESS) {
        if (auto b = _Deserialize<PVPProtobuf::Room_UpdateRoomCustomData_Broadcast>(e)) {
            meta = NewCustomData{b->member_player_id(),    b->custom_data_number(), b->command_id(),
                                 b->round_server_time(),   b->server_time(),        PairsOf(b->updated_data()),
                                 KeysOf(b->deleted_data())};
            if (auto room = PVPGlobal::room()) {
                room->OnUpdateCustomData(*meta);
            }
        }
    }
    Slots().updateRoomCustomDataBroadcastHandler.Raise(e.errorCode, meta ? &*meta : nullptr);
}

// A match request ends in one of three ways here: finished with a room, still searching with a
// list of candidates, or no usable reply. The slot tells them apart: finished is true with a null
// list, false with a list, or false with null.
void GameServerClient::_RaiseMatchOpponentResponse(const ReceivedProtoEventArgs& e) {
    bool finished = false;
    std::optional<std::vector<PlayerMiniInfo>> list;
    // The already-in-room code is read like a success, because its body may carry the lobby and
    // room the player belongs to. The slot still gets the original code.
    if (e.errorCode == ErrorCode::SUCCESS || e.errorCode == ErrorCode::LOBBY_MATCH_OPPONENT_ALREADY_IN_ROOM) {
        if (auto r = _Deserialize<PVPProtobuf::Lobby_MatchOpponent_Response>(e)) {
            // An id of 0 or less names no lobby and leaves the current one alone. An existing
            // lobby object is changed in place, so those who hold it see the new id and name.
            if (r->lobby_id() > 0) {
                if (auto lobby = PVPGlobal::lobby()) {
                    lobby->Set(r->lobby_id(), r->lobby_name());
                } else {
                    PVPGlobal::SetLobby(std::make_shared<Lobby>(r->lobby_id(), r->lobby_name()));
                }
            }
            if (r->is_match_finished()) {
                PVPGlobal::SetMatching(false);
                // A finished reply without a room record builds no room.
                if (r->has_room_info()) {
                    PVPGlobal::SetRoom(std::make_shared<Room>(r->room_info()));
                } else {
                    engine::Log::Warning("[pvpsdk] a finished match reply without a room");
                }
                // The profiles are merged even when the room record is missing, and the search
                // still counts as finished then.
                MergeMatchProfiles(r->app_player_infos());
                finished = true;
            } else {
                // The search goes on, so the matching flag is set again and the list is created
                // before the loop. A reply without opponents therefore yields an empty list and
                // not null.
                PVPGlobal::SetMatching(true);
                list.emplace();
                for (const auto& o : r->opponent_mini_info()) {
                    list->emplace_back(o);
                }
            }
        }
    }
    Slots().roomMatchOpponentResponseHandler.Raise(e.errorCode, finished, list ? &*list : nullptr);
}

// Ends a search whose result arrives later than its response: sets the room, makes sure there is a
// lobby, then merges the profiles of the players.
void GameServerClient::_RaiseRoomMatchOpponentFinishedBroadcast(const ReceivedProtoEventArgs& e) {
    if (e.errorCode == ErrorCode::SUCCESS) {
        if (auto b = _Deserialize<PVPProtobuf::Lobby_MatchOpponentFinished_Broadcast>(e)) {
            if (b->has_room_info()) {
                PVPGlobal::SetRoom(std::make_shared<Room>(b->room_info()));
                // Without a current lobby the room would not count as entered: take the requested one.
                if (!PVPGlobal::lobby() && _lastMatchLobbyId > 0) {
                    // Only the id is at hand here, so the name stays empty. An existing lobby is
                    // not replaced, even if its id differs from the requested one.
                    PVPGlobal::SetLobby(std::make_shared<Lobby>(_lastMatchLobbyId, ""));
                }
            } else {
                engine::Log::Warning("[pvpsdk] a match-finished broadcast without a room");
            }
            MergeMatchProfiles(b->app_player_infos());
        }
    }
    // This stands outside the success branch on purpose of effect: an error code or an unreadable
    // body ends the search as well, and the flag is already down when the handler runs.
    PVPGlobal::SetMatching(false);
    Slots().roomMatchOpponentFinishedBroadcastHandler.Raise(e.errorCode);
}

void GameServerClient::_RaiseRoomCancelMatchOpponentResponse(const ReceivedProtoEventArgs& e) {
    // The flag is cleared whatever the code says, so after any answer to a cancel the client no
    // longer counts as searching.
    PVPGlobal::SetMatching(false);
    Slots().roomCancelMatchOpponentResonseHandler.Raise(e.errorCode);
}

void GameServerClient::_RaiseLobbyGetLobbyListResponse(const ReceivedProtoEventArgs& e) {
    std::optional<std::vector<Lobby>> list;
    if (e.errorCode == ErrorCode::SUCCESS) {
        // The list is created before the body is read, so a success with an empty body gives the
        // handler an empty list. Null is left to mean an error code. The friend list in
        // _RaiseSocial differs: there an empty body gives null.
        list.emplace();
        if (auto r = _Deserialize<PVPProtobuf::Lobby_GetLobbyList_Response>(e)) {
            for (const auto& l : r->lobby_list()) {
                list->emplace_back(l);
            }
        }
    }
    Slots().lobbyGetLobbyListResponseHandler.Raise(e.errorCode, list ? &*list : nullptr);
}

void GameServerClient::_RaiseEnterLobbyResponse(const ReceivedProtoEventArgs& e) {
    if (e.errorCode == ErrorCode::SUCCESS) {
        if (auto r = _Deserialize<PVPProtobuf::Lobby_EnterLobby_Response>(e)) {
            // Entering builds a new Lobby object instead of changing the old one, so code holding
            // the former pointer keeps seeing the former lobby.
            PVPGlobal::SetLobby(std::make_shared<Lobby>(r->lobby_id(), r->name()));
        }
    }
    Slots().enterLobbyResponseHandler.Raise(e.errorCode);
}

// Works like the room-data response, but for the local player's own data. The confirmed fields are
// used on success and the check fields on any other code, and both are applied.
void GameServerClient::_RaiseAppUserUpdateCustomDataResponse(const ReceivedProtoEventArgs& e) {
    std::optional<NewCustomData> meta;
    if (auto r = _Deserialize<PVPProtobuf::AppPlayer_UpdateCustomData_Response>(e)) {
        const bool ok = e.errorCode == ErrorCode::SUCCESS;
        meta = NewCustomData{OwnPlayerId(),
                             r->custom_data_number(),
                             r->command_id(),
                             -1,
                             -1,
                             ok ? PairsOf(r->updated_data()) : PairsOf(r->check_data()),
                             ok ? KeysOf(r->deleted_data()) : KeysOf(r->check_data_not_exist())};
        // The handler's record is filled first and the local player is updated from that same
        // record, so both hold the same pairs and keys. Without a local player only the slot is
        // served.
        if (auto local = PVPGlobal::localAppPlayer()) {
            local->OnUpdateCustomData(r->custom_data_number(), meta->newData, meta->deletedKeys);
        }
    }
    Slots().appPlayerUpdateCustomDataResponseHandler.Raise(e.errorCode, meta ? &*meta : nullptr);
}

// Extends the same pattern to level, score and win and loss counts. These plain values have no
// check variant and are taken from the reply on any code, while the pairs and keys switch to the
// check fields when the update was refused.
void GameServerClient::_RaiseAppUserUpdateInfoResponse(const ReceivedProtoEventArgs& e) {
    std::optional<UpdateAppPlayerInfoResult> result;
    if (auto r = _Deserialize<PVPProtobuf::AppPlayer_UpdateInfo_Response>(e)) {
        const bool ok = e.errorCode == ErrorCode::SUCCESS;
        result = UpdateAppPlayerInfoResult{r->level(),
                                           r->score(),
                                           r->win_times(),
                                           r->lose_times(),
                                           r->number(),
                                           r->custom_data_number(),
                                           r->command_id(),
                                           ok ? PairsOf(r->updated_data()) : PairsOf(r->check_data()),
                                           ok ? KeysOf(r->deleted_data()) : KeysOf(r->check_data_not_exist())};
        if (auto local = PVPGlobal::localAppPlayer()) {
            local->OnUpdateInfo(*result);
        }
    }
    Slots().appPlayerUpdateInfoResponseHandler.Raise(e.errorCode, result ? &*result : nullptr);
}

void GameServerClient::_RaiseLeaderboardSubmitScoreEvent(const ReceivedProtoEventArgs& e) {
    // Nothing is stored for a submitted score; the code alone is passed on.
    Slots().leaderboardSubmitScoreResponseHandler.Raise(e.errorCode);
}

// Routes the social messages by type id. Most responses raise their slot even without a readable
// body, with empty or null values, while the broadcasts for a received, cancelled or accepted
// request stay silent without one. Only the finished take-up of a challenge changes the session
// state.
void GameServerClient::_RaiseSocial(const ReceivedProtoEventArgs& e) {
    const std::int32_t code = e.errorCode;
    const bool ok = code == ErrorCode::SUCCESS;
    switch (e.messageTypeId) {
        case MessageTypeId::Social_GetFriendList_Response: {
            std::optional<std::vector<SocialFriend>> list;
            if (ok) {
                if (auto r = _Deserialize<PVPProtobuf::Social_GetFriendList_Response>(e)) {
                    // Created only after the body has been read, so null covers both an error and
                    // an empty or unreadable body.
                    list.emplace();
                    for (const auto& f : r->friends()) {
                        list->emplace_back(f);
                    }
                }
            }
            Slots().socialGetFriendListHandler.Raise(code, list ? &*list : nullptr);
            break;
        }
        case MessageTypeId::Social_SubmitChallenge_Response:
            Slots().socialSubmitChallengeResponseHandler.Raise(code);
            break;
        case MessageTypeId::Social_CancelChallenge_Response:
            Slots().socialCancelChallengeResponse.Raise(code);
            break;
        case MessageTypeId::Social_ReceivedChallenge_Broadcast:
            if (ok) {
                if (auto b = _Deserialize<PVPProtobuf::Social_ReceivedChallenge_Broadcast>(e)) {
                    // The record lives only for this block, so a handler must copy what it keeps.
                    // The slot is not raised on an error code, and handlers never get a null
                    // record from here.
                    const SocialChallengeInfo info(*b);
                    Slots().socialReceivedChallengeBroadcastHandler.Raise(code, &info);
                }
            }
            break;
        case MessageTypeId::Social_TakeUpChallenge_Response: {
            std::string key;
            bool taken = false;
            // The body is read on any code, so a refused take-up can still tell the handler which
            // key it was about. Without a body the key is empty and taken is false.
            if (auto r = _Deserialize<PVPProtobuf::Social_TakeUpChallenge_Response>(e)) {
                key = r->key();
                taken = r->is_takeuped();
            }
            Slots().socialTakeUpChallengeResponseHandler.Raise(code, key, taken);
            break;
        }
        case MessageTypeId::Social_TakeUpChallengeFinished_Broadcast: {
            std::string key;
            std::string challenger;
            if (auto b = _Deserialize<PVPProtobuf::Social_TakeUpChallengeFinished_Broadcast>(e)) {
                key = b->key();
                // The id is passed on as decimal text, for example 42 as "42". An absent id gives
                // an empty string rather than "0", so the two can be told apart.
                challenger = b->has_challenge_player_id() ? std::to_string(b->challenge_player_id()) : std::string();
                // The player moves into the room only if the code is a success and the room record
                // is present. Otherwise lobby, room and matching flag stay as they are, and the
                // handler still gets key and challenger.
                if (ok && b->has_room_info()) {
                    PVPGlobal::SetMatching(false);
                    if (auto lobby = PVPGlobal::lobby()) {
                        // The lobby takes the id from the broadcast with an empty name, so a name
                        // held until now is lost even if the id is the same.
                        lobby->Set(b->lobby_id(), "");
                    } else {
                        PVPGlobal::SetLobby(std::make_shared<Lobby>(b->lobby_id(), ""));
                    }
                    PVPGlobal::SetRoom(std::make_shared<Room>(b->room_info()));
                    MergeMatchProfiles(b->app_player_infos());
                }
            }
            Slots().socialTakeUpChallengeFinishedBroadcastHandler.Raise(code, key, challenger);
            break;
        }
        case MessageTypeId::Social_OtherCancelChallenge_Broadcast:
            if (ok) {
                if (auto b = _Deserialize<PVPProtobuf::Social_OtherCancelChallenge_Broadcast>(e)) {
                    Slots().socialOtherCancelChallengeBroadcastHandler.Raise(code, b->key(), b->challenge_player_id());
                }
            }
            break;
        case MessageTypeId::Social_AddFriend_Response: {
            // 0 stands for a reply that gave no id.
            std::uint64_t id = 0;
            if (auto r = _Deserialize<PVPProtobuf::Social_AddFriend_Response>(e)) {
                id = r->to_player_id();
            }
            Slots().socialAddFriendResponseHanlder.Raise(code, id);
            break;
        }
        case MessageTypeId::Social_AcceptFriend_Response: {
            std::optional<std::vector<std::uint64_t>> from;
            bool isFriend = false;
            if (auto r = _Deserialize<PVPProtobuf::Social_AcceptFriend_Response>(e)) {
                // Copies the repeated field into a vector, since the slot takes a plain vector. A
                // body without ids gives an empty vector, no body gives null.
                from.emplace(r->from_player_ids().begin(), r->from_player_ids().end());
                isFriend = r->is_friend();
            }
            Slots().socialAcceptFriendResponseHandler.Raise(code, from ? &*from : nullptr, isFriend);
            break;
        }
        case MessageTypeId::Social_AcceptFriend_Broadcast:
            // The code is not tested here: a readable body is enough to raise the slot, and the
            // handler has to look at the code itself.
            if (auto b = _Deserialize<PVPProtobuf::Social_AcceptFriend_Broadcast>(e)) {
                Slots().socialAcceptFriendBroadcastHandler.Raise(code, b->to_player_id(), b->is_friend());
            }
            break;
        case MessageTypeId::Social_NewFriendNeedDeleterminied_Broadcast: {
            bool isAll = false;
            std::optional<std::vector<SocialStranger>> list;
            if (auto b = _Deserialize<PVPProtobuf::Social_NewFriendNeedDeleterminied_Broadcast>(e)) {
                // The flag is handed on as it came; nothing is merged here, so a handler that
                // keeps a list must itself decide between replacing and adding.
                isAll = b->is_all();
                list.emplace();
                for (const auto& s : b->list()) {
                    list->emplace_back(s);
                }
            }
            Slots().socialNewFriendNeedDeterminedBroadcastHandler.Raise(code, isAll, list ? &*list : nullptr);
            break;
        }
        // A type id without a case is ignored without a log entry, so a new social message needs a
        // case here to reach its slot.
        default:
            break;
    }
}

void GameServerClient::_OnLeaderboardGetListRes(HttpRequestHandler::NetworkMsgType type,
                                                const std::shared_ptr<AbstractHttpProtocol>& proto) {
    using Protocol =
        HttpProtocol<PVPProtobuf_Token::Leaderboard_GetList_Request, PVPProtobuf_Token::Leaderboard_GetList_Response>;
    const Protocol* typed = nullptr;
    const std::int32_t code = HttpCode(type, proto, typed);
    std::optional<LeaderboardData> page;
    if (code == ErrorCode::SUCCESS && typed != nullptr) {
        // A success code does not guarantee a reply that can be read, so the optional is tested
        // once more. Null then goes to the handler together with the success code.
        if (auto reply = typed->GetResMsg()) {
            page.emplace(*reply);
        }
    }
    Slots().leaderboardGetListResponseHandler.Raise(code, page ? &*page : nullptr);
}

// The only lookup here without a slot: the result is written to the log, and the caller gets no
// notice of success or failure.
void GameServerClient::_OnUserUpdateInfoRes(HttpRequestHandler::NetworkMsgType type,
                                            const std::shared_ptr<AbstractHttpProtocol>& proto) {
    using Protocol =
        HttpProtocol<PVPProtobuf_Token::User_UpdateInfo_Request, PVPProtobuf_Token::User_UpdateInfo_Response>;
    const Protocol* typed = nullptr;
    const std::int32_t code = HttpCode(type, proto, typed);
    engine::Log::Info("_OnUserUpdateInfoRes  errorCode = " + std::to_string(code));
}

void GameServerClient::_OnSocialGetAppInfoRes(HttpRequestHandler::NetworkMsgType type,
                                              const std::shared_ptr<AbstractHttpProtocol>& proto) {
    using Protocol =
        HttpProtocol<PVPProtobuf_Token::Social_GetAppInfo_Request, PVPProtobuf_Token::Social_GetAppInfo_Response>;
    const Protocol* typed = nullptr;
    const std::int32_t code = HttpCode(type, proto, typed);
    std::optional<AppPlayerInfo> info;
    if (code == ErrorCode::SUCCESS && typed != nullptr) {
        // Despite its plural name the field is a single record. If it is absent the handler gets
        // null along with the success code, so it has to test the pointer and not just the code.
        if (auto reply = typed->GetResMsg(); reply && reply->has_app_player_infos()) {
            info.emplace(reply->app_player_infos());
        }
    }
    Slots().socialGetAppPlayerInfoHandler.Raise(code, info ? &*info : nullptr);
}

void GameServerClient::_OnSocialSearchRes(HttpRequestHandler::NetworkMsgType type,
                                          const std::shared_ptr<AbstractHttpProtocol>& proto) {
    using Protocol = HttpProtocol<PVPProtobuf_Token::Social_SearchStranger_Request,
                                  PVPProtobuf_Token::Social_SearchStranger_Response>;
    const Protocol* typed = nullptr;
    const std::int32_t code = HttpCode(type, proto, typed);
    std::optional<std::vector<SocialStranger>> list;
    if (code == ErrorCode::SUCCESS && typed != nullptr) {
        if (auto reply = typed->GetResMsg()) {
            // A search that finds nobody gives an empty list, while null means that the lookup
            // failed or its reply could not be read.
            list.emplace();
            for (const auto& s : reply->strangers()) {
                list->emplace_back(s);
            }
        }
    }
    Slots().socialSearchStrangerListHandler.Raise(code, list ? &*list : nullptr);
}

}  // namespace pvpsdk
