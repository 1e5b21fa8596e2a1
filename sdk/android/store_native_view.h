#pragma once
// The store's in-app product view; there is none on this platform.

#include <string>

#include "engine/core/component.h"

namespace qxsdk {

class StoreNativeView : public engine::Behaviour {
public:
    void ShowAppInStore(const std::string& /*storeId*/) {}
};

}  // namespace qxsdk
