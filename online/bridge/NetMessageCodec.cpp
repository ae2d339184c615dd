/*
 * Hands both directions of the room message to the SDK's ProtoCodec, so the wire format is decided
 * entirely there.
 */
#include "online/bridge/NetMessageCodec.h"

#include "online_sdk/core/ProtoCodec.h"

std::string NetMessageCodec::Encode(const NetWorkData::WordSearchEvent& event) {
    return pvpsdk::ProtoCodec::Serialize(event);
}

std::optional<NetWorkData::WordSearchEvent> NetMessageCodec::Decode(std::string_view bytes) {
    return pvpsdk::ProtoCodec::Parse<NetWorkData::WordSearchEvent>(bytes);
}
