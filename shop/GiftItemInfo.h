#pragma once

#include <string>

// The kinds of sign-in gift, as the gift table writes them.
enum class GiftType { coin = 0, avatar = 1, gift = 2, emoji = 3 };
enum class GiftItemStatus { notReceived = 0, selected = 1, received = 2 };

// One cell of the sign-in track: its table day, label, kind, state and the table's data (coins, an avatar name,
// an emoji picture prefix).
struct GiftItemInfo {
    int index = 0;
    std::string name;
    GiftType type = GiftType::coin;
    GiftItemStatus status = GiftItemStatus::notReceived;
    std::string data;
};
