#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online_sdk/http/AbstractHttpProtocol.h"

namespace pvpsdk {

struct HttpResult;

// Sends one protocol object as a signed form POST and reports its outcome once, on the main
// thread (inside HttpTransport::DispatchCompletions).
class HttpRequestHandler {
public:
    enum class NetworkMsgType { network = 1, server = 2, protocol = 3 };
    using Completion = std::function<void(NetworkMsgType type, const std::string& message,
                                          std::shared_ptr<AbstractHttpProtocol> proto)>;

    static void PostRequest(std::shared_ptr<AbstractHttpProtocol> proto, Completion onFinish, const std::string& secret,
                            int connectTimeoutSec, int timeoutSec);

    // The code every caller reports: 90001 without any response, 2 for the wrong protocol object or
    // a code-0 reply whose message does not parse, else the reply's code (-1 without a usable body).
    static std::int32_t ResultCode(NetworkMsgType type, const AbstractHttpProtocol* proto, bool expectedClass);

    // The text the service verifies; note "&token" has no "=".
    static std::string CheckSumText(const std::string& appKey, const std::string& once, const std::string& protoStr,
                                    std::uint16_t requestId, const std::string& token, const std::string& secret);
    static std::string BuildForm(const AbstractHttpProtocol& proto, const std::string& appKey, const std::string& once,
                                 const std::string& secret);
    static std::string NewOnce();

    // Maps a transport result to the outcome type and message, storing a successful body in proto.
    static NetworkMsgType Classify(const HttpResult& result, AbstractHttpProtocol& proto, std::string& message);
};

}  // namespace pvpsdk
