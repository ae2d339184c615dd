#pragma once

#include <cstdint>

// The 13 emoji sets of 4 emoji each. An emoji is known everywhere by its global index 4 x set + k (0 to 51).
enum class EmojiType : int32_t {
    Default = 0,
    Emoji_1 = 1,
    Emoji_2 = 2,
    Emoji_3 = 3,
    Emoji_4 = 4,
    Emoji_5 = 5,
    Emoji_6 = 6,
    Emoji_7 = 7,
    Emoji_D0 = 8,
    Emoji_D1 = 9,
    Emoji_D2 = 10,
    Emoji_D3 = 11,
    Emoji_8 = 12,
};

constexpr int32_t kEmojiSetCount = 13;
constexpr int32_t kEmojiCount = 52;

// Where the picker sits: over the online result (content at y 320) or over the battle (y -100).
enum class EmojiListPosition : int32_t { Centre = 0, Bottom = 1 };

// The corner of a bubble: the local player's emoji on the left, the opponent's on the right; the up corners
// over the battle, the bottom ones over the result.
enum class EmojiItemPosition : int32_t { LeftUp = 0, RightUp = 1, LeftBottom = 2, RightBottom = 3 };
