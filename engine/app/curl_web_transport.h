#pragma once
// The engine's default web transport: each GET runs on its own worker thread over libcurl.
//
// Redirects are followed here rather than by libcurl so every hop passes the same checks as the
// first URL (http or https, and the loopback address when the transfer asks for it) before it
// connects. With `loopbackOnly` the socket address is checked once more right before connecting
// and proxies from the environment are not used.
//
// The worker owns everything it touches: its copy of the transfer, its buffers and the
// completion. Destroying the transport cancels what still runs and joins the threads (a cancelled
// worker notices within a few tens of milliseconds). A name lookup still under way is not waited
// for: libcurl's resolver thread is let go and frees its own state when the lookup returns, so
// quitting never waits on a slow DNS server.

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/app/web_transport.h"

namespace engine {

class CurlWebTransport : public WebTransport {
public:
    CurlWebTransport();
    ~CurlWebTransport() override;
    CurlWebTransport(const CurlWebTransport&) = delete;
    CurlWebTransport& operator=(const CurlWebTransport&) = delete;

    void Get(WebTransfer transfer, Completion complete) override;

    // Runs one transfer on the calling thread; what the workers do.
    static WebTransportResponse Perform(const WebTransfer& transfer, const std::atomic<bool>& stop);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
        std::shared_ptr<std::atomic<bool>> stop;  // set by the destructor
    };
    void ReapFinished();

    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace engine
