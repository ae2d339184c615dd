/*
 * Declares plain value types for friends, challenges and strangers, and the static calls that
 * request or answer them. The structs are filled once from a server record and hold their own
 * copies, so they outlive the message they came from. The calls return only a bool, never the
 * requested data.
 */
#pragma once

#include <cstdint>
#include <string>

namespace PVPProtobuf {
// Forward declarations are enough because the constructors take references, and they keep the
// generated protobuf headers out of every includer. The same short names exist in both namespaces,
// so always qualify them.
class Social_Friend;
class Social_ReceivedChallenge_Broadcast;
class Social_Stranger;
}  // namespace PVPProtobuf
namespace PVPProtobuf_Token {
class Social_Friend;
class Social_Stranger;
}  // namespace PVPProtobuf_Token

namespace pvpsdk {

enum class SocialSourceFromType { _internal = 1, facebook = 3 };

// The two record constructors don't fill the same fields. After the PVPProtobuf_Token one, an
// empty icon or playerInfoAccessToken means the record type didn't supply it to this struct.
struct SocialFriend {
    SocialFriend() = default;
    explicit SocialFriend(const PVPProtobuf::Social_Friend& record);
    explicit SocialFriend(const PVPProtobuf_Token::Social_Friend& record);
    std::uint64_t playerId = 0;
    std::string facebookUid;
    std::string name;
    std::int32_t level = 0;
    std::string avatar;
    // Holds the record's is_online number as it came, not reduced to true or false.
    std::int32_t online = 0;
    SocialSourceFromType sourceFrom = SocialSourceFromType::_internal;
    std::string playerInfoAccessToken;
    std::string icon;
};

struct SocialChallengeInfo {
    SocialChallengeInfo() = default;
    explicit SocialChallengeInfo(const PVPProtobuf::Social_ReceivedChallenge_Broadcast& broadcast);
    // Identifies the challenge: OpTakeUpChallenge and OpCancelChallenge take a key, not a player
    // or lobby id.
    std::string key;
    std::int32_t lobbyId = 0;
    std::uint64_t challengePlayerId = 0;
    std::string challengeName;
    std::string challengeAvatar;
};

struct SocialStranger {
    SocialStranger() = default;
    explicit SocialStranger(const PVPProtobuf::Social_Stranger& record);
    explicit SocialStranger(const PVPProtobuf_Token::Social_Stranger& record);
    std::uint64_t playerId = 0;
    std::string name;
    std::string avatar;
};

// The social facade: friends and challenges over the game-server connection, two lookups over HTTP.
class Social {
public:
    // For all of these calls, false means either that there was no client or that the client
    // itself returned false; the two can't be told apart here.
    static bool OpGetFriendList();
    static bool OpAddFriend(std::uint64_t toPlayerId);
    static bool OpAcceptFriend(std::uint64_t fromPlayerId, bool isAgreed);
    static bool OpGetFriendNeedDetermined();
    static bool OpSubmitChallenge(std::int32_t lobbyId, std::uint64_t challengePlayerId);
    static bool OpTakeUpChallenge(const std::string& key, bool isTakeUped);
    static bool OpCancelChallenge(const std::string& key);
    static bool OpSearchStranger(const std::string& searchString, int timeout);
    static bool OpGetAppPlayerInfo(const std::string& playerInfoAccessToken, int timeout);
};

}  // namespace pvpsdk
