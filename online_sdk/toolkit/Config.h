#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

// The SDK's fixed values and the two chosen at start by PVPGlobal::Init. The addresses and the
// built-in key come from SdkSettings; everything else keeps the service's values.
class Config {
public:
    static constexpr std::int32_t PROTO_VERSION = 2;
    static constexpr const char* IP_Uri = "ip.php";
    static constexpr const char* ReceiveUri = "receiveTimeLog.php";
    static constexpr std::int32_t protocol_request_timeout = 30;
    static constexpr std::int32_t connect_timeout = 30;

    static std::string AWSHttpUri();
    static std::string QdevHttpUri();
    static std::string ALIHttpUri();
    static std::string app_Key();

    static inline bool isFormal = true;
    static inline std::int32_t matchVersion = 5;

    // Written on the main thread by PVPGlobal::Init before any request; read from every thread.
    static std::string appKey();
    static std::string HttpUri();
    static void SetAppKeyAndUri(std::string key, std::string uri);
    // The address chosen for a key: "_qd" development, "_al" the second endpoint, else production.
    static std::string UriForKey(const std::string& key);
};

}  // namespace pvpsdk
