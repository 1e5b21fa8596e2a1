// Fuzz target of the attribution SDK's conversion data: any text gives an outcome, never a
// crash; a non-text status sets nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "sdk/analytics/apps_flyer_provider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto c = qxsdk::AppsFlyerProvider::ParseConversionData(text);
    if (!c.dictionary && (c.adNetwork || c.campaign || c.statusNotText)) std::abort();
    if (c.statusNotText && (c.adNetwork || c.campaign)) std::abort();
    return 0;
}
