/*
 * Keeps a file-wide pointer to the component created last and makes it the current NetWorkBridge.
 */
#include "app/standins/NetWorkManagerStandIn.h"

#include "engine/core/Log.h"

namespace {
NetWorkManagerStandIn* g_instance = nullptr;
}

NetWorkManagerStandIn* NetWorkManagerStandIn::Instance() { return g_instance; }

void NetWorkManagerStandIn::OnCreated() {
    g_instance = this;
    NetWorkBridge::SetCurrent(this);
}

void NetWorkManagerStandIn::OnDestroyed() {
    // Both checks matter when a newer instance has taken over: destroying the older one then
    // leaves its registration alone.
    if (g_instance == this) g_instance = nullptr;
    if (NetWorkBridge::Current() == this) NetWorkBridge::SetCurrent(nullptr);
}

void NetWorkManagerStandIn::UpdateInfo(const std::map<std::string, std::string>&) {
    engine::Log::Error("UpdateAppUserCustomData Faled !!!!");
}
