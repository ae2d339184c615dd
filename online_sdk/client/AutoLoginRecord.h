#pragma once

#include <optional>
#include <string>

#include "online_sdk/proto/PVPClient.pb.h"

namespace pvpsdk {

// The saved automatic-login record "user" of the writable folder. It holds access tokens, so it is
// written sealed with AES-256-GCM under the device's key-store secret; a plain record written before
// the protection is still read (and sealed by the next save).
class AutoLoginRecord {
public:
    static constexpr const char* AUTO_LOGIN_FILE_NAME = "user";

    // None when the file is missing, empty, fails its seal or does not read as a record.
    static std::optional<PVPClient::AutoLoginInfo> Load();
    // False (with an error line, nothing written) when there is no key to seal it with.
    static bool Save(const PVPClient::AutoLoginInfo& record);
    static bool Exists();

    static std::optional<std::string> Seal(const std::string& plain);
    static std::optional<std::string> Open(const std::string& sealed);
    static constexpr const char* MAGIC = "WSA1";
};

}  // namespace pvpsdk
