#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pvpsdk {

// MD5 and Base64 as the service's signatures use them.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Compute(std::string_view bytes);
    static Digest Compute(std::string_view first, std::string_view second);
    static std::string LowerHex(std::string_view bytes);
    static std::string Base64(std::string_view bytes);
};

}  // namespace pvpsdk
