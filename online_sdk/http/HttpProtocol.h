#pragma once

#include <optional>

#include "online_sdk/core/ProtoCodec.h"
#include "online_sdk/http/AbstractHttpProtocol.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

// T1 is the request class, T2 the reply class, both of the HTTP schema.
template <class T1, class T2>
class HttpProtocol : public AbstractHttpProtocol {
public:
    static constexpr const char* TAG = "[Protocol]";

    HttpProtocol() {
        const std::string path = ProtoCodec::HttpPath(*T1::descriptor());
        const auto slash = path.find('/');
        objName = path.substr(0, slash);
        method = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        tValue = std::to_string(Toolkit::GetUnixTime());
    }

    void SetReqMsg(const T1& request) { protobufBytes = ProtoCodec::Serialize(request); }

    // None without a body; otherwise the reply read from the fifth byte on (none when it does not parse).
    std::optional<T2> GetResMsg() const {
        if (resStream.empty()) {
            return std::nullopt;
        }
        const std::string_view rest = resStream.size() > 4 ? std::string_view(resStream).substr(4) : std::string_view();
        return ProtoCodec::Parse<T2>(rest);
    }

    bool ReplyParses() const override {
        if (resStream.size() <= 4) {
            return true;
        }
        return GetResMsg().has_value();
    }
};

}  // namespace pvpsdk
