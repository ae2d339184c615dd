/*
 * Runs the base manager's creation step, then logs one line.
 */
#include "app/standins/MainManagerStandIn.h"

#include "engine/core/Log.h"

void MainManagerStandIn::OnCreated() {
    BaseManager::OnCreated();
    engine::Log::Info("MainManager created");
}
