/*
 * Runs one HTTP GET whose progress lives in a shared State: Send checks the URL and hands a
 * transfer to the transport, and Finish records the outcome once. The completion may be called
 * from another thread, so it only posts to the main-thread queue, and the posted task reaches
 * State through a weak pointer. The cancelled flag is shared with the transfer, so a transport
 * still at work can see that the request was aborted or destroyed.
 */
#include "engine/app/web_request.h"

#include "engine/app/web_service.h"
#include "engine/app/web_url.h"
#include "engine/core/log.h"

namespace engine {

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {
    if (WebService* service = WebService::Current()) limits_ = service->defaultLimits;
    // State holds the redacted form because the warnings print it; the transfer uses the full
    // url_.
    state_->url = RedactUrl(url_);
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(std::move(url));
}

WebRequest::~WebRequest() {
    cancelled_->store(true);
}

void WebRequest::Send() {
    if (state_->sent) {
        Debug::LogWarning("Web request to " + state_->url + " was already sent");
        return;
    }
    state_->sent = true;
    // The cap is copied at send time, so changing limits() afterwards does not alter how Finish
    // judges the answer.
    state_->maxBytes = limits_.maxResponseBytes;
    Engine* engine = Engine::Current();
    if (!engine) {
        // No frames will come to complete it later: end it here rather than never.
        Finish(*state_, {WebResult::ConnectionError, 0, {}, "No engine is running"});
        return;
    }
    WebService& service = WebService::Of(*engine);
    // Captured as a shared pointer, so the queue object stays alive for a completion that arrives
    // late.
    std::shared_ptr<MainThreadQueue> queue = engine->mainThreadQueue();
    std::weak_ptr<State> weak = state_;
    auto complete = [queue, weak](WebTransportResponse response) {
        queue->Post([weak, response = std::move(response)]() mutable {
            if (std::shared_ptr<State> state = weak.lock()) Finish(*state, std::move(response));
        });
    };

    std::string refusal = CheckWebUrl(url_, service.allowOnlyLoopback);
    if (!refusal.empty()) {
        // Decided now, before any connection; ends (and is logged) in the next frame like any
        // other failure.
        complete({WebResult::ConnectionError, 0, {}, std::move(refusal)});
        return;
    }
    WebTransfer transfer;
    transfer.url = url_;
    transfer.limits = limits_;
    transfer.loopbackOnly = service.allowOnlyLoopback;
    transfer.cancelled = cancelled_;
    service.transport().Get(std::move(transfer), std::move(complete));
}

void WebRequest::Abort() {
    cancelled_->store(true);
    if (state_->done) return;
    // Marking it sent makes a later Send return early, so a request aborted before it was sent
    // never starts.
    state_->sent = true;
    state_->done = true;
    state_->result = WebResult::ConnectionError;
    state_->error = "Request aborted";
    state_->status = 0;
    state_->body.clear();
}

std::string WebRequest::text() const {
    const std::vector<uint8_t>& b = state_->body;
    size_t skip = 0;
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) skip = 3;  // UTF-8 BOM
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(skip), b.end());
}

void WebRequest::Finish(State& state, WebTransportResponse response) {
    if (state.done) return;  // aborted meanwhile
    state.done = true;
    state.status = response.status;
    state.result = response.result;
    state.error = std::move(response.error);
    state.body = std::move(response.body);
    // Every transport gets the same rules, whatever it checked itself.
    if (state.result == WebResult::Success && state.body.size() > state.maxBytes) {
        state.result = WebResult::DataProcessingError;
        state.error = "Response larger than " + std::to_string(state.maxBytes) + " bytes";
    }
    if (state.result == WebResult::Success && state.status >= 400) {
        state.result = WebResult::ProtocolError;
        state.error = "HTTP " + std::to_string(state.status);
    }
    // A finished request must not keep reading as InProgress, even if a transport answered with
    // that value.
    if (state.result == WebResult::InProgress) state.result = WebResult::ConnectionError;
    if (state.result != WebResult::Success && state.result != WebResult::ProtocolError)
        state.body.clear();
    if (state.result != WebResult::Success) {
        if (state.error.empty()) state.error = ToString(state.result);
        Debug::LogWarning("Web request to " + state.url + " failed: " + state.error);
    }
}

}  // namespace engine
