#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/bridge/WordSearchEvent.pb.h"

// The values of WordSearchEvent.type. An emoji travels as 5 plus its global index (0 to 51), so emoji types
// run from 5 to 56; only the first four have names.
enum class GameMessageType : int32_t {
    STARTBATTLE = 0,
    WORD = 1,
    REMATCH = 2,
    REMATCH_AGREE = 3,
    REMATCH_AGAINST = 4,
    EMOJI_0 = 5,
    EMOJI_1 = 6,
    EMOJI_2 = 7,
    EMOJI_3 = 8,
};

// Bytes of the room message and back. Every field is optional: one equal to its default (empty, 0) is not
// written, fields go out in tag order, unknown fields of a received message are kept aside and never sent on.
class NetMessageCodec {
public:
    static constexpr int32_t kFirstEmojiType = 5;
    static constexpr int32_t kLastEmojiType = 56;

    static std::string Encode(const NetWorkData::WordSearchEvent& event);
    // Null when the bytes are not a WordSearchEvent (cut short, a bad tag or length).
    static std::optional<NetWorkData::WordSearchEvent> Decode(std::string_view bytes);
};
