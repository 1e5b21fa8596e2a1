#pragma once
// Parameters of an analytics event: ordered pairs (never sorted), each value one of the kinds
// the analytics plugin takes, or a kind it does not (left out when sent).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qxsdk {

struct MissingValue {
    bool operator==(const MissingValue&) const = default;
};
// A value of a kind the plugin has no put for (a short, a list...): named so that leaving it
// out can be seen.
struct OtherValue {
    std::string kind;
    bool operator==(const OtherValue&) const = default;
};

using EventValue =
    std::variant<std::string, bool, int32_t, int64_t, float, double, MissingValue, OtherValue>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;

}  // namespace qxsdk
