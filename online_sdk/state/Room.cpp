/*
 * Builds the local room from the server's record, applies later changes to it, and forwards the
 * player's own requests. Sending a request doesn't touch the local model: the Op methods are
 * const, and the data changes only through OnUpdateCustomData and DelMember or by direct writes to
 * the public fields. Room data is merged on update while member data is replaced, so the two
 * update methods aren't interchangeable.
 */
#include "online_sdk/state/Room.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"

namespace pvpsdk {

RoomNewMessage::RoomNewMessage(const PVPProtobuf::Room_NewMessage_Broadcast& broadcast)
    : fromPlayerId(broadcast.from_player_id()),
      customCommandId(broadcast.custom_command_id()),
      message(broadcast.message()) {}

// Gives a message this player sent the same shape as a received one. The sender's id has to be
// passed in, since only the command id and the text are taken from the request.
RoomNewMessage::RoomNewMessage(const PVPProtobuf::Room_NewMessage_Request& sent, std::uint64_t ownPlayerId)
    : fromPlayerId(ownPlayerId), customCommandId(sent.custom_command_id()), message(sent.message()) {}

// Only category 2 makes a spectator, and any other number, 0 included, makes a fighter. Likewise
// only is_leave equal to 1 counts as having left.
Room::MemberInfo::MemberInfo(const PVPProtobuf::RoomInfo_MemberInfo& record)
    : playerId(record.player_id()),
      customDataNumber(record.custom_data_number()),
      category(record.category() == 2 ? Category::Spectator : Category::Fighter),
      isLeave(record.is_leave() == 1) {
    for (const auto& p : record.custom_data()) {
        customData[p.key()] = p.value();
    }
}

void Room::MemberInfo::OnUpdateCustomData(const NewCustomData& change) {
    customDataNumber = change.customDataNumber;
    // Clearing first is what makes this a replacement: {a:1, b:2} updated with newData {b:3} ends
    // as {b:3}, without a.
    customData.clear();
    for (const auto& [key, value] : change.newData) {
        customData[key] = value;
    }
    // Deletions run after the new pairs go in, so a key named in both lists ends up absent.
    for (const auto& key : change.deletedKeys) {
        customData.erase(key);
    }
}

// The fighter and spectator counts are copied from the record, not worked out from the member
// list. DelMember later lowers these same counts, so they must stay in step with the isLeave
// flags. roomDataNumber isn't filled here and keeps its 0.
Room::Room(const PVPProtobuf::RoomInfo& r)
    : roomId(r.room_id()),
      name(r.name()),
      maxFighterNumber(r.max_fighter_number()),
      fighterNumber(r.fighter_number()),
      maxSpectatorNumber(r.max_spectator_number()),
      spectatorNumber(r.spectator_number()),
      isOpen(r.is_open()),
      isVisible(r.is_visible()),
      customDataNumber(r.custom_data_number()),
      roundServerTime(r.round_server_time()),
      serverTime(r.server_time()),
      randomSequence(r.random_sequence().begin(), r.random_sequence().end()) {
    for (const auto& p : r.custom_data()) {
        customData[p.key()] = p.value();
    }
    // Members are keyed by player id, so a repeated id keeps the last record. Members already
    // marked as gone are stored too, so the map's size isn't the number of players present.
    for (const auto& m : r.member_infos()) {
        memberInfos[m.player_id()] = MemberInfo(m);
    }
}

// The pointer leads into the map itself. It stays valid while that entry exists, a later update of
// the same key changes the string behind it, and erasing the key or destroying the room leaves it
// dangling.
const std::string* Room::GetCustomDataByKey(const std::string& key) const {
    auto it = customData.find(key);
    return it == customData.end() ? nullptr : &it->second;
}

// Keys the change doesn't mention survive: {a:1, b:2} with newData {b:3} and deletedKeys {a} ends
// as {b:3}, and without the deletion as {a:1, b:3}. The change number and both times are taken
// over without comparing them to the old ones, so changes must be applied in the order they were
// made.
void Room::OnUpdateCustomData(const NewCustomData& change) {
    customDataNumber = change.customDataNumber;
    roundServerTime = change.roundServerTime;
    serverTime = change.serverTime;
    for (const auto& [key, value] : change.newData) {
        customData[key] = value;
    }
    for (const auto& key : change.deletedKeys) {
        customData.erase(key);
    }
}

void Room::DelMember(std::uint64_t memberPlayerId) {
    auto it = memberInfos.find(memberPlayerId);
    // The isLeave test makes a repeated call harmless to the counts: with two fighters, the first
    // call for one of them gives 1 and a second call leaves it at 1. Unknown ids are ignored.
    if (it == memberInfos.end() || it->second.isLeave) {
        return;
    }
    // The entry is flagged instead of erased, so the category and custom data of someone who left
    // can still be read.
    it->second.isLeave = true;
    if (it->second.category == Category::Fighter) {
        --fighterNumber;
    } else {
        --spectatorNumber;
    }
}

bool Room::OpSendNewMessage(std::int32_t commandId, const std::string& message, int timeout) const {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->SendNewMessage(commandId, message, 1, timeout);
}

bool Room::OpLeaveRoom(int timeout) const {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->LeaveRoom(timeout);
}

bool Room::OpUpdateMemberCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                    const CustomDataPairs& beingUpdatedData,
                                    const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                    const std::vector<std::string>& checkDataNotExits, int timeout) const {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->UpdateMemberCustomData(commandId, updateRange, beingUpdatedData,
                                                               beingDeletedData, checkData, checkDataNotExits, timeout);
}

bool Room::OpUpdateRoomCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                  const CustomDataPairs& beingUpdatedData,
                                  const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                  const std::vector<std::string>& checkDataNotExits, std::int32_t updateServerTime,
                                  int timeout) const {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->UpdateRoomCustomData(commandId, updateRange, beingUpdatedData, beingDeletedData,
                                                             checkData, checkDataNotExits, updateServerTime, timeout);
}

}  // namespace pvpsdk
