// Matchmaking, the match set-up, the room message and the other room member.
#include <algorithm>
#include <cmath>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/ui/BaseManager.h"
#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Log.h"
#include "online/bridge/NetMessageCodec.h"
#include "online/bridge/NetWorkBattlePeer.h"
#include "online/bridge/NetWorkManager.h"
#include "online/bridge/PeerInput.h"
#include "online_sdk/state/Lobby.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/state/Room.h"
#include "online_sdk/toolkit/Config.h"

using engine::Log;
using NetWorkData::WordSearchEvent;
using pvpsdk::PVPGlobal;

namespace {

// The controllers are looked up by this text, so it must match their class names exactly. A wrong
// name finds no controller, and the callers then skip the call without an error.
constexpr const char* kQuickController = "QuickAutoNetWorkBattleManager";
constexpr const char* kFriendController = "FriendAutoBattleManager";

}  // namespace

// 1000 cups give 700 to 1300, and 301 give 1 to 601. At 120 cups the lower bound stops at 0, so
// the range is 0 to 420.
std::pair<int32_t, int32_t> NetWorkManager::MatchRange(int32_t cups) {
    int32_t down = cups - 300 >= 1 ? cups - 300 : 0;
    return {down, cups + 300};
}

NetWorkBattlePeer* NetWorkManager::Peer(const char* className) {
    return UIManager::FindManager<NetWorkBattlePeer>(className);
}

// Null for a match type other than quick (1) or friend (2), and also while the controller does not
// exist, so callers have to test the result.
NetWorkBattlePeer* NetWorkManager::PeerOfMode() {
    switch (GameData::Instance().matchType) {
        case 1:
            return Peer(kQuickController);
        case 2:
            return Peer(kFriendController);
        default:
            return nullptr;
    }
}

// The match type alone is not enough: it must be backed by a running match or by one of the two
// screens being active.
bool NetWorkManager::QuickMatchInPlay() const {
    if (GameData::Instance().matchType != 1) return false;
    if (m_match.InMatch()) return true;
    // Its matching screen and its result stay the quick match's until the player leaves them, room or not.
    for (const char* screen : {"QuickMatchUI", "GameResultUI"})
        if (BaseUI* ui = UIManager::GetUIInstance(screen); ui && ui->isActive()) return true;
    return false;
}

bool NetWorkManager::EventMatchingGame(int32_t deff, int32_t /*versionCode*/) {
    const int32_t cups = GameData::Instance().gamePlayer.cupCount;
    auto [down, up] = MatchRange(cups);
    // Without settings the lobby is never called, and the result is handled like a request that
    // failed to go out.
    bool sent = flags().configured && pvpsdk::Lobby::OpMatchOpponentWithLobbyId(deff, cups, down, up, 5, -1, -1, 5, 0,
                                                                                pvpsdk::Config::matchVersion);
    // EventMatchFinished accepts a match only while this is set, so a failed request also
    // withdraws the wish for one.
    flags().isPlayerMatched = sent;
    // A start message kept from an earlier search must not be applied to the room this one finds.
    m_pendingStart.reset();
    if (sent)
        m_match.BeginMatching();
    else
        Log::Warning("NetWorkManager: the matchmaking request could not be sent");
    return sent;
}

// The local state is withdrawn first, whether or not the cancel request can go out. If the service
// has already made a match by then, EventMatchFinished finds it unwanted and leaves its room. The
// result tells only whether the cancel request was sent.
bool NetWorkManager::EventStopMatchingGame() {
    flags().isPlayerMatched = false;
    m_match.StopMatching();
    m_pendingStart.reset();
    auto lobby = PVPGlobal::lobby();
    if (flags().isConnectPVP && lobby) return lobby->OpCancelMatchOpnnent(5);
    return false;
}

// True only when a leave request went out; false covers both having no room and a request that
// could not be sent. LeaveSent notes that a reply is due, which OnLeaveRoom later matches through
// LeaveAnswered.
bool NetWorkManager::LeaveRoomIfAny() {
    auto room = PVPGlobal::room();
    if (!PVPGlobal::isInRoom() || !room) return false;
    if (!room->OpLeaveRoom(5)) {
        Log::Warning("NetWorkManager: the leave-room request could not be sent");
        return false;
    }
    m_match.LeaveSent();
    return true;
}

void NetWorkManager::LeaveGame() {
    // Read before leaving, because LeaveRoomIfAny and Clear change the match state this depends
    // on.
    const bool friendMatch = flags().isGameFacebook && m_match.InMatch();
    // When a leave request went out, its reply is still awaited and the state is left to that.
    // Without one, as against the computer, no reply will end the match, so it is cleared here.
    if (!LeaveRoomIfAny() && (m_match.phase() == MatchState::Phase::Computer || m_match.AcceptsRoomTraffic()))
        m_match.Clear();
    m_pendingStart.reset();
    // Leaving a friend match ends its challenge, so the next one is not filtered out.
    if (friendMatch) ClearChallenge();
}

// Marks the opponent as the computer until proven otherwise: ApplyStartMessage turns IsGameBot off
// once a real opponent's start message is applied. Callers that set up a room must work out the
// host afterwards, since this resets it.
void NetWorkManager::ClearGameData() {
    GameData::Instance().ResetPlayerList();
    flags().isPlayerHost = false;
    flags().isGameBot = true;
}

void NetWorkManager::EventClearGameData() {
    ClearGameData();
    m_match.ComputerSeated();
    // A start message still waiting belongs to an opponent whose seat the computer has now taken.
    m_pendingStart.reset();
}

// The order of the tests matters: the account is needed to search the player order, and the room
// must be known before its order is read.
std::string NetWorkManager::SetUpProblem() const {
    const pvpsdk::Player* player = GetPlayer();
    if (!player) return "no account is logged in";
    auto room = PVPGlobal::room();
    if (!PVPGlobal::isInRoom() || !room) return "the SDK holds no room";
    const auto& order = room->randomSequence;
    if (order.empty()) return "the room lists no players";
    if (std::find(order.begin(), order.end(), player->playerId) == order.end())
        return "the room's players do not include this player";
    // Exactly two different ids are required because the player list is addressed as 0 for the
    // host and 1 for the guest. An order such as 7, 7 would make one account both.
    if (order.size() != 2 || order[0] == order[1]) return "the room does not hold two players";
    return {};
}

// Reached from the match reply and from the match-finished broadcast. It first checks that the
// match is still wanted, then that this room is not already set up, then that the room is usable,
// and only after that changes the player list and sends this side's start message.
bool NetWorkManager::EventMatchFinished() {
    if (!flags().isPlayerMatched || !m_match.AcceptsSetUp()) {
        // A match that this client no longer wants (or that the computer opponent has already taken) is left.
        LeaveRoomIfAny();
        m_pendingStart.reset();
        return false;
    }
    // Setting up the same room twice would empty a player list that may already hold the
    // opponent's details, and the host would draw and send a second seed.
    if (auto room = PVPGlobal::room(); room && m_match.AcceptsRoomTraffic() && room->roomId == m_match.roomId()) {
        // The match reply and the match-finished broadcast may both report one match.
        Log::Info("NetWorkManager: room " + room->roomId + " is already set up");
        return true;
    }
    if (std::string problem = SetUpProblem(); !problem.empty()) {
        Log::Error("NetWorkManager: the match cannot be set up: " + problem);
        LeaveRoomIfAny();
        flags().isPlayerMatched = false;
        m_match.Clear();
        m_pendingStart.reset();
        return false;
    }
    // Must come before the host flag and the player list are filled, since it resets both.
    ClearGameData();
    auto room = PVPGlobal::room();
    const uint64_t ownId = GetPlayer()->playerId;
    // With the order 42, 17, account 42 is the host and account 17 the guest, so the roles follow
    // from the room without any negotiation.
    flags().isPlayerHost = room->randomSequence.front() == ownId;
    auto& players = GameData::Instance().playerList;
    // Keeps the room's order, so index 0 is the host and index 1 the guest;
    // EventSendOriginGameInfo and ApplyStartMessage rely on it.
    for (uint64_t id : room->randomSequence) players.emplace_back(id);
    // The room id stored here is the one the duplicate check above compares with.
    m_match.SetUpDone(room->roomId);
    EventSendOriginGameInfo();

    // The opponent's start message may have overtaken this side's set-up.
    if (auto pending = std::move(m_pendingStart)) {
        // Moving out of an optional leaves it engaged, so without this reset an emptied start
        // message would still count as waiting.
        m_pendingStart.reset();
        const auto& order = room->randomSequence;
        // The message was kept before the room was set up, so its sender is compared with the
        // room's order only now. An echo of this player's own message is dropped as well.
        if (pending->fromPlayerId != ownId &&
            std::find(order.begin(), order.end(), pending->fromPlayerId) != order.end())
            ApplyStartMessage(pending->event);
        else
            Log::Warning("NetWorkManager: a start message from outside this room is dropped");
    }
    return true;
}

// Fills this side's entry in the player list and sends the same details to the opponent, whose
// ApplyStartMessage copies them into its own list. The account's name and picture win over the
// locally stored ones when an account is there.
void NetWorkManager::EventSendOriginGameInfo() {
    const pvpsdk::Player* account = GetPlayer();
    auto& data = GameData::Instance();
    WordSearchEvent event;
    if (flags().isPlayerHost) {
        int32_t seed = GameManager::GetRandSeed();
        // The host seeds its own stream with the number it sends, and the guest does the same on
        // receipt, so both draw the same sequence. A guest's start message carries no seed.
        GameManager::SetRandomBySeed(seed);
        event.set_seed(seed);
    }
    const GamePlayer& own = data.gamePlayer;
    const size_t ownIndex = flags().isPlayerHost ? 0 : 1;
    if (ownIndex < data.playerList.size()) {
        GamePlayer& entry = data.playerList[ownIndex];
        entry.name = account ? account->name : own.name;
        entry.imgUrl = account ? account->avatar : own.imgUrl;
        entry.country = own.country;
        // The message carries whole experience points, so the local entry drops the fraction too:
        // 120.7 is shown as 120 on both sides.
        entry.exp = std::trunc(own.exp);
        entry.avatorName = own.avatorName;
    }
    event.set_name(account ? account->name : own.name);
    event.set_avatar(account ? account->avatar : own.imgUrl);
    event.set_avatarname(own.avatorName);
    event.set_exp(static_cast<int32_t>(own.exp));
    event.set_level(own.getLevel());
    event.set_country(own.country);
    event.set_type(static_cast<int32_t>(GameMessageType::STARTBATTLE));
    if (data.matchType == 2) {
        // The controller gives the difficulty only to the player who issued the challenge, and
        // clears its mark in doing so, so asking twice would lose it. Otherwise the field stays 0,
        // which the receiver ignores.
        if (NetWorkBattlePeer* friendController = Peer(kFriendController))
            if (auto difficulty = friendController->TakeSponsorDifficulty()) event.set_difficulty(*difficulty);
    }
    SendNetMessage(std::move(event));
}

// Carries only the type and the seed, without names or pictures. The guest is in a running match
// when it arrives, so DispatchMessage passes the seed to onRematchStart and the opponent's entry
// stays as it was.
bool NetWorkManager::SendRematchStart() {
    if (!flags().isPlayerHost || m_match.phase() != MatchState::Phase::Playing) return false;
    int32_t seed = GameManager::GetRandSeed();
    while (seed == 0) seed = GameManager::GetRandSeed();
    GameManager::SetRandomBySeed(seed);
    WordSearchEvent event;
    event.set_type(static_cast<int32_t>(GameMessageType::STARTBATTLE));
    event.set_seed(seed);
    return SendNetMessage(std::move(event));
}

// Takes the event by value so that it can write the account's id into it, replacing any id the
// caller set. True means the message was handed to the SDK, not that the opponent received it.
bool NetWorkManager::SendNetMessage(WordSearchEvent newEvent) {
    auto room = PVPGlobal::room();
    if (!PVPGlobal::isInRoom() || !room || m_match.phase() == MatchState::Phase::Computer) return false;
    if (const pvpsdk::Player* player = GetPlayer()) newEvent.set_id(std::to_string(player->playerId));
    room->OpSendNewMessage(0, NetMessageCodec::Encode(newEvent), 5);
    return true;
}

// The sender's id is used only when a start message has to wait for the set-up; the default 0
// stands for an unknown sender.
void NetWorkManager::SpendResponseMessage(const std::string& msg, uint64_t fromPlayerId) {
    auto event = NetMessageCodec::Decode(msg);
    if (!event) {
        Log::Warning("NetWorkManager: a room message that is not a WordSearchEvent is dropped (" +
                     std::to_string(msg.size()) + " bytes)");
        return;
    }
    DispatchMessage(*event, fromPlayerId);
}

// Raises no MATCH event itself. If the set-up is done here, the later broadcast finds the room
// already set up, gets true from EventMatchFinished and tells the listeners.
void NetWorkManager::OnMatchResponse(int code, bool finished, const std::vector<pvpsdk::PlayerMiniInfo>*) {
    GameData::Instance().matchType = 1;
    flags().isGameFacebook = false;
    if (code == 0 && finished) EventMatchFinished();
}

void NetWorkManager::OnMatchFinishedBroadcast(int code) {
    flags().isGameFacebook = false;
    // A failing code skips the set-up altogether, and MATCH is raised with false.
    bool ok = code == 0 && EventMatchFinished();
    onResponse(ResponseType::MATCH, ok);
}

// A reply that answers no pending leave must not touch the matched flag, because by then it may
// belong to a newer search.
void NetWorkManager::OnLeaveRoom(int code) {
    if (m_match.LeaveAnswered()) {
        flags().isPlayerMatched = false;
    } else {
        Log::Info("NetWorkManager: a leave-room reply of an earlier match (code " + std::to_string(code) + ")");
    }
}

void NetWorkManager::OnRoomNewMessageBroadcast(int code, const pvpsdk::RoomNewMessage* message) {
    if (code != 0 || !message) {
        Log::Warning("NetWorkManager: a room message with code " + std::to_string(code) + " is dropped");
        return;
    }
    SpendResponseMessage(message->message, message->fromPlayerId);
}

// Start messages and words go first because each has its own gate in the match state; a start
// message may rightly arrive before the set-up. The remaining types share the room-traffic gate
// below.
void NetWorkManager::DispatchMessage(const WordSearchEvent& event, uint64_t fromPlayerId) {
    const int32_t type = event.type();
    switch (type) {
        case static_cast<int32_t>(GameMessageType::STARTBATTLE):
            switch (m_match.OnStartMessage()) {
                case MatchState::StartGate::Apply:
                    ApplyStartMessage(event);
                    break;
                case MatchState::StartGate::Keep:
                    // Only one start message is kept, so a later one replaces it. The event is
                    // copied because the decoded original ends with the caller.
                    m_pendingStart = PendingStart{fromPlayerId, event};
                    break;
                case MatchState::StartGate::Ignore:
                    // In a running match the host's start message may carry a rematch's fresh seed; the battle
                    // controller decides whether it waits for one.
                    if (m_match.phase() == MatchState::Phase::Playing && !flags().isPlayerHost && event.has_seed() &&
                        event.seed() != 0) {
                        onRematchStart(event.seed());
                    } else {
                        Log::Info("NetWorkManager: a start message outside a match set-up is ignored");
                    }
                    break;
            }
            return;
        case static_cast<int32_t>(GameMessageType::WORD):
            TakeWord(event);
            return;
        default:
            break;
    }
    if (!m_match.AcceptsRoomTraffic()) {
        Log::Info("NetWorkManager: a room message of type " + std::to_string(type) + " outside a match is ignored");
        return;
    }
    switch (type) {
        case static_cast<int32_t>(GameMessageType::REMATCH):
            onRematchEvent(event);
            return;
        case static_cast<int32_t>(GameMessageType::REMATCH_AGREE):
            onRematchAgreeEvent(event);
            return;
        case static_cast<int32_t>(GameMessageType::REMATCH_AGAINST):
            onRematchAgarnstEvent(event);
            return;
        default:
            break;
    }
    // Listeners receive the raw type, not the index: type 12 is the emoji with global index 7.
    if (PeerInput::IsEmojiType(type))
        onEmojiEvent(type);
    else
        Log::Warning("NetWorkManager: a room message of unknown type " + std::to_string(type) + " is dropped");
}

// Called straight from DispatchMessage, or from EventMatchFinished for a message that came early.
// The opponent's values pass through PeerInput before they are stored, and a picture, country or
// avatar name that fails its test becomes empty without stopping the match.
void NetWorkManager::ApplyStartMessage(const WordSearchEvent& event) {
    auto& data = GameData::Instance();
    // Both entries must exist, since the opponent's is addressed by index just below.
    if (data.playerList.size() < 2) {
        Log::Error("NetWorkManager: a start message arrived without the match's players; dropped");
        return;
    }
    // The guest takes over the host's seed; the host keeps the one it drew itself.
    if (!flags().isPlayerHost) GameManager::SetRandomBySeed(event.seed());
    GamePlayer& opponent = data.playerList[flags().isPlayerHost ? 1 : 0];
    opponent.name = PeerInput::PlayerName(event.name());
    opponent.imgUrl = PeerInput::IsPictureAddress(event.avatar()) ? event.avatar() : std::string();
    opponent.exp = static_cast<float>(PeerInput::PlayerExp(event.exp()));
    // A difference between the stored and the received name shows that it was altered, so only
    // sizes are logged and not the name.
    if (opponent.name != event.name())
        Log::Warning("NetWorkManager: the opponent's name (" + std::to_string(event.name().size()) +
                     " bytes) is kept cut to " + std::to_string(PeerInput::kMaxPlayerNameCharacters) +
                     " plain characters");
    if (static_cast<int32_t>(opponent.exp) != event.exp())
        Log::Warning("NetWorkManager: the opponent's experience " + std::to_string(event.exp()) +
                     " is out of bounds; kept at " + std::to_string(static_cast<int32_t>(opponent.exp)));
    opponent.country = PeerInput::IsPlainName(event.country()) ? event.country() : std::string();
    opponent.avatorName = PeerInput::IsPlainName(event.avatarname()) ? event.avatarname() : std::string();
    if (!event.avatar().empty() && opponent.imgUrl.empty())
        Log::Warning("NetWorkManager: the opponent's picture address is not a short http(s) address; dropped");
    if (!event.country().empty() && opponent.country.empty())
        Log::Warning("NetWorkManager: the opponent's country is not a plain name; dropped");
    if (!event.avatarname().empty() && opponent.avatorName.empty())
        Log::Warning("NetWorkManager: the opponent's avatar name is not a plain name; dropped");
    // A message that names no difficulty reads as 0 and falls outside the range, so the controller
    // keeps its own choice.
    if (data.matchType == 2 && event.difficulty() >= 1 && event.difficulty() <= 6)
        if (NetWorkBattlePeer* friendController = Peer(kFriendController))
            friendController->AdoptDifficulty(event.difficulty());
    // From here the order counts: the flag, the computer's seat and the match state are settled
    // before onMatchComplete, so its listeners find a human opponent with a filled entry.
    flags().isGameBot = false;
    if (NetWorkBattlePeer* quick = Peer(kQuickController)) quick->StopAIMatching();
    m_match.OpponentArrived();
    onMatchComplete();
}

// Checks only the timing and the form of the claim; the controller of the current mode decides
// what it is worth. One malformed part drops the whole message.
void NetWorkManager::TakeWord(const WordSearchEvent& event) {
    if (!m_match.AcceptsWord()) {
        Log::Info("NetWorkManager: a word outside a battle is ignored");
        return;
    }
    if (!PeerInput::IsBoardWord(event.searchword()) || !PeerInput::IsCellName(event.startname()) ||
        !PeerInput::IsCellName(event.endname())) {
        Log::Warning("NetWorkManager: a word message with a malformed word or cell name is dropped");
        return;
    }
    // In a WORD message the level field carries the number of claims the sender had seen, while in
    // a start message it is the player's level.
    if (NetWorkBattlePeer* peer = PeerOfMode())
        peer->DetermineClaimByNet(event.searchword(), event.startname(), event.endname(), event.level());
}

// Only informs the listeners: neither the room nor the match state changes here. The
// lost-connection notice below has its own response type, so listeners can tell the two apart.
void NetWorkManager::OnOtherLeaveRoom(int, uint64_t) { onResponse(ResponseType::OTHER_LEAVE, false); }

void NetWorkManager::OnLosedConnection(int, uint64_t) { onResponse(ResponseType::OTHER_LEAVE_LOSED_CONNECTION, false); }
