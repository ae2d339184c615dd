// The requests of the logged-in player: TCP frames to the game server and HTTP lookups.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/http/HttpProtocol.h"
#include "online_sdk/net/RequestIdCreater.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/state/PVPGlobal.h"

namespace pvpsdk {

namespace {

// Appends one sub-message per pair, in the order of the pairs. Add() returns a pointer to an
// element that the repeated field owns, so nothing is freed here, and entries already in the field
// stay where they are. Empty input leaves the field as it was.
template <class Repeated>
void PutPairs(Repeated* out, const CustomDataPairs& pairs) {
    for (const auto& [key, value] : pairs) {
        auto* p = out->Add();
        p->set_key(key);
        p->set_value(value);
    }
}

// The counterpart of PutPairs for fields of plain strings: Add takes the finished value, so there
// is no element to fill in afterwards. Duplicate keys are passed on as given.
template <class Repeated>
void PutKeys(Repeated* out, const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
        out->Add(std::string(k));
    }
}

// Copies the four lists into the request; the conditions in check and checkNotExist are not
// evaluated here. It is a template because the requests are separate generated classes that share
// only these field names. Two pairs to update, one key to delete and no checks give fields of 2,
// 1, 0 and 0 entries. Keep the argument order: updated and check have the same type, as do deleted
// and checkNotExist, so a swap still compiles and would send conditions as changes.
template <class Request>
void FillCustomData(Request& r, const CustomDataPairs& updated, const std::vector<std::string>& deleted,
                    const CustomDataPairs& check, const std::vector<std::string>& checkNotExist) {
    PutPairs(r.mutable_being_updated_data(), updated);
    PutKeys(r.mutable_being_deleted_data(), deleted);
    PutPairs(r.mutable_check_data(), check);
    PutKeys(r.mutable_check_data_not_exist(), checkNotExist);
}

}  // namespace

// The common way out for the HTTP lookups below. It stamps the session's token and a fresh request
// id on the protocol object, posts it, and puts two checks between the reply and the completion.
// The secret key must already be held at this point, because _secretKeyBytes is dereferenced for
// the call.
void GameServerClient::PostHttp(std::shared_ptr<AbstractHttpProtocol> proto, HttpRequestHandler::Completion completion,
                                int connectTimeout, int timeout) {
    // Both fields are set before proto is moved into PostRequest; after the move this pointer is
    // empty.
    proto->token = _token;
    proto->requestId = RequestIdCreater::GetOne();
    // Copied by value so that the reply is compared with the session that sent it. A request
    // posted in generation 3 whose reply comes in generation 4 fails the test 3 != 4 and is
    // dropped; reading the member only at reply time would compare it with itself.
    const std::uint64_t generation = _loginGeneration;
    HttpRequestHandler::PostRequest(
        std::move(proto),
        [self = engine::Ref<GameServerClient>(this), generation, completion = std::move(completion)](
            HttpRequestHandler::NetworkMsgType type, const std::string& message,
            std::shared_ptr<AbstractHttpProtocol> reply) {
            // The client may be gone by now (its object destroyed); the completions below use it
            // only once this handle says it is alive.
            GameServerClient* client = self.Get();
            // Has to come before the generation test, which reads a member of the client.
            if (client == nullptr) {
                engine::Log::Info("[pvpsdk] a reply for a client that no longer exists is dropped");
                return;
            }
            // A reply of the session before the last login or logout belongs to nobody now.
            if (generation != client->_loginGeneration) {
                engine::Log::Info("[pvpsdk] a reply of an earlier session is dropped");
                return;
            }
            // The message type is not examined here, so failures reach the completion as well as
            // successes, and the completion has to tell them apart.
            completion(type, message, std::move(reply));
        },
        *_secretKeyBytes, connectTimeout, timeout);
}

// The true returned says only that the request was handed to PostHttp. How it went is known later,
// in _OnUserUpdateInfoRes, from the type argument. The other HTTP methods below follow the same
// pattern.
bool GameServerClient::UserUpdateInfo(const std::string& countryCode, const std::string& icon, int connectTimeout,
                                      int timeout) {
    PVPProtobuf_Token::User_UpdateInfo_Request request;
    request.set_country_code(countryCode);
    request.set_icon(icon);
    // The template arguments pair the request with its response message. The completion gets the
    // reply as the abstract base only, so the response type named here and the one the handler
    // works with must agree.
    auto proto = std::make_shared<
        HttpProtocol<PVPProtobuf_Token::User_UpdateInfo_Request, PVPProtobuf_Token::User_UpdateInfo_Response>>();
    proto->SetReqMsg(request);
    // The lambda holds a bare this. That is sound only because PostHttp tests its own handle to
    // the client before calling the completion; the same lambda given straight to
    // HttpRequestHandler could run after the client is destroyed.
    PostHttp(
        proto,
        [this](auto type, const std::string&, std::shared_ptr<AbstractHttpProtocol> r) {
            _OnUserUpdateInfoRes(type, r);
        },
        connectTimeout, timeout);
    return true;
}

// The access token argument travels in the request body and is separate from the session's _token,
// which PostHttp adds to the protocol object.
bool GameServerClient::SocialGetAppInfo(const std::string& playerInfoAccessToken, int connectTimeout, int timeout) {
    PVPProtobuf_Token::Social_GetAppInfo_Request request;
    request.set_player_info_access_token(playerInfoAccessToken);
    auto proto = std::make_shared<
        HttpProtocol<PVPProtobuf_Token::Social_GetAppInfo_Request, PVPProtobuf_Token::Social_GetAppInfo_Response>>();
    proto->SetReqMsg(request);
    PostHttp(
        proto,
        [this](auto type, const std::string&, std::shared_ptr<AbstractHttpProtocol> r) {
            _OnSocialGetAppInfoRes(type, r);
        },
        connectTimeout, timeout);
    return true;
}

// The search string is sent as it is, an empty one included; there is no local check or trimming.
bool GameServerClient::SocialSearchStranger(const std::string& searchString, int connectTimeout, int timeout) {
    PVPProtobuf_Token::Social_SearchStranger_Request request;
    request.set_search_str(searchString);
    auto proto = std::make_shared<HttpProtocol<PVPProtobuf_Token::Social_SearchStranger_Request,
                                               PVPProtobuf_Token::Social_SearchStranger_Response>>();
    proto->SetReqMsg(request);
    PostHttp(
        proto,
        [this](auto type, const std::string&, std::shared_ptr<AbstractHttpProtocol> r) { _OnSocialSearchRes(type, r); },
        connectTimeout, timeout);
    return true;
}

// Asks for one stretch of a leaderboard, given by offset and length, which are passed on without a
// range check.
bool GameServerClient::LeaderboardGetList(const std::string& id, SpatialDimension spatialDimension,
                                          TimeDimension timeDimension, std::int32_t offset, std::int32_t length,
                                          int connectTimeout, int timeout) {
    PVPProtobuf_Token::Leaderboard_GetList_Request request;
    // mutable_meta() creates the nested message on the first call and returns the same one
    // afterwards, so the three setters fill a single meta record.
    request.mutable_meta()->set_id(id);
    // The enumerators go out as their numeric values, so renumbering either dimension enum changes
    // what the server receives.
    request.mutable_meta()->set_spatial_dimension(static_cast<std::int32_t>(spatialDimension));
    request.mutable_meta()->set_time_dimension(static_cast<std::int32_t>(timeDimension));
    request.set_offset(offset);
    request.set_length(length);
    auto proto = std::make_shared<HttpProtocol<PVPProtobuf_Token::Leaderboard_GetList_Request,
                                               PVPProtobuf_Token::Leaderboard_GetList_Response>>();
    proto->SetReqMsg(request);
    PostHttp(
        proto,
        [this](auto type, const std::string&, std::shared_ptr<AbstractHttpProtocol> r) {
            _OnLeaderboardGetListRes(type, r);
        },
        connectTimeout, timeout);
    return true;
}

// Unlike LeaderboardGetList this goes over the TCP connection, so the result is that of Send and
// false means the frame was not sent. No timeout checker is added for it.
bool GameServerClient::LeaderboardSubmitScore(const std::string& id, std::uint32_t score, UpdateType type,
                                              std::int32_t submitMark) {
    // Logged before the send, so the line appears even when Send then fails.
    engine::Log::Info(" 排行榜提骄傲积分 ===== " + id + "  " + std::to_string(score) + "  " + UpdateTypeName(type));
    PVPProtobuf::Leaderboard_SubmitScore_Request request;
    request.set_id(id);
    request.set_score(score);
    request.set_type(static_cast<std::int32_t>(type));
    request.set_submit_mark(submitMark);
    return Send(MessageTypeId::Leaderboard_SubmitScore_Request, request);
}

// Level, score, wins and losses are set on each call exactly as given; a caller that means to
// change one of them still has to supply the other three. The custom data lists may all be empty.
bool GameServerClient::UpdateAppUserInfo(std::int32_t commandId, std::int32_t level, std::int32_t score,
                                         std::int32_t winTimes, std::int32_t loseTimes,
                                         const CustomDataPairs& beingUpdatedData,
                                         const std::vector<std::string>& beingDeletedData,
                                         const CustomDataPairs& checkData,
                                         const std::vector<std::string>& checkDataNotExits, int timeout) {
    PVPProtobuf::AppPlayer_UpdateInfo_Request request;
    request.set_command_id(commandId);
    request.set_level(level);
    request.set_score(score);
    request.set_win_times(winTimes);
    request.set_lose_times(loseTimes);
    FillCustomData(request, beingUpdatedData, beingDeletedData, checkData, checkDataNotExits);
    // Filled in by Send. It ties the timeout below to this one frame rather than to the message
    // type in general.
    std::uint16_t id = 0;
    if (!Send(MessageTypeId::AppUser_UpdateInfo_Request, request, &id)) {
        return false;
    }
    // Reached only after a successful send, so a frame that never left has no timeout waiting for
    // it and the caller learns of the failure from the false result alone.
    AddTcpRequestTimeoutChecker(id, timeout, MessageTypeId::AppUser_UpdateInfo_Response, nullptr);
    return true;
}

// Empty change lists are not refused here, in contrast to the member and room updates below: a
// call with only checks, or with nothing but the command id, is still sent.
bool GameServerClient::UpdateAppUserCustomData(std::int32_t commandId, const CustomDataPairs& beingUpdatedData,
                                               const std::vector<std::string>& beingDeletedData,
                                               const CustomDataPairs& checkData,
                                               const std::vector<std::string>& checkDataNotExits) {
    PVPProtobuf::AppPlayer_UpdateCustomData_Request request;
    request.set_command_id(commandId);
    FillCustomData(request, beingUpdatedData, beingDeletedData, checkData, checkDataNotExits);
    return Send(MessageTypeId::AppUser_UpdateCustomData_Request, request);
}

// Sent through SendHeader because there are no fields to fill in. The unnamed int has no effect on
// the request.
bool GameServerClient::AppUserGetUserInfo(int) { return SendHeader(MessageTypeId::AppUser_GetInfo_Request); }

bool GameServerClient::GetLobbyList(int) {
    PVPProtobuf::Lobby_GetLobbyList_Request request;
    request.set_ext(1);
    return Send(MessageTypeId::Lobby_GetLobbyList_Request, request);
}

bool GameServerClient::EnterLobby(std::int32_t lobbyId, int) {
    PVPProtobuf::Lobby_EnterLobby_Request request;
    request.set_lobby_id(lobbyId);
    return Send(MessageTypeId::Lobby_EnterLobby_Request, request);
}

// All ten parameters are 32-bit integers, so arguments in the wrong order compile without
// complaint; check calls against this list. The setters below follow a different order from the
// parameters.
bool GameServerClient::MatchOpponent(std::int32_t lobbyId, std::int32_t standard, std::int32_t rangeDown,
                                     std::int32_t rangeUp, std::int32_t waitForMatch, std::int32_t secondRangeDown,
                                     std::int32_t secondRangeUp, std::int32_t secondRangeWaiting,
                                     std::int32_t clusterId, std::int32_t versionId) {
    // Only a first range with both ends non-negative is checked: down 5, up 3 is refused without
    // sending, down 5, up 5 passes, and down -1, up 3 passes because a negative end switches the
    // test off. The second range is not tested.
    if (rangeDown >= 0 && rangeUp >= 0 && rangeUp < rangeDown) {
        return false;
    }
    PVPProtobuf::Lobby_MatchOpponent_Request request;
    request.set_standard(standard);
    request.set_lobby_id(lobbyId);
    request.set_rangedown(rangeDown);
    request.set_rangeup(rangeUp);
    request.set_wait_for_match(waitForMatch);
    request.set_cluster_id(clusterId);
    request.set_version_id(versionId);
    request.set_second_range_down(secondRangeDown);
    request.set_second_range_up(secondRangeUp);
    request.set_second_waiting(secondRangeWaiting);
    const bool sent = Send(MessageTypeId::Lobby_MatchOpponent_Request, request);
    // The lobby is remembered only once the request has gone out, so a refused range or a failed
    // send leaves the previous value in place.
    if (sent) {
        _lastMatchLobbyId = lobbyId;
    }
    return sent;
}

// Sends the cancel request and nothing more; _lastMatchLobbyId keeps its value.
bool GameServerClient::CancelMatchOpnnent() { return SendHeader(MessageTypeId::Lobby_CancelMatchOpponent_Request); }

bool GameServerClient::SendNewMessage(std::int32_t commandId, const std::string& message, std::int32_t targetType,
                                      int timeout) {
    // Held by a shared pointer, not on the stack, because the timeout checker is given the message
    // too and may need it after this method has returned.
    auto request = std::make_shared<PVPProtobuf::Room_NewMessage_Request>();
    request->set_custom_command_id(commandId);
    request->set_message(message);
    request->set_target_type(targetType);
    std::uint16_t id = 0;
    if (!Send(MessageTypeId::Room_NewMessage_Request, *request, &id)) {
        return false;
    }
    AddTcpRequestTimeoutChecker(id, timeout, MessageTypeId::Room_EnterRoom_Response, request);
    return true;
}

// Only sends the request; no local room state is changed here.
bool GameServerClient::LeaveRoom(int) {
    PVPProtobuf::Room_LeaveRoom_Request request;
    request.set_ext(1);
    return Send(MessageTypeId::Room_LeaveRoom_Request, request);
}

// Changes custom data of a room member. updateRange is sent as the enum's number, so its values
// are part of the protocol.
bool GameServerClient::UpdateMemberCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                              const CustomDataPairs& beingUpdatedData,
                                              const std::vector<std::string>& beingDeletedData,
                                              const CustomDataPairs& checkData,
                                              const std::vector<std::string>& checkDataNotExits, int) {
    // At least one update or deletion is required. Checks do not count: one entry in checkData
    // with both change lists empty returns false and nothing is sent.
    if (beingUpdatedData.empty() && beingDeletedData.empty()) {
        return false;
    }
    PVPProtobuf::Room_UpdateMemberCustomData_Request request;
    request.set_update_range(static_cast<std::int32_t>(updateRange));
    request.set_command_id(commandId);
    FillCustomData(request, beingUpdatedData, beingDeletedData, checkData, checkDataNotExits);
    return Send(MessageTypeId::Room_UpdateMemberCustomData_Request, request);
}

// Works like UpdateMemberCustomData but also sends updateServerTime and watches for a timeout.
bool GameServerClient::UpdateRoomCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                            const CustomDataPairs& beingUpdatedData,
                                            const std::vector<std::string>& beingDeletedData,
                                            const CustomDataPairs& checkData,
                                            const std::vector<std::string>& checkDataNotExits,
                                            std::int32_t updateServerTime, int timeout) {
    // Same rule as for member data, tested before the message is built. A single deleted key with
    // no updates is enough to pass.
    if (beingUpdatedData.empty() && beingDeletedData.empty()) {
        return false;
    }
    PVPProtobuf::Room_UpdateRoomCustomData_Request request;
    request.set_update_range(static_cast<std::int32_t>(updateRange));
    request.set_command_id(commandId);
    request.set_update_server_time(updateServerTime);
    FillCustomData(request, beingUpdatedData, beingDeletedData, checkData, checkDataNotExits);
    std::uint16_t id = 0;
    if (!Send(MessageTypeId::Room_UpdateRoomCustomData_Request, request, &id)) {
        return false;
    }
    AddTcpRequestTimeoutChecker(id, timeout, MessageTypeId::Room_UpdateRoomCustomData_Response, nullptr);
    return true;
}

bool GameServerClient::SocialGetFriendList(int) { return SendHeader(MessageTypeId::Social_GetFriendList_Request); }

bool GameServerClient::SocialAddFriend(std::uint64_t toPlayerId) {
    PVPProtobuf::Social_AddFriend_Request request;
    request.set_to_player_id(toPlayerId);
    return Send(MessageTypeId::Social_AddFriend_Request, request);
}

// Carries both answers to a friend request: isAgreed false sends the refusal through the same
// message.
bool GameServerClient::SocialAcceptFriend(std::uint64_t fromPlayerId, bool isAgreed) {
    PVPProtobuf::Social_AcceptFriend_Request request;
    request.set_from_player_id(fromPlayerId);
    request.set_is_agreed(isAgreed);
    return Send(MessageTypeId::Social_AcceptFriend_Request, request);
}

bool GameServerClient::SocialGetFriendNeedDetermined() {
    return SendHeader(MessageTypeId::Social_GetFriendNeedDetermined_Request);
}

// Names the challenge by lobby and player; the two methods after it refer to one by its key
// instead.
bool GameServerClient::SocialSubmitChallenge(std::int32_t lobbyId, std::uint64_t challengePlayerId) {
    PVPProtobuf::Social_SubmitChallenge_Request request;
    request.set_lobby_id(lobbyId);
    request.set_challenge_player_id(challengePlayerId);
    return Send(MessageTypeId::Social_SubmitChallenge_Request, request);
}

// Accepting and declining share this message too, told apart by the flag.
bool GameServerClient::SocialTakeUpChallenge(const std::string& key, bool isTakeUped) {
    PVPProtobuf::Social_TakeUpChallenge_Request request;
    request.set_key(key);
    request.set_is_takeuped(isTakeUped);
    return Send(MessageTypeId::Social_TakeUpChallenge_Request, request);
}

bool GameServerClient::SocialCancelChallenge(const std::string& key) {
    PVPProtobuf::Social_CancelChallenge_Request request;
    request.set_key(key);
    return Send(MessageTypeId::Social_CancelChallenge_Request, request);
}

}  // namespace pvpsdk
