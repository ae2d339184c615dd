/*
 * Registers a factory under the name "NetWorkManager", through which the component registry can
 * create the network manager.
 */
#include "online/bridge/OnlineClasses.h"

#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "online/bridge/NetWorkManager.h"

void RegisterOnlineClasses() {
    engine::ComponentRegistry::Instance().Register(
        "NetWorkManager", [](const engine::ComponentRegistry::Json&) { return std::make_unique<NetWorkManager>(); });
}
