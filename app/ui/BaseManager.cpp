/*
 * Runs init() on each start and subscribes OnTick once; without a clock, a later start tries
 * again.
 */
#include "app/ui/BaseManager.h"

#include "app/services/TimeManager.h"

void BaseManager::OnStarted() {
    init();
    if (Subscribed("tick")) return;
    if (auto clock = TimeManager::Instance()) Subscribe("tick", clock->OnUpdate, [this] { OnTick(); });
}
