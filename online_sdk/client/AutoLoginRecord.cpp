/*
 * Keeps the automatic-login record on disk in encrypted form. Save serializes the record, passes
 * it through Seal and writes the result as a whole file. Load reads the file and chooses by its
 * first four bytes: a sealed file goes through Open before it is parsed, a plain one goes straight
 * to the parser. Seal and Open share one byte layout and one device key, so a change to one needs
 * the matching change in the other. Failures come back as an empty optional or false.
 */
#include "online_sdk/client/AutoLoginRecord.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/core/Log.h"
#include "online_sdk/client/SdkDevice.h"
#include "online_sdk/core/ProtoCodec.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

namespace {

// The sealed layout is magic, IV, ciphertext, tag: 4 + 12 + n + 16 bytes, so a 100-byte record
// becomes 132 bytes. Changing a size makes the records already saved unreadable.
constexpr std::size_t kIvBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kMagicBytes = 4;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

auto* U8(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const auto* U8(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::optional<std::string> AutoLoginRecord::Seal(const std::string& plain) {
    const auto key = SdkDevice::KeyStoreSecret();
    // AES-256 reads 32 bytes from the key pointer and is told no length, so the size is checked
    // here.
    if (!key || key->size() != 32) {
        return std::nullopt;
    }
    // Each seal draws a fresh random IV; under GCM, using an IV twice with the same key breaks
    // both the secrecy and the tag.
    std::string iv(kIvBytes, '\0');
    if (RAND_bytes(U8(iv), static_cast<int>(iv.size())) != 1) {
        return std::nullopt;
    }
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(plain.size() + 16, '\0');
    std::string tag(kTagBytes, '\0');
    int n = 0;
    int total = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvBytes), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), U8(iv)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), U8(out), &n, U8(plain), static_cast<int>(plain.size())) != 1) {
        return std::nullopt;
    }
    total = n;
    // The tag exists only after the final step, so it is fetched second.
    if (EVP_EncryptFinal_ex(ctx.get(), U8(out) + total, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), U8(tag)) != 1) {
        return std::nullopt;
    }
    total += n;
    out.resize(static_cast<std::size_t>(total));
    return std::string(MAGIC, kMagicBytes) + iv + out + tag;
}

std::optional<std::string> AutoLoginRecord::Open(const std::string& sealed) {
    // The smallest sealed text, with an empty body, is 4 + 12 + 16 = 32 bytes. With fewer, the
    // body length computed below would wrap around.
    if (sealed.size() < kMagicBytes + kIvBytes + kTagBytes || sealed.compare(0, kMagicBytes, MAGIC) != 0) {
        return std::nullopt;
    }
    const auto key = SdkDevice::KeyStoreSecret();
    if (!key || key->size() != 32) {
        return std::nullopt;
    }
    const std::string iv = sealed.substr(kMagicBytes, kIvBytes);
    std::string tag = sealed.substr(sealed.size() - kTagBytes);
    const std::string body = sealed.substr(kMagicBytes + kIvBytes, sealed.size() - kMagicBytes - kIvBytes - kTagBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(body.size() + 16, '\0');
    int n = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvBytes), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), U8(iv)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), U8(out), &n, U8(body), static_cast<int>(body.size())) != 1) {
        return std::nullopt;
    }
    int total = n;
    // The tag must be set before the final step, which compares it. Until that succeeds the bytes
    // in out are unverified and must not be returned.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), U8(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), U8(out) + total, &n) != 1) {
        return std::nullopt;
    }
    total += n;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

std::optional<PVPClient::AutoLoginInfo> AutoLoginRecord::Load() {
    const std::string bytes = Toolkit::LoadFile(AUTO_LOGIN_FILE_NAME);
    if (bytes.empty()) {
        return std::nullopt;
    }
    // A plain record cannot be mistaken for a sealed one: its first byte would be 'W' (0x57),
    // whose low three bits give wire type 7, which protobuf does not have.
    if (bytes.compare(0, kMagicBytes, MAGIC) == 0) {
        const auto plain = Open(bytes);
        if (!plain) {
            engine::Log::Warning("[pvpsdk] the saved login record fails its seal; no automatic login");
            return std::nullopt;
        }
        return ProtoCodec::Parse<PVPClient::AutoLoginInfo>(*plain);
    }
    auto record = ProtoCodec::Parse<PVPClient::AutoLoginInfo>(bytes);
    if (!record) {
        engine::Log::Warning("[pvpsdk] the saved login record does not read; no automatic login");
    }
    return record;
}

bool AutoLoginRecord::Save(const PVPClient::AutoLoginInfo& record) {
    const auto sealed = Seal(ProtoCodec::Serialize(record));
    if (!sealed) {
        engine::Log::Error("[pvpsdk] the login record cannot be sealed and is not saved");
        return false;
    }
    // Mode 0600 lets only the owning user read and write the file.
    if (!Toolkit::WriteWhole(Toolkit::FullName(AUTO_LOGIN_FILE_NAME, ""), *sealed, 0600)) {
        engine::Log::Error("[pvpsdk] the login record could not be written; the one saved before is kept");
        return false;
    }
    return true;
}

// True means only that the file has bytes; Load may still return nothing when the seal or the
// parse fails.
bool AutoLoginRecord::Exists() { return !Toolkit::LoadFile(AUTO_LOGIN_FILE_NAME).empty(); }

}  // namespace pvpsdk
