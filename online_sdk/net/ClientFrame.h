#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pvpsdk {

// A request frame: u16 request id, i32 type, i32 body length, the body, and a u16 checksum folded
// from MD5 of everything before it followed by the per-login secret.
class ClientFrame {
public:
    static constexpr std::size_t kHeaderSize = 10;

    static std::string Build(std::uint16_t requestId, std::int32_t messageTypeId, std::string_view body,
                             std::string_view secret);
    // The digest's eight big-endian words summed, carries folded back in; not complemented.
    static std::uint16_t GetCheckSum(std::string_view frameWithoutChecksum, std::string_view secret);
};

}  // namespace pvpsdk
