#pragma once
// A sphere whose material dissolves in and out: "_DissolveAmount" swings between 0 and 1 with
// game time, a period of 2 pi seconds. It works on the renderer's own copy of the material.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace fight {

class DissolveSphere : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> dissolveMaterial;

    void Start() override;
    void Update() override;
};

}  // namespace fight
