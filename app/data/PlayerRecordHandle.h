#pragma once

#include <cstddef>
#include <cstdint>

class GameData;
class GamePlayer;

// The way to a player record that may go away while something still wants to change it: the saved player
// record, an entry of the match's players' list, or a record its caller keeps for as long as the holder lives.
// Every Get checks the way again: the same game data, and for a list entry the same rebuild of the list, an
// index inside it and the same player id there. A record that is gone gives null, never another record.
class PlayerRecordHandle {
public:
    PlayerRecordHandle() = default;
    static PlayerRecordHandle Of(GamePlayer& record);

    GamePlayer* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    GamePlayer* operator->() const { return Get(); }

private:
    enum class Kind { None, Saved, ListEntry, Kept };
    Kind m_kind = Kind::None;
    GameData* m_data = nullptr;
    GamePlayer* m_kept = nullptr;
    uint64_t m_listSerial = 0;
    size_t m_index = 0;
    uint64_t m_playerId = 0;
};
