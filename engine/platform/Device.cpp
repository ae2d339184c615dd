/*
 * Answers from one process-wide State, from files in the data folder and from the system's random
 * source. Reachability and clock live in State, which returns to its defaults through Reset or the
 * shutdown hook. The device id and the key-store secret are made with RandomBytes when first
 * needed and read back from their files afterwards, each under its own file's lock.
 */
#include "engine/platform/Device.h"

#include <sys/random.h>

#include <cerrno>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetAtShutdown.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr const char* kKeyFile = "keystore.key";
constexpr size_t kKeyBytes = 32;

struct State {
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

// A function-local static is built on first use, so a call during static initialisation finds it
// ready.
State& S() {
    static State state;
    return state;
}

// An injected clock or reachability ends with the engine it served.
ResetAtShutdown g_reset([] { S() = State{}; });

bool IsDeviceId(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

NetworkReachability Device::reachability() { return S().reachability; }
void Device::SetReachability(NetworkReachability reachability) { S().reachability = reachability; }

std::string Device::deviceId() {
    Files files(persistentDataPath());
    // Held from the read to the write, so two threads asking at once cannot each make an id.
    std::lock_guard lock(Files::LockFor(files.PathOf(kDeviceIdFile)));
    if (auto kept = files.Read(kDeviceIdFile); kept && IsDeviceId(*kept)) return *kept;
    uint8_t bytes[16];
    if (!RandomBytes(bytes, sizeof bytes)) return {};
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    // The id is returned even when it could not be kept; a later call may then make a different
    // one.
    if (!files.Write(kDeviceIdFile, id)) Log::Error("Device id could not be kept in " + files.root().string());
    return id;
}

int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }

std::filesystem::path Device::persistentDataPath() { return DataFolder::Path(); }

// The reference is good only while this clock stays installed: SetClock, Reset and engine shutdown
// let go of it.
Clock& Device::clock() { return *S().clock; }
void Device::SetClock(std::shared_ptr<Clock> clock) {
    // Null puts the system clock back, so clock() has an object to dereference.
    S().clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::optional<std::vector<uint8_t>> Device::KeyStoreSecret() {
    Files files(persistentDataPath());
    std::lock_guard lock(Files::LockFor(files.PathOf(kKeyFile)));
    // Only a missing file leads to a new key. A kept file that cannot be read or is not 32 bytes
    // long ends the call, since writing over it would lose the old key for good.
    if (files.Exists(kKeyFile)) {
        auto kept = files.Read(kKeyFile);
        if (!kept || kept->size() != kKeyBytes) {
            Log::Error("Key store " + files.PathOf(kKeyFile).string() + " is unusable; left as it is");
            return std::nullopt;
        }
        return std::vector<uint8_t>(kept->begin(), kept->end());
    }
    std::vector<uint8_t> key(kKeyBytes);
    if (!RandomBytes(key.data(), key.size())) return std::nullopt;
    // A key that could not be written is not handed out, because the next call would make a
    // different one.
    if (!files.Write(kKeyFile, std::string(key.begin(), key.end()))) return std::nullopt;
    return key;
}

bool Device::RandomBytes(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        // getrandom may fill fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from `done` until the buffer is full.
        ssize_t n = getrandom(out + done, count - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("The system's random source failed");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void Device::Reset() { S() = State{}; }

}  // namespace engine
