// Fuzz target of the SDK's local configuration reader: any bytes give a map or none, never a
// crash, and every lookup of a parsed map is text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "sdk/services/local_configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const auto values = qxsdk::LocalConfiguration::Parse(std::span<const uint8_t>(data, size));
    if (!values) return 0;
    for (const auto& [key, value] : *values) {
        if (key.find('\0') != std::string::npos) std::abort();  // the reader refuses such keys
        (void)value.size();
    }
    return 0;
}
