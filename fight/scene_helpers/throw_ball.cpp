/*
 * Start looks up the camera once; Update then writes the power to the text, applies the wheel and
 * handles the fire button, in that order. A wheel turn therefore counts for a throw in the same
 * frame but reaches the text on the next one.
 */
#include "fight/scene_helpers/throw_ball.h"

#include <cstdio>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace fight {

using engine::Vector3;

namespace {

// Up to seven significant digits without trailing zeros: 10.1, 11.04622.
std::string Shown(float value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.7g", static_cast<double>(value));
    return out;
}

}  // namespace

void ThrowBall::Start() {
    camera_ = GetComponent<engine::Camera>();
    if (!camera_) engine::Debug::LogWarning("ThrowBall " + name() + ": no camera to throw from");
}

void ThrowBall::Update() {
    if (engine::Text* t = text.get()) t->SetText(kTextPrefix + Shown(forceMultiplier));

    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    // Only the sign of the wheel counts. The steps multiply, so one up and one down from 10 gives
    // 10.1 and then 9.999.
    if (wheel > 0)
        forceMultiplier *= kScrollUp;
    else if (wheel < 0)
        forceMultiplier *= kScrollDown;

    if (!engine::Input::GetButtonDown("Fire1")) return;
    engine::Camera* camera = camera_.get();
    if (!camera || !ball.valid()) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::GameObject* thrown = ball.Instantiate(ray.origin, engine::QuatIdentity());
    if (!thrown) return;
    engine::Rigidbody* body = thrown->GetComponent<engine::Rigidbody>();
    if (!body) {
        // The copy stays in the scene without a push, and the flag limits the warning to one per
        // component.
        if (!warnedNoBody_)
            engine::Debug::LogWarning("ThrowBall " + name() + ": the ball has no rigid body");
        warnedNoBody_ = true;
        return;
    }
    body->AddForce(ray.direction * forceMultiplier, engine::ForceMode::Force);
}

}  // namespace fight
