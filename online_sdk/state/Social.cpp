/*
 * Copies friend, challenge and stranger records from two protobuf namespaces into plain structs,
 * so the rest of the program needn't handle the generated types. The Social calls are thin
 * forwards that all go through WithClient, which gives them one shared rule for a missing client.
 */
#include "online_sdk/state/Social.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace pvpsdk {

// Only source_from 3 becomes facebook. Every other number becomes _internal, so the original value
// can't be recovered from the struct.
SocialFriend::SocialFriend(const PVPProtobuf::Social_Friend& r)
    : playerId(r.player_id()),
      facebookUid(r.facebook_uid()),
      name(r.name()),
      level(r.level()),
      avatar(r.avatar()),
      online(r.is_online()),
      sourceFrom(r.source_from() == 3 ? SocialSourceFromType::facebook : SocialSourceFromType::_internal),
      playerInfoAccessToken(r.player_info_access_token()),
      icon(r.icon()) {}

// The token variant of the record fills fewer fields: playerInfoAccessToken and icon stay empty,
// and the level is read from player_level instead of level.
SocialFriend::SocialFriend(const PVPProtobuf_Token::Social_Friend& r)
    : playerId(r.player_id()),
      facebookUid(r.facebook_uid()),
      name(r.name()),
      level(r.player_level()),
      avatar(r.avatar()),
      online(r.is_online()),
      sourceFrom(r.source_from() == 3 ? SocialSourceFromType::facebook : SocialSourceFromType::_internal) {}

SocialChallengeInfo::SocialChallengeInfo(const PVPProtobuf::Social_ReceivedChallenge_Broadcast& b)
    : key(b.key()),
      lobbyId(b.lobby_id()),
      challengePlayerId(b.challenge_player_id()),
      challengeName(b.challenge_name()),
      challengeAvatar(b.challenge_avatar()) {}

SocialStranger::SocialStranger(const PVPProtobuf::Social_Stranger& r)
    : playerId(r.player_id()), name(r.name()), avatar(r.avatar()) {}

SocialStranger::SocialStranger(const PVPProtobuf_Token::Social_Stranger& r)
    : playerId(r.player_id()), name(r.name()), avatar(r.avatar()) {}

namespace {
// Looks up the client and runs fn on it, or returns false without calling fn when there is none.
// fn runs before this returns and isn't kept, which is why the callers can capture their
// parameters by reference. A new Social call should use this too, so that it needs no null check
// of its own.
template <class Fn>
bool WithClient(Fn fn) {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && fn(*client);
}
}  // namespace

bool Social::OpGetFriendList() {
    return WithClient([](GameServerClient& c) { return c.SocialGetFriendList(5); });
}
bool Social::OpAddFriend(std::uint64_t toPlayerId) {
    return WithClient([&](GameServerClient& c) { return c.SocialAddFriend(toPlayerId); });
}
// Accepting and refusing share one request; isAgreed false is the refusal.
bool Social::OpAcceptFriend(std::uint64_t fromPlayerId, bool isAgreed) {
    return WithClient([&](GameServerClient& c) { return c.SocialAcceptFriend(fromPlayerId, isAgreed); });
}
bool Social::OpGetFriendNeedDetermined() {
    return WithClient([](GameServerClient& c) { return c.SocialGetFriendNeedDetermined(); });
}
bool Social::OpSubmitChallenge(std::int32_t lobbyId, std::uint64_t challengePlayerId) {
    return WithClient([&](GameServerClient& c) { return c.SocialSubmitChallenge(lobbyId, challengePlayerId); });
}
// As with friend requests, taking up and turning down a challenge differ only in the flag.
bool Social::OpTakeUpChallenge(const std::string& key, bool isTakeUped) {
    return WithClient([&](GameServerClient& c) { return c.SocialTakeUpChallenge(key, isTakeUped); });
}
bool Social::OpCancelChallenge(const std::string& key) {
    return WithClient([&](GameServerClient& c) { return c.SocialCancelChallenge(key); });
}
// The caller's timeout is passed ahead of a fixed 5, so only the first of the two numbers can be
// chosen here. OpGetAppPlayerInfo does the same.
bool Social::OpSearchStranger(const std::string& searchString, int timeout) {
    return WithClient([&](GameServerClient& c) { return c.SocialSearchStranger(searchString, timeout, 5); });
}
bool Social::OpGetAppPlayerInfo(const std::string& playerInfoAccessToken, int timeout) {
    return WithClient([&](GameServerClient& c) { return c.SocialGetAppInfo(playerInfoAccessToken, timeout, 5); });
}

}  // namespace pvpsdk
