/*
 * Supplies the SDK with a device identifier, the network reachability and the secret for its key
 * store. Each has a default, which a setter can replace with a function and Reset() brings back.
 * One mutex guards the three functions, held only while one is copied or assigned. The default
 * identifier and secret are random values kept in files, so later calls find the same ones again.
 */
#include "online_sdk/client/SdkDevice.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

namespace {

std::mutex g_lock;
std::function<std::string()> g_identifier;
std::function<int()> g_reachability;
std::function<std::optional<std::vector<unsigned char>>()> g_secret;

// Two digits per byte, high half first: 0x3f becomes "3f", and 16 bytes become 32 characters.
std::string Hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

std::string DefaultIdentifier() {
    static constexpr const char* kFile = "device_id";
    const std::string kept = Toolkit::LoadFile(kFile);
    // Accepts just the form that Hex produces from 16 bytes. An empty, shortened or upper-case
    // value fails the test and a new identifier takes its place.
    if (kept.size() == 32 && kept.find_first_not_of("0123456789abcdef") == std::string::npos) {
        return kept;
    }
    unsigned char raw[16];
    // RAND_bytes returns 1 on success. Otherwise the identifier is empty and nothing is saved, so
    // a later call tries again.
    if (RAND_bytes(raw, sizeof raw) != 1) {
        return {};
    }
    const std::string id = Hex(raw, sizeof raw);
    Toolkit::SaveFile(kFile, id);
    return id;
}

// The key file (0600) appears whole or not at all: it is written under a temporary name and
// linked into place, so two first uses agree on one key and a crash leaves no half key. A key
// file of the wrong size (left by an older build) is replaced; what it sealed is lost with it.
std::optional<std::vector<unsigned char>> DefaultSecret() {
    const std::string path = Toolkit::FullName(SdkDevice::KEY_FILE_NAME, Toolkit::GetWritablePath());
    // The second pass is for a lost race: link() fails with EEXIST, and the loop then reads the
    // key that the other writer placed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string kept = Toolkit::LoadFile(SdkDevice::KEY_FILE_NAME);
        if (kept.size() == 32) {
            return std::vector<unsigned char>(kept.begin(), kept.end());
        }
        // The existence test catches a key file that is there but loads as nothing. link() cannot
        // replace an existing name, so such a file has to take the rename() branch.
        const bool broken = !kept.empty() || std::filesystem::exists(path);
        std::vector<unsigned char> key(32);
        if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
            return std::nullopt;
        }
        // The process id keeps two processes from writing to the same temporary file.
        const std::string tmp = path + ".new" + std::to_string(::getpid());
        if (!Toolkit::WriteWhole(tmp, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()), 0600)) {
            engine::Log::Error("SDK key file cannot be made; the login record is not saved");
            return std::nullopt;
        }
        int placed = -1;
        if (broken) {
            engine::Log::Warning("SDK key file is unusable; a new key replaces it");
            placed = ::rename(tmp.c_str(), path.c_str());
        } else {
            placed = ::link(tmp.c_str(), path.c_str());  // fails when another writer was first
            ::unlink(tmp.c_str());
        }
        if (placed == 0) {
            return key;
        }
        if (errno != EEXIST) {
            ::unlink(tmp.c_str());
            engine::Log::Error("SDK key file cannot be made; the login record is not saved");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string SdkDevice::UniqueIdentifier() {
    std::function<std::string()> source;
    {
        // Copied under the lock and called after it is released. std::mutex is not recursive, so a
        // source that used one of the setters would otherwise block on itself.
        std::lock_guard lock(g_lock);
        source = g_identifier;
    }
    return source ? source() : DefaultIdentifier();
}

int SdkDevice::Reachability() {
    std::function<int()> source;
    {
        std::lock_guard lock(g_lock);
        source = g_reachability;
    }
    return source ? source() : static_cast<int>(engine::Device::reachability());
}

std::optional<std::vector<unsigned char>> SdkDevice::KeyStoreSecret() {
    std::function<std::optional<std::vector<unsigned char>>()> source;
    {
        std::lock_guard lock(g_lock);
        source = g_secret;
    }
    return source ? source() : DefaultSecret();
}

void SdkDevice::SetUniqueIdentifier(std::function<std::string()> source) {
    std::lock_guard lock(g_lock);
    g_identifier = std::move(source);
}

void SdkDevice::SetReachability(std::function<int()> source) {
    std::lock_guard lock(g_lock);
    g_reachability = std::move(source);
}

void SdkDevice::SetKeyStoreSecret(std::function<std::optional<std::vector<unsigned char>>()> source) {
    std::lock_guard lock(g_lock);
    g_secret = std::move(source);
}

void SdkDevice::Reset() {
    std::lock_guard lock(g_lock);
    // An empty function tests false in the getters, which then use their defaults. A call that has
    // already copied its source still finishes with it.
    g_identifier = nullptr;
    g_reachability = nullptr;
    g_secret = nullptr;
}

}  // namespace pvpsdk
