/*
 * Both functions go through one InstanceSlot, where SetCurrent stores the pointer that Current
 * reads.
 */
#include "app/data/NetWorkBridge.h"

#include "app/EngineSlot.h"

NetWorkBridge* NetWorkBridge::Current() { return InstanceSlot<NetWorkBridge>(); }

void NetWorkBridge::SetCurrent(NetWorkBridge* bridge) { InstanceSlot<NetWorkBridge>() = bridge; }
