#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

enum class LoginType { Unknown = 0, Account = 1, Guest = 2, Facebook = 3 };

enum class ConnectServerState { NotLogined = 1, NotConnected = 2, ConnectingOrChecking = 3, Checked = 4 };

// The logged-in account, made from a successful login reply and never changed afterwards.
struct Player {
    std::uint64_t playerId = 0;
    std::string name;
    std::string countryCode;
    std::string avatar;
    std::string icon;
    LoginType loginType = LoginType::Unknown;
    bool isCountryCodeChangeable = false;

    // Clears the logged-in player, then posts the request; the outcome arrives in the callback table.
    // Throws std::runtime_error when PVPGlobal::Init has not set an application key.
    static void OpLoginOrRegister(LoginType loginType, const std::string& account, const std::string& password,
                                  const std::string& facebookAccessToken, std::int64_t facebookExpirationTime,
                                  int connectTimeout, int timeout);
    // False, sending nothing, without a saved record that allows it.
    static bool OpAutoLogin(int connectTimeout, int timeout);
    static void OpUpdateUserCountry(const std::string& countryCode);
    static void OpUpdateUserAvatar(const std::string& playerIcon);
    static void OpUpdateUserInfo(const std::string& countryCode, const std::string& playerIcon);

    void OpLoginOut() const;
    ConnectServerState OpConnectGameServer() const;
};

}  // namespace pvpsdk
