/*
 * Converts between raw bytes and hexadecimal text, two digits per byte with the high half first.
 * ToHex writes lowercase, while FromHex reads either case through HexDigit and refuses malformed
 * text as a whole.
 */
#pragma once

// Bytes as lowercase hexadecimal text and back, for the control endpoint and its callers.
#include <optional>
#include <string>
#include <string_view>

namespace localservice::detail {

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // The unsigned type matters: a negative char would give a negative index after the shift.
    for (unsigned char c : bytes) {
        text.push_back(kDigits[c >> 4]);
        text.push_back(kDigits[c & 15]);
    }
    return text;
}

// Empty text gives an empty string, not nullopt, so callers must test the optional itself.
inline std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "4a", this is 4 * 16 + 10 = 74.
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

}  // namespace localservice::detail
