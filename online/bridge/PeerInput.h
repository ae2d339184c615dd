#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Checks of what another player or the service hands us before the game uses it: names that pick a picture
// or a flag, picture addresses, board cell names and message types. Anything that fails is dropped by the
// caller with a log line.
class PeerInput {
public:
    static constexpr size_t kMaxNameLength = 64;
    // What an opponent's start message may carry: a player name of at most 32 characters, a picture address of at
    // most 2,048 bytes, and experience up to the top of level 9,999 (a level badge holds four digits).
    static constexpr size_t kMaxPlayerNameCharacters = 32;
    static constexpr size_t kMaxAddressLength = 2048;
    static constexpr int32_t kMaxPlayerLevel = 9999;

    // A plain name: 1 to 64 characters, each an ASCII letter, a digit, '_' or '-'. Serves every name taken
    // from outside (avatar pictures, country codes).
    static bool IsPlainName(std::string_view text);
    // An http:// or https:// address of at most kMaxAddressLength bytes, with something after the scheme and no
    // control characters or spaces.
    static bool IsPictureAddress(std::string_view text);
    // A player name to keep: control characters and bytes that are not UTF-8 left out, then cut after
    // kMaxPlayerNameCharacters characters.
    static std::string PlayerName(std::string_view text);
    // Experience within level kMaxPlayerLevel at most (0 up to one short of the experience that ends it).
    static int32_t PlayerExp(int32_t exp);
    // "Grid" followed by the two-digit line and the two-digit cell.
    static bool IsCellName(std::string_view text);
    // A found word as the board lists it: 1 to 64 ASCII letters.
    static bool IsBoardWord(std::string_view text);
    static bool IsEmojiType(int32_t type);
};
