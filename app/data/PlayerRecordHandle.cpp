/*
 * Of classifies a record by its address, and Get finds it again from that classification on each
 * call. A list entry is remembered by index, list serial and player id instead of by pointer, so a
 * rebuilt list is not reached through a stale address.
 */
#include "app/data/PlayerRecordHandle.h"

#include <functional>

#include "app/data/GameData.h"

PlayerRecordHandle PlayerRecordHandle::Of(GamePlayer& record) {
    PlayerRecordHandle h;
    GameData& data = GameData::Instance();
    h.m_data = &data;
    if (&record == &data.gamePlayer) {
        h.m_kind = Kind::Saved;
        return h;
    }
    const auto& list = data.playerList;
    // std::less orders pointers into unrelated objects, where the built-in comparison gives no
    // guaranteed result.
    std::less<const GamePlayer*> before;
    if (!list.empty() && !before(&record, list.data()) && before(&record, list.data() + list.size())) {
        h.m_kind = Kind::ListEntry;
        h.m_index = static_cast<size_t>(&record - list.data());
        h.m_listSerial = data.playerListSerial();
        h.m_playerId = record.id;
        return h;
    }
    // Nothing in GameData can vouch for this record, so Get returns the pointer as it stands.
    h.m_kind = Kind::Kept;
    h.m_kept = &record;
    return h;
}

GamePlayer* PlayerRecordHandle::Get() const {
    if (m_kind == Kind::None) return nullptr;
    GameData& data = GameData::Instance();
    if (&data != m_data) return nullptr;
    switch (m_kind) {
        case Kind::Saved:
            return &data.gamePlayer;
        case Kind::ListEntry:
            if (data.playerListSerial() != m_listSerial || m_index >= data.playerList.size()) return nullptr;
            if (data.playerList[m_index].id != m_playerId) return nullptr;
            return &data.playerList[m_index];
        case Kind::Kept:
            return m_kept;
        case Kind::None:
            break;
    }
    return nullptr;
}
