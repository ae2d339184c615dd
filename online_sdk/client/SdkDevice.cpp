#include "online_sdk/client/SdkDevice.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

namespace {

std::mutex g_lock;
std::function<std::string()> g_identifier;
std::function<int()> g_reachability;
std::function<std::optional<std::vector<unsigned char>>()> g_secret;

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
    if (kept.size() == 32 && kept.find_first_not_of("0123456789abcdef") == std::string::npos) {
        return kept;
    }
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) {
        return {};
    }
    const std::string id = Hex(raw, sizeof raw);
    Toolkit::SaveFile(kFile, id);
    return id;
}

// The key file is made once with mode 0600; a file of the wrong size is left alone and gives no key.
std::optional<std::vector<unsigned char>> DefaultSecret() {
    const std::string path = Toolkit::FullName(SdkDevice::KEY_FILE_NAME, Toolkit::GetWritablePath());
    const std::string kept = Toolkit::LoadFile(SdkDevice::KEY_FILE_NAME);
    if (!kept.empty() || std::filesystem::exists(path)) {
        if (kept.size() != 32) {
            engine::Log::Error("SDK key file is unusable; the login record is not saved");
            return std::nullopt;
        }
        return std::vector<unsigned char>(kept.begin(), kept.end());
    }
    std::vector<unsigned char> key(32);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        return std::nullopt;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("SDK key file cannot be made");
        return std::nullopt;
    }
    const bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!ok) {
        std::filesystem::remove(path);
        return std::nullopt;
    }
    return key;
}

}  // namespace

std::string SdkDevice::UniqueIdentifier() {
    std::function<std::string()> source;
    {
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
    g_identifier = nullptr;
    g_reachability = nullptr;
    g_secret = nullptr;
}

}  // namespace pvpsdk
