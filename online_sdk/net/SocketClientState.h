/*
 * Defines the connection states as fixed integers and declares their name lookup.
 */
#pragma once

namespace pvpsdk {

enum class SocketClientState {
    None = 0,
    WaitForConnectThread = 1,
    StartConnect = 2,
    Connected = 3,
    CheckTokened = 4,
    Closed = 5
};

const char* SocketClientStateName(SocketClientState state);

}  // namespace pvpsdk
