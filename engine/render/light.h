#pragma once
// A light source. A new light is directional, white, intensity 1.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;      // point and spot lights
    float spotAngle = 30.f;  // degrees, full cone
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f;
    int cullingMask = -1;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
