#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pvpsdk {

// Byte helpers of the frames. Frames are big-endian throughout.
class SocketClientExt {
public:
    // The range when it fits inside a non-empty array with length >= 1, else an empty array.
    static std::string SubArray(std::string_view array, int startIndex, int length);
    static void PutU16(std::string& out, std::uint16_t value);
    static void PutI32(std::string& out, std::int32_t value);
    static std::uint16_t ReadU16(const std::uint8_t* at);
    static std::int32_t ReadI32(const std::uint8_t* at);
};

}  // namespace pvpsdk
