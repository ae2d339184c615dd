#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalAreaNetwork = 2 };

// Services of the device. Every answer can be set by tests; the defaults fit a desktop on a local network.
class Device {
public:
    static NetworkReachability reachability();
    static void SetReachability(NetworkReachability reachability);

    // Made once per install (32 lowercase hex digits) and kept in "device_id" of the data folder.
    static std::string deviceId();

    // The engine's screen size in pixels (1080 x 1920 without an engine).
    static int screenWidth();
    static int screenHeight();

    // The persistent data folder (DataFolder::Path()).
    static std::filesystem::path persistentDataPath();

    // The clocks: the system's unless a test put another here.
    static Clock& clock();
    static void SetClock(std::shared_ptr<Clock> clock);

    // A 32-byte secret kept in "keystore.key" (mode 0600) of the data folder, made once from the system's
    // random source. Null (with an error line) when the kept file is unusable; it is never replaced.
    static std::optional<std::vector<uint8_t>> KeyStoreSecret();

    // Cryptographic random bytes; false when the system's source failed.
    static bool RandomBytes(uint8_t* out, size_t count);

    // Back to the defaults.
    static void Reset();
};

}  // namespace engine
