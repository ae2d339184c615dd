/*
 * Forms a request's address and takes the result code out of its reply.
 */
#include "online_sdk/http/AbstractHttpProtocol.h"

#include "online_sdk/toolkit/Config.h"

namespace pvpsdk {

// No slash is added after the base address, so HttpUri() has to end with one.
std::string AbstractHttpProtocol::GetRequestUrl() const { return Config::HttpUri() + objName + "/" + method; }

void AbstractHttpProtocol::SetResMsg(const std::string& bytes, std::size_t length) {
    resStream = bytes.substr(0, length);
    if (resStream.size() >= 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(resStream.data());
        // Bytes 11 27 00 00 (hex) give 0x2711, or 10001; a shorter body is kept but leaves
        // error_code as it was.
        error_code = static_cast<std::int32_t>(std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) |
                                               (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24));
    }
}

}  // namespace pvpsdk
