#include "app/standins/NetWorkManagerStandIn.h"

namespace {
NetWorkManagerStandIn* g_instance = nullptr;
}

NetWorkManagerStandIn* NetWorkManagerStandIn::Instance() { return g_instance; }

void NetWorkManagerStandIn::OnCreated() { g_instance = this; }

void NetWorkManagerStandIn::OnDestroyed() {
    if (g_instance == this) g_instance = nullptr;
}
