/*
 * Runs init at start, then hooks OnTick to the clock at most once.
 */
#include "app/BaseManager.h"

#include "app/TimeManager.h"

void BaseManager::OnStarted() {
    init();
    if (m_tickHooked) return;
    if (auto clock = TimeManager::Instance()) {
        clock->OnUpdate.Add([this] { OnTick(); }, this);
        m_tickHooked = true;
    }
}
