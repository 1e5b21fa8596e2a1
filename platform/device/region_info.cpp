/*
 * Looks up regions by code or English name, scanning one shared table from the start and answering
 * a copy of the first row that matches regardless of case.
 */
#include "platform/device/region_info.h"

#include <cctype>

namespace platform {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Also keeps b[i] in range below. Names must match in full; a prefix finds nothing.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because toupper is undefined for negative char values.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const std::vector<RegionInfo>& Regions::All() {
    // Built once, on first use. Rows hold string views, so copying a row doesn't copy its text.
    static const std::vector<RegionInfo> table = {
#include "platform/device/region_table.inc"
    };
    return table;
}

std::optional<RegionInfo> Regions::FromTwoLetter(std::string_view code) {
    if (code.size() != 2) return std::nullopt;
    for (const auto& r : All()) {
        if (EqualsIgnoreCase(r.twoLetterCode, code)) return r;
    }
    return std::nullopt;
}

std::optional<RegionInfo> Regions::FromThreeLetter(std::string_view code) {
    if (code.size() != 3) return std::nullopt;
    for (const auto& r : All()) {
        if (EqualsIgnoreCase(r.threeLetterCode, code)) return r;
    }
    return std::nullopt;
}

std::optional<RegionInfo> Regions::FromEnglishName(std::string_view name) {
    for (const auto& r : All()) {
        if (EqualsIgnoreCase(r.englishName, name)) return r;
    }
    return std::nullopt;
}

}  // namespace platform
