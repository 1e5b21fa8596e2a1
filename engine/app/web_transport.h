#pragma once
// The layer under WebRequest that moves the bytes. The engine's default is libcurl on a worker
// thread (curl_web_transport.h); tests of game code install a scripted FakeWebTransport on the
// WebService so they run without sockets.
//
// The interface is asynchronous because the two kinds answer at different moments: libcurl from
// its worker thread when the transfer ends, the fake on a frame it was scripted for. Either way
// the transport only reports; WebRequest applies the answer on the main thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused URL or host, DNS, connect, timeout, abort
    ProtocolError,        // the server answered with a status >= 400
    DataProcessingError,  // the answer could not be taken: too large, bad content encoding
};

const char* ToString(WebResult result);

struct WebLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};  // all redirect hops together
    size_t maxResponseBytes = 8u * 1024u * 1024u;
    int maxRedirects = 5;
};

// One GET handed to a transport.
struct WebTransfer {
    std::string url;
    WebLimits limits;
    // Every hop (redirects included) must stay on the loopback address.
    bool loopbackOnly = false;
    // Set by the main thread when the request is aborted or destroyed; the transport stops as
    // soon as it sees it and may skip its answer.
    std::shared_ptr<const std::atomic<bool>> cancelled;
};

// What a transport answers. `result` is Success when an HTTP answer arrived, whatever its status;
// WebRequest turns a status >= 400 into a ProtocolError. On failure `body` is empty.
struct WebTransportResponse {
    WebResult result = WebResult::ConnectionError;
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;
};

class WebTransport {
public:
    using Completion = std::function<void(WebTransportResponse)>;

    virtual ~WebTransport() = default;
    // Starts `transfer` and calls `complete` once, from any thread, when it ends (it may be
    // skipped after cancellation). Called on the main thread.
    virtual void Get(WebTransfer transfer, Completion complete) = 0;
    // Called by the WebService at the start of every frame, on the main thread.
    virtual void OnFrame() {}
};

}  // namespace engine
