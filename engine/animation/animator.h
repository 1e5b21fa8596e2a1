#pragma once
// Animator: plays an AnimatorController on the named bones below its object. It evaluates in the
// animation phase of the frame (after Update and the frame routines, before LateUpdate and IK)
// and writes the local rotations (and positions, where a clip has them) of the bones it
// animates; other bones keep their values.
//
// - Triggers reach their state from any state; a trigger without a transition stays pending.
// - While disabled it writes nothing, so the bones keep the last pose.
// - Enabling it, or activating its object again, restarts it: the default state from its start,
//   default parameters, no pending trigger.
// Bones are found by name below the animator, depth-first, the first match winning, whenever it
// restarts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

class Animator : public Behaviour {
public:
    float speed = 1.f;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Takes a controller and restarts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerPending(std::string_view name) const;
    void SetFloat(std::string_view name, float value);  // unknown names are ignored
    float GetFloat(std::string_view name) const;        // 0 for unknown names

    // The state playing now ("" without a controller) and the seconds spent in it.
    std::string currentStateName() const;
    float stateTime() const { return stateTime_; }

    // Back to the default state with default parameters and no pending trigger.
    void Restart();
    // Advances by `dt` seconds and writes the pose (the animation phase calls this).
    void Evaluate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Bone {
        std::string name;
        Ref<Transform> transform;
        Quaternion rotation{1, 0, 0, 0};  // the last pose written
        Vector3 position{0, 0, 0};
        bool hasPosition = false;
        bool written = false;
        Quaternion fadeRotation{1, 0, 0, 0};  // the pose faded from
        Vector3 fadePosition{0, 0, 0};
        bool fadeHasPosition = false;
    };
    void Bind();
    void Enter(int state, bool fade);
    void SampleState(int state, float time);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Bone> bones_;
    std::vector<std::vector<std::vector<const BoneTrack*>>> tracks_;  // state, motion, bone
    std::vector<float> floats_;
    std::vector<std::string> pendingTriggers_;
    int state_ = -1;
    float stateTime_ = 0;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    // Scratch of one sample: per bone, summed weights.
    std::vector<Quaternion> sampleRot_;
    std::vector<Vector3> samplePos_;
    std::vector<float> sampleWeight_;
    std::vector<float> samplePosWeight_;
};

// The animation pass of one engine: every active, enabled animator, in the order they woke.
class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    static AnimationSystem* Of(Engine* engine);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Run(float dt);

private:
    Engine& engine_;
    int handler_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
