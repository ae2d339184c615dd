#pragma once

#include <cstdint>

namespace pvpsdk {

// The one request-id counter of TCP requests, heartbeats and HTTP requests: 1 .. 65499, then 1
// again. 0 is never handed out; the check-token request uses it.
class RequestIdCreater {
public:
    static std::uint16_t GetOne();
    static void ResetForTests();  // back to the value at process start
};

}  // namespace pvpsdk
