#pragma once

#include <cstdint>
#include <string>

#include "engine/store/Json.h"

// The head-to-head record with one friend. Its JSON (these members, in this order) is kept online under the
// friend's player id in decimal.
class GameFriends {
public:
    std::string friendName;
    uint64_t friendId = 0;
    int32_t myScore = 0;
    int32_t friendScore = 0;
    int32_t friendLevel = 0;
};

engine::json::Value ToValue(const GameFriends& friends);
bool ReadValue(const engine::json::Value& value, GameFriends& friends);
