/*
 * Converts between readable hex text and raw byte strings, so that tests can write expected wire
 * data by hand and compare it as text.
 */
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace sdktest {

// "0a 02 61" -> bytes; blanks are ignored.
inline std::string Hex(std::string_view text) {
    std::string bytes;
    // Holds the first digit of a pair until the second arrives, -1 meaning none is waiting. "6b"
    // gives 6 * 16 + 11 = 107, the letter k. A lone digit at the end adds no byte.
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return bytes;
}

inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

}  // namespace sdktest
