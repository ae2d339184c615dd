/*
 * Computes MD5 digests through OpenSSL's EVP interface and renders bytes as hex or Base64 text.
 */
#include "online_sdk/core/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace pvpsdk {

Md5::Digest Md5::Compute(std::string_view bytes) { return Compute(bytes, {}); }

// Hashes both parts as one run, so "ab" and "c" give the digest of "abc". If the context cannot be
// made or initialised, the result is sixteen zero bytes.
Md5::Digest Md5::Compute(std::string_view first, std::string_view second) {
    Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1) {
        EVP_DigestUpdate(context.get(), first.data(), first.size());
        EVP_DigestUpdate(context.get(), second.data(), second.size());
        EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    }
    return digest;
}

std::string Md5::LowerHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const Digest digest = Compute(bytes);
    std::string text;
    text.reserve(32);
    for (std::uint8_t b : digest) {
        // High nibble first, so 0x3F becomes "3f".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

std::string Md5::Base64(std::string_view bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return text;
}

}  // namespace pvpsdk
