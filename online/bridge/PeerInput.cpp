/*
 * Decides whether text and numbers from outside may be used, without keeping any state. The
 * yes-or-no checks leave their input untouched, while PlayerName and PlayerExp repair theirs and
 * return something usable.
 */
#include "online/bridge/PeerInput.h"

#include <algorithm>

#include "app/data/GamePlayer.h"
#include "online/bridge/NetMessageCodec.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool PeerInput::IsPlainName(std::string_view text) {
    if (text.empty() || text.size() > kMaxNameLength) return false;
    for (char c : text)
        if (!IsAsciiLetter(c) && !IsDigit(c) && c != '_' && c != '-') return false;
    return true;
}

bool PeerInput::IsPictureAddress(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("https://"))
        rest = text.substr(8);
    else if (text.starts_with("http://"))
        rest = text.substr(7);
    else
        return false;
    if (text.size() > kMaxAddressLength || rest.empty() || rest.front() == '/') return false;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed and being taken
    // for control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

std::string PeerInput::PlayerName(std::string_view text) {
    std::string out;
    size_t characters = 0;
    size_t i = 0;
    while (i < text.size() && characters < kMaxPlayerNameCharacters) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, 0 meaning that it cannot start one. The bytes
        // E2 82 41 announce three, but 41 is no continuation byte, so E2 and then 82 are skipped
        // and "A" is kept.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Tested first, so the loop below cannot read past the end of a truncated sequence.
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            ++i;  // a stray byte
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            out.append(text.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return out;
}

int32_t PeerInput::PlayerExp(int32_t exp) { return std::clamp(exp, 0, GamePlayer::getExpByLevel(kMaxPlayerLevel) - 1); }

bool PeerInput::IsCellName(std::string_view text) {
    // Eight characters are the four of "Grid" plus four digits, as in "Grid0407".
    if (text.size() != 8 || !text.starts_with("Grid")) return false;
    for (char c : text.substr(4))
        if (!IsDigit(c)) return false;
    return true;
}

bool PeerInput::IsBoardWord(std::string_view text) {
    if (text.empty() || text.size() > kMaxNameLength) return false;
    for (char c : text)
        if (!IsAsciiLetter(c)) return false;
    return true;
}

bool PeerInput::IsEmojiType(int32_t type) {
    return type >= NetMessageCodec::kFirstEmojiType && type <= NetMessageCodec::kLastEmojiType;
}
