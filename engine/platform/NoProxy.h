#pragma once

#include <string>

namespace engine {

// The hosts an HTTP client reaches directly whatever proxy the environment names (http_proxy, https_proxy,
// all_proxy): the environment's own no_proxy list, plus this machine's loopback, which no proxy can reach for us
// (a proxy's 127.0.0.1 is its own machine). In the form of libcurl's CURLOPT_NOPROXY, which replaces no_proxy.
class NoProxy {
public:
    static std::string Hosts();
};

}  // namespace engine
