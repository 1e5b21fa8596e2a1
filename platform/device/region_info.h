#pragma once
// The regions the platform knows: ISO 3166 two- and three-letter codes with English names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegionInfo {
    std::string_view twoLetterCode;    // "US"
    std::string_view threeLetterCode;  // "USA"
    std::string_view englishName;      // "United States"
};

class Regions {
public:
    static const std::vector<RegionInfo>& All();  // in the platform's order (by two-letter code)
    // Case-insensitive lookups; none for an unknown code.
    static std::optional<RegionInfo> FromTwoLetter(std::string_view code);
    static std::optional<RegionInfo> FromThreeLetter(std::string_view code);
    static std::optional<RegionInfo> FromEnglishName(std::string_view name);
};

}  // namespace platform
