#pragma once
// How often an ad mechanism turns to the publisher's cross-promotion service: a whole number
// under a remote parameter, read when the mechanism starts and again after every fetch of the
// remote configuration. An empty parameter keeps what was read before; one that is not a
// number reads as -1 (never ask).

#include <functional>

#include "engine/core/core.h"

namespace qxsdk {

class CrossPromoInterval {
public:
    explicit CrossPromoInterval(const char* key) : key_(key) {}

    // Reads now and after each fetch; `onRead` follows every read that found the parameter.
    void Watch(std::function<void()> onRead);
    void Stop();
    int value() const { return value_; }

private:
    void Read();

    const char* key_;
    int value_ = -1;
    std::function<void()> onRead_;
    engine::EventToken fetchToken_ = 0;
};

}  // namespace qxsdk
