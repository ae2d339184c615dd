/*
 * Makes random hexadecimal text, digests bytes, decodes base64 and form text and encodes replies.
 * The functions are inline and keep no state between calls, so they can be used in any order.
 */
#pragma once

// Small text and byte helpers of the local service, shared by its request handlers.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "local_service/HexText.h"

namespace localservice::detail {

inline std::string RandomHex(int bytes) {
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // Unsigned, so that both halves of a byte stay within 0 to 15 as indexes: 0xA7 gives "a7".
    for (unsigned char c : raw) {
        text.push_back(kDigits[c >> 4]);
        text.push_back(kDigits[c & 15]);
    }
    return text;
}

// All zero when OpenSSL cannot digest (it then never matches a client's sum).
inline std::array<unsigned char, 16> Md5(std::string_view bytes) {
    // MD5 fills exactly these 16 bytes; a longer digest would need a larger array.
    std::array<unsigned char, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        digest.fill(0);
    }
    return digest;
}

inline std::string Md5Hex(std::string_view text) {
    const auto digest = Md5(text);
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

inline std::optional<std::string> FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock writes three bytes for each four characters and counts the padding as data.
    // "TQ==" therefore comes back as 3 bytes, and the two "=" are taken off below to leave the
    // single byte "M".
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) {
        return std::nullopt;
    }
    std::size_t length = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) {
        --length;
    }
    out.resize(length);
    return out;
}

// Form decoding: "+" is a blank, "%XY" a byte; a "%" not followed by two hex digits stands for itself.
inline std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the "%", so "%4" at the end stays as it is. An escape is
        // stepped over whole: "%2B" gives "+", which is not then turned into a blank.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The text is split before it is decoded, so an escaped "&" or "=" stays inside its field. A part
// without "=" is dropped, "a=1=2" gives a the value "1=2", and of a repeated name the last value
// stays.
inline std::map<std::string, std::string> ParseForm(const std::string& body) {
    std::map<std::string, std::string> form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) {
            end = body.size();
        }
        const std::string pair = body.substr(start, end - start);
        const auto eq = pair.find('=');
        if (eq != std::string::npos) {
            form[UrlDecode(pair.substr(0, eq))] = UrlDecode(pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return form;
}

// The code comes first as four bytes, so a code of 1 is 01 00 00 00, and the message follows
// without a length.
inline std::string CodeReply(std::int32_t code, const std::string& message = {}) {
    std::string out;
    const auto v = static_cast<std::uint32_t>(code);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));  // little-endian, unlike the frames
    }
    return out + message;
}

// Partial serialization does without the check that required fields are set.
template <class T>
inline std::string Bytes(const T& message) {
    std::string out;
    message.SerializePartialToString(&out);
    return out;
}

}  // namespace localservice::detail
