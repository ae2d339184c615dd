#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace pvpsdk {

// The one way bodies go on and come off the wire. Stock protobuf differs from what the service
// expects: required numbers must always travel (0 and false too), optional values equal to their
// declared default must never travel, and unknown fields read from a peer are not sent back.
class ProtoCodec {
public:
    // Writes a copy of the message after normalising it; never fails on missing required fields.
    static std::string Serialize(const google::protobuf::Message& message);

    // Normalises in place: unset required scalars become 0/false, optional scalars and texts equal
    // to their default are cleared, unknown fields are dropped; recursively.
    static void Normalize(google::protobuf::Message& message);

    // Reads whatever the bytes hold; missing required fields are no error, unknown ones are kept.
    static bool Parse(google::protobuf::Message& message, const void* data, std::size_t size);

    template <class T>
    static std::optional<T> Parse(std::string_view bytes) {
        T message;
        if (!Parse(message, bytes.data(), bytes.size())) {
            return std::nullopt;
        }
        return message;
    }

    // "User_LoginOrRegister_Request" -> "User/LoginOrRegister".
    static std::string HttpPath(const google::protobuf::Descriptor& descriptor);
};

}  // namespace pvpsdk
