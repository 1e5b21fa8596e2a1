// Fuzz target of the JSON reader: any bytes parse or warn; a parsed document dumps to text
// that parses back to the same document, and the field accessors never throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "platform/json/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto doc = platform::ParseJson(text, "fuzz");
    if (!doc) return 0;
    const auto again = platform::ParseJson(platform::DumpJson(*doc), "dump");
    if (!again || *again != *doc) std::abort();
    // Every accessor over the top level and its first members, whatever their types.
    for (const nlohmann::json* j : {&*doc, &platform::GetObject(*doc, "a")}) {
        for (const char* key : {"a", "b", "c", ""}) {
            (void)platform::GetString(*j, key);
            (void)platform::GetInt(*j, key);
            (void)platform::GetInt64(*j, key);
            (void)platform::GetFloat(*j, key);
            (void)platform::GetDouble(*j, key);
            (void)platform::GetBool(*j, key);
            (void)platform::GetArray(*j, key).size();
        }
    }
    return 0;
}
