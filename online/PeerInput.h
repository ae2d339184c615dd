#pragma once

#include <cstdint>
#include <string_view>

// Checks of what another player or the service hands us before the game uses it: names that pick a picture
// or a flag, picture addresses, board cell names and message types. Anything that fails is dropped by the
// caller with a log line.
class PeerInput {
public:
    static constexpr size_t kMaxNameLength = 64;

    // A plain name: 1 to 64 characters, each an ASCII letter, a digit, '_' or '-'. Serves every name taken
    // from outside (avatar pictures, country codes).
    static bool IsPlainName(std::string_view text);
    // An http:// or https:// address with something after the scheme and no control characters or spaces.
    static bool IsPictureAddress(std::string_view text);
    // "Grid" followed by the two-digit line and the two-digit cell.
    static bool IsCellName(std::string_view text);
    // A found word as the board lists it: 1 to 64 ASCII letters.
    static bool IsBoardWord(std::string_view text);
    static bool IsEmojiType(int32_t type);
};
