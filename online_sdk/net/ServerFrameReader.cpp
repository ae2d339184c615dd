/*
 * Cuts a received byte stream into frames, whatever the sizes of the chunks it arrives in. Feed
 * appends each chunk at m_end, and the bytes from m_position to m_end are those not yet parsed. An
 * incomplete frame stays there until a later Feed brings the rest.
 */
#include "online_sdk/net/ServerFrameReader.h"

#include <cstring>

#include "engine/core/Log.h"
#include "online_sdk/net/SocketClientExt.h"

namespace pvpsdk {

ServerFrameReader::ServerFrameReader() : m_buffer(kBufferStep) {}

ServerFrameReader::Result ServerFrameReader::Feed(const std::uint8_t* data, std::size_t size,
                                                  const std::function<void(const ServerFrame&)>& onFrame) {
    if (m_end + size >= m_buffer.size()) {
        const std::size_t unparsed = m_end - m_position;
        std::memmove(m_buffer.data(), m_buffer.data() + m_position, unparsed);
        m_position = 0;
        m_end = unparsed;
        // With 30000 unparsed bytes and 16000 arriving, 46000 does not fit in 40960, so one step
        // makes it 81920.
        while (m_end + size >= m_buffer.size()) {
            engine::Log::Error("Game message size too large!!!!");
            m_buffer.resize(m_buffer.size() + kBufferStep);
        }
    }
    if (size > 0) {
        std::memcpy(m_buffer.data() + m_end, data, size);
        m_end += size;
    }

    while (m_end - m_position >= kHeaderSize) {
        const std::uint8_t* at = m_buffer.data() + m_position;
        const std::int32_t length = SocketClientExt::ReadI32(at + 10);
        // Checked before the cast to size_t below, where a negative length would turn into a huge
        // one.
        if (length > kMaxBodyLength || length < 0) {
            m_badLength = length;
            engine::Log::Error("message Length " + std::to_string(length) + " too Long  ");
            return Result::BadLength;
        }
        // A 20-byte body needs 34 bytes in all; with 30 present, nothing is consumed.
        if (m_end - m_position < kHeaderSize + static_cast<std::size_t>(length)) {
            break;
        }
        ServerFrame frame;
        frame.requestId = SocketClientExt::ReadU16(at);
        frame.errorCode = SocketClientExt::ReadI32(at + 2);
        frame.messageTypeId = SocketClientExt::ReadI32(at + 6);
        frame.body =
            std::string_view(reinterpret_cast<const char*>(at + kHeaderSize), static_cast<std::size_t>(length));
        m_position += kHeaderSize + static_cast<std::size_t>(length);
        onFrame(frame);
    }
    return Result::Ok;
}

}  // namespace pvpsdk
