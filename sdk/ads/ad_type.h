#pragma once
// The kinds of advertisement; their names are the texts analytics events carry.

#include <cstdint>

namespace qxsdk {

enum class AdType : int32_t { interstitial = 0, rewarded = 1, banner = 2 };

inline const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::interstitial:
            return "interstitial";
        case AdType::rewarded:
            return "rewarded";
        case AdType::banner:
            return "banner";
    }
    return "";
}

}  // namespace qxsdk
