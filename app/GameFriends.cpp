/*
 * Converts a friend record to a JSON object and back; both directions must use the same keys, or
 * stored scores are lost.
 */
#include "app/GameFriends.h"

engine::json::Value ToValue(const GameFriends& f) {
    using engine::json::Write;
    engine::json::Value v = engine::json::Value::object();
    Write(v, "friendName", f.friendName);
    Write(v, "friendId", f.friendId);
    Write(v, "myScore", f.myScore);
    Write(v, "friendScore", f.friendScore);
    Write(v, "friendLevel", f.friendLevel);
    return v;
}

// False means only that the value is no object; single fields are not reported.
bool ReadValue(const engine::json::Value& v, GameFriends& f) {
    using engine::json::Read;
    if (!v.is_object()) return false;
    Read(v, "friendName", f.friendName);
    Read(v, "friendId", f.friendId);
    Read(v, "myScore", f.myScore);
    Read(v, "friendScore", f.friendScore);
    Read(v, "friendLevel", f.friendLevel);
    return true;
}
