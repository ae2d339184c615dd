#pragma once

namespace pvpsdk {

class GameServerClient;
class HandlerRegister;

// The SDK's service locator: the client object, made on first use, and the callback table.
class ICM {
public:
    // Null (with an error line) when no engine is running; a destroyed client is replaced by a new
    // one with empty session data.
    static GameServerClient* gameServerClient();
    // The client when one exists; never makes one.
    static GameServerClient* existingGameServerClient();
    static HandlerRegister& handlerRegister();
};

}  // namespace pvpsdk
