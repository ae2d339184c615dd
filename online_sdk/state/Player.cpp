/*
 * Passes account actions to the current game-server client. Both login calls drop the current
 * player first, so isLogined() is false from then on until a new player is set. With no client,
 * the void calls do nothing and the others return false or NotLogined.
 */
#include "online_sdk/state/Player.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/state/PVPGlobal.h"

namespace pvpsdk {

void Player::OpLoginOrRegister(LoginType loginType, const std::string& account, const std::string& password,
                               const std::string& facebookAccessToken, std::int64_t facebookExpirationTime,
                               int connectTimeout, int timeout) {
    // Clearing comes before the client check and the request, so the old player is gone even if
    // nothing is sent or the request throws.
    PVPGlobal::SetPlayer(std::nullopt);
    if (GameServerClient* client = ICM::gameServerClient()) {
        client->LoginOrRegister(loginType, account, password, facebookAccessToken, facebookExpirationTime,
                                connectTimeout, timeout);
    }
}

bool Player::OpAutoLogin(int connectTimeout, int timeout) {
    PVPGlobal::SetPlayer(std::nullopt);
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->AutoLogin(connectTimeout, timeout);
}

// Both single-field updates share OpUpdateUserInfo and pass an empty string for the field they
// don't set.
void Player::OpUpdateUserCountry(const std::string& countryCode) { OpUpdateUserInfo(countryCode, ""); }

void Player::OpUpdateUserAvatar(const std::string& playerIcon) { OpUpdateUserInfo("", playerIcon); }

void Player::OpUpdateUserInfo(const std::string& countryCode, const std::string& playerIcon) {
    if (GameServerClient* client = ICM::gameServerClient()) {
        client->UserUpdateInfo(countryCode, playerIcon, 5, 5);
    }
}

void Player::OpLoginOut() const {
    if (GameServerClient* client = ICM::gameServerClient()) {
        client->Logout();
    }
}

ConnectServerState Player::OpConnectGameServer() const {
    GameServerClient* client = ICM::gameServerClient();
    // The player isn't consulted here: a missing client gives NotLogined even where
    // PVPGlobal::connectServerState() would say NotConnected.
    return client == nullptr ? ConnectServerState::NotLogined : client->ConnectServer();
}

}  // namespace pvpsdk
