// Fuzz target of push message payloads: any text gives the message data or none, never a
// crash; data comes only from a "data" object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "platform/json/json_reader.h"
#include "sdk/services/push_messaging_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto message = qxsdk::PushMessagingService::ParseMessageData(text);
    if (!message) return 0;
    const auto doc = platform::ParseJson(text, "fuzz");
    if (!doc || !doc->is_object()) std::abort();
    const auto it = doc->find("data");
    const size_t expected = it != doc->end() && it->is_object() ? it->size() : 0;
    if (message->size() != expected) std::abort();
    return 0;
}
