#pragma once
// An HTTP GET for game code, in the shape the game has always used:
//
//     auto request = WebRequest::Get(url);
//     request->Send();
//     while (!request->done()) co_await NextFrame();   // or check it every Update
//     if (request->result() == WebResult::Success) Use(request->text());
//
// Send hands the transfer to the engine's WebService transport (libcurl on a worker thread);
// the answer is applied on the main thread through the engine's main-thread queue, so done()
// turns true at the start of a later Engine::Step, never inside Send and never on another
// thread. A URL that is refused (not http or https, unreadable, or a host outside the loopback
// address while the service allows only that) never reaches the transport and ends the same way,
// in the next frame, with a ConnectionError naming the reason.
//
// Answers: a status >= 400 is a ProtocolError ("HTTP 404") whose body is kept; a body over
// limits().maxResponseBytes is a DataProcessingError with no bytes at all; every failure logs a
// warning naming the URL without its query (which may carry keys).
//
// Abort() and destruction are safe at any moment: the transfer is cancelled and its late answer
// is dropped. Main thread only. A request whose engine is destroyed while it runs never ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/web_transport.h"

namespace engine {

class WebRequest {
public:
    explicit WebRequest(std::string url);
    static std::unique_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Starts the transfer once; a second call is ignored with a warning.
    void Send();
    // Ends the request now with ConnectionError "Request aborted" (when it has not ended).
    void Abort();

    const std::string& url() const { return url_; }
    // Timeouts, size cap and redirect count; taken from the WebService, settable before Send.
    WebLimits& limits() { return limits_; }
    const WebLimits& limits() const { return limits_; }

    bool sent() const { return state_->sent; }
    bool done() const { return state_->done; }
    WebResult result() const { return state_->result; }
    const std::string& error() const { return state_->error; }
    long responseCode() const { return state_->status; }
    const std::vector<uint8_t>& bytes() const { return state_->body; }
    std::string text() const;

private:
    // Main-thread state; completions hold it weakly so a dead request is never written.
    struct State {
        bool sent = false;
        bool done = false;
        WebResult result = WebResult::InProgress;
        std::string error;
        long status = 0;
        std::vector<uint8_t> body;
        std::string url;
        size_t maxBytes = 0;
    };
    static void Finish(State& state, WebTransportResponse response);

    std::string url_;
    WebLimits limits_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
