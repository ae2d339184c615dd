/*
 * Makes the online client on first demand, as a component of a persistent scene object, and keeps
 * a Ref to it. Get() on that Ref gives null once the component is destroyed, which is what sends
 * the next gameServerClient() call on to build another.
 */
#include "online_sdk/client/ICM.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/HandlerRegister.h"

namespace pvpsdk {

namespace {
engine::Ref<GameServerClient> g_client;
}

GameServerClient* ICM::gameServerClient() {
    if (GameServerClient* client = g_client.Get()) {
        return client;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        engine::Log::Error("[pvpsdk] no engine is running; the online client cannot be made");
        return nullptr;
    }
    engine::SceneObject* host = engine->CreatePersistentObject("Socket client");
    g_client = host->AddComponent<GameServerClient>();
    return g_client.Get();
}

GameServerClient* ICM::existingGameServerClient() { return g_client.Get(); }

HandlerRegister& ICM::handlerRegister() {
    // Constructed on the first call, so handlers can be added before any client exists.
    static HandlerRegister table;
    return table;
}

}  // namespace pvpsdk
