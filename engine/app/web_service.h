#pragma once
// Per-engine settings of the web layer: the transport every WebRequest of this engine goes
// through (libcurl unless a test installs another), the limits a new request starts with, and
// the host policy. Headless runs set `allowOnlyLoopback`, so nothing they run can reach a host
// outside the loopback address; the window build leaves it off.

#include <memory>

#include "engine/app/web_transport.h"
#include "engine/core/engine.h"

namespace engine {

class WebService : public EngineService {
public:
    explicit WebService(Engine& engine);
    ~WebService() override;
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    static WebService& Of(Engine& engine);
    // Of the current engine; null without one.
    static WebService* Current();

    // Refuse (before connecting) every URL whose host is not "localhost", 127.0.0.0/8 or ::1.
    bool allowOnlyLoopback = false;
    // What a new WebRequest starts with; each request may change its own copy before Send.
    WebLimits defaultLimits;

    // Requests sent after this go through `transport`; null restores the libcurl transport.
    // Transfers already running finish on the transport they started on.
    void SetTransport(std::shared_ptr<WebTransport> transport);
    WebTransport& transport();

private:
    Engine& engine_;
    int frameHandler_ = 0;
    std::shared_ptr<WebTransport> transport_;
    // Transports replaced while their transfers may still run; released with the service.
    std::vector<std::shared_ptr<WebTransport>> retired_;
};

}  // namespace engine
