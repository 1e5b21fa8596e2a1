// Fuzz target of the remote configuration's JSON answer: any text gives a table or none,
// never a crash; a table holds one entry per member of an object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "platform/json/json_reader.h"
#include "sdk/services/firebase_remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = qxsdk::FirebaseRemoteConfig::ParseConfigJson(text);
    const auto doc = platform::ParseJson(text, "fuzz");
    const bool object = doc && doc->is_object();
    if (table.has_value() != object) std::abort();
    if (table && table->size() != doc->size()) std::abort();
    return 0;
}
