/*
 * Checks outside text and numbers against fixed ASCII ranges, independent of the locale. The
 * checks keep no state and stop at the first character that breaks a rule.
 */
#include "online/PeerInput.h"

#include "online/NetMessageCodec.h"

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
    if (rest.empty() || rest.front() == '/') return false;
    // The cast keeps bytes above 0x7F from turning negative where char is signed and being taken
    // for control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

bool PeerInput::IsCellName(std::string_view text) {
    // "Grid0312" passes; "Grid312" fails on its length.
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
