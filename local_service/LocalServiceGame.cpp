// The game side of the local service over TCP: profiles and their custom data, lobbies and matchmaking,
// rooms, friends and challenges, and score submission.
#include <algorithm>

#include "local_service/GameWire.h"
#include "local_service/LocalService.h"
#include "local_service/ServiceFrame.h"
#include "local_service/ServiceHelpers.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace localservice {

using namespace detail;

using namespace wire;

void LocalService::EnsureProfile(std::uint64_t playerId) {
    Profile& p = m_profiles[playerId];
    if (p.id == 0) {
        p.id = playerId;
        p.name = "Guest" + std::to_string(playerId);
        p.accessToken = RandomHex(12);
    }
}

LocalService::RoomState* LocalService::RoomOf(std::uint64_t playerId) {
    auto it = m_roomOf.find(playerId);
    if (it == m_roomOf.end()) {
        return nullptr;
    }
    auto room = m_rooms.find(it->second);
    return room == m_rooms.end() ? nullptr : &room->second;
}

LocalService::RoomState& LocalService::MakeRoom(std::int32_t lobbyId, std::uint64_t host, std::uint64_t guest) {
    RoomState room;
    room.id = "room" + std::to_string(m_nextRoom++);
    room.lobbyId = lobbyId;
    room.sequence = {host, guest};
    room.members[host];
    room.members[guest];
    m_roomOf[host] = room.id;
    m_roomOf[guest] = room.id;
    m_lobbyOf[host] = lobbyId;
    m_lobbyOf[guest] = lobbyId;
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == host || w.playerId == guest; });
    return m_rooms[room.id] = room;
}

std::string LocalService::CheckTokenReply(std::uint64_t playerId) {
    EnsureProfile(playerId);
    PVPProtobuf::Socket_CheckToken_Response response;
    FillProfile(*response.mutable_player_info(), m_profiles[playerId]);
    if (auto lobby = m_lobbyOf.find(playerId); lobby != m_lobbyOf.end()) {
        response.mutable_lobby_info()->set_lobby_id(lobby->second);
        response.mutable_lobby_info()->set_name(LobbyName(lobby->second));
    }
    if (RoomState* room = RoomOf(playerId)) {
        FillRoom(*response.mutable_room_info(), *room);
        for (std::uint64_t id : room->sequence) {
            if (id != playerId) {
                FillProfile(*response.add_app_player_infos(), m_profiles[id]);
            }
        }
    }
    const bool waiting =
        std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.playerId == playerId; });
    if (waiting) {
        response.set_is_matching(true);
    }
    return Bytes(response);
}

void LocalService::ConnectionLost(std::uint64_t playerId, Outgoing& out) {
    if (RoomState* room = RoomOf(playerId)) {
        PVPProtobuf::Connection_OtherConnectionLosed_Broadcast b;
        b.set_player_id(playerId);
        for (std::uint64_t id : room->sequence) {
            if (id != playerId && !room->members[id].left) {
                SendTo(id, 0, kConnectionLost, Bytes(b), out);
            }
        }
    }
}

void LocalService::LeaveRoomOf(std::uint64_t playerId, Outgoing& out) {
    RoomState* room = RoomOf(playerId);
    if (room == nullptr) {
        return;
    }
    room->members[playerId].left = true;
    PVPProtobuf::Room_OtherMemberLeaveRoom_Broadcast b;
    b.set_member_player_id(playerId);
    bool anyone = false;
    for (std::uint64_t id : room->sequence) {
        if (id != playerId && !room->members[id].left) {
            SendTo(id, 0, kOtherLeftRoom, Bytes(b), out);
            anyone = anyone || m_opponents.count(id) == 0;
        }
    }
    const std::string id = room->id;
    m_roomOf.erase(playerId);
    if (!anyone) {
        for (std::uint64_t member : m_rooms[id].sequence) {
            m_roomOf.erase(member);
        }
        m_rooms.erase(id);
    }
}

void LocalService::RelayMessage(std::uint64_t from, std::int32_t commandId, const std::string& message, Outgoing& out) {
    RoomState* room = RoomOf(from);
    if (room == nullptr) {
        return;
    }
    PVPProtobuf::Room_NewMessage_Broadcast b;
    b.set_from_player_id(from);
    b.set_custom_command_id(commandId);
    b.set_message(message);
    for (std::uint64_t id : room->sequence) {
        if (id == from || room->members[id].left) {
            continue;
        }
        if (m_opponents.count(id) != 0) {
            m_opponentInbox[id].push_back(message);
        }
        SendTo(id, 0, kRoomMessageBroadcast, Bytes(b), out);
    }
}

std::string LocalService::StartChallenge(std::uint64_t from, std::uint64_t to, std::int32_t lobbyId, Outgoing& out) {
    Challenge c{RandomHex(8), lobbyId, from, to};
    m_challenges[c.key] = c;
    PVPProtobuf::Social_ReceivedChallenge_Broadcast b;
    b.set_key(c.key);
    b.set_lobby_id(lobbyId);
    b.set_challenge_player_id(from);
    b.set_challenge_name(m_profiles[from].name);
    b.set_challenge_avatar(m_profiles[from].avatar);
    SendTo(to, 0, kChallengeReceived, Bytes(b), out);
    if (m_opponents.count(to) != 0 && m_opponentAnswer) {
        AnswerChallenge(c.key, *m_opponentAnswer, out);
    }
    return c.key;
}

void LocalService::AnswerChallenge(const std::string& key, bool takeUp, Outgoing& out) {
    auto it = m_challenges.find(key);
    if (it == m_challenges.end()) {
        return;
    }
    const Challenge c = it->second;
    m_challenges.erase(it);
    PVPProtobuf::Social_TakeUpChallengeFinished_Broadcast b;
    b.set_key(c.key);
    b.set_challenge_player_id(c.from);
    b.set_lobby_id(c.lobbyId);
    if (!takeUp) {
        SendTo(c.from, kRefused, kTakeUpFinished, Bytes(b), out);
        SendTo(c.to, kRefused, kTakeUpFinished, Bytes(b), out);
        return;
    }
    RoomState& room = MakeRoom(c.lobbyId, c.from, c.to);
    FillRoom(*b.mutable_room_info(), room);
    FillProfile(*b.add_app_player_infos(), m_profiles[c.from]);
    FillProfile(*b.add_app_player_infos(), m_profiles[c.to]);
    SendTo(c.from, 0, kTakeUpFinished, Bytes(b), out);
    SendTo(c.to, 0, kTakeUpFinished, Bytes(b), out);
}

bool LocalService::HandleGame(std::uint64_t me, std::uint16_t requestId, std::int32_t type, const std::string& body,
                              std::string& reply, Outgoing& out) {
    EnsureProfile(me);
    Profile& profile = m_profiles[me];
    const auto answer = [&](std::int32_t code, std::int32_t replyType, const std::string& bytes = {}) {
        reply = ServiceFrame::Server(requestId, code, replyType, bytes);
    };
    const auto parse = [&](auto& message) { return message.ParsePartialFromString(body); };

    switch (type) {
        case kLobbyList: {
            PVPProtobuf::Lobby_GetLobbyList_Response r;
            for (std::int32_t id : {1, 2, 3}) {
                auto* l = r.add_lobby_list();
                l->set_lobby_id(id);
                l->set_name(LobbyName(id));
            }
            answer(0, kLobbyListReply, Bytes(r));
            return true;
        }
        case kEnterLobby: {
            PVPProtobuf::Lobby_EnterLobby_Request q;
            if (!parse(q) || q.lobby_id() <= 0) {
                answer(202, kEnterLobbyReply);
                return true;
            }
            m_lobbyOf[me] = q.lobby_id();
            PVPProtobuf::Lobby_EnterLobby_Response r;
            r.set_lobby_id(q.lobby_id());
            r.set_name(LobbyName(q.lobby_id()));
            answer(0, kEnterLobbyReply, Bytes(r));
            return true;
        }
        case kMatch: {
            PVPProtobuf::Lobby_MatchOpponent_Request q;
            if (!parse(q)) {
                answer(kParamError, kMatchReply);
                return true;
            }
            PVPProtobuf::Lobby_MatchOpponent_Response r;
            r.set_lobby_id(q.lobby_id());
            r.set_lobby_name(LobbyName(q.lobby_id()));
            if (RoomState* room = RoomOf(me)) {
                r.set_is_match_finished(true);
                FillRoom(*r.mutable_room_info(), *room);
                answer(kAlreadyInRoom, kMatchReply, Bytes(r));
                return true;
            }
            m_lobbyOf[me] = q.lobby_id();
            std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == me; });
            // The one who waited longest and fits both ranges; the waiting one becomes the host.
            auto found = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) {
                return w.lobbyId == q.lobby_id() && InRange(w.standard, q.rangedown(), q.rangeup()) &&
                       InRange(q.standard(), w.rangeDown, w.rangeUp);
            });
            if (found == m_waiting.end()) {
                m_waiting.push_back({me, q.lobby_id(), q.standard(), q.rangedown(), q.rangeup()});
                r.set_is_match_finished(false);
                answer(0, kMatchReply, Bytes(r));
                return true;
            }
            const std::uint64_t host = found->playerId;
            RoomState& room = MakeRoom(q.lobby_id(), host, me);
            r.set_is_match_finished(true);
            FillRoom(*r.mutable_room_info(), room);
            FillProfile(*r.add_app_player_infos(), m_profiles[host]);
            FillProfile(*r.add_app_player_infos(), profile);
            answer(0, kMatchReply, Bytes(r));
            PVPProtobuf::Lobby_MatchOpponentFinished_Broadcast b;
            FillRoom(*b.mutable_room_info(), room);
            FillProfile(*b.add_app_player_infos(), m_profiles[host]);
            FillProfile(*b.add_app_player_infos(), profile);
            SendTo(host, 0, kMatchFinished, Bytes(b), out);
            return true;
        }
        case kCancelMatch:
            std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == me; });
            answer(0, kCancelMatchReply);
            return true;
        case kRoomMessage: {
            PVPProtobuf::Room_NewMessage_Request q;
            if (!parse(q) || RoomOf(me) == nullptr) {
                answer(kNotInRoom, kRoomMessageReply);
                return true;
            }
            RelayMessage(me, q.custom_command_id(), q.message(), out);
            PVPProtobuf::Room_NewMessage_Response r;
            r.set_custom_command_id(q.custom_command_id());
            answer(0, kRoomMessageReply, Bytes(r));
            return true;
        }
        case kLeaveRoom: {
            RoomState* room = RoomOf(me);
            if (room == nullptr) {
                answer(kNotInRoom, kLeaveRoomReply);
                return true;
            }
            PVPProtobuf::Room_LeaveRoom_Response r;
            r.set_lobby_id(room->lobbyId);
            r.set_room_id(room->id);
            LeaveRoomOf(me, out);
            answer(0, kLeaveRoomReply, Bytes(r));
            return true;
        }
        case kMemberData:
        case kRoomData: {
            RoomState* room = RoomOf(me);
            if (room == nullptr) {
                answer(kNotInRoom, type == kMemberData ? kMemberDataReply : kRoomDataReply);
                return true;
            }
            if (type == kMemberData) {
                PVPProtobuf::Room_UpdateMemberCustomData_Request q;
                parse(q);
                RoomMember& m = room->members[me];
                PVPProtobuf::Room_UpdateMemberCustomData_Response r;
                r.set_command_id(q.command_id());
                if (!Passes(q, m.customData)) {
                    r.set_custom_data_number(m.customDataNumber);
                    EchoCheck(q, m.customData, r);
                    answer(kMemberCheckFailed, kMemberDataReply, Bytes(r));
                    return true;
                }
                Apply(q, m.customData);
                r.set_custom_data_number(++m.customDataNumber);
                EchoUpdate(q, r);
                answer(0, kMemberDataReply, Bytes(r));
                PVPProtobuf::Room_UpdateMemberCustomData_Broadcast b;
                b.set_member_player_id(me);
                b.set_command_id(q.command_id());
                b.set_custom_data_number(m.customDataNumber);
                PutPairs(b.mutable_updated_data(), m.customData);
                for (std::uint64_t id : room->sequence) {
                    if (id != me) {
                        SendTo(id, 0, kMemberDataBroadcast, Bytes(b), out);
                    }
                }
                return true;
            }
            PVPProtobuf::Room_UpdateRoomCustomData_Request q;
            parse(q);
            PVPProtobuf::Room_UpdateRoomCustomData_Response r;
            r.set_command_id(q.command_id());
            const double now = static_cast<double>(std::time(nullptr));
            r.set_round_server_time(now);
            r.set_server_time(now);
            if (!Passes(q, room->customData)) {
                r.set_custom_data_number(room->customDataNumber);
                EchoCheck(q, room->customData, r);
                answer(kRoomCheckFailed, kRoomDataReply, Bytes(r));
                return true;
            }
            Apply(q, room->customData);
            r.set_custom_data_number(++room->customDataNumber);
            EchoUpdate(q, r);
            answer(0, kRoomDataReply, Bytes(r));
            PVPProtobuf::Room_UpdateRoomCustomData_Broadcast b;
            b.set_member_player_id(me);
            b.set_command_id(q.command_id());
            b.set_custom_data_number(room->customDataNumber);
            EchoUpdate(q, b);
            b.set_round_server_time(now);
            b.set_server_time(now);
            for (std::uint64_t id : room->sequence) {
                if (id != me) {
                    SendTo(id, 0, kRoomDataBroadcast, Bytes(b), out);
                }
            }
            return true;
        }
        case kAppData: {
            PVPProtobuf::AppPlayer_UpdateCustomData_Request q;
            parse(q);
            PVPProtobuf::AppPlayer_UpdateCustomData_Response r;
            r.set_command_id(q.command_id());
            if (!Passes(q, profile.customData)) {
                r.set_custom_data_number(profile.customDataNumber);
                EchoCheck(q, profile.customData, r);
                answer(kAppCheckFailed, kAppDataReply, Bytes(r));
                return true;
            }
            Apply(q, profile.customData);
            r.set_custom_data_number(++profile.customDataNumber);
            EchoUpdate(q, r);
            answer(0, kAppDataReply, Bytes(r));
            return true;
        }
        case kAppInfo: {
            PVPProtobuf::AppPlayer_UpdateInfo_Request q;
            parse(q);
            PVPProtobuf::AppPlayer_UpdateInfo_Response r;
            r.set_command_id(q.command_id());
            const bool ok = Passes(q, profile.customData);
            if (ok) {
                profile.level = q.level();
                profile.score = q.score();
                profile.winTimes = q.win_times();
                profile.loseTimes = q.lose_times();
                if (q.being_updated_data_size() > 0 || q.being_deleted_data_size() > 0) {
                    Apply(q, profile.customData);
                    ++profile.customDataNumber;
                }
                EchoUpdate(q, r);
            } else {
                EchoCheck(q, profile.customData, r);
            }
            r.set_level(profile.level);
            r.set_score(profile.score);
            r.set_win_times(profile.winTimes);
            r.set_lose_times(profile.loseTimes);
            r.set_number(profile.number);
            r.set_custom_data_number(profile.customDataNumber);
            answer(ok ? 0 : kAppCheckFailed, kAppInfoReply, Bytes(r));
            return true;
        }
        case kAppGetInfo: {
            PVPProtobuf::AppPlayer_GetPlayerInfo_Response r;
            FillProfile(*r.add_player_infos(), profile);
            answer(0, kAppGetInfoReply, Bytes(r));
            return true;
        }
        case kSubmitScore: {
            PVPProtobuf::Leaderboard_SubmitScore_Request q;
            if (!parse(q) || q.id() != "id1") {
                answer(13001, kSubmitScoreReply);
                return true;
            }
            std::int32_t& score = m_scores[me];
            score = q.type() == 2 ? score + static_cast<std::int32_t>(q.score()) : static_cast<std::int32_t>(q.score());
            answer(0, kSubmitScoreReply);
            return true;
        }
        case kFriendList: {
            PVPProtobuf::Social_GetFriendList_Response r;
            for (std::uint64_t id : m_friends[me]) {
                EnsureProfile(id);
                const Profile& f = m_profiles[id];
                auto* e = r.add_friends();
                e->set_player_id(id);
                e->set_facebook_uid(f.facebookUid);
                e->set_name(f.name);
                e->set_avatar(f.avatar);
                e->set_country_code(f.country);
                e->set_source_from(!f.facebookUid.empty() && !profile.facebookUid.empty() ? 3 : 1);
                e->set_is_installed(true);
                e->set_player_info_access_token(f.accessToken);
                e->set_level(f.level);
                e->set_score(f.score);
                const bool online = m_opponents.count(id) != 0 || IsOnline(id);
                e->set_is_online(online ? 1 : 0);
                e->set_icon(f.icon);
            }
            answer(0, kFriendListReply, Bytes(r));
            return true;
        }
        case kAddFriend: {
            PVPProtobuf::Social_AddFriend_Request q;
            parse(q);
            PVPProtobuf::Social_AddFriend_Response r;
            r.set_to_player_id(q.to_player_id());
            const std::uint64_t to = q.to_player_id();
            const std::int32_t code = to == me                       ? kNotYourself
                                      : m_profiles.count(to) == 0    ? kNoSuchPlayer
                                      : m_friends[me].count(to) != 0 ? kAlreadyFriends
                                                                     : 0;
            answer(code, kAddFriendReply, Bytes(r));
            if (code == 0) {
                m_friendRequests[to].insert(me);
                PVPProtobuf::Social_NewFriendNeedDeleterminied_Broadcast b;
                b.set_is_all(false);
                auto* s = b.add_list();
                s->set_player_id(me);
                s->set_name(profile.name);
                s->set_avatar(profile.avatar);
                SendTo(to, 0, kFriendsWaitingBroadcast, Bytes(b), out);
            }
            return true;
        }
        case kAcceptFriend: {
            PVPProtobuf::Social_AcceptFriend_Request q;
            parse(q);
            const std::uint64_t from = q.from_player_id();
            PVPProtobuf::Social_AcceptFriend_Response r;
            r.add_from_player_ids(from);
            if (m_friendRequests[me].erase(from) == 0) {
                r.set_is_friend(m_friends[me].count(from) != 0);
                answer(kNoSuchPlayer, kAcceptFriendReply, Bytes(r));
                return true;
            }
            if (q.is_agreed()) {
                m_friends[me].insert(from);
                m_friends[from].insert(me);
            }
            r.set_is_friend(q.is_agreed());
            answer(0, kAcceptFriendReply, Bytes(r));
            PVPProtobuf::Social_AcceptFriend_Broadcast b;
            b.set_to_player_id(me);
            b.set_is_friend(q.is_agreed());
            SendTo(from, 0, kFriendAnswered, Bytes(b), out);
            return true;
        }
        case kFriendsWaiting: {
            PVPProtobuf::Social_NewFriendNeedDeleterminied_Broadcast b;
            b.set_is_all(true);
            for (std::uint64_t id : m_friendRequests[me]) {
                auto* s = b.add_list();
                s->set_player_id(id);
                s->set_name(m_profiles[id].name);
                s->set_avatar(m_profiles[id].avatar);
            }
            SendTo(me, 0, kFriendsWaitingBroadcast, Bytes(b), out);
            return true;
        }
        case kSubmitChallenge: {
            PVPProtobuf::Social_SubmitChallenge_Request q;
            parse(q);
            const std::uint64_t to = q.challenge_player_id();
            if (to == me) {
                answer(kNotYourself, kSubmitChallengeReply);
            } else if (m_profiles.count(to) == 0) {
                answer(kNoSuchPlayer, kSubmitChallengeReply);
            } else {
                answer(0, kSubmitChallengeReply);
                StartChallenge(me, to, q.lobby_id(), out);
            }
            return true;
        }
        case kTakeUp: {
            PVPProtobuf::Social_TakeUpChallenge_Request q;
            parse(q);
            PVPProtobuf::Social_TakeUpChallenge_Response r;
            r.set_key(q.key());
            r.set_is_takeuped(q.is_takeuped());
            auto it = m_challenges.find(q.key());
            if (it == m_challenges.end() || it->second.to != me) {
                answer(kNoChallenge, kTakeUpReply, Bytes(r));
                return true;
            }
            answer(0, kTakeUpReply, Bytes(r));
            AnswerChallenge(q.key(), q.is_takeuped(), out);
            return true;
        }
        case kCancelChallenge: {
            PVPProtobuf::Social_CancelChallenge_Request q;
            parse(q);
            auto it = m_challenges.find(q.key());
            if (it == m_challenges.end() || it->second.from != me) {
                answer(kNoChallenge, kCancelChallengeReply);
                return true;
            }
            const Challenge c = it->second;
            m_challenges.erase(it);
            answer(0, kCancelChallengeReply);
            PVPProtobuf::Social_OtherCancelChallenge_Broadcast b;
            b.set_key(c.key);
            b.set_challenge_player_id(me);
            b.set_challenge_name(profile.name);
            SendTo(c.to, 0, kOtherCancelled, Bytes(b), out);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace localservice
