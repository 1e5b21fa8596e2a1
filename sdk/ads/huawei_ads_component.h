#pragma once
// The object the Huawei ads plugin sends its callbacks to. It passes each to its provider
// while it has one, and drops the provider when it is destroyed.

#include "engine/core/core.h"

namespace qxsdk {

class HuaweiAdsProvider;

class HuaweiAdsComponent : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    HuaweiAdsProvider* Service = nullptr;
};

}  // namespace qxsdk
