#pragma once
// Set-up for scenes whose effects read scene depth: the camera on the same object also renders
// a depth texture, which mobile renderers otherwise leave out.

#include "engine/core/core.h"

namespace fight {

class FixMobileDepth : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace fight
