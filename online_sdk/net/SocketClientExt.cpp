/*
 * Packs integers into byte strings with the most significant byte first, reads them back, and cuts
 * checked ranges out of byte arrays. The writers append, so the order of calls is the order of the
 * fields. The readers check no length.
 */
#include "online_sdk/net/SocketClientExt.h"

namespace pvpsdk {

std::string SocketClientExt::SubArray(std::string_view array, int startIndex, int length) {
    // Both ints are widened before the addition, so it cannot overflow int. With 10 bytes and
    // start 8, length 2 passes and length 3 reaches 11 and is refused.
    if (array.empty() || startIndex < 0 || length < 1 ||
        static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(length) > array.size()) {
        return {};
    }
    return std::string(array.substr(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length)));
}

void SocketClientExt::PutU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

void SocketClientExt::PutI32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

std::uint16_t SocketClientExt::ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

std::int32_t SocketClientExt::ReadI32(const std::uint8_t* at) {
    // Widening to unsigned comes before the shift, because 0x80 << 24 does not fit a signed int.
    const std::uint32_t v =
        (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
    return static_cast<std::int32_t>(v);
}

}  // namespace pvpsdk
