/*
 * Cuts client frames off the front of a byte stream and builds frames of both directions, with all
 * numbers big-endian. Next does not judge the checksum: it hands out the signed bytes and the
 * received sum, and a caller who knows the secret compares that sum with Checksum. Client signs
 * with the same function.
 */
#include "local_service/ServiceFrame.h"

#include "local_service/ServiceHelpers.h"

namespace localservice {

namespace {

// The caller makes sure that four bytes are there from `at` on. The unsigned cast matters where
// char is signed: a byte of 0x80 or more would otherwise set all the higher bits.
std::uint32_t Be32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    }
    return v;
}

void Append(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

ServiceFrame::Parse ServiceFrame::Next(std::string& stream, ClientRequest& out) {
    if (stream.size() < 10) {
        return Parse::NeedMore;
    }
    const auto length = static_cast<std::int32_t>(Be32(stream, 6));
    // Judged from the ten header bytes alone, so an impossible length is refused before its body
    // is waited for. The stream stays as it was.
    if (length < 0 || length > kMaxBody) {
        return Parse::Bad;
    }
    const std::size_t total = 10 + static_cast<std::size_t>(length) + 2;
    if (stream.size() < total) {
        return Parse::NeedMore;
    }
    out.requestId = static_cast<std::uint16_t>((static_cast<unsigned char>(stream[0]) << 8) |
                                               static_cast<unsigned char>(stream[1]));
    out.messageTypeId = static_cast<std::int32_t>(Be32(stream, 2));
    out.body = stream.substr(10, static_cast<std::size_t>(length));
    out.signedPart = stream.substr(0, total - 2);
    out.checksum = static_cast<std::uint16_t>((static_cast<unsigned char>(stream[total - 2]) << 8) |
                                              static_cast<unsigned char>(stream[total - 1]));
    // Bytes after this frame stay for the next call, so a caller repeats until NeedMore.
    stream.erase(0, total);
    return Parse::Frame;
}

std::uint16_t ServiceFrame::Checksum(std::string_view signedPart, std::string_view secret) {
    std::string all(signedPart);
    all.append(secret);
    const auto digest = detail::Md5(all);
    std::uint64_t sum = 0;
    for (int word = 0; word < 8; ++word) {
        sum += (static_cast<std::uint64_t>(digest[2 * word]) << 8) + digest[2 * word + 1];
    }
    // The carries are added back until the sum fits 16 bits, and once may not do: 0x2FFFF becomes
    // 0xFFFF + 2 = 0x10001, then 1 + 1 = 2.
    while ((sum >> 16) != 0) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<std::uint16_t>(sum);
}

std::string ServiceFrame::Client(std::uint16_t requestId, std::int32_t messageTypeId, std::string_view body,
                                 std::string_view secret) {
    std::string out;
    Append(out, requestId, 2);
    Append(out, static_cast<std::uint32_t>(messageTypeId), 4);
    Append(out, body.size(), 4);
    out.append(body);
    // At this point out holds just the header and the body, the part the checksum covers.
    Append(out, Checksum(out, secret), 2);
    return out;
}

std::string ServiceFrame::ServerHeader(std::uint16_t requestId, std::int32_t errorCode, std::int32_t messageTypeId,
                                       std::int32_t length) {
    std::string out;
    Append(out, requestId, 2);
    Append(out, static_cast<std::uint32_t>(errorCode), 4);
    Append(out, static_cast<std::uint32_t>(messageTypeId), 4);
    Append(out, static_cast<std::uint32_t>(length), 4);
    return out;
}

std::string ServiceFrame::Server(std::uint16_t requestId, std::int32_t errorCode, std::int32_t messageTypeId,
                                 std::string_view body) {
    return ServerHeader(requestId, errorCode, messageTypeId, static_cast<std::int32_t>(body.size())) +
           std::string(body);
}

}  // namespace localservice
