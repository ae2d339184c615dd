/*
 * Registers the network manager's factory with the component registry, so that scenes can create
 * it by name.
 */
#include "online/OnlineClasses.h"

#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "online/NetWorkManager.h"

void RegisterOnlineClasses() {
    engine::ComponentRegistry::Instance().Register(
        "NetWorkManager", [](const engine::ComponentRegistry::Json&) { return std::make_unique<NetWorkManager>(); });
}
