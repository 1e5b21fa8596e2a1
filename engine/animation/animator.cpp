/*
 * Plays one controller state at a time on bones looked up by name and writes the result into their
 * local transforms. A restart binds bones and tracks, resets parameters and triggers and enters
 * the first state; each Evaluate then takes at most one trigger, advances the clock, samples the
 * state into the scratch arrays and fades from the pose Enter saved. bones_, the innermost lists
 * of tracks_ and the scratch arrays share one index, so Bind sizes them together. AnimationSystem
 * calls Evaluate from its phase handler.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

void Animator::Awake() {
    if (AnimationSystem* s = AnimationSystem::Of(gameObject()->engine())) s->Add(this);
}

void Animator::OnDestroy() {
    if (Engine* e = gameObject()->engine())
        if (AnimationSystem* s = e->GetService<AnimationSystem>()) s->Remove(this);
}

void Animator::OnEnable() {
    Restart();
}

// tracks_ holds raw pointers taken from the controller's clips, so a new controller has to be
// bound before the next evaluation; Restart does that and drops the old state index as well.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

namespace {

// The first transform named `name` at or below `t`: depth-first, self first, siblings in order.
Transform* FindInPreOrder(Transform* t, std::string_view name) {
    if (t->gameObject()->name() == name) return t;
    for (Transform* child : t->children()) {
        if (Transform* found = FindInPreOrder(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Animator::Bind() {
    if (!controller_) {
        bones_.clear();
        tracks_.clear();
        return;
    }
    // Every restart binds again (an actor's animator is enabled again in the middle of a
    // fight), so the lists of the last binding are reused in place rather than made anew.
    // Bones in the order their tracks are first met.
    size_t n = 0;
    controller_->ForEachTrack([&](const BoneTrack& t) {
        // Entries from n on are leftovers of the previous binding, so the search for a duplicate
        // stops at n. With tracks hip, arm, hip the third call returns early and n stays 2.
        const auto bound = bones_.begin() + static_cast<std::ptrdiff_t>(n);
        if (std::any_of(bones_.begin(), bound, [&](const Bone& b) { return b.name == t.bone; }))
            return;
        if (n == bones_.size()) bones_.emplace_back();
        Bone& b = bones_[n++];
        // The name's buffer is carried across the reset; the rest, above all `written`, returns to
        // its default so that no old pose is faded from.
        std::string name = std::move(b.name);
        b = Bone{};
        b.name = std::move(name);
        b.name.assign(t.bone);
        b.transform = FindInPreOrder(transform(), b.name);
    });
    bones_.resize(n);
    // Which track of each motion drives each bone, so that evaluation compares no names.
    tracks_.resize(controller_->states.size());
    for (size_t si = 0; si < controller_->states.size(); ++si) {
        const AnimatorState& s = controller_->states[si];
        tracks_[si].resize(s.motions.size());
        for (size_t m = 0; m < s.motions.size(); ++m) {
            // Null stands for a motion without a clip or a clip without a track for the bone;
            // SampleState skips both.
            tracks_[si][m].assign(bones_.size(), nullptr);
            if (!s.motions[m].clip) continue;
            for (size_t b = 0; b < bones_.size(); ++b)
                tracks_[si][m][b] = s.motions[m].clip->Track(bones_[b].name);
        }
    }
    sampleRot_.assign(bones_.size(), Quaternion(1, 0, 0, 0));
    samplePos_.assign(bones_.size(), Vector3(0.f));
    sampleWeight_.assign(bones_.size(), 0.f);
    samplePosWeight_.assign(bones_.size(), 0.f);
}

void Animator::Restart() {
    Bind();
    pendingTriggers_.clear();
    floats_.clear();
    // Stays -1 when there is no controller or it has no states, and Evaluate then does nothing.
    state_ = -1;
    stateTime_ = 0;
    fadeTime_ = fadeDuration_ = 0;
    if (!controller_) return;
    for (const AnimatorFloat& f : controller_->floats)
        floats_.push_back(f.defaultValue);
    if (!controller_->states.empty()) Enter(0, false);
}

// A trigger already waiting is not added twice, so setting it three times before an evaluation
// causes one transition. The order of setting decides which one Evaluate tries first.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerPending(name)) pendingTriggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(pendingTriggers_, [name](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerPending(std::string_view name) const {
    return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) !=
           pendingTriggers_.end();
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!controller_) return;
    const int i = controller_->FloatIndex(name);
    // A NaN would fail every comparison in SampleState and leave all blend weights at 0, so only
    // finite values are stored.
    if (i >= 0 && static_cast<size_t>(i) < floats_.size() && std::isfinite(value))
        floats_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    if (!controller_) return 0;
    const int i = controller_->FloatIndex(name);
    return i >= 0 && static_cast<size_t>(i) < floats_.size() ? floats_[static_cast<size_t>(i)]
                                                             : 0.f;
}

std::string Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<size_t>(state_)].name;
}

// Needs a controller and a valid state index. For a fade, each bone's starting pose is saved
// first: the last one written here, which in mid-fade is the blended one, so an interrupted fade
// carries on from where it was. A bone not written yet starts from its transform's current pose.
void Animator::Enter(int state, bool fade) {
    if (fade && controller_->transitionDuration > 0) {
        for (Bone& b : bones_) {
            Transform* t = b.transform.get();
            b.fadeRotation = b.written ? b.rotation : (t ? t->localRotation() : b.rotation);
            b.fadePosition = b.written ? b.position : (t ? t->localPosition() : b.position);
            b.fadeHasPosition = b.written && b.hasPosition;
        }
        fadeDuration_ = controller_->transitionDuration;
    } else {
        fadeDuration_ = 0;
    }
    fadeTime_ = 0;
    state_ = state;
    stateTime_ = 0;
}

// Sums weighted rotations and positions per bone and leaves normalizing to Evaluate. A weight sum
// of 0 means that nothing in this state drives the bone, which is why the sums are cleared even
// for a state without motions.
void Animator::SampleState(int state, float time) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    std::fill(sampleWeight_.begin(), sampleWeight_.end(), 0.f);
    std::fill(samplePosWeight_.begin(), samplePosWeight_.end(), 0.f);
    if (s.motions.empty()) return;

    // Weights of a 1D blend: the two motions around the parameter share it linearly.
    const size_t n = s.motions.size();
    float value = 0;
    if (n > 1) {
        const int p = controller_->FloatIndex(s.blendParameter);
        if (p >= 0 && static_cast<size_t>(p) < floats_.size())
            value = floats_[static_cast<size_t>(p)];
    }
    // With thresholds 0, 1 and 3 and a value of 1.5, the second motion gets (3 - 1.5) / (3 - 1) =
    // 0.75 and the third (1.5 - 1) / (3 - 1) = 0.25. Beyond either end the outermost motion plays
    // alone. Equal neighbouring thresholds cause no division by zero, as no value lies between
    // them.
    for (size_t m = 0; m < n; ++m) {
        float w = 0;
        if (n == 1) {
            w = 1;
        } else {
            const float th = s.motions[m].threshold;
            const float lo = m > 0 ? s.motions[m - 1].threshold : th;
            const float hi = m + 1 < n ? s.motions[m + 1].threshold : th;
            if ((m == 0 && value <= th) || (m + 1 == n && value >= th))
                w = 1;
            else if (value < th && value > lo)
                w = (value - lo) / (th - lo);
            else if (value >= th && value < hi)
                w = (hi - value) / (hi - th);
        }
        const AnimationClip* clip = s.motions[m].clip.get();
        if (w <= 0 || !clip) continue;
        const float local = clip->LocalTime(time);
        for (size_t b = 0; b < bones_.size(); ++b) {
            const BoneTrack* track = tracks_[static_cast<size_t>(state)][m][b];
            if (!track) continue;
            if (!track->rotations.empty()) {
                Quaternion q = AnimationClip::SampleRotation(*track, local);
                // q and -q are the same rotation, but their sum would cancel out; flipping q to
                // the side of the sum so far keeps the blend on the short way round.
                if (sampleWeight_[b] > 0 && glm::dot(q, sampleRot_[b]) < 0) q = -q;
                sampleRot_[b] = sampleWeight_[b] > 0 ? sampleRot_[b] + q * w : q * w;
                sampleWeight_[b] += w;
            }
            if (!track->positions.empty()) {
                const Vector3 p = AnimationClip::SamplePosition(*track, local);
                samplePos_[b] = samplePosWeight_[b] > 0 ? samplePos_[b] + p * w : p * w;
                samplePosWeight_[b] += w;
            }
        }
    }
}

void Animator::Evaluate(float dt) {
    if (!controller_ || state_ < 0) return;
    // One transition per evaluation: the first pending trigger that leads somewhere.
    for (size_t i = 0; i < pendingTriggers_.size(); ++i) {
        const int tr = controller_->TransitionIndex(pendingTriggers_[i]);
        if (tr < 0) continue;
        const int target =
            controller_->StateIndex(controller_->transitions[static_cast<size_t>(tr)].state);
        // The trigger is used up even if its transition names a state that is not found; later
        // ones wait for the next evaluation.
        pendingTriggers_.erase(pendingTriggers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (target >= 0) Enter(target, true);
        break;
    }
    // A non-finite dt or a negative product counts as 0. The speed scales the fade too: at speed 2
    // a fade of 0.1 seconds takes 0.05.
    const float step = std::isfinite(dt) ? std::max(0.f, dt * speed) : 0.f;
    stateTime_ += step;
    fadeTime_ += step;

    SampleState(state_, stateTime_);
    const float fade = fadeDuration_ > 0 ? std::min(1.f, fadeTime_ / fadeDuration_) : 1.f;
    for (size_t b = 0; b < bones_.size(); ++b) {
        Bone& bone = bones_[b];
        Transform* t = bone.transform.get();
        if (!t) continue;
        if (sampleWeight_[b] > 0) {
            Quaternion q = glm::normalize(sampleRot_[b]);
            if (fade < 1) q = glm::normalize(glm::slerp(bone.fadeRotation, q, fade));
            bone.rotation = q;
            bone.written = true;
            t->SetLocalRotation(q);
        }
        if (samplePosWeight_[b] > 0) {
            // Perhaps only some of the blended motions have position keys, hence the division: a
            // lone p weighted 0.25 gives 0.25p / 0.25 = p.
            Vector3 p = samplePos_[b] / samplePosWeight_[b];
            if (fade < 1 && bone.fadeHasPosition)
                p = bone.fadePosition + (p - bone.fadePosition) * fade;
            bone.position = p;
            bone.hasPosition = true;
            t->SetLocalPosition(p);
        } else {
            bone.hasPosition = false;
        }
    }
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    handler_ = engine.AddPhaseHandler(FramePhase::Animation, [this](float dt) { Run(dt); });
}

AnimationSystem::~AnimationSystem() {
    // The handler captured `this`, so it must not outlive the system.
    engine_.RemovePhaseHandler(handler_);
}

AnimationSystem* AnimationSystem::Of(Engine* engine) {
    if (!engine) return nullptr;
    return &engine->GetOrAddService<AnimationSystem>(*engine);
}

void AnimationSystem::Add(Animator* animator) {
    animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    std::erase(animators_, animator);
}

void AnimationSystem::Run(float dt) {
    // An animator may destroy or wake others only through the scene, never while this runs.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a->isActiveAndEnabled()) a->Evaluate(dt);
    }
}

}  // namespace engine
