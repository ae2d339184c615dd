#pragma once

// The records the local service keeps for good (in its database) and shares between its parts.
#include <cstdint>
#include <map>
#include <string>

namespace localservice {

struct Session {
    std::uint64_t playerId = 0;
    std::string token;
    std::string secret;
    std::string device;         // the unique identifier the login came from
    std::int64_t lastUsed = 0;  // Unix seconds
};

struct Account {
    std::uint64_t playerId = 0;
    std::int32_t loginType = 2;  // 2 guest, 3 Facebook
    std::string guestToken;
    std::string facebookToken;
};

struct Profile {
    std::uint64_t id = 0;
    std::string name;
    std::string avatar;
    std::string country;
    std::string icon;
    std::int32_t level = 0;
    std::int32_t score = 0;
    std::int32_t winTimes = 0;
    std::int32_t loseTimes = 0;
    std::uint32_t number = 1;
    std::uint32_t customDataNumber = 0;
    std::map<std::string, std::string> customData;
    std::string accessToken;
    std::int32_t loginType = 2;
    std::string facebookUid;
};

struct Challenge {
    std::string key;
    std::int32_t lobbyId = 0;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::int64_t made = 0;  // Unix seconds; not kept in the database (a row loaded at start counts from then)
};

}  // namespace localservice
