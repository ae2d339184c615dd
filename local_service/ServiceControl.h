#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "local_service/LocalService.h"
#include "local_service/MiniHttpServer.h"

namespace localservice {

// The test controls of a service in test mode, offered over HTTP on loopback so that a test can
// drive a service running as its own process: POST /<control> with a JSON object, answered with
// a JSON object (200), or {"error": "..."} (400 for a bad request, 404 for an unknown control).
// local_service/README.md lists the controls.
class ServiceControl {
public:
    explicit ServiceControl(LocalService& service);
    ~ServiceControl();
    ServiceControl(const ServiceControl&) = delete;
    ServiceControl& operator=(const ServiceControl&) = delete;

    // Listens on 127.0.0.1 (port 0: the system picks). Refused unless the service is in test mode.
    bool Start(std::uint16_t port);
    void Stop();
    std::uint16_t port() const { return m_http.port(); }

    // One control call, as the endpoint runs it.
    HttpReplyOut Handle(const HttpRequestIn& request);

private:
    using Control = std::function<nlohmann::json(const nlohmann::json&)>;
    void AddControls();

    LocalService& m_service;
    MiniHttpServer m_http;
    std::map<std::string, Control> m_controls;
};

}  // namespace localservice
