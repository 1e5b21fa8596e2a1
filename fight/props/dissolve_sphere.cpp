/*
 * Takes the renderer's material once at the start, then writes a sine of game time into it every
 * frame; without a material, Update does nothing.
 */
#include "fight/props/dissolve_sphere.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace fight {

void DissolveSphere::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) dissolveMaterial = renderer->material();
}

void DissolveSphere::Update() {
    if (!dissolveMaterial) return;
    dissolveMaterial->SetFloat("_DissolveAmount", 0.5f + 0.5f * std::sin(engine::Time::time()));
}

}  // namespace fight
