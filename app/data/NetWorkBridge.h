#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The logged-in account as the online bridge reports it.
struct OnlinePlayer {
    uint64_t playerId = 0;
    std::string name;
    std::string avatar;
    std::string countryCode;
    int32_t loginType = 0;  // 3 for a Facebook login
};

// The custom data of the SDK's own app profile (text keys to bytes) and the player that profile belongs to.
struct OnlineCustomData {
    uint64_t ownerPlayerId = 0;
    std::map<std::string, std::string> values;
};

// What the player data needs of the online bridge: the connection state, the account, and the app profile's
// store. The online bridge component implements it and makes itself current while it lives; with no current
// bridge everything reads as not connected.
class NetWorkBridge {
public:
    virtual ~NetWorkBridge() = default;

    static NetWorkBridge* Current();
    // Not owned.
    static void SetCurrent(NetWorkBridge* bridge);

    // True while the game-server connection is up.
    virtual bool IsConnectPVP() const = 0;
    // The account of the last login; null before it.
    virtual const OnlinePlayer* GetPlayer() const = 0;
    // The app profile's custom data as the SDK holds it since the login; null when it is not available.
    virtual std::optional<OnlineCustomData> GetInfo() const = 0;
    // Sets these keys of the app profile's custom data; sends no answer back.
    virtual void UpdateInfo(const std::map<std::string, std::string>& info) = 0;
    virtual void UpdateInfo_User(int32_t level, int32_t score, int32_t winTime, int32_t loseTime) = 0;
    // Whether the submission of the cup count could be sent.
    virtual bool SubmitLeaderboard(int32_t score) = 0;
};
