/*
 * Holds what the game handlers need to read requests and build replies: the numbers sent on the
 * wire, and helpers for the custom data that players, rooms and the app carry. A conditional
 * update uses the helpers in order: Passes tests the request against the stored map, then Apply
 * changes the map and EchoUpdate reports it, or EchoCheck tells a refused caller what is stored.
 * The helpers are templates, so one body serves each message with these fields. They take no lock
 * and keep no state.
 */
#pragma once
// Message types, result codes and record builders of the local service's game side, shared by its sources.
// They are the service's own, kept apart from the SDK's on purpose.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>

#include "local_service/ServiceHelpers.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace localservice::wire {

using namespace detail;

// These numbers go over the wire, so an existing one cannot change without the client. Do not
// compute a reply type from its request: kLeaveRoom 123 has its reply at 124, but kRoomMessage 107
// has it at 149 and kMemberData 130 at 132.
enum Type : std::int32_t {
    kRoomMessage = 107,
    kRoomMessageBroadcast = 108,
    kLeaveRoom = 123,
    kLeaveRoomReply = 124,
    kOtherLeftRoom = 125,
    kMemberData = 130,
    kMemberDataBroadcast = 131,
    kMemberDataReply = 132,
    kRoomData = 133,
    kRoomDataBroadcast = 134,
    kRoomDataReply = 135,
    kMatch = 138,
    kMatchReply = 139,
    kConnectionLost = 140,
    kCancelMatch = 144,
    kCancelMatchReply = 145,
    kMatchFinished = 148,
    kRoomMessageReply = 149,
    kLobbyList = 201,
    kLobbyListReply = 202,
    kEnterLobby = 203,
    kEnterLobbyReply = 204,
    kAppData = 301,
    kAppDataReply = 302,
    kAppGetInfo = 303,
    kAppGetInfoReply = 304,
    kAppInfo = 305,
    kAppInfoReply = 306,
    kSubmitScore = 403,
    kSubmitScoreReply = 404,
    kFriendList = 501,
    kFriendListReply = 502,
    kSubmitChallenge = 503,
    kSubmitChallengeReply = 504,
    kChallengeReceived = 505,
    kTakeUp = 506,
    kTakeUpReply = 507,
    kTakeUpFinished = 508,
    kCancelChallenge = 509,
    kCancelChallengeReply = 510,
    kAddFriend = 511,
    kAddFriendReply = 512,
    kAcceptFriend = 513,
    kAcceptFriendReply = 514,
    kFriendsWaiting = 517,
    kFriendsWaitingBroadcast = 518,
    kOtherCancelled = 519,
    kFriendAnswered = 520,
};
// LocalService.cpp has its own constants for the codes 4, 6, 8, 15 and 100; a change here has to
// be made there as well.
constexpr std::int32_t kTooManyCalls = 4;
constexpr std::int32_t kDbError = 6;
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

inline const char* LobbyName(std::int32_t id) {
    switch (id) {
        case 1:
            return "Friends";
        case 2:
            return "Quick";
        // Ids other than 1 and 2, including 0 and negative ones, get this name, so the result is
        // never null.
        default:
            return "Arena";
    }
}

template <class Repeated>
void PutPairs(Repeated* out, const std::map<std::string, std::string>& data) {
    // Pairs are appended in key order and nothing is cleared, so a message that already holds
    // pairs keeps them.
    for (const auto& [k, v] : data) {
        auto* p = out->Add();
        p->set_key(k);
        p->set_value(v);
    }
}

// True when the stored data passes the request's preconditions.
template <class Request>
bool Passes(const Request& r, const std::map<std::string, std::string>& data) {
    // Each condition must hold, and a request without conditions passes. With a=1 stored, checking
    // a=1 passes, while checking a=2, checking b=1 or demanding that a be absent fails.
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
void Apply(const Request& r, std::map<std::string, std::string>& data) {
    // Updates come before deletions, so a key named in both lists ends up absent. Deleting a key
    // that is not stored does nothing. Nothing is checked here: call Passes first.
    for (const auto& p : r.being_updated_data()) {
        data[p.key()] = p.value();
    }
    for (const auto& k : r.being_deleted_data()) {
        data.erase(k);
    }
}

// The stored values of the keys a refused request checked, for its reply.
template <class Request, class Reply>
void EchoCheck(const Request& r, const std::map<std::string, std::string>& data, Reply& reply) {
    for (const auto& p : r.check_data()) {
        // A checked key that is not stored is left out of the reply, and its absence tells the
        // caller why the check failed.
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
void EchoUpdate(const Request& r, Reply& reply) {
    // The echo is taken from the request, not from the stored map, so a key both updated and
    // deleted appears in both lists.
    for (const auto& p : r.being_updated_data()) {
        *reply.add_updated_data() = p;
    }
    for (const auto& k : r.being_deleted_data()) {
        reply.add_deleted_data(k);
    }
}

// A score addition that would leave the 32-bit range stops at its end.
inline std::int32_t SaturatedScore(std::int64_t value) {
    // The caller must add in 64 bits: 2147483647 + 1 arrives as 2147483648 and is cut to
    // 2147483647, whereas a 32-bit sum would have overflowed before the call.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

inline bool InRange(std::int32_t value, std::int32_t down, std::int32_t up) {
    // A negative bound means no bound, and both ends are included: -1 and 100 accept -5 and 100
    // but not 101. A lower limit below zero therefore cannot be expressed.
    return (down < 0 || value >= down) && (up < 0 || value <= up);
}

inline void FillProfile(PVPProtobuf::AppPlayerInfo& out, const auto& p) {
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
    out.set_app_login_type(static_cast<std::uint32_t>(p.loginType));
}

inline void FillRoom(PVPProtobuf::RoomInfo& out, const auto& room) {
    out.set_room_id(room.id);
    out.set_name("match");
    out.set_max_fighter_number(2);
    int fighters = 0;
    // Members who left are not counted but are still listed below with is_leave set: with two
    // members, one of them gone, the fighter number is 1 and there are two member entries.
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

}  // namespace localservice::wire
