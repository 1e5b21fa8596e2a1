// Fuzz target of the property list reader: any bytes parse or warn; whatever parses is
// written to both formats and read back, which must not fail for trees the writer accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "platform/plist/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    using platform::PlistFormat;
    using platform::PropertyList;
    const auto value = PropertyList::Parse(std::span<const uint8_t>(data, size), "fuzz");
    if (!value) return 0;
    (void)(*value)["a"][0].GetString("b");
    for (PlistFormat format : {PlistFormat::Binary, PlistFormat::Xml}) {
        const auto bytes = PropertyList::Write(*value, format);
        if (bytes.empty()) continue;  // nulls, NULs in strings, dates out of range
        if (!PropertyList::Parse(std::span<const uint8_t>(bytes), "written")) std::abort();
    }
    return 0;
}
