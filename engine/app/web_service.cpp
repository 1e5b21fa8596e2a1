#include "engine/app/web_service.h"

#include "engine/app/curl_web_transport.h"

namespace engine {

WebService::WebService(Engine& engine) : engine_(engine) {
    // The transport's frame tick runs before the main-thread queue, so an answer a fake gives
    // on frame N is applied during that same frame.
    frameHandler_ = engine_.AddPhaseHandler(FramePhase::Input, [this](float) {
        for (auto& t : retired_)
            t->OnFrame();
        if (transport_) transport_->OnFrame();
    });
}

WebService::~WebService() {
    engine_.RemovePhaseHandler(frameHandler_);
}

WebService& WebService::Of(Engine& engine) {
    return engine.GetOrAddService<WebService>(engine);
}

WebService* WebService::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

void WebService::SetTransport(std::shared_ptr<WebTransport> transport) {
    if (transport_) retired_.push_back(std::move(transport_));
    transport_ = std::move(transport);
}

WebTransport& WebService::transport() {
    if (!transport_) transport_ = std::make_shared<CurlWebTransport>();
    return *transport_;
}

}  // namespace engine
