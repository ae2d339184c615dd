#pragma once

// Request bodies the service tests send by hand.
#include <string>

#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace lstest {

// A message's bytes, required fields or not: a hostile peer sends what it likes.
template <class Message>
std::string Bytes(const Message& m) {
    std::string out;
    m.SerializePartialToString(&out);
    return out;
}

inline std::string CheckTokenBody(const std::string& token) {
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_proto_version(2);
    check.set_token(token);
    return Bytes(check);
}

}  // namespace lstest
