#include "app/services/TimeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {
TimeManager* g_instance = nullptr;
}

TimeManager* TimeManager::Instance() { return g_instance; }

void TimeManager::OnCreated() { g_instance = this; }

void TimeManager::OnDestroyed() {
    if (g_instance == this) g_instance = nullptr;
}

void TimeManager::OnTick() {
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
        OnSeconds.Raise();
        timer = 1;
    }
    OnUpdate.Raise();
}
