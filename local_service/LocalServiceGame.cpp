// The game side of the local service over TCP: profiles and their custom data, lobbies and matchmaking,
// rooms, friends and challenges, and score submission.
#include <algorithm>
#include <cstdio>
#include <set>

#include "local_service/GameWire.h"
#include "local_service/LocalService.h"
#include "local_service/ServiceFrame.h"
#include "local_service/ServiceHelpers.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace localservice {

using namespace detail;

using namespace wire;

// Runs the game commands of connected players: matchmaking and rooms, custom data, scores, friends
// and challenges. Each On... handler takes a GameCall, answers its sender through it, and queues
// broadcasts to other players in the same outgoing batch. Matching and accepted challenges both
// end in MakeRoom, and RoomOf then leads from a player to the shared room until LeaveRoomOf ends
// it. Profiles, scores, friendships and friend requests are written to the store before memory
// changes, while rooms and waiting players are held in memory.
Profile& LocalService::EnsureProfile(std::uint64_t playerId) {
    Profile& p = m_profiles[playerId];
    // A zero id marks an entry that operator[] has just created, so the defaults are filled in
    // once. Player 42 becomes "Guest42" with a random access token. The rule relies on 0 not being
    // a real player id.
    if (p.id == 0) {
        p.id = playerId;
        p.name = "Guest" + std::to_string(playerId);
        p.accessToken = RandomHex(12);
        Persist(p);
    }
    return p;
}

bool LocalService::Persist(const Profile& profile) { return m_store.PutProfile(profile); }

// Returns null when the player has no room, or when the recorded room is gone. The pointer leads
// into m_rooms, so it must not be used after a call that may erase the room, such as LeaveRoomOf.
LocalService::RoomState* LocalService::RoomOf(std::uint64_t playerId) {
    auto it = m_roomOf.find(playerId);
    if (it == m_roomOf.end()) {
        return nullptr;
    }
    auto room = m_rooms.find(it->second);
    return room == m_rooms.end() ? nullptr : &room->second;
}

// Puts both players in a new room and takes them off the waiting list, so neither can be matched
// again while in it. The host comes first in `sequence`, and the argument order is what decides
// who that is.
LocalService::RoomState& LocalService::MakeRoom(std::int32_t lobbyId, std::uint64_t host, std::uint64_t guest) {
    RoomState room;
    // The counter gives each room its own id: with m_nextRoom at 7 this one is "room7" and the
    // next "room8".
    room.id = "room" + std::to_string(m_nextRoom++);
    room.lobbyId = lobbyId;
    room.sequence = {host, guest};
    // Indexing creates a member with default state, not yet left and without custom data of its
    // own.
    room.members[host];
    room.members[guest];
    m_roomOf[host] = room.id;
    m_roomOf[guest] = room.id;
    m_lobbyOf[host] = lobbyId;
    m_lobbyOf[guest] = lobbyId;
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == host || w.playerId == guest; });
    // The local room is copied into the map and the returned reference is to the stored copy, so
    // callers work on the live room.
    return m_rooms[room.id] = room;
}

// Gathers all a player needs to pick up where it was: profile, lobby, room with the profiles of
// the others in it, and whether it is still waiting for a match. FramesFit also builds this reply,
// to measure its size.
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

// Tells the other members that the connection is gone, but does not take the player out of the
// room. m_roomOf and the `left` flag stay as they are, so CheckTokenReply still returns the room
// when the player comes back.
void LocalService::ConnectionLost(std::uint64_t playerId, Outgoing& out) {
    // A player who is gone is matched with nobody (a second connection of the same player keeps it waiting).
    if (!IsOnline(playerId) && m_opponents.count(playerId) == 0) {
        std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == playerId; });
    }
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

// Marks the player as left, tells those still present, and drops the room once nobody outside
// m_opponents remains in it. A player without a room is ignored.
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
            // Members listed in m_opponents still get the broadcast but do not keep a room alive.
            // If one player and one such opponent share a room, it ends when the player leaves.
            anyone = anyone || m_opponents.count(id) == 0;
        }
    }
    // The id is copied because the room that holds it may be erased below, and `room` would then
    // dangle.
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
        // For a player in m_opponents the text is also kept in its inbox, in the order in which
        // messages arrive.
        if (m_opponents.count(id) != 0) {
            m_opponentInbox[id].push_back(message);
        }
        SendTo(id, 0, kRoomMessageBroadcast, Bytes(b), out);
    }
}

// Records a challenge, tells both sides and returns its key. An empty result means that the store
// refused it and nothing was sent; OnSubmitChallenge turns that into kDbError.
std::string LocalService::StartChallenge(std::uint64_t from, std::uint64_t to, std::int32_t lobbyId, Outgoing& out) {
    Challenge c{RandomHex(8), lobbyId, from, to, Now()};
    if (!m_store.PutChallenge(c)) {
        return {};
    }
    m_challenges[c.key] = c;
    PVPProtobuf::Social_ReceivedChallenge_Broadcast b;
    b.set_key(c.key);
    b.set_lobby_id(lobbyId);
    b.set_challenge_player_id(from);
    b.set_challenge_name(m_profiles[from].name);
    b.set_challenge_avatar(m_profiles[from].avatar);
    SendTo(to, 0, kChallengeReceived, Bytes(b), out);
    // The challenger gets its own challenge back, naming the friend it challenged: its game answers it and
    // keeps the key (to withdraw it, and to know the outcome as its own).
    b.set_challenge_player_id(to);
    b.set_challenge_name(m_profiles[to].name);
    b.set_challenge_avatar(m_profiles[to].avatar);
    SendTo(from, 0, kChallengeReceived, Bytes(b), out);
    // A challenged player from m_opponents can have a preset answer, which settles the challenge
    // at once. This comes after both notices, so each side hears of the key before it hears of the
    // outcome.
    if (m_opponents.count(to) != 0 && m_opponentAnswer) {
        AnswerChallenge(c.key, *m_opponentAnswer, out);
    }
    return c.key;
}

// Ends a challenge either way and reports the result to both sides. An unknown key does nothing.
// Who may answer, and whether there is still time, is checked by OnTakeUp and not here.
void LocalService::AnswerChallenge(const std::string& key, bool takeUp, Outgoing& out) {
    auto it = m_challenges.find(key);
    if (it == m_challenges.end()) {
        return;
    }
    // A copy, because the entry is erased just below while its players and lobby are still needed
    // for the broadcast and the room.
    const Challenge c = it->second;
    m_store.DeleteChallenge(key);
    m_challenges.erase(it);
    PVPProtobuf::Social_TakeUpChallengeFinished_Broadcast b;
    b.set_key(c.key);
    b.set_challenge_player_id(c.from);
    b.set_lobby_id(c.lobbyId);
    // A refusal sends the same broadcast with the code kRefused and without a room.
    if (!takeUp) {
        SendTo(c.from, kRefused, kTakeUpFinished, Bytes(b), out);
        SendTo(c.to, kRefused, kTakeUpFinished, Bytes(b), out);
        return;
    }
    // The first player passed to MakeRoom becomes the host, so this setting alone decides whether
    // the challenged player or the challenger hosts.
    RoomState& room = m_challengedHosts ? MakeRoom(c.lobbyId, c.to, c.from) : MakeRoom(c.lobbyId, c.from, c.to);
    FillRoom(*b.mutable_room_info(), room);
    FillProfile(*b.add_app_player_infos(), m_profiles[c.from]);
    FillProfile(*b.add_app_player_infos(), m_profiles[c.to]);
    SendTo(c.from, 0, kTakeUpFinished, Bytes(b), out);
    SendTo(c.to, 0, kTakeUpFinished, Bytes(b), out);
}

// Connects each command id with the method that handles it. The table is built on the first call;
// a new command needs a row here as well as its handler.
const std::map<std::int32_t, LocalService::GameHandler>& LocalService::GameHandlers() {
    static const std::map<std::int32_t, GameHandler> handlers = {
        {kLobbyList, &LocalService::OnLobbyList},
        {kEnterLobby, &LocalService::OnEnterLobby},
        {kMatch, &LocalService::OnMatch},
        {kCancelMatch, &LocalService::OnCancelMatch},
        {kRoomMessage, &LocalService::OnRoomMessage},
        {kLeaveRoom, &LocalService::OnLeaveRoom},
        {kMemberData, &LocalService::OnMemberData},
        {kRoomData, &LocalService::OnRoomData},
        {kAppData, &LocalService::OnAppData},
        {kAppInfo, &LocalService::OnAppInfo},
        {kAppGetInfo, &LocalService::OnAppGetInfo},
        {kSubmitScore, &LocalService::OnSubmitScore},
        {kFriendList, &LocalService::OnFriendList},
        {kAddFriend, &LocalService::OnAddFriend},
        {kAcceptFriend, &LocalService::OnAcceptFriend},
        {kFriendsWaiting, &LocalService::OnFriendsWaiting},
        {kSubmitChallenge, &LocalService::OnSubmitChallenge},
        {kTakeUp, &LocalService::OnTakeUp},
        {kCancelChallenge, &LocalService::OnCancelChallenge},
    };
    return handlers;
}

void LocalService::OnLobbyList(GameCall& call) {
    PVPProtobuf::Lobby_GetLobbyList_Response r;
    for (std::int32_t id : {1, 2, 3}) {
        auto* l = r.add_lobby_list();
        l->set_lobby_id(id);
        l->set_name(LobbyName(id));
    }
    call.Answer(0, kLobbyListReply, Bytes(r));
}

void LocalService::OnEnterLobby(GameCall& call) {
    PVPProtobuf::Lobby_EnterLobby_Request q;
    // Parsing comes first, as the lobby id means nothing if it fails. Any positive id is accepted,
    // not just the three that OnLobbyList names.
    if (!call.Parse(q) || q.lobby_id() <= 0) {
        call.Answer(202, kEnterLobbyReply);
        return;
    }
    m_lobbyOf[call.me] = q.lobby_id();
    PVPProtobuf::Lobby_EnterLobby_Response r;
    r.set_lobby_id(q.lobby_id());
    r.set_name(LobbyName(q.lobby_id()));
    call.Answer(0, kEnterLobbyReply, Bytes(r));
}

// Either pairs the caller with a waiting player or puts the caller on the waiting list. The caller
// learns the result from the reply, and a player who was already waiting learns it from the
// kMatchFinished broadcast.
void LocalService::OnMatch(GameCall& call) {
    PVPProtobuf::Lobby_MatchOpponent_Request q;
    if (!call.Parse(q)) {
        call.Answer(kParamError, kMatchReply);
        return;
    }
    PVPProtobuf::Lobby_MatchOpponent_Response r;
    r.set_lobby_id(q.lobby_id());
    r.set_lobby_name(LobbyName(q.lobby_id()));
    // A player who already has a room is not matched again. The reply carries that room along with
    // the code kAlreadyInRoom.
    if (RoomState* room = RoomOf(call.me)) {
        r.set_is_match_finished(true);
        FillRoom(*r.mutable_room_info(), *room);
        call.Answer(kAlreadyInRoom, kMatchReply, Bytes(r));
        return;
    }
    m_lobbyOf[call.me] = q.lobby_id();
    // An earlier wait of the caller is dropped before the search. Without this the caller could be
    // matched with itself, or stand in the list twice after asking again.
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == call.me; });
    // The one who waited longest and fits both ranges; the waiting one becomes the host.
    auto found = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) {
        // The fit must hold both ways in the same lobby: the caller's range has to take the
        // waiting player's standard, and the waiting player's range has to take the caller's.
        return w.lobbyId == q.lobby_id() && InRange(w.standard, q.rangedown(), q.rangeup()) &&
               InRange(q.standard(), w.rangeDown, w.rangeUp);
    });
    if (found == m_waiting.end()) {
        // New entries go to the end and the search starts at the front, which is what gives the
        // longest wait the first choice.
        m_waiting.push_back({call.me, q.lobby_id(), q.standard(), q.rangedown(), q.rangeup()});
        r.set_is_match_finished(false);
        call.Answer(0, kMatchReply, Bytes(r));
        return;
    }
    // The id is copied out first, since MakeRoom removes this entry from the waiting list and
    // `found` is no longer valid after it.
    const std::uint64_t host = found->playerId;
    RoomState& room = MakeRoom(q.lobby_id(), host, call.me);
    r.set_is_match_finished(true);
    FillRoom(*r.mutable_room_info(), room);
    FillProfile(*r.add_app_player_infos(), EnsureProfile(host));
    FillProfile(*r.add_app_player_infos(), call.profile);
    call.Answer(0, kMatchReply, Bytes(r));
    PVPProtobuf::Lobby_MatchOpponentFinished_Broadcast b;
    FillRoom(*b.mutable_room_info(), room);
    FillProfile(*b.add_app_player_infos(), m_profiles[host]);
    FillProfile(*b.add_app_player_infos(), call.profile);
    SendTo(host, 0, kMatchFinished, Bytes(b), call.out);
}

void LocalService::OnCancelMatch(GameCall& call) {
    // Cancelling without a running search is answered as a success too.
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.playerId == call.me; });
    call.Answer(0, kCancelMatchReply);
}

void LocalService::OnRoomMessage(GameCall& call) {
    PVPProtobuf::Room_NewMessage_Request q;
    if (!call.Parse(q) || RoomOf(call.me) == nullptr) {
        call.Answer(kNotInRoom, kRoomMessageReply);
        return;
    }
    // The length is checked before the rate, so an oversized message is refused without reaching
    // the member's relay limit.
    if (q.message().size() > bounds::kRoomMessage) {
        call.Answer(kParamError, kRoomMessageReply);
        return;
    }
    // RoomOf cannot be null here, as the first check has already returned for a player without a
    // room. The limit belongs to the member entry, so each new room starts with a fresh one.
    if (!RoomOf(call.me)->members[call.me].relay.Take(bounds::kRoomMessages, std::chrono::steady_clock::now())) {
        // Far above a person's pace: claims travel this way too, so nothing is thinned; the member goes.
        std::fprintf(stderr,
                     "local service: player %llu sends room messages faster than %g a second, disconnecting it\n",
                     static_cast<unsigned long long>(call.me), bounds::kRoomMessages.perSecond);
        Disconnect(call.me, call.out);
        return;
    }
    RelayMessage(call.me, q.custom_command_id(), q.message(), call.out);
    PVPProtobuf::Room_NewMessage_Response r;
    r.set_custom_command_id(q.custom_command_id());
    call.Answer(0, kRoomMessageReply, Bytes(r));
}

void LocalService::OnLeaveRoom(GameCall& call) {
    RoomState* room = RoomOf(call.me);
    if (room == nullptr) {
        call.Answer(kNotInRoom, kLeaveRoomReply);
        return;
    }
    // The reply is filled before LeaveRoomOf runs, because that call may erase the room that
    // `room` points to.
    PVPProtobuf::Room_LeaveRoom_Response r;
    r.set_lobby_id(room->lobbyId);
    r.set_room_id(room->id);
    LeaveRoomOf(call.me, call.out);
    call.Answer(0, kLeaveRoomReply, Bytes(r));
}

// Changes the caller's own data in the room. The request's conditions are tested first, then the
// change is tried on a copy and measured, and only then does it replace the live data, so a
// refused request leaves both data and number as they were.
void LocalService::OnMemberData(GameCall& call) {
    RoomState* room = RoomOf(call.me);
    if (room == nullptr) {
        call.Answer(kNotInRoom, kMemberDataReply);
        return;
    }
    PVPProtobuf::Room_UpdateMemberCustomData_Request q;
    call.Parse(q);
    RoomMember& m = room->members[call.me];
    PVPProtobuf::Room_UpdateMemberCustomData_Response r;
    r.set_command_id(q.command_id());
    // When a condition fails, the reply carries the current number and the result of EchoCheck on
    // the present data.
    if (!Passes(q, m.customData)) {
        r.set_custom_data_number(m.customDataNumber);
        EchoCheck(q, m.customData, r);
        call.Answer(kMemberCheckFailed, kMemberDataReply, Bytes(r));
        return;
    }
    std::map<std::string, std::string> updated = m.customData;
    Apply(q, updated);
    if (!bounds::Fits(updated, bounds::kMemberData) || !FitsWith(call.me, m.customData, updated)) {
        std::fprintf(stderr, "local service: member data of player %llu over its bounds, refused\n",
                     static_cast<unsigned long long>(call.me));
        r.set_custom_data_number(m.customDataNumber);
        call.Answer(kMemberCheckFailed, kMemberDataReply, Bytes(r));
        return;
    }
    m.customData = std::move(updated);
    // The number rises by one for each accepted change, from 4 to 5 for example, and the reply and
    // the broadcast carry the same new value.
    r.set_custom_data_number(++m.customDataNumber);
    EchoUpdate(q, r);
    call.Answer(0, kMemberDataReply, Bytes(r));
    PVPProtobuf::Room_UpdateMemberCustomData_Broadcast b;
    b.set_member_player_id(call.me);
    b.set_command_id(q.command_id());
    b.set_custom_data_number(m.customDataNumber);
    // The others get the member's whole data as it now stands, while the sender's reply repeats
    // just the change.
    PutPairs(b.mutable_updated_data(), m.customData);
    for (std::uint64_t id : room->sequence) {
        if (id != call.me) {
            SendTo(id, 0, kMemberDataBroadcast, Bytes(b), call.out);
        }
    }
}

// Works like OnMemberData, but on the data shared by the whole room, so any member can change it
// and the conditions are tested against the room's values.
void LocalService::OnRoomData(GameCall& call) {
    RoomState* room = RoomOf(call.me);
    if (room == nullptr) {
        call.Answer(kNotInRoom, kRoomDataReply);
        return;
    }
    PVPProtobuf::Room_UpdateRoomCustomData_Request q;
    call.Parse(q);
    PVPProtobuf::Room_UpdateRoomCustomData_Response r;
    r.set_command_id(q.command_id());
    // The time is read once, in whole seconds, so the reply and the broadcast name the same
    // moment.
    const double now = static_cast<double>(std::time(nullptr));
    r.set_round_server_time(now);
    r.set_server_time(now);
    if (!Passes(q, room->customData)) {
        r.set_custom_data_number(room->customDataNumber);
        EchoCheck(q, room->customData, r);
        call.Answer(kRoomCheckFailed, kRoomDataReply, Bytes(r));
        return;
    }
    std::map<std::string, std::string> updated = room->customData;
    Apply(q, updated);
    if (!bounds::Fits(updated, bounds::kRoomData) || !FitsWith(call.me, room->customData, updated)) {
        std::fprintf(stderr, "local service: room data of %s over its bounds, refused\n", room->id.c_str());
        r.set_custom_data_number(room->customDataNumber);
        call.Answer(kRoomCheckFailed, kRoomDataReply, Bytes(r));
        return;
    }
    room->customData = std::move(updated);
    r.set_custom_data_number(++room->customDataNumber);
    EchoUpdate(q, r);
    call.Answer(0, kRoomDataReply, Bytes(r));
    PVPProtobuf::Room_UpdateRoomCustomData_Broadcast b;
    b.set_member_player_id(call.me);
    b.set_command_id(q.command_id());
    b.set_custom_data_number(room->customDataNumber);
    // Unlike the member broadcast, this one passes on the requested change and not the full room
    // data.
    EchoUpdate(q, b);
    b.set_round_server_time(now);
    b.set_server_time(now);
    for (std::uint64_t id : room->sequence) {
        if (id != call.me) {
            SendTo(id, 0, kRoomDataBroadcast, Bytes(b), call.out);
        }
    }
}

// Changes the custom data in the caller's profile, which outlasts a room. The other players are
// not told by a broadcast.
void LocalService::OnAppData(GameCall& call) {
    PVPProtobuf::AppPlayer_UpdateCustomData_Request q;
    call.Parse(q);
    PVPProtobuf::AppPlayer_UpdateCustomData_Response r;
    r.set_command_id(q.command_id());
    if (!Passes(q, call.profile.customData)) {
        r.set_custom_data_number(call.profile.customDataNumber);
        EchoCheck(q, call.profile.customData, r);
        call.Answer(kAppCheckFailed, kAppDataReply, Bytes(r));
        return;
    }
    Profile updated = call.profile;
    Apply(q, updated.customData);
    // The number is part of the copy, so it reaches the store together with the data it counts and
    // does not move if the request is refused.
    ++updated.customDataNumber;
    if (!bounds::Fits(updated.customData, bounds::kAppData) || !FitsWith(call.me, call.profile, updated)) {
        AppDataRefused(call.me);
        r.set_custom_data_number(call.profile.customDataNumber);
        call.Answer(kAppCheckFailed, kAppDataReply, Bytes(r));
        return;
    }
    // Memory follows the store: if the write fails, the profile keeps its old data and number.
    if (!Persist(updated)) {
        call.Answer(kDbError, kAppDataReply);
        return;
    }
    call.profile = updated;
    r.set_custom_data_number(updated.customDataNumber);
    EchoUpdate(q, r);
    call.Answer(0, kAppDataReply, Bytes(r));
}

// Sets level, score, wins and losses, and optionally custom data, in one step. If a condition on
// the custom data fails, none of it is applied, the plain figures included.
void LocalService::OnAppInfo(GameCall& call) {
    PVPProtobuf::AppPlayer_UpdateInfo_Request q;
    call.Parse(q);
    PVPProtobuf::AppPlayer_UpdateInfo_Response r;
    r.set_command_id(q.command_id());
    bool ok = Passes(q, call.profile.customData);
    Profile updated = call.profile;
    if (ok) {
        updated.level = q.level();
        updated.score = q.score();
        updated.winTimes = q.win_times();
        updated.loseTimes = q.lose_times();
        // The number counts changes of custom data, so a request that brings only new figures
        // leaves it alone.
        if (q.being_updated_data_size() > 0 || q.being_deleted_data_size() > 0) {
            Apply(q, updated.customData);
            ++updated.customDataNumber;
        }
    }
    if (ok && (!bounds::Fits(updated.customData, bounds::kAppData) || !FitsWith(call.me, call.profile, updated))) {
        AppDataRefused(call.me);
        // Clearing `ok` here turns the final code into kAppCheckFailed. The EchoCheck branch below
        // is not entered in this case; it serves only requests whose conditions failed.
        ok = false;
    } else if (ok) {
        if (!Persist(updated)) {
            call.Answer(kDbError, kAppInfoReply);
            return;
        }
        call.profile = updated;
        EchoUpdate(q, r);
    } else {
        EchoCheck(q, call.profile.customData, r);
    }
    // Read after the decision, so the reply shows the new figures if the change was made and the
    // old ones if it was refused.
    const Profile& p = call.profile;
    r.set_level(p.level);
    r.set_score(p.score);
    r.set_win_times(p.winTimes);
    r.set_lose_times(p.loseTimes);
    r.set_number(p.number);
    r.set_custom_data_number(p.customDataNumber);
    call.Answer(ok ? 0 : kAppCheckFailed, kAppInfoReply, Bytes(r));
}

void LocalService::OnAppGetInfo(GameCall& call) {
    PVPProtobuf::AppPlayer_GetPlayerInfo_Response r;
    FillProfile(*r.add_player_infos(), call.profile);
    call.Answer(0, kAppGetInfoReply, Bytes(r));
}

void LocalService::OnSubmitScore(GameCall& call) {
    PVPProtobuf::Leaderboard_SubmitScore_Request q;
    if (!call.Parse(q) || q.id() != "id1") {
        call.Answer(13001, kSubmitScoreReply);
        return;
    }
    const auto current = m_scores.find(call.me);
    // Type 2 adds to the stored score, other types replace it. With 100 stored and 50 submitted,
    // type 2 gives 150 and another type gives 50. A first score starts from 0 either way.
    const std::int64_t base = q.type() == 2 && current != m_scores.end() ? current->second : 0;
    // The sum is formed in 64 bits: 2,000,000,000 plus 1,000,000,000 would overflow a 32-bit
    // integer before SaturatedScore could look at it.
    const std::int32_t score = SaturatedScore(base + static_cast<std::int64_t>(q.score()));
    if (!m_store.PutScore(call.me, score)) {
        call.Answer(kDbError, kSubmitScoreReply);
        return;
    }
    m_scores[call.me] = score;
    call.Answer(0, kSubmitScoreReply);
}

// Builds the list for any player and not just a caller, because FramesFit uses it to measure the
// lists of friends as well.
std::string LocalService::FriendListReply(std::uint64_t playerId) {
    PVPProtobuf::Social_GetFriendList_Response r;
    const Profile& me = EnsureProfile(playerId);
    for (std::uint64_t id : m_friends[playerId]) {
        const Profile& f = EnsureProfile(id);
        auto* e = r.add_friends();
        e->set_player_id(id);
        e->set_facebook_uid(f.facebookUid);
        e->set_name(f.name);
        e->set_avatar(f.avatar);
        e->set_country_code(f.country);
        // Two Facebook accounts are Facebook friends; anything else is a friend made here.
        e->set_source_from(!f.facebookUid.empty() && !me.facebookUid.empty() ? 3 : 1);
        e->set_is_installed(true);
        e->set_player_info_access_token(f.accessToken);
        e->set_level(f.level);
        e->set_score(f.score);
        // Players in m_opponents count as online without having a connection.
        const bool online = m_opponents.count(id) != 0 || IsOnline(id);
        e->set_is_online(online ? 1 : 0);
        e->set_icon(f.icon);
    }
    return Bytes(r);
}

// Tells whether the replies that depend on this player still fit a frame. It measures the state as
// it is now, so a planned change has to be in place before the call and be taken back afterwards,
// as OnAcceptFriend does.
bool LocalService::FramesFit(std::uint64_t playerId) {
    const auto fits = [](const std::string& body) { return body.size() <= ServiceFrame::kMaxBody; };
    // Each room member's token reply contains the profiles of the others, so growth in one
    // player's data can push another member's reply over the limit. The set keeps the player from
    // being measured twice.
    std::set<std::uint64_t> members{playerId};
    if (RoomState* room = RoomOf(playerId)) {
        members.insert(room->sequence.begin(), room->sequence.end());
    }
    for (std::uint64_t id : members) {
        if (!fits(CheckTokenReply(id))) {
            return false;
        }
    }
    if (!fits(FriendListReply(playerId))) {
        return false;
    }
    // The player's name, avatar and other details also stand in the list of each friend, so those
    // lists are measured too.
    for (std::uint64_t id : m_friends[playerId]) {
        if (!fits(FriendListReply(id))) {
            return false;
        }
    }
    return true;
}

// Only writes the log line; the callers send the refusal themselves.
void LocalService::AppDataRefused(std::uint64_t playerId) const {
    std::fprintf(stderr, "local service: app-user data of player %llu over its bounds, refused\n",
                 static_cast<unsigned long long>(playerId));
}

void LocalService::OnFriendList(GameCall& call) { call.Answer(0, kFriendListReply, FriendListReply(call.me)); }

void LocalService::OnAddFriend(GameCall& call) {
    PVPProtobuf::Social_AddFriend_Request q;
    call.Parse(q);
    PVPProtobuf::Social_AddFriend_Response r;
    r.set_to_player_id(q.to_player_id());
    const std::uint64_t to = q.to_player_id();
    if (!TakeFriendRequest(call)) {
        call.Answer(kTooManyCalls, kAddFriendReply, Bytes(r));
        return;
    }
    // The order matters: a player's own id has a profile too, so it must be caught first to get
    // kNotYourself. The friendship is looked up only for a player who exists.
    std::int32_t code = to == call.me                       ? kNotYourself
                        : m_profiles.count(to) == 0         ? kNoSuchPlayer
                        : m_friends[call.me].count(to) != 0 ? kAlreadyFriends
                                                            : 0;
    // The request is stored before it is noted in memory, and the other player hears of it only if
    // that worked.
    if (code == 0 && !m_store.PutFriendRequest(to, call.me)) {
        code = kDbError;
    }
    call.Answer(code, kAddFriendReply, Bytes(r));
    if (code == 0) {
        m_friendRequests[to].insert(call.me);
        PVPProtobuf::Social_NewFriendNeedDeleterminied_Broadcast b;
        b.set_is_all(false);
        auto* s = b.add_list();
        s->set_player_id(call.me);
        s->set_name(call.profile.name);
        s->set_avatar(call.profile.avatar);
        SendTo(to, 0, kFriendsWaitingBroadcast, Bytes(b), call.out);
    }
}

// Settles a waiting request with a yes or a no. Without a request from that player the answer is
// kNoSuchPlayer, and is_friend then tells whether the two are friends already.
void LocalService::OnAcceptFriend(GameCall& call) {
    PVPProtobuf::Social_AcceptFriend_Request q;
    call.Parse(q);
    const std::uint64_t from = q.from_player_id();
    PVPProtobuf::Social_AcceptFriend_Response r;
    r.add_from_player_ids(from);
    if (m_friendRequests[call.me].count(from) == 0) {
        r.set_is_friend(m_friends[call.me].count(from) != 0);
        call.Answer(kNoSuchPlayer, kAcceptFriendReply, Bytes(r));
        return;
    }
    // The trial is skipped for players who are already friends, since taking it back would erase
    // their existing friendship.
    if (q.is_agreed() && m_friends[call.me].count(from) == 0) {
        // A friend list that would no longer fit a frame takes no one more.
        m_friends[call.me].insert(from);
        m_friends[from].insert(call.me);
        // The result is kept and the trial entries are removed before it is looked at, so the
        // refusal below leaves both lists unchanged and the request still waiting.
        const bool fits = FramesFit(call.me);
        m_friends[call.me].erase(from);
        m_friends[from].erase(call.me);
        if (!fits) {
            std::fprintf(stderr, "local service: a friend list of player %llu or %llu is full, friendship refused\n",
                         static_cast<unsigned long long>(call.me), static_cast<unsigned long long>(from));
            call.Answer(kParamError, kAcceptFriendReply, Bytes(r));
            return;
        }
    }
    // Removing the request and adding the friendship belong together, so they share one
    // transaction. A refusal needs only the removal. Memory is brought in line after this has
    // succeeded.
    const bool written = m_store.Transaction([&] {
        return m_store.DeleteFriendRequest(call.me, from) && (!q.is_agreed() || m_store.PutFriends(call.me, from));
    });
    if (!written) {
        call.Answer(kDbError, kAcceptFriendReply, Bytes(r));
        return;
    }
    m_friendRequests[call.me].erase(from);
    if (q.is_agreed()) {
        m_friends[call.me].insert(from);
        m_friends[from].insert(call.me);
    }
    r.set_is_friend(q.is_agreed());
    call.Answer(0, kAcceptFriendReply, Bytes(r));
    PVPProtobuf::Social_AcceptFriend_Broadcast b;
    b.set_to_player_id(call.me);
    b.set_is_friend(q.is_agreed());
    SendTo(from, 0, kFriendAnswered, Bytes(b), call.out);
}

void LocalService::OnFriendsWaiting(GameCall& call) {
    PVPProtobuf::Social_NewFriendNeedDeleterminied_Broadcast b;
    // Marks the list as complete, where OnAddFriend sends a single new entry with false. This
    // broadcast is itself the answer to the command; no separate reply is sent.
    b.set_is_all(true);
    for (std::uint64_t id : m_friendRequests[call.me]) {
        const Profile& p = EnsureProfile(id);
        auto* s = b.add_list();
        s->set_player_id(id);
        s->set_name(p.name);
        s->set_avatar(p.avatar);
    }
    SendTo(call.me, 0, kFriendsWaitingBroadcast, Bytes(b), call.out);
}

void LocalService::OnSubmitChallenge(GameCall& call) {
    PVPProtobuf::Social_SubmitChallenge_Request q;
    call.Parse(q);
    const std::uint64_t to = q.challenge_player_id();
    if (to == call.me) {
        call.Answer(kNotYourself, kSubmitChallengeReply);
    } else if (m_profiles.count(to) == 0) {
        // The profile must exist before StartChallenge runs, because that indexes m_profiles and
        // would otherwise create an empty entry.
        call.Answer(kNoSuchPlayer, kSubmitChallengeReply);
    } else if (StartChallenge(call.me, to, q.lobby_id(), call.out).empty()) {
        call.Answer(kDbError, kSubmitChallengeReply);
    } else {
        call.Answer(0, kSubmitChallengeReply);
    }
}

void LocalService::OnTakeUp(GameCall& call) {
    PVPProtobuf::Social_TakeUpChallenge_Request q;
    call.Parse(q);
    PVPProtobuf::Social_TakeUpChallenge_Response r;
    r.set_key(q.key());
    r.set_is_takeuped(q.is_takeuped());
    auto it = m_challenges.find(q.key());
    // An unknown key, a challenge meant for someone else and one that is too old all get the same
    // code. The limit itself counts as too old: an age equal to kChallengeLifetimeSeconds is
    // refused.
    if (it == m_challenges.end() || it->second.to != call.me || Now() - it->second.made >= kChallengeLifetimeSeconds) {
        call.Answer(kNoChallenge, kTakeUpReply, Bytes(r));
        return;
    }
    // The reply comes before AnswerChallenge, so the player gets it ahead of the broadcast with
    // the room.
    call.Answer(0, kTakeUpReply, Bytes(r));
    AnswerChallenge(q.key(), q.is_takeuped(), call.out);
}

void LocalService::OnCancelChallenge(GameCall& call) {
    PVPProtobuf::Social_CancelChallenge_Request q;
    call.Parse(q);
    auto it = m_challenges.find(q.key());
    // Only the challenger can withdraw a challenge; the challenged player turns it down through
    // OnTakeUp instead.
    if (it == m_challenges.end() || it->second.from != call.me) {
        call.Answer(kNoChallenge, kCancelChallengeReply);
        return;
    }
    // Copied because the entry is erased before the broadcast, which still needs the key and the
    // challenged player's id.
    const Challenge c = it->second;
    m_store.DeleteChallenge(c.key);
    m_challenges.erase(it);
    call.Answer(0, kCancelChallengeReply);
    PVPProtobuf::Social_OtherCancelChallenge_Broadcast b;
    b.set_key(c.key);
    b.set_challenge_player_id(call.me);
    b.set_challenge_name(call.profile.name);
    SendTo(c.to, 0, kOtherCancelled, Bytes(b), call.out);
}

}  // namespace localservice
