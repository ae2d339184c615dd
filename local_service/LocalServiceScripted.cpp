// The scripted other player of the local service, for tests.
#include <algorithm>

#include "local_service/GameWire.h"
#include "local_service/LocalService.h"
#include "local_service/ServiceFrame.h"

namespace localservice {

using namespace detail;
using namespace wire;

// Test controls of the scripted other player.

std::uint64_t LocalService::AddScriptedOpponent(const std::string& name, std::int32_t lobbyId, std::int32_t standard,
                                                std::int32_t rangeDown, std::int32_t rangeUp) {
    // When TestControl returns false the control gives back id 0 and changes nothing; the other
    // controls here start with the same check, while the plain getters further down do without it.
    if (!TestControl("AddScriptedOpponent")) {
        return 0;
    }
    std::lock_guard lock(m_lock);
    // The id is taken and the counter moved on under the lock, so two callers can't get the same
    // one. The stored counter follows at once: with the counter at 41 the opponent gets 41 and the
    // store is given 42.
    const std::uint64_t id = m_nextPlayerId++;
    m_store.PutNextPlayerId(m_nextPlayerId);
    Profile& profile = EnsureProfile(id);
    profile.name = name;
    profile.score = standard;
    Persist(profile);
    m_opponents.insert(id);
    // A lobby id of 0 or below gives an opponent that has a profile but isn't queued. With a
    // positive one it also joins m_waiting, carrying the same standard that went into its profile
    // score and its range bounds unchanged.
    if (lobbyId > 0) {
        m_lobbyOf[id] = lobbyId;
        m_waiting.push_back({id, lobbyId, standard, rangeDown, rangeUp});
    }
    return id;
}

// Speaks for the opponent through RelayMessage, which takes the command id before the text, the
// reverse of the order here.
void LocalService::OpponentSays(std::uint64_t opponent, const std::string& message, std::int32_t commandId) {
    if (!TestControl("OpponentSays")) {
        return;
    }
    // What has to be sent is gathered in out while m_lock is held and handed to Deliver after the
    // inner block has released it, so sending doesn't hold up other users of the state. The other
    // controls that send messages keep this order too.
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        RelayMessage(opponent, commandId, message, out);
    }
    Deliver(out);
}

void LocalService::OpponentLeaves(std::uint64_t opponent) {
    if (!TestControl("OpponentLeaves")) {
        return;
    }
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        LeaveRoomOf(opponent, out);
    }
    Deliver(out);
}

void LocalService::OpponentLosesConnection(std::uint64_t opponent) {
    if (!TestControl("OpponentLosesConnection")) {
        return;
    }
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        ConnectionLost(opponent, out);
    }
    Deliver(out);
}

std::string LocalService::OpponentChallenges(std::uint64_t opponent, std::uint64_t target, std::int32_t lobbyId) {
    if (!TestControl("OpponentChallenges")) {
        return {};
    }
    Outgoing out;
    // Declared outside the locked block because it is returned after delivery. The caller can pass
    // it to OpponentWithdraws later; it stays empty when the control is refused.
    std::string key;
    {
        std::lock_guard lock(m_lock);
        key = StartChallenge(opponent, target, lobbyId, out);
    }
    Deliver(out);
    return key;
}

void LocalService::OpponentWithdraws(const std::string& key) {
    if (!TestControl("OpponentWithdraws")) {
        return;
    }
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        auto it = m_challenges.find(key);
        // An unknown key, or one already withdrawn, ends here with nothing sent or deleted.
        if (it == m_challenges.end()) {
            return;
        }
        PVPProtobuf::Social_OtherCancelChallenge_Broadcast b;
        b.set_key(key);
        // The entry is still needed for both player ids, so it is erased last, after the message
        // to the challenged player has been built and queued.
        b.set_challenge_player_id(it->second.from);
        SendTo(it->second.to, 0, kOtherCancelled, Bytes(b), out);
        m_store.DeleteChallenge(key);
        m_challenges.erase(it);
    }
    Deliver(out);
}

// Keeps three distinct states: true, false, and no answer set.
void LocalService::SetOpponentAnswer(std::optional<bool> takeUp) {
    if (!TestControl("SetOpponentAnswer")) {
        return;
    }
    std::lock_guard lock(m_lock);
    m_opponentAnswer = takeUp;
}

void LocalService::SetChallengedHostsRoom(bool challengedHosts) {
    if (!TestControl("SetChallengedHostsRoom")) {
        return;
    }
    std::lock_guard lock(m_lock);
    m_challengedHosts = challengedHosts;
}

// Returns a copy, so the caller can read it after the lock is gone; an opponent without an inbox
// gives an empty list.
std::vector<std::string> LocalService::OpponentInbox(std::uint64_t opponent) const {
    std::lock_guard lock(m_lock);
    auto it = m_opponentInbox.find(opponent);
    return it == m_opponentInbox.end() ? std::vector<std::string>() : it->second;
}

void LocalService::MakeFriends(std::uint64_t a, std::uint64_t b) {
    if (!TestControl("MakeFriends")) {
        return;
    }
    std::lock_guard lock(m_lock);
    MakeFriendsLocked(a, b);
}

void LocalService::OpponentAsksFriendship(std::uint64_t opponent, std::uint64_t target) {
    if (!TestControl("OpponentAsksFriendship")) {
        return;
    }
    Outgoing out;
    {
        std::lock_guard lock(m_lock);
        const Profile& from = EnsureProfile(opponent);
        EnsureProfile(target);
        // The store goes first: if it returns false, the request isn't added in memory and the
        // target hears nothing.
        if (!m_store.PutFriendRequest(target, opponent)) {
            return;
        }
        // Requests are filed under the player who was asked. If opponent 7 asks player 3, then 7
        // is added to the set of 3.
        m_friendRequests[target].insert(opponent);
        PVPProtobuf::Social_NewFriendNeedDeleterminied_Broadcast b;
        // The list holds just this one asker, not everyone who is waiting.
        b.set_is_all(false);
        auto* s = b.add_list();
        s->set_player_id(opponent);
        s->set_name(from.name);
        s->set_avatar(from.avatar);
        SendTo(target, 0, kFriendsWaitingBroadcast, Bytes(b), out);
    }
    Deliver(out);
}

// Walks through all open challenges, as they are keyed by challenge and not by player; those
// received by the player are left out.
std::vector<std::string> LocalService::ChallengesFrom(std::uint64_t playerId) const {
    std::lock_guard lock(m_lock);
    std::vector<std::string> keys;
    for (const auto& [key, c] : m_challenges) {
        if (c.from == playerId) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Takes no lock itself, so the caller must hold m_lock. The friendship is entered in both
// directions, and only once the store has accepted it, so a false return leaves m_friends as it
// was.
bool LocalService::MakeFriendsLocked(std::uint64_t a, std::uint64_t b) {
    EnsureProfile(a);
    EnsureProfile(b);
    if (!m_store.PutFriends(a, b)) {
        return false;
    }
    m_friends[a].insert(b);
    m_friends[b].insert(a);
    return true;
}

void LocalService::SetScore(std::uint64_t playerId, std::int32_t score) {
    if (!TestControl("SetScore")) {
        return;
    }
    std::lock_guard lock(m_lock);
    EnsureProfile(playerId);
    // Memory changes only if the store took the score, which keeps the two in step.
    if (m_store.PutScore(playerId, score)) {
        m_scores[playerId] = score;
    }
}

// Reads m_scores, not the score inside the profile; -1 means no entry for this player.
std::int32_t LocalService::ScoreOf(std::uint64_t playerId) const {
    std::lock_guard lock(m_lock);
    auto it = m_scores.find(playerId);
    return it == m_scores.end() ? -1 : it->second;
}

std::string LocalService::AccessTokenOf(std::uint64_t playerId) const {
    std::lock_guard lock(m_lock);
    auto it = m_profiles.find(playerId);
    return it == m_profiles.end() ? std::string() : it->second.accessToken;
}

// Hands out a copy, so later changes to the profile don't show in it; unlike EnsureProfile
// callers, this lookup adds no profile for an unknown id.
std::optional<Profile> LocalService::ProfileOf(std::uint64_t playerId) const {
    std::lock_guard lock(m_lock);
    auto it = m_profiles.find(playerId);
    if (it == m_profiles.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool LocalService::IsInRoom(std::uint64_t playerId) const {
    std::lock_guard lock(m_lock);
    return m_roomOf.count(playerId) != 0;
}

}  // namespace localservice
