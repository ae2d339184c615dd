// The game side of the local service: profiles and their custom data, lobbies and matchmaking,
// rooms, friends and challenges, the leaderboard, and the scripted other player.
#include "local_service/LocalService.h"

#include "local_service/ServiceFrame.h"
#include "local_service/ServiceHelpers.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

#include <algorithm>

namespace localservice {

using namespace detail;

namespace {

// Message types and codes, kept apart from the SDK's on purpose.
enum Type : std::int32_t {
    kRoomMessage = 107, kRoomMessageBroadcast = 108, kLeaveRoom = 123, kLeaveRoomReply = 124,
    kOtherLeftRoom = 125, kMemberData = 130, kMemberDataBroadcast = 131, kMemberDataReply = 132,
    kRoomData = 133, kRoomDataBroadcast = 134, kRoomDataReply = 135, kMatch = 138, kMatchReply = 139,
    kConnectionLost = 140, kCancelMatch = 144, kCancelMatchReply = 145, kMatchFinished = 148,
    kRoomMessageReply = 149, kLobbyList = 201, kLobbyListReply = 202, kEnterLobby = 203, kEnterLobbyReply = 204,
    kAppData = 301, kAppDataReply = 302, kAppGetInfo = 303, kAppGetInfoReply = 304, kAppInfo = 305,
    kAppInfoReply = 306, kSubmitScore = 403, kSubmitScoreReply = 404, kFriendList = 501, kFriendListReply = 502,
    kSubmitChallenge = 503, kSubmitChallengeReply = 504, kChallengeReceived = 505, kTakeUp = 506,
    kTakeUpReply = 507, kTakeUpFinished = 508, kCancelChallenge = 509, kCancelChallengeReply = 510,
    kAddFriend = 511, kAddFriendReply = 512, kAcceptFriend = 513, kAcceptFriendReply = 514,
    kFriendsWaiting = 517, kFriendsWaitingBroadcast = 518, kOtherCancelled = 519, kFriendAnswered = 520,
};
constexpr std::int32_t kNeedLogin = 8;
constexpr std::int32_t kCheckSumError = 15;
constexpr std::int32_t kParamError = 100;
constexpr std::int32_t kAlreadyInRoom = 204;
constexpr std::int32_t kNotInRoom = 11003;
constexpr std::int32_t kMemberCheckFailed = 11006;
constexpr std::int32_t kRoomCheckFailed = 11007;
constexpr std::int32_t kAppCheckFailed = 12001;
constexpr std::int32_t kNoChallenge = 13102;
constexpr std::int32_t kRefused = 13103;
constexpr std::int32_t kNoSuchPlayer = 13104;
constexpr std::int32_t kAlreadyFriends = 13105;
constexpr std::int32_t kNotYourself = 13106;

const char* LobbyName(std::int32_t id)
{
    switch (id) {
    case 1: return "Friends";
    case 2: return "Quick";
    default: return "Arena";
    }
}

template <class Repeated>
void PutPairs(Repeated* out, const std::map<std::string, std::string>& data)
{
    for (const auto& [k, v] : data) {
        auto* p = out->Add();
        p->set_key(k);
        p->set_value(v);
    }
}

// True when the stored data passes the request's preconditions.
template <class Request>
bool Passes(const Request& r, const std::map<std::string, std::string>& data)
{
    for (const auto& p : r.check_data()) {
        auto it = data.find(p.key());
        if (it == data.end() || it->second != p.value()) {
            return false;
        }
    }
    for (const auto& k : r.check_data_not_exist()) {
        if (data.count(k) != 0) {
            return false;
        }
    }
    return true;
}

template <class Request>
void Apply(const Request& r, std::map<std::string, std::string>& data)
{
    for (const auto& p : r.being_updated_data()) {
        data[p.key()] = p.value();
    }
    for (const auto& k : r.being_deleted_data()) {
        data.erase(k);
    }
}

// The stored values of the keys a refused request checked, for its reply.
template <class Request, class Reply>
void EchoCheck(const Request& r, const std::map<std::string, std::string>& data, Reply& reply)
{
    for (const auto& p : r.check_data()) {
        if (auto it = data.find(p.key()); it != data.end()) {
            auto* e = reply.add_check_data();
            e->set_key(it->first);
            e->set_value(it->second);
        }
    }
    for (const auto& k : r.check_data_not_exist()) {
        if (data.count(k) != 0) {
            reply.add_check_data_not_exist(k);
        }
    }
}

template <class Request, class Reply>
void EchoUpdate(const Request& r, Reply& reply)
{
    for (const auto& p : r.being_updated_data()) {
        *reply.add_updated_data() = p;
    }
    for (const auto& k : r.being_deleted_data()) {
        reply.add_deleted_data(k);
    }
}

bool InRange(std::int32_t value, std::int32_t down, std::int32_t up)
{
    return (down < 0 || value >= down) && (up < 0 || value <= up);
}

}  // namespace

void LocalService::EnsureProfile(std::uint64_t playerId)
{
    Profile& p = m_profiles[playerId];
    if (p.id == 0) {
        p.id = playerId;
        p.name = "Guest" + std::to_string(playerId);
        p.accessToken = RandomHex(12);
    }
}

LocalService::RoomState* LocalService::RoomOf(std::uint64_t playerId)
{
    auto it = m_roomOf.find(playerId);
    if (it == m_roomOf.end()) {
        return nullptr;
    }
    auto room = m_rooms.find(it->second);
    return room == m_rooms.end() ? nullptr : &room->second;
}

LocalService::RoomState& LocalService::MakeRoom(std::int32_t lobbyId, std::uint64_t host, std::uint64_t guest)
{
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

namespace {

void FillProfile(PVPProtobuf::AppPlayerInfo& out, const auto& p)
{
    out.set_player_id(p.id);
    out.set_name(p.name);
    out.set_avatar(p.avatar);
    out.set_level(p.level);
    out.set_score(p.score);
    out.set_win_times(p.winTimes);
    out.set_lose_times(p.loseTimes);
    out.set_number(p.number);
    out.set_custom_data_number(p.customDataNumber);
    PutPairs(out.mutable_custom_data(), p.customData);
    out.set_country_code(p.country);
    out.set_app_login_type(2);
}

void FillRoom(PVPProtobuf::RoomInfo& out, const auto& room)
{
    out.set_room_id(room.id);
    out.set_name("match");
    out.set_max_fighter_number(2);
    int fighters = 0;
    for (const auto& [id, m] : room.members) {
        fighters += m.left ? 0 : 1;
    }
    out.set_fighter_number(fighters);
    out.set_max_spectator_number(0);
    out.set_spectator_number(0);
    out.set_is_open(false);
    out.set_is_visible(true);
    out.set_custom_data_number(room.customDataNumber);
    PutPairs(out.mutable_custom_data(), room.customData);
    for (const auto& [id, m] : room.members) {
        auto* r = out.add_member_infos();
        r->set_player_id(id);
        r->set_category(1);
        r->set_custom_data_number(m.customDataNumber);
        PutPairs(r->mutable_custom_data(), m.customData);
        r->set_is_leave(m.left ? 1 : 0);
        r->set_cluster_id(0);
    }
    for (std::uint64_t id : room.sequence) {
        out.add_random_sequence(id);
    }
    out.set_state(1);
    out.set_round_server_time(0);
    out.set_server_time(static_cast<double>(std::time(nullptr)));
}

}  // namespace

std::string LocalService::CheckTokenReply(std::uint64_t playerId)
{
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
    const bool waiting = std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.playerId == playerId; });
    if (waiting) {
        response.set_is_matching(true);
    }
    return Bytes(response);
}

void LocalService::ConnectionLost(std::uint64_t playerId, Outgoing& out)
{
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

void LocalService::LeaveRoomOf(std::uint64_t playerId, Outgoing& out)
{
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

void LocalService::RelayMessage(std::uint64_t from, std::int32_t commandId, const std::string& message, Outgoing& out)
{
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

std::string LocalService::StartChallenge(std::uint64_t from, std::uint64_t to, std::int32_t lobbyId, Outgoing& out)
{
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

void LocalService::AnswerChallenge(const std::string& key, bool takeUp, Outgoing& out)
{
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
                              std::string& reply, Outgoing& out)
{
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
            e->set_facebook_uid("");
            e->set_name(f.name);
            e->set_avatar(f.avatar);
            e->set_country_code(f.country);
            e->set_source_from(1);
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
    default: return false;
    }
}

std::optional<HttpReplyOut> LocalService::HandleAccountHttp(const std::string& path,
                                                             const std::map<std::string, std::string>& form)
{
    if (path != "User/UpdateInfo" && path != "Social/GetAppInfo" && path != "Social/SearchStranger" &&
        path != "Leaderboard/GetList") {
        return std::nullopt;
    }
    std::lock_guard lock(m_lock);
    const auto field = [&](const char* key) {
        auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    };
    auto session = m_sessions.find(field("token"));
    if (session == m_sessions.end()) {
        return HttpReplyOut{200, CodeReply(kNeedLogin)};
    }
    const std::string base = "appKey=" + field("appKey") + "&once=" + field("once") + "&protoStr=" +
                             field("protoStr") + "&requestId=" + field("requestId") + "&token" + field("token") +
                             "&version=" + field("version");
    if (Md5Hex(base + session->second.secret) != field("checkSum")) {
        return HttpReplyOut{200, CodeReply(kCheckSumError)};
    }
    const auto bytes = FromBase64(field("protoStr"));
    if (!bytes) {
        return HttpReplyOut{200, CodeReply(kParamError)};
    }
    const std::uint64_t me = session->second.playerId;
    EnsureProfile(me);
    if (path == "User/UpdateInfo") {
        PVPProtobuf_Token::User_UpdateInfo_Request q;
        q.ParsePartialFromString(*bytes);
        if (!q.country_code().empty()) {
            m_profiles[me].country = q.country_code();
        }
        if (!q.icon().empty()) {
            m_profiles[me].icon = q.icon();
        }
        PVPProtobuf_Token::User_UpdateInfo_Response r;
        r.set_country_code(m_profiles[me].country);
        r.set_icon(m_profiles[me].icon);
        return HttpReplyOut{200, CodeReply(0, Bytes(r))};
    }
    if (path == "Social/GetAppInfo") {
        PVPProtobuf_Token::Social_GetAppInfo_Request q;
        q.ParsePartialFromString(*bytes);
        for (const auto& [id, p] : m_profiles) {
            if (p.accessToken == q.player_info_access_token()) {
                PVPProtobuf_Token::Social_GetAppInfo_Response r;
                auto* info = r.mutable_app_player_infos();
                info->set_player_id(id);
                info->set_name(p.name);
                info->set_avatar(p.avatar);
                info->set_level(p.level);
                info->set_score(p.score);
                info->set_win_times(p.winTimes);
                info->set_lose_times(p.loseTimes);
                info->set_number(p.number);
                info->set_custom_data_number(p.customDataNumber);
                PutPairs(info->mutable_custom_data(), p.customData);
                info->set_country_code(p.country);
                info->set_app_login_type(2);
                return HttpReplyOut{200, CodeReply(0, Bytes(r))};
            }
        }
        return HttpReplyOut{200, CodeReply(kNoSuchPlayer)};
    }
    if (path == "Social/SearchStranger") {
        PVPProtobuf_Token::Social_SearchStranger_Request q;
        q.ParsePartialFromString(*bytes);
        PVPProtobuf_Token::Social_SearchStranger_Response r;
        for (const auto& [id, p] : m_profiles) {
            if (id != me && !q.search_str().empty() && p.name.find(q.search_str()) != std::string::npos) {
                auto* s = r.add_strangers();
                s->set_player_id(id);
                s->set_name(p.name);
                s->set_avatar(p.avatar);
            }
        }
        return HttpReplyOut{200, CodeReply(0, Bytes(r))};
    }
    PVPProtobuf_Token::Leaderboard_GetList_Request q;
    q.ParsePartialFromString(*bytes);
    if (q.meta().id() != "id1") {
        return HttpReplyOut{200, CodeReply(13001)};
    }
    std::vector<std::pair<std::int32_t, std::uint64_t>> rows;
    for (const auto& [id, score] : m_scores) {
        if (q.meta().spatial_dimension() != 2 || id == me || m_friends[me].count(id) != 0) {
            rows.emplace_back(score, id);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const std::size_t from = q.offset() < 0 ? 0 : static_cast<std::size_t>(q.offset());
    const std::size_t count = q.length() < 0 ? rows.size() : static_cast<std::size_t>(q.length());
    PVPProtobuf_Token::Leaderboard_GetList_Response r;
    *r.mutable_meta() = q.meta();
    r.set_offset(static_cast<std::int32_t>(from));
    std::size_t i = from;
    for (; i < rows.size() && i < from + count; ++i) {
        EnsureProfile(rows[i].second);
        const Profile& p = m_profiles[rows[i].second];
        auto* m = r.add_member_infos();
        m->set_player_id(p.id);
        m->set_name(p.name);
        m->set_avatar(p.avatar);
        m->set_score(rows[i].first);
        m->set_country_code(p.country);
        m->set_level(p.level);
        m->set_win_times(p.winTimes);
        m->set_lose_times(p.loseTimes);
        m->set_order(static_cast<std::uint32_t>(i + 1));
        m->set_player_info_access_token(p.accessToken);
        m->set_icon(p.icon);
    }
    r.set_next_offset(i < rows.size() ? static_cast<std::int32_t>(i) : -1);
    return HttpReplyOut{200, CodeReply(0, Bytes(r))};
}

// Test controls of the scripted other player.

std::uint64_t LocalService::AddScriptedOpponent(const std::string& name, std::int32_t lobbyId, std::int32_t standard,
                                                std::int32_t rangeDown, std::int32_t rangeUp)
{
    std::lock_guard lock(m_lock);
    const std::uint64_t id = m_nextPlayerId++;
    EnsureProfile(id);
    m_profiles[id].name = name;
    m_profiles[id].score = standard;
    m_opponents.insert(id);
    if (lobbyId > 0) {
        m_lobbyOf[id] = lobbyId;
        m_waiting.push_back({id, lobbyId, standard, rangeDown, rangeUp});
    }
    return id;
}

void LocalService::OpponentSays(std::uint64_t opponent, const std::string& message, std::int32_t commandId)
{
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        RelayMessage(opponent, commandId, message, out);
    }
    Deliver(out);
}

void LocalService::OpponentLeaves(std::uint64_t opponent)
{
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        LeaveRoomOf(opponent, out);
    }
    Deliver(out);
}

void LocalService::OpponentLosesConnection(std::uint64_t opponent)
{
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        ConnectionLost(opponent, out);
    }
    Deliver(out);
}

std::string LocalService::OpponentChallenges(std::uint64_t opponent, std::uint64_t target, std::int32_t lobbyId)
{
    Outgoing out;
    std::string key;
    {
        std::lock_guard lock(m_lock);
        key = StartChallenge(opponent, target, lobbyId, out);
    }
    Deliver(out);
    return key;
}

void LocalService::OpponentWithdraws(const std::string& key)
{
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        auto it = m_challenges.find(key);
        if (it == m_challenges.end()) {
            return;
        }
        PVPProtobuf::Social_OtherCancelChallenge_Broadcast b;
        b.set_key(key);
        b.set_challenge_player_id(it->second.from);
        SendTo(it->second.to, 0, kOtherCancelled, Bytes(b), out);
        m_challenges.erase(it);
    }
    Deliver(out);
}

void LocalService::SetOpponentAnswer(std::optional<bool> takeUp)
{
    std::lock_guard lock(m_lock);
    m_opponentAnswer = takeUp;
}

std::vector<std::string> LocalService::OpponentInbox(std::uint64_t opponent) const
{
    std::lock_guard lock(m_lock);
    auto it = m_opponentInbox.find(opponent);
    return it == m_opponentInbox.end() ? std::vector<std::string>() : it->second;
}

void LocalService::MakeFriends(std::uint64_t a, std::uint64_t b)
{
    std::lock_guard lock(m_lock);
    EnsureProfile(a);
    EnsureProfile(b);
    m_friends[a].insert(b);
    m_friends[b].insert(a);
}

void LocalService::SetScore(std::uint64_t playerId, std::int32_t score)
{
    std::lock_guard lock(m_lock);
    EnsureProfile(playerId);
    m_scores[playerId] = score;
}

std::int32_t LocalService::ScoreOf(std::uint64_t playerId) const
{
    std::lock_guard lock(m_lock);
    auto it = m_scores.find(playerId);
    return it == m_scores.end() ? -1 : it->second;
}

std::string LocalService::AccessTokenOf(std::uint64_t playerId) const
{
    std::lock_guard lock(m_lock);
    auto it = m_profiles.find(playerId);
    return it == m_profiles.end() ? std::string() : it->second.accessToken;
}

bool LocalService::IsInRoom(std::uint64_t playerId) const
{
    std::lock_guard lock(m_lock);
    return m_roomOf.count(playerId) != 0;
}

}  // namespace localservice
