#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

// One HTTP request of the service and, later, its reply. The URL is the base address followed by
// the request class's object and method ("User/LoginOrRegister").
class AbstractHttpProtocol {
public:
    virtual ~AbstractHttpProtocol() = default;

    std::string objName;
    std::string method;
    std::string tValue;
    std::int32_t error_code = -1;  // stays -1 until a reply body of at least 4 bytes arrived
    bool show_loading = true;
    bool handle_error = true;
    std::string token;
    std::uint16_t requestId = 0;
    std::string protobufBytes;
    std::string resStream;  // the whole reply body

    std::string ToString() const { return objName + "_" + method + "_Msg"; }
    std::string GetBroadcastMsg() const { return ToString(); }
    virtual std::string GetRequestUrl() const;
    // Keeps the first `length` bytes; the first four, little-endian, are the result code.
    virtual void SetResMsg(const std::string& bytes, std::size_t length);
    // Whether the bytes after the code read as the reply class (true when there are none).
    virtual bool ReplyParses() const = 0;
};

}  // namespace pvpsdk
