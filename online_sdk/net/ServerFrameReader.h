#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pvpsdk {

struct ServerFrame {
    std::uint16_t requestId = 0;
    std::int32_t errorCode = 0;
    std::int32_t messageTypeId = 0;
    std::string_view body;  // valid only during the callback
};

// Turns the server's byte stream into frames (u16 id, i32 code, i32 type, i32 length, body).
// Bytes accumulate in one buffer that is compacted before it grows, in fixed steps.
class ServerFrameReader {
public:
    static constexpr std::size_t kHeaderSize = 14;
    static constexpr std::int32_t kMaxBodyLength = 0xEFFF;
    static constexpr std::size_t kBufferStep = 40960;

    enum class Result { Ok, BadLength };

    ServerFrameReader();

    // Hands every complete frame to onFrame in order. BadLength: a frame announced a body over
    // 0xEFFF bytes or a negative one; the stream cannot be resynchronised and must be dropped.
    Result Feed(const std::uint8_t* data, std::size_t size, const std::function<void(const ServerFrame&)>& onFrame);
    std::int32_t badLength() const { return m_badLength; }
    std::size_t capacity() const { return m_buffer.size(); }

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_end = 0;
    std::int32_t m_badLength = 0;
};

}  // namespace pvpsdk
