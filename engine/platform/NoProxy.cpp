#include "engine/platform/NoProxy.h"

#include <cstdlib>
#include <string_view>

namespace engine {

std::string NoProxy::Hosts() {
    const std::string loopback = "localhost,127.0.0.0/8,::1";
    // libcurl reads the lower-case name first.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // libcurl takes "*" as every host only when it stands alone, so nothing is appended.
        if (std::string_view(value) == "*") return "*";
        return std::string(value) + "," + loopback;
    }
    return loopback;
}

}  // namespace engine
