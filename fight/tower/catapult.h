#pragma once
// The catapult of the tower stages: an arm (`movePart`) turned about its local X axis, with the
// seat (`bulletPoint`) at its end. A launch seats the passenger, swings the arm back (the load)
// and then forward (the throw), and lets the passenger go part-way through the throw, handing
// the start velocity and the flight time of a ballistic arc to the target to the caller. The
// catapult is oriented so that its local X lies on world depth: the arm swings in the fight's
// x-y plane.
//
// The solver is static: a body leaving a start point with constant horizontal speed under
// gravity `g` along world up, through an apex, to an end point.

#include <functional>

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"

namespace fight {

class Catapult : public engine::Behaviour {
public:
    // Gravity of every flight the catapult and the tower stage compute.
    static constexpr float kGravity = -10.f;
    // The apex of the arc sits this much of the distance above the middle of the way.
    static constexpr float kArcHeight = 0.3f;

    using ReleaseCallback = std::function<void(engine::Vector3 velocity, float flightTime)>;

    // Configured on the scene object.
    engine::Ref<engine::Transform> movePart;
    engine::Ref<engine::Transform> bulletPoint;
    float initRotX = -90;
    float loadRotX = -90;
    float loadTime = 1;
    engine::AnimationCurve loadCurve;
    float fireRotX = -90;
    float fireTime = 1;
    engine::AnimationCurve fireCurve;
    float releaseRatio = 0.8f;

    // Run time, from the last launch.
    engine::Ref<engine::Transform> passenger;
    engine::Vector3 target{0, 0, 0};
    ReleaseCallback onRelease;
    engine::Vector3 releaseStart{0, 0, 0};
    engine::Vector3 releaseApex{0, 0, 0};
    engine::Vector3 releaseEnd{0, 0, 0};

    // Arm to its rest angle at once.
    void ResetCatapult();
    // Seats `passenger` and starts the throw; a throw still running is replaced.
    void Launch(engine::Transform* passenger, engine::Vector3 target, ReleaseCallback onRelease);
    engine::Transform* MovePart() const { return movePart.get(); }
    bool isThrowing() const { return throwRoutine_.running(); }

    // Time T at which a body leaving the origin, with constant horizontal speed, through `p1`
    // reaches `p2` (only x and y are used). A flight that has no finite positive time (p1 or p2
    // straight above the origin, or no arc through the points) answers 0, with a warning.
    static float GetMoveFromZeroTime(engine::Vector3 p1, engine::Vector3 p2, float g);
    // The start velocity of the flight from `start` through `apex` to `end`, and its time in
    // `time`. An apex half-way along x (the arc rule) uses the closed form, which stays finite
    // for an end straight above or below the start. A time of 0 gives a zero velocity: the
    // flight is over at once.
    static engine::Vector3 GetStartVelocity(engine::Vector3 start, engine::Vector3 apex,
                                            engine::Vector3 end, float g, float& time);
    // The apex of the arc from `start` to `end`.
    static engine::Vector3 GetArcApex(engine::Vector3 start, engine::Vector3 end);

private:
    void SetArm(float angle);
    void Release();
    engine::Routine Throw();

    engine::Coroutine throwRoutine_;
};

}  // namespace fight
