/*
 * Fills the sprite cache in the background: a routine waits frame by frame for the image request,
 * then has ResourcesManager make the sprite and appends it. Loading the same path twice can add it
 * twice, as nothing compares entries.
 */
#include "app/services/CacheResources.h"

#include <memory>

#include "app/EngineSlot.h"
#include "app/services/ResourcesManager.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

engine::Routine LoadIntoCache(CacheResources* cache, std::string path) {
    engine::Engine* engine = cache->engine();
    if (!engine) co_return;
    auto request = engine->resources().LoadAsync(engine::ResourceKind::Image, path);
    if (!request) co_return;
    while (!request->isDone) co_await engine::NextFrame{};
    if (request->asset.image)
        if (auto sprite = ResourcesManager::Instance().LoadSprite(path)) cache->cacheSprites.push_back(sprite);
}

}  // namespace

CacheResources* CacheResources::Instance() { return InstanceSlot<CacheResources>(); }

void CacheResources::OnCreated() { InstanceSlot<CacheResources>() = this; }

void CacheResources::OnDestroyed() {
    // Clears the slot only if it still holds this object, so a newer instance stays registered.
    if (InstanceSlot<CacheResources>() == this) InstanceSlot<CacheResources>() = nullptr;
}

void CacheResources::LoadSomething(const std::string& path) { engine::StartRoutine(this, LoadIntoCache(this, path)); }
