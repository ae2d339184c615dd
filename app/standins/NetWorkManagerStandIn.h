#pragma once

#include "engine/core/Component.h"

// Stands in for the online bridge of scene "Main" until the online subsystem brings its own component of the
// type name "NetWorkManager": it only stores itself, and the game-server connection is always down.
class NetWorkManagerStandIn : public engine::ComponentOf<NetWorkManagerStandIn> {
public:
    static NetWorkManagerStandIn* Instance();
    static inline bool IsConnectPVP = false;
    std::string TypeName() const override { return "NetWorkManager"; }

    void OnCreated() override;
    void OnDestroyed() override;
};
