#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

enum class LoginType { Unknown = 0, Account = 1, Guest = 2, Facebook = 3 };

// The logged-in account, made from a successful login reply and never changed afterwards.
struct Player {
    std::uint64_t playerId = 0;
    std::string name;
    std::string countryCode;
    std::string avatar;
    std::string icon;
    LoginType loginType = LoginType::Unknown;
    bool isCountryCodeChangeable = false;
};

}  // namespace pvpsdk
