#pragma once

#include "app/NetWorkBridge.h"
#include "engine/core/Component.h"

// Stands in for the online bridge of scene "Main" until the online subsystem brings its own component of the
// type name "NetWorkManager": it stores itself and becomes the current bridge, the game-server connection is
// always down, there is no account, and nothing can be sent.
class NetWorkManagerStandIn : public engine::ComponentOf<NetWorkManagerStandIn>, public NetWorkBridge {
public:
    static NetWorkManagerStandIn* Instance();
    std::string TypeName() const override { return "NetWorkManager"; }

    void OnCreated() override;
    void OnDestroyed() override;

    bool IsConnectPVP() const override { return false; }
    const OnlinePlayer* GetPlayer() const override { return nullptr; }
    std::optional<OnlineCustomData> GetInfo() const override { return std::nullopt; }
    // Logs "UpdateAppUserCustomData Faled !!!!": the request cannot be sent.
    void UpdateInfo(const std::map<std::string, std::string>& info) override;
    void UpdateInfo_User(int32_t, int32_t, int32_t, int32_t) override {}
    bool SubmitLeaderboard(int32_t) override { return false; }
};
