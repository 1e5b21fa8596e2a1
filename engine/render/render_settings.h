#pragma once
// Scene-wide drawing settings of the current engine: the skybox, fog and ambient light.
// A backend reads them every frame; the level sets skybox and fog per stage.
//
// The skybox is a material. A backend draws a gradient from its "_SkyColor" (top) to its
// "_GroundColor" (bottom) colours, or its main colour when it has neither, and its main texture
// when it has one; without a skybox material the camera's background colour is used.

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

struct RenderSettingsState : EngineService {
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.f};  // the flat ambient and the sky's
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.f};
    float ambientIntensity = 1.f;
    Ref<Light> sun;
};

class RenderSettings {
public:
    static RenderSettingsState& state();  // of the current engine

    static std::shared_ptr<Material> skybox() { return state().skybox; }
    static void SetSkybox(std::shared_ptr<Material> m) { state().skybox = std::move(m); }
    static bool fog() { return state().fog; }
    static void SetFog(bool on) { state().fog = on; }
    static Color fogColor() { return state().fogColor; }
    static void SetFogColor(Color c) { state().fogColor = c; }
    static FogMode fogMode() { return state().fogMode; }
    static void SetFogMode(FogMode m) { state().fogMode = m; }
    static float fogDensity() { return state().fogDensity; }
    static void SetFogDensity(float d) { state().fogDensity = d; }
    static float fogStartDistance() { return state().fogStartDistance; }
    static void SetFogStartDistance(float d) { state().fogStartDistance = d; }
    static float fogEndDistance() { return state().fogEndDistance; }
    static void SetFogEndDistance(float d) { state().fogEndDistance = d; }
    static Color ambientLight() { return state().ambientLight; }
    static void SetAmbientLight(Color c) { state().ambientLight = c; }
    static AmbientMode ambientMode() { return state().ambientMode; }
    static void SetAmbientMode(AmbientMode m) { state().ambientMode = m; }
    static float ambientIntensity() { return state().ambientIntensity; }
    static void SetAmbientIntensity(float i) { state().ambientIntensity = i; }

    // How much of the surface colour is left at `distance` from the camera (1: no fog,
    // 0: only fog colour), by the fog mode; 1 whenever fog is off.
    static float FogVisibility(float distance);
    static float FogVisibility(const RenderSettingsState& s, float distance);
};

}  // namespace engine
