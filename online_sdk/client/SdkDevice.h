#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pvpsdk {

// What the SDK asks of the device: its unique identifier, the internet reachability (0 none,
// 1 carrier data, 2 local network) and the secret of its key store. Each answer can be replaced,
// so the platform layer (or a test) can supply its own.
class SdkDevice {
public:
    static std::string UniqueIdentifier();
    static int Reachability();
    // 32 bytes; kept in the key file "sdk.key" (mode 0600) of the writable folder by default.
    static std::optional<std::vector<unsigned char>> KeyStoreSecret();

    static void SetUniqueIdentifier(std::function<std::string()> source);
    static void SetReachability(std::function<int()> source);
    static void SetKeyStoreSecret(std::function<std::optional<std::vector<unsigned char>>()> source);
    static void Reset();

    static constexpr const char* KEY_FILE_NAME = "sdk.key";
};

}  // namespace pvpsdk
