#pragma once
// The desktop backend's fixture scene: a lit red box on a green ground plane under a gradient
// sky, with fog, seen by one camera; the colours are chosen far apart so a picture of it can
// be checked region by region. The benchmark draws the same scene.

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

namespace fixture {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 360;

inline constexpr engine::Color kBoxColor{0.9f, 0.1f, 0.1f, 1};
inline constexpr engine::Color kGroundColor{0.2f, 0.6f, 0.2f, 1};
inline constexpr engine::Color kFogColor{0.85f, 0.8f, 0.55f, 1};
inline constexpr engine::Color kSkyTop{0.1f, 0.2f, 0.7f, 1};
inline constexpr engine::Color kSkyBottom{0.3f, 0.3f, 0.3f, 1};
inline constexpr engine::Color kAmbient{0.3f, 0.3f, 0.3f, 1};
inline constexpr float kLightIntensity = 0.6f;
// The light travels along (0, -sin 30, cos 30): away from the camera and down.
inline constexpr float kLightPitch = 30.f;
inline constexpr engine::Vector3 kBoxPosition{0, 1, 0};
inline constexpr engine::Vector3 kCameraPosition{0, 2.5f, -7};
inline constexpr engine::Vector3 kCameraTarget{0, 0.8f, 0};

// The overlay canvas: a bar filled to half from the left, bottom left; a text, top left.
inline constexpr engine::Color kBarColor{0.95f, 0.6f, 0.05f, 1};
inline constexpr engine::Rect kBarRect{20, 20, 240, 40};  // screen pixels, origin bottom-left
inline constexpr float kBarFill = 0.5f;
inline constexpr engine::Color kTextColor{0.02f, 0.02f, 0.02f, 1};
inline constexpr engine::Rect kTextRect{20, kHeight - 20 - 48, 360, 48};
inline constexpr int kTextSize = 36;
inline constexpr const char* kText = "Stick Fighter";

struct Scene {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::GameObject> ground;
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::GameObject> text;
};

// Builds the scene in the current engine with the given fog mode and sets the screen size.
Scene BuildScene(engine::FogMode fog = engine::FogMode::ExponentialSquared,
                 bool withCanvas = true);

// Fog settings of each mode that leave the box nearly clear and the far ground all fog.
void SetFog(engine::FogMode mode);

}  // namespace fixture
