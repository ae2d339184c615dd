#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "online_sdk/state/AppPlayerInfo.h"

namespace PVPProtobuf {
class RoomInfo;
class RoomInfo_MemberInfo;
class Room_NewMessage_Broadcast;
class Room_NewMessage_Request;
}  // namespace PVPProtobuf

namespace pvpsdk {

enum class UpdateCustomDataRange { None = 0, All = 1, Sended = 2 };

struct RoomNewMessage {
    RoomNewMessage() = default;
    explicit RoomNewMessage(const PVPProtobuf::Room_NewMessage_Broadcast& broadcast);
    RoomNewMessage(const PVPProtobuf::Room_NewMessage_Request& sent, std::uint64_t ownPlayerId);
    std::uint64_t fromPlayerId = 0;
    std::int32_t customCommandId = 0;
    std::string message;
};

// The SDK's model of the current match room, built from the server's room record.
class Room {
public:
    enum class Category { Fighter = 1, Spectator = 2 };

    struct MemberInfo {
        MemberInfo() = default;
        explicit MemberInfo(const PVPProtobuf::RoomInfo_MemberInfo& record);
        // The member's map holds exactly the update's pairs afterwards.
        void OnUpdateCustomData(const NewCustomData& change);

        std::uint64_t playerId = 0;
        std::uint32_t customDataNumber = 0;
        CustomDataMap customData;
        Category category = Category::Fighter;
        bool isLeave = false;
    };

    Room() = default;
    explicit Room(const PVPProtobuf::RoomInfo& record);

    // Requests of the current room; each returns whether the frame was handed to the connection.
    bool OpSendNewMessage(std::int32_t commandId, const std::string& message, int timeout) const;
    bool OpLeaveRoom(int timeout) const;
    bool OpUpdateMemberCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                  const CustomDataPairs& beingUpdatedData,
                                  const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                  const std::vector<std::string>& checkDataNotExits, int timeout) const;
    bool OpUpdateRoomCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                const CustomDataPairs& beingUpdatedData,
                                const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                const std::vector<std::string>& checkDataNotExits, std::int32_t updateServerTime,
                                int timeout) const;

    // Null when the key is absent.
    const std::string* GetCustomDataByKey(const std::string& key) const;
    // Merges the change into the room's data (unlike a member's, which it replaces).
    void OnUpdateCustomData(const NewCustomData& change);
    void OnOtherMemberLeave(std::uint64_t memberUid) { DelMember(memberUid); }
    // Marks a present member as gone once and lowers the count of its category.
    void DelMember(std::uint64_t memberPlayerId);

    std::string roomId;
    std::string name;
    std::int32_t maxFighterNumber = 0;
    std::int32_t fighterNumber = 0;
    std::int32_t maxSpectatorNumber = 0;
    std::int32_t spectatorNumber = 0;
    bool isOpen = false;
    bool isVisible = false;
    std::map<std::uint64_t, MemberInfo> memberInfos;
    CustomDataMap customData;
    std::uint32_t customDataNumber = 0;
    std::uint32_t roomDataNumber = 0;
    double roundServerTime = 0;
    double serverTime = 0;
    std::vector<std::uint64_t> randomSequence;
};

}  // namespace pvpsdk
