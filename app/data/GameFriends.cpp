#include "app/data/GameFriends.h"

namespace {

// The saved members, in declaration order: the one list both the writer and the reader follow.
template <typename Record, typename Visit>
void ForEachField(Record& f, Visit&& visit) {
    visit("friendName", f.friendName);
    visit("friendId", f.friendId);
    visit("myScore", f.myScore);
    visit("friendScore", f.friendScore);
    visit("friendLevel", f.friendLevel);
}

}  // namespace

engine::json::Value ToValue(const GameFriends& f) {
    engine::json::Value v = engine::json::Value::object();
    ForEachField(f, [&v](const char* key, const auto& field) { engine::json::Write(v, key, field); });
    return v;
}

bool ReadValue(const engine::json::Value& v, GameFriends& f) {
    if (!v.is_object()) return false;
    ForEachField(f, [&v](const char* key, auto& field) { engine::json::Read(v, key, field); });
    return true;
}
