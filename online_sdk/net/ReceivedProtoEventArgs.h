#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

// One server frame as handed from the read thread to the client core.
struct ReceivedProtoEventArgs {
    std::uint16_t requestId = 0;
    std::int32_t errorCode = 0;
    std::int32_t messageTypeId = 0;
    std::uint16_t socketId = 0;
    std::string bytes;
};

}  // namespace pvpsdk
