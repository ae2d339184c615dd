/*
 * Packs a request into the byte layout the server reads and seals it with a keyed checksum. The
 * secret enters only the digest and is never written to the frame.
 */
#include "online_sdk/net/ClientFrame.h"

#include "online_sdk/core/Md5.h"
#include "online_sdk/net/SocketClientExt.h"

namespace pvpsdk {

std::string ClientFrame::Build(std::uint16_t requestId, std::int32_t messageTypeId, std::string_view body,
                               std::string_view secret) {
    std::string frame;
    frame.reserve(kHeaderSize + body.size() + 2);
    SocketClientExt::PutU16(frame, requestId);
    SocketClientExt::PutI32(frame, messageTypeId);
    SocketClientExt::PutI32(frame, static_cast<std::int32_t>(body.size()));
    frame.append(body);
    SocketClientExt::PutU16(frame, GetCheckSum(frame, secret));
    return frame;
}

std::uint16_t ClientFrame::GetCheckSum(std::string_view frameWithoutChecksum, std::string_view secret) {
    const Md5::Digest digest = Md5::Compute(frameWithoutChecksum, secret);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < digest.size(); i += 2) {
        sum += static_cast<std::uint32_t>((digest[i] << 8) | digest[i + 1]);
    }
    // One pass may carry again: 0x1FFFF folds to 0x10000, then to 1.
    while (sum > 0xFFFF) {
        sum = (sum >> 16) + (sum & 0xFFFF);
    }
    return static_cast<std::uint16_t>(sum);
}

}  // namespace pvpsdk
