#include "app/data/NetWorkBridge.h"

namespace {
NetWorkBridge* g_current = nullptr;
}

NetWorkBridge* NetWorkBridge::Current() { return g_current; }

void NetWorkBridge::SetCurrent(NetWorkBridge* bridge) { g_current = bridge; }
