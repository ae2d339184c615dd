#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "online/bridge/MatchState.h"
#include "online/bridge/WordSearchEvent.pb.h"
#include "online_sdk/state/AppPlayerInfo.h"
#include "online_sdk/state/Leaderboard.h"
#include "online_sdk/state/Player.h"
#include "online_sdk/state/Social.h"

namespace pvpsdk {
struct RoomNewMessage;
}
class NetWorkBattlePeer;

// The game's one bridge to the online SDK, a component of scene "Main". When it is created it initialises the
// SDK from the SDK's settings (without an application key and service address it logs once and the game stays
// offline) and adds its handlers to 17 of the SDK's callback slots; it removes them when it is destroyed. From
// then on it turns the SDK's replies, broadcasts and connection notices into the events and static flags below
// and offers login, the game-server connection, matchmaking and the room message, friend challenges, the
// per-player cloud store and the leaderboard. Everything runs on the main thread, inside the SDK's per-frame
// dispatch or the callers' handlers. It keeps no login retry of its own: a LOGIN failure goes to the home.
class NetWorkManager : public engine::ComponentOf<NetWorkManager> {
public:
    enum class ResponseType : int32_t {
        LOGIN = 0,
        MATCH = 1,
        FRIENDS_CHALLENGE = 2,
        FRIENDS_MATCH = 3,
        NetWork = 4,
        REMATCH = 5,  // never raised
        OTHER_LEAVE = 6,
        OTHER_LEAVE_LOSED_CONNECTION = 7,
    };

    static constexpr const char* kLeaderboardId = "id1";
    static constexpr int32_t kFriendLobbyId = 1;

    NetWorkManager();
    // A copy is a fresh bridge with no handlers and no match.
    NetWorkManager(const NetWorkManager& other);
    ~NetWorkManager() override;
    std::string TypeName() const override { return "NetWorkManager"; }

    // The live bridge; null before scene "Main" made it and after it is gone.
    static NetWorkManager* Instance();

    // Events, raised only when they have listeners.
    engine::Event<ResponseType, bool> onResponse;
    engine::Event<const std::vector<pvpsdk::SocialFriend>&> onUpdateFriendList;
    // The friend list was asked for and the service answered with an error code instead.
    engine::Event<int> onFriendListRefused;
    engine::Event<const pvpsdk::AppPlayerInfo&> onUpdatePlayerInfo;
    engine::Event<const pvpsdk::LeaderboardData&> onUpdateLeaderboard;
    engine::Event<const NetWorkData::WordSearchEvent&> onRematchEvent;
    engine::Event<const NetWorkData::WordSearchEvent&> onRematchAgreeEvent;
    engine::Event<const NetWorkData::WordSearchEvent&> onRematchAgarnstEvent;
    // The message type: 5 plus the emoji's global index.
    engine::Event<int32_t> onEmojiEvent;
    // The opponent's start message was applied (the quick controller also raises it when it seats the computer).
    engine::Event<> onMatchComplete;
    // A rematch of the running match opens on the host's fresh seed: raised on the guest with the seed of the
    // host's start message. The stream is not seeded here: the battle controller takes the seed only while it
    // waits for a rematch, and seeds the stream when it opens that battle.
    engine::Event<int32_t> onRematchStart;

    // Static flags, written only here. IsConnectPVP: the game-server connection is open and its token check
    // passed. IsPlayerMatched: this client wants the match being made. IsPlayerHost: this client is first in the
    // room's order and sends the board seed. IsGameBot: the opponent is the local computer player.
    // IsGameFacebook: the current match is a friend match.
    static bool IsConnectPVP() { return flags().isConnectPVP; }
    static bool IsPlayerMatched() { return flags().isPlayerMatched; }
    static bool IsPlayerHost() { return flags().isPlayerHost; }
    static bool IsGameBot() { return flags().isGameBot; }
    static bool IsGameFacebook() { return flags().isGameFacebook; }
    // A quick match clears the friend-match mark when it starts, so a late one of a friend match shapes nothing.
    static void ClearGameFacebook() { flags().isGameFacebook = false; }

    // Whether the SDK was initialised (settings were found); without it nothing is ever sent.
    static bool IsOnlineConfigured() { return flags().configured; }

    // Login and connection.
    static const pvpsdk::Player* GetPlayer();
    // Guest login; a login that cannot be sent is reported as LOGIN false.
    void EventLogin();
    // Automatic login from the SDK's saved record, else the guest login in the same call.
    void EventAutoLogin();
    void EventConnectToGameServer();
    // The same, only when an account is logged in.
    void ReconnectTheServer();

    // Matchmaking and rooms. `versionCode` does not reach the request: the SDK's match version does.
    bool EventMatchingGame(int32_t deff, int32_t versionCode);
    bool EventStopMatchingGame();
    void LeaveGame();
    // The match set-up; false (logged, the room left) when the room or the account does not make a match.
    bool EventMatchFinished();
    // Empties the participant list, IsPlayerHost false, IsGameBot true. Called by the quick controller before
    // it seats the computer opponent, which ends every claim of a room on the current match.
    void EventClearGameData();
    void EventSendOriginGameInfo();
    // The host of a running match draws a fresh seed for the rematch (never 0, which the message cannot carry
    // apart from "no seed"), seeds the stream and sends it in a start message; false (nothing sent) on the guest
    // or outside a running match.
    bool SendRematchStart();
    // False, sending nothing, when there is no room (always so against the computer).
    bool SendNetMessage(NetWorkData::WordSearchEvent newEvent);
    // Decodes a received room message and hands it on; bytes that do not decode are dropped with a log line.
    void SpendResponseMessage(const std::string& msg, uint64_t fromPlayerId = 0);
    // The bounds of a matchmaking request around the player's cups: (c - 300, or 0 below 1; c + 300).
    static std::pair<int32_t, int32_t> MatchRange(int32_t cups);
    const MatchState& matchState() const { return m_match; }

    // Friends and challenges. The challenge this client handles, and the friend it challenged last (0: none).
    std::optional<pvpsdk::SocialChallengeInfo> cacheChallenge;
    uint64_t targetPlayerID = 0;
    bool EventDownloadFriendsInfo();
    void GetPlayerInfo(const std::string& playerInfoAccessToken);
    bool SubmitChallengeToFriend(uint64_t playerId);
    void AnswerChallengeToFriend(bool accept);
    // Withdraws this player's own cached challenge; false when there is none or it could not be sent.
    bool CancelChallengeToFriend();
    // Forgets the challenge and its target; the friend controllers call it when the friend result is left.
    void ClearChallenge();

    // Cloud store and profile.
    static void UpdateInfo(const std::map<std::string, std::string>& pairs);
    static void UpdateInfo_User(int32_t level, int32_t score, int32_t winTime, int32_t loseTime);
    // The own profile's custom data; null before the connection brought the profile.
    static const pvpsdk::CustomDataMap* GetInfo();
    static const pvpsdk::LocalAppPlayer* GetPlayerInfo();

    // Leaderboard "id1", scored by cups; pages arrive through onUpdateLeaderboard.
    bool SubmitLeaderboard(int32_t score);
    bool GetGlobalLeaderboardList(int32_t startIndex, int32_t length);
    bool GetFriendsLeaderboardList();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    class Bridge;
    struct PendingStart {
        uint64_t fromPlayerId = 0;
        NetWorkData::WordSearchEvent event;
    };

    void AddHandlers();
    void RemoveHandlers();
    void ResetFlags();

    // SDK handlers.
    void OnLoginOrRegister(int code);
    void OnStartConnectToGameServer();
    void OnConnectedToGameServer(int code);
    void OnNetworkError();
    void OnGetFriendList(int code, const std::vector<pvpsdk::SocialFriend>* list);
    void OnGetAppPlayerInfo(int code, const pvpsdk::AppPlayerInfo* info);
    void OnLeaderboardGetListResponse(int code, const pvpsdk::LeaderboardData* data);
    void OnRecChallengeBroadcast(int code, const pvpsdk::SocialChallengeInfo* challenge);
    void OnOtherCancelChallengeBroadcast(int code, const std::string& key, uint64_t challengePlayerId);
    void OnTakeUpChallengeFinished(int code, const std::string& key, const std::string& challengePlayerId);
    void OnMatchResponse(int code, bool finished, const std::vector<pvpsdk::PlayerMiniInfo>* seen);
    void OnMatchFinishedBroadcast(int code);
    void OnLeaveRoom(int code);
    void OnRoomNewMessageBroadcast(int code, const pvpsdk::RoomNewMessage* message);
    void OnOtherLeaveRoom(int code, uint64_t otherPlayerId);
    void OnLosedConnection(int code, uint64_t otherPlayerId);

    // Match helpers.
    void ClearGameData();
    bool LeaveRoomIfAny();
    void DispatchMessage(const NetWorkData::WordSearchEvent& event, uint64_t fromPlayerId);
    void ApplyStartMessage(const NetWorkData::WordSearchEvent& event);
    void TakeWord(const NetWorkData::WordSearchEvent& event);
    // Why the SDK's room and account do not make a match; empty when they do.
    std::string SetUpProblem() const;
    static NetWorkBattlePeer* Peer(const char* className);
    static NetWorkBattlePeer* PeerOfMode();
    // A quick match is being made, played or shown on its result (also once its room was left).
    bool QuickMatchInPlay() const;
    // Refuses a challenge; the service's report of the refusal then reaches nobody.
    void DeclineChallenge(const std::string& key);

    MatchState m_match;
    std::optional<PendingStart> m_pendingStart;
    // Challenges this player refused or withdrew, whose outcome is still to come from the service.
    static constexpr size_t kRememberedChallenges = 64;
    std::set<std::string> m_declinedChallenges;
    std::set<std::string> m_withdrawnChallenges;
    std::vector<std::function<void()>> m_removeHandlers;
    std::unique_ptr<Bridge> m_bridge;

    // The current engine's flags (see the accessors above).
    struct Flags {
        bool isConnectPVP = false;
        bool isPlayerMatched = false;
        bool isPlayerHost = false;
        bool isGameBot = false;
        bool isGameFacebook = false;
        bool configured = false;
    };
    static Flags& flags();
};
