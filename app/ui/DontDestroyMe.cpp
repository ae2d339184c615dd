#include "app/ui/DontDestroyMe.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void DontDestroyMe::OnCreated() {
    if (auto engine = engine::Engine::Current()) engine->DontDestroyOnLoad(sceneObject());
}
