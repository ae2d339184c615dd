#include "app/ui/BaseManager.h"

#include "app/services/TimeManager.h"

void BaseManager::OnStarted() {
    init();
    if (m_tick.Held()) return;
    if (auto clock = TimeManager::Instance()) m_tick = clock->OnUpdate.Subscribe([this] { OnTick(); });
}
