/*
 * Turns a protocol object into a signed form and maps the transport's result to one outcome.
 * PostRequest takes the address from the object, builds the body with a fresh once value and hands
 * both to HttpTransport. When the result is dispatched, Classify stores a usable body in that same
 * object and the caller's completion runs; ResultCode can then reduce type and object to one
 * number.
 */
#include "online_sdk/http/HttpRequestHandler.h"

#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/core/Md5.h"
#include "online_sdk/http/HttpTransport.h"
#include "online_sdk/toolkit/Config.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

namespace {

// The unsigned char matters: a negative char is outside what isalnum accepts and would index
// kDigits wrongly. A Base64 '+' becomes "%2B", because a bare plus in a form reads as a space.
std::string UrlEncode(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 15]);
        }
    }
    return out;
}

// Guards the generator in NewOnce, whose state changes with each draw.
std::mutex g_randomLock;

}  // namespace

std::string HttpRequestHandler::NewOnce() {
    static std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<int> draw(0, 999999);
    int r = 0;
    {
        std::lock_guard lock(g_randomLock);
        r = draw(generator);
    }
    // The draw is not padded, so it adds between one and six digits to the time.
    return std::to_string(Toolkit::GetUnixTime()) + std::to_string(r);
}

std::string HttpRequestHandler::CheckSumText(const std::string& appKey, const std::string& once,
                                             const std::string& protoStr, std::uint16_t requestId,
                                             const std::string& token, const std::string& secret) {
    // Values go in as plain text, before URL encoding, and the secret follows the version with no
    // separator. Order and spelling are part of what is hashed, so changing either changes the
    // check sum.
    return "appKey=" + appKey + "&once=" + once + "&protoStr=" + protoStr + "&requestId=" + std::to_string(requestId) +
           "&token" + token + "&version=" + std::to_string(Config::PROTO_VERSION) + secret;
}

std::string HttpRequestHandler::BuildForm(const AbstractHttpProtocol& proto, const std::string& appKey,
                                          const std::string& once, const std::string& secret) {
    const std::string protoStr = Md5::Base64(proto.protobufBytes);
    const std::string checkSum =
        Md5::LowerHex(CheckSumText(appKey, once, protoStr, proto.requestId, proto.token, secret));
    // once consists of digits and checkSum of hex characters when they come from NewOnce and
    // LowerHex, so neither needs encoding.
    return "appKey=" + UrlEncode(appKey) + "&protoStr=" + UrlEncode(protoStr) +
           "&requestId=" + std::to_string(proto.requestId) + "&version=" + std::to_string(Config::PROTO_VERSION) +
           "&token=" + UrlEncode(proto.token) + "&once=" + once + "&checkSum=" + checkSum;
}

HttpRequestHandler::NetworkMsgType HttpRequestHandler::Classify(const HttpResult& result, AbstractHttpProtocol& proto,
                                                                std::string& message) {
    message = "未知错误";
    if (!result.gotResponse) {
        return NetworkMsgType::network;
    }
    const long status = result.status;
    if (result.transferComplete && ((status >= 200 && status <= 299) || status == 304)) {
        proto.SetResMsg(result.body, result.body.size());
        message = "请求成功";
        return NetworkMsgType::protocol;
    }
    // For these statuses the caller gets the reply body as its message; other failures keep the
    // default text.
    if (status == 500 || status == 501 || status == 503 || status == 403) {
        message = result.body;
    }
    // A 200 reply that was cut off also ends here, without its body being stored in proto.
    return NetworkMsgType::server;
}

void HttpRequestHandler::PostRequest(std::shared_ptr<AbstractHttpProtocol> proto, Completion onFinish,
                                     const std::string& secret, int connectTimeoutSec, int timeoutSec) {
    HttpPost post;
    post.url = proto->GetRequestUrl();
    post.body = BuildForm(*proto, Config::appKey(), NewOnce(), secret);
    post.connectTimeoutSec = connectTimeoutSec;
    post.timeoutSec = timeoutSec;
    // Capturing proto keeps the object alive until the result is dispatched, even if the caller
    // lets go of its own pointer.
    HttpTransport::Post(std::move(post), [proto, onFinish = std::move(onFinish)](const HttpResult& result) {
        std::string message;
        const NetworkMsgType type = Classify(result, *proto, message);
        if (onFinish) {
            onFinish(type, message, proto);
        }
    });
}

std::int32_t HttpRequestHandler::ResultCode(NetworkMsgType type, const AbstractHttpProtocol* proto,
                                            bool expectedClass) {
    if (type == NetworkMsgType::network) {
        return ErrorCode::NETWORK_ERROR;
    }
    if (proto == nullptr || !expectedClass) {
        return ErrorCode::SERVICE_ERROR;
    }
    if (proto->error_code == ErrorCode::SUCCESS && !proto->ReplyParses()) {
        engine::Log::Warning("HTTP reply of " + proto->objName + "/" + proto->method + " does not parse");
        return ErrorCode::SERVICE_ERROR;
    }
    // Type server gets here too; no body was stored for it, so a new object still holds -1.
    return proto->error_code;
}

}  // namespace pvpsdk
