#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace localservice {

// The server side of the frame format, written apart from the SDK's so that one mistake cannot
// hide on both sides. Client frames: u16 id, i32 type, i32 length, body, u16 checksum. Server
// frames: u16 id, i32 code, i32 type, i32 length, body.
struct ClientRequest {
    std::uint16_t requestId = 0;
    std::int32_t messageTypeId = 0;
    std::string body;
    std::string signedPart;  // header and body, what the checksum covers
    std::uint16_t checksum = 0;
};

class ServiceFrame {
public:
    static constexpr std::int32_t kMaxBody = 0xEFFF;

    enum class Parse { Frame, NeedMore, Bad };
    // Takes one frame off the front of `stream` when complete.
    static Parse Next(std::string& stream, ClientRequest& out);
    static std::uint16_t Checksum(std::string_view signedPart, std::string_view secret);
    // A client frame signed with `secret`, as a peer sends it (for the service's tests and load tools; a wrong
    // secret gives a bad checksum).
    static std::string Client(std::uint16_t requestId, std::int32_t messageTypeId, std::string_view body,
                              std::string_view secret);
    static std::string Server(std::uint16_t requestId, std::int32_t errorCode, std::int32_t messageTypeId,
                              std::string_view body);
    // A server header announcing `length` regardless of the body that follows (for broken frames).
    static std::string ServerHeader(std::uint16_t requestId, std::int32_t errorCode, std::int32_t messageTypeId,
                                    std::int32_t length);
};

}  // namespace localservice
