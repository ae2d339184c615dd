/*
 * Publishes the live clock through a slot and turns frame time into two events; in a frame where
 * both fire, OnSeconds comes before OnUpdate.
 */
#include "app/services/TimeManager.h"

#include "app/EngineSlot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

TimeManager* TimeManager::Instance() { return InstanceSlot<TimeManager>(); }

void TimeManager::OnCreated() { InstanceSlot<TimeManager>() = this; }

void TimeManager::OnDestroyed() {
    // Another clock may have taken the slot since, and its entry must stay.
    if (InstanceSlot<TimeManager>() == this) InstanceSlot<TimeManager>() = nullptr;
}

void TimeManager::OnTick() {
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
        OnSeconds.Raise();
        timer = 1;
    }
    OnUpdate.Raise();
}
