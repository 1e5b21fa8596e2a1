/*
 * Swings the arm in a coroutine and works out the flight of what it throws. Launch stores the
 * passenger, target and callback; Throw turns the arm from rest to load to fire angle and calls
 * Release once on the way. Release reads the stored fields, gets velocity and time from the static
 * solver and hands them to the callback, applying no motion itself.
 */
#include "fight/tower/catapult.h"

#include <cmath>
#include <string>

#include "library/shell/mono_behaviour_extensions.h"

namespace fight {

using engine::Vector3;

namespace {

// Also rejects the infinities and NaN that the solver's divisions by x can give.
bool UsableTime(float squared) {
    return std::isfinite(squared) && squared > 0;
}

}  // namespace

void Catapult::ResetCatapult() {
    SetArm(initRotX);
}

void Catapult::Launch(engine::Transform* newPassenger, Vector3 newTarget,
                      ReleaseCallback callback) {
    passenger = newPassenger;
    target = newTarget;
    onRelease = std::move(callback);
    if (passenger && bulletPoint) {
        passenger->SetParent(bulletPoint.get(), true);
        // Set after the parenting, so that zero means the seat and not a spot relative to the old
        // parent.
        passenger->SetLocalPosition(Vector3(0.f));
    }
    tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(this, throwRoutine_, Throw());
}

void Catapult::SetArm(float angle) {
    if (movePart) movePart->SetLocalRotation(engine::Euler(angle, 0, 0));
}

engine::Routine Catapult::Throw() {
    SetArm(initRotX);
    float t = 0;
    if (loadTime > 0) {
        while (true) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            if (t >= loadTime) break;
            SetArm(engine::Mathf::Lerp(initRotX, loadRotX, loadCurve.Evaluate(t / loadTime)));
        }
    }
    SetArm(loadRotX);
    t = 0;
    bool released = false;
    while (true) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // Tested before the exit below, so a long frame from 0.7 to 1.1 s of a 1 s swing still
        // releases. The seat is then where the previous frame's angle put it. A fireTime of 0
        // releases on the first frame without dividing.
        if (!released && (fireTime <= 0 || t / fireTime > releaseRatio)) {
            released = true;
            Release();
        }
        if (t >= fireTime) break;
        SetArm(engine::Mathf::Lerp(loadRotX, fireRotX, fireCurve.Evaluate(t / fireTime)));
    }
    // A ratio of 1 or more is never passed inside the swing: the passenger goes at its end.
    if (!released) Release();
    SetArm(fireRotX);
}

void Catapult::Release() {
    if (passenger) passenger->SetParent(nullptr, true);
    releaseStart = bulletPoint ? bulletPoint->position() : transform()->position();
    releaseEnd = target;
    releaseApex = GetArcApex(releaseStart, releaseEnd);
    float time = 0;
    const Vector3 velocity =
        GetStartVelocity(releaseStart, releaseApex, releaseEnd, kGravity, time);
    if (onRelease) onRelease(velocity, time);
}

Vector3 Catapult::GetArcApex(Vector3 start, Vector3 end) {
    return (start + end) * 0.5f + engine::Vec3::up * (engine::Magnitude(end - start) * kArcHeight);
}

float Catapult::GetMoveFromZeroTime(Vector3 p1, Vector3 p2, float g) {
    // Comes from x = vx t and y = vy t + g t^2 / 2 at both points, with vy eliminated. For p1 (5,
    // 3), p2 (10, 0) and g = -10 it is -0.2 * 6 / -0.5 = 2.4, so T is about 1.55.
    const float squared = (2.f / g) * (p1.y * p2.x / p1.x - p2.y) / (p1.x / p2.x - 1.f);
    if (!UsableTime(squared)) {
        engine::Debug::LogWarning("Catapult: no flight through (" + std::to_string(p1.x) + ", " +
                                  std::to_string(p1.y) + ") to (" + std::to_string(p2.x) + ", " +
                                  std::to_string(p2.y) + "); the flight takes no time");
        return 0;
    }
    return std::sqrt(squared);
}

Vector3 Catapult::GetStartVelocity(Vector3 start, Vector3 apex, Vector3 end, float g, float& time) {
    const Vector3 p1 = apex - start;
    const Vector3 p2 = end - start;
    // The tolerance grows with the distance: for p2.x = 10 it is 0.0011.
    const bool halfWay = std::abs(p1.x - p2.x * 0.5f) <= 1e-4f * (1.f + std::abs(p2.x));
    if (halfWay) {
        // The apex is reached at half the time: T^2 = (-4 / g) (2 p1.y - p2.y). This is the
        // general form with p1.x / p2.x = 1/2, without the divisions by x.
        const float squared = (-4.f / g) * (2.f * p1.y - p2.y);
        if (UsableTime(squared)) {
            time = std::sqrt(squared);
        } else {
            if (engine::SqrMagnitude(p2) > 0)
                engine::Debug::LogWarning("Catapult: the apex gives no flight; it takes no time");
            time = 0;
        }
    } else {
        time = GetMoveFromZeroTime(p1, p2, g);
    }
    if (time <= 0) {
        time = 0;
        return Vector3(0.f);
    }
    // Solves p2 = v T + g T^2 / 2 for v, so the apex matters only through T. Going 10 across in
    // 1.55 s starts at about (6.45, 7.75).
    return p2 / time - engine::Vec3::up * (time * g * 0.5f);
}

}  // namespace fight
