// Friends, challenges, the cloud store and the leaderboard.
#include "app/data/GameData.h"
#include "engine/core/Log.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/state/Room.h"

using engine::Log;
using pvpsdk::PVPGlobal;

namespace {

constexpr int kRefusedChallenge = 13103;

}  // namespace

bool NetWorkManager::EventDownloadFriendsInfo() { return flags().configured && pvpsdk::Social::OpGetFriendList(); }

void NetWorkManager::GetPlayerInfo(const std::string& playerInfoAccessToken) {
    if (flags().configured) pvpsdk::Social::OpGetAppPlayerInfo(playerInfoAccessToken, 5);
}

// Returns true when the challenge was sent. That is not an agreement: the challenge first comes
// back through OnRecChallengeBroadcast, which fills cacheChallenge with its key, and cancelling
// needs that key.
bool NetWorkManager::SubmitChallengeToFriend(uint64_t playerId) {
    // A new challenge replaces whatever the last one left behind.
    cacheChallenge.reset();
    // Set ahead of the send so that the returning broadcast can be recognised as this player's own
    // challenge.
    targetPlayerID = playerId;
    bool sent = flags().configured && pvpsdk::Social::OpSubmitChallenge(kFriendLobbyId, playerId);
    // A target left over from a failed send would make OnRecChallengeBroadcast drop challenges
    // from other friends.
    if (!sent) targetPlayerID = 0;
    return sent;
}

// Accepting keeps cacheChallenge, because OnTakeUpChallengeFinished later compares its key with
// the outcome's. Refusing forgets the challenge at once.
void NetWorkManager::AnswerChallengeToFriend(bool accept) {
    if (!cacheChallenge) {
        Log::Warning("NetWorkManager: no challenge to answer");
        return;
    }
    if (!accept) {
        // The challenge is over for this player once it is refused.
        const std::string key = cacheChallenge->key;
        // ClearChallenge resets cacheChallenge and its strings, which is why the key was copied
        // out beforehand.
        ClearChallenge();
        DeclineChallenge(key);
        return;
    }
    if (!pvpsdk::Social::OpTakeUpChallenge(cacheChallenge->key, true))
        Log::Warning("NetWorkManager: the answer to the challenge could not be sent");
}

void NetWorkManager::DeclineChallenge(const std::string& key) {
    // The service tells both players of the refusal; this player's own copy is not news to it.
    if (m_declinedChallenges.size() >= kRememberedChallenges) m_declinedChallenges.clear();
    // Remembered before the send, so that the outcome finds the key however soon it arrives. A
    // failed send takes the key out again, since no outcome of that refusal is due.
    m_declinedChallenges.insert(key);
    if (!pvpsdk::Social::OpTakeUpChallenge(key, false)) {
        Log::Warning("NetWorkManager: the refusal of the challenge could not be sent");
        m_declinedChallenges.erase(key);
    }
}

// Needs both the target and the cached challenge, so it returns false while the broadcast with the
// key is still on its way. When the send fails the state stays as it was, and the caller decides
// whether to clear it.
bool NetWorkManager::CancelChallengeToFriend() {
    if (!cacheChallenge || targetPlayerID == 0) return false;
    const std::string key = cacheChallenge->key;
    bool sent = pvpsdk::Social::OpCancelChallenge(key);
    if (sent) {
        // The friend may have taken it up already; that outcome is still on its way.
        if (m_withdrawnChallenges.size() >= kRememberedChallenges) m_withdrawnChallenges.clear();
        m_withdrawnChallenges.insert(key);
        ClearChallenge();
    }
    return sent;
}

// Both fields go together: either one left behind makes OnRecChallengeBroadcast selective, while
// with both empty it takes the next challenge that comes.
void NetWorkManager::ClearChallenge() {
    cacheChallenge.reset();
    targetPlayerID = 0;
}

void NetWorkManager::OnGetFriendList(int code, const std::vector<pvpsdk::SocialFriend>* list) {
    if (code != 0) {
        Log::Warning("NetWorkManager: the friend list was refused with code " + std::to_string(code));
        onFriendListRefused(code);
        return;
    }
    // A successful answer without a list is published as an empty one, so whoever waits for the
    // friends still gets an answer. Being static, it can be bound by reference without copying the
    // real list.
    static const std::vector<pvpsdk::SocialFriend> kNone;
    onUpdateFriendList(list ? *list : kNone);
}

void NetWorkManager::OnGetAppPlayerInfo(int code, const pvpsdk::AppPlayerInfo* info) {
    if (code == 0 && info) onUpdatePlayerInfo(*info);
}

// A null page counts as a failure even when the code is 0.
void NetWorkManager::OnLeaderboardGetListResponse(int code, const pvpsdk::LeaderboardData* data) {
    if (code == 0 && data) {
        onUpdateLeaderboard(*data);
        return;
    }
    Log::Warning("NetWorkManager: leaderboard page failed with code " + std::to_string(code));
}

void NetWorkManager::OnRecChallengeBroadcast(int code, const pvpsdk::SocialChallengeInfo* challenge) {
    if (!challenge) return;
    const pvpsdk::SocialChallengeInfo& c = *challenge;
    // With nothing in progress, the challenge is taken. With a target set, a broadcast carrying
    // the target's id passes if nothing is cached yet or the key is the cached one. Otherwise the
    // cached key must match. For example, with target 7 and an empty cache, id 7 passes and id 9
    // is dropped; once key "a" is cached, id 7 with key "b" is dropped too.
    bool accept;
    if (!cacheChallenge && targetPlayerID == 0)
        accept = true;
    else if (targetPlayerID != 0 && c.challengePlayerId == targetPlayerID)
        accept = !cacheChallenge || cacheChallenge->key == c.key;
    else
        accept = cacheChallenge && cacheChallenge->key == c.key;
    if (!accept) {
        Log::Info("NetWorkManager: a challenge that is not the one being handled is dropped");
        return;
    }
    const bool ownChallenge = targetPlayerID != 0 && c.challengePlayerId == targetPlayerID;
    if (!ownChallenge && QuickMatchInPlay()) {
        // Nothing may switch the running quick match over to the friend mode.
        Log::Info("NetWorkManager: a challenge during a quick match is declined");
        if (cacheChallenge && cacheChallenge->key == c.key) ClearChallenge();
        DeclineChallenge(c.key);
        return;
    }
    GameData::Instance().matchType = 2;
    // Cached before the listeners are told, because they read the key and the name from
    // cacheChallenge.
    cacheChallenge = c;
    onResponse(ResponseType::FRIENDS_CHALLENGE, code == 0);
}

// Matches by the target's id as well as by key, so a cancellation is also recognised before this
// side's own challenge has come back and been cached.
void NetWorkManager::OnOtherCancelChallengeBroadcast(int, const std::string& key, uint64_t challengePlayerId) {
    const bool concerned =
        (targetPlayerID != 0 && challengePlayerId == targetPlayerID) || (cacheChallenge && cacheChallenge->key == key);
    if (!concerned) return;
    ClearChallenge();
    onResponse(ResponseType::FRIENDS_MATCH, false);
    if (PVPGlobal::isInRoom()) LeaveRoomIfAny();
}

// The order of the checks matters. Outcomes of refused and withdrawn challenges are swallowed
// first, each using up its remembered key, before anything can change matchType or show a dialog.
// Then come a running quick match, the refusal, the key comparison and other failures; what is
// left is a match.
void NetWorkManager::OnTakeUpChallengeFinished(int code, const std::string& key, const std::string&) {
    if (m_declinedChallenges.erase(key) > 0) {
        Log::Info("NetWorkManager: the outcome of a challenge this player refused is not shown");
        return;
    }
    if (m_withdrawnChallenges.erase(key) > 0) {
        if (code == 0) {
            // The friend took it up as it was withdrawn: the room the service made is left at once, so the
            // friend hears of it instead of waiting for a battle that never opens. The current match, if any,
            // is not the one of that room.
            Log::Info("NetWorkManager: a challenge taken up after it was withdrawn; its room is left");
            if (auto room = PVPGlobal::room(); PVPGlobal::isInRoom() && room) room->OpLeaveRoom(5);
        }
        return;
    }
    if (QuickMatchInPlay()) {
        Log::Info("NetWorkManager: a challenge outcome during a quick match is ignored");
        return;
    }
    GameData::Instance().matchType = 2;
    // Tested before the key comparison, so a refusal ends the challenge and is reported even if
    // its key is not the cached one.
    if (code == kRefusedChallenge) {
        ClearChallenge();
        onResponse(ResponseType::FRIENDS_MATCH, false);
        return;
    }
    if (!cacheChallenge || cacheChallenge->key != key) return;
    if (code != 0) {
        ClearChallenge();
        onResponse(ResponseType::FRIENDS_MATCH, false);
        return;
    }
    flags().isPlayerMatched = true;
    flags().isGameFacebook = true;
    m_match.BeginMatching();
    if (std::string problem = SetUpProblem(); !problem.empty()) {
        // EventMatchFinished logs and leaves; the challenge is over.
        EventMatchFinished();
        ClearChallenge();
        onResponse(ResponseType::FRIENDS_MATCH, false);
        return;
    }
    // Listeners hear of the match before EventMatchFinished runs, which lets
    // FriendAutoBattleManager arm its wait for the start message first.
    onResponse(ResponseType::FRIENDS_MATCH, true);
    EventMatchFinished();
}

// Cloud store and profile.

void NetWorkManager::UpdateInfo(const std::map<std::string, std::string>& pairs) {
    auto profile = PVPGlobal::localAppPlayer();
    pvpsdk::CustomDataPairs data(pairs.begin(), pairs.end());
    if (!profile || !profile->OpUpdateAppUserCustomData(1, data, {}, {}, {}))
        Log::Error("UpdateAppUserCustomData Faled !!!!");
}

void NetWorkManager::UpdateInfo_User(int32_t level, int32_t score, int32_t winTime, int32_t loseTime) {
    if (auto profile = PVPGlobal::localAppPlayer())
        profile->OpUpdateAppUserInfo(1, level, score, winTime, loseTime, {}, {}, {}, {});
}

// The map belongs to the profile and is not copied, so the pointer must not be kept beyond the
// profile's life. Null when there is no local profile.
const pvpsdk::CustomDataMap* NetWorkManager::GetInfo() {
    auto profile = PVPGlobal::localAppPlayer();
    return profile ? &profile->customData : nullptr;
}

const pvpsdk::LocalAppPlayer* NetWorkManager::GetPlayerInfo() { return PVPGlobal::localAppPlayer().get(); }

// Leaderboard.

bool NetWorkManager::SubmitLeaderboard(int32_t score) {
    // Clamped before the cast, since a score of -1 would otherwise turn into 4,294,967,295 as an
    // unsigned number.
    return flags().configured &&
           pvpsdk::Leaderboard::OpLeaderboardSubmitScore(kLeaderboardId, static_cast<uint32_t>(std::max(score, 0)),
                                                         pvpsdk::UpdateType::TotalScore, 0, 5);
}

bool NetWorkManager::GetGlobalLeaderboardList(int32_t startIndex, int32_t length) {
    return flags().configured &&
           pvpsdk::Leaderboard::OpLeaderboardGetList(kLeaderboardId, pvpsdk::SpatialDimension::World,
                                                     pvpsdk::TimeDimension::AllTime, startIndex, length, 5, 5);
}

bool NetWorkManager::GetFriendsLeaderboardList() {
    return flags().configured &&
           pvpsdk::Leaderboard::OpLeaderboardGetList(kLeaderboardId, pvpsdk::SpatialDimension::Friends,
                                                     pvpsdk::TimeDimension::AllTime, -1, -1, 5, 5);
}
