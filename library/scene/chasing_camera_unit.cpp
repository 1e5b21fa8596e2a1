/*
 * Keeps a wanted framing and a wanted root position, and writes both to the transforms once per
 * frame. Preset changes and blends only alter the framing fields, and a retargeting glide only
 * alters the offset from the target; LateUpdate turns these into positions. Awake must find the
 * chain and build the name map before it applies the first preset. The two kinds of routine have
 * separate handles, so a blend and a glide can run together.
 */
#include "library/scene/chasing_camera_unit.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

using engine::AnimationCurve;
using engine::Coroutine;
using engine::Debug;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

// Gives the rig a preset 0 with the default framing, so the Init call in Awake has something to
// apply even when no presets were configured.
ChasingCameraUnit::ChasingCameraUnit() {
    ValueInfo start;
    start.Name = "Start";
    valueInfos_.push_back(start);
}

void ChasingCameraUnit::Awake() {
    FindChain();
    BuildDictionary();
    Init(transform()->position());
}

// A missing child leaves its reference empty, and without a pivot there is no camera either.
// LateUpdate tests both references and searches again.
void ChasingCameraUnit::FindChain() {
    Transform* root = transform();
    pivot_ = root->childCount() > 0 ? root->GetChild(0) : nullptr;
    Transform* p = pivot_.get();
    camTrans_ = p && p->childCount() > 0 ? p->GetChild(0) : nullptr;
}

void ChasingCameraUnit::SetValueInfos(std::vector<ValueInfo> infos) {
    valueInfos_ = std::move(infos);
    BuildDictionary();
}

void ChasingCameraUnit::BuildDictionary() {
    valueInfoDictionary_.clear();
    // Map values are 16-bit indexes, so the count is capped at 65535 and the last index stored is
    // 65534; without the cap, later indexes would wrap round to the first presets.
    const size_t n = std::min<size_t>(valueInfos_.size(), std::numeric_limits<uint16_t>::max());
    if (valueInfos_.size() > n) {
        Debug::LogWarning("ChasingCameraUnit: only the first " + std::to_string(n) +
                          " presets can be reached by name");
    }
    for (size_t i = 0; i < n; ++i) {
        auto [it, added] =
            valueInfoDictionary_.emplace(valueInfos_[i].Name, static_cast<uint16_t>(i));
        if (!added) {
            Debug::LogWarning("ChasingCameraUnit: the preset name '" + valueInfos_[i].Name +
                              "' is used twice; the first one is kept");
        }
    }
}

void ChasingCameraUnit::Init(Vector3 pos) {
    transform()->SetPosition(pos);
    offsetFromTarget_ = Vector3(0);
    ChangeValue(static_cast<uint16_t>(0));
}

// Both lookups log a miss and return null, and their callers then leave the framing and any
// running blend as they were. The pointer leads into valueInfos_, so it must not be kept past a
// call to SetValueInfos.
const ChasingCameraUnit::ValueInfo* ChasingCameraUnit::Resolve(uint16_t index) const {
    if (index < valueInfos_.size()) return &valueInfos_[index];
    Debug::Log("ChasingCameraUnit: index was out of range. (" + std::to_string(index) + ")");
    return nullptr;
}

const ChasingCameraUnit::ValueInfo* ChasingCameraUnit::Resolve(const std::string& name) const {
    auto it = valueInfoDictionary_.find(name);
    if (it != valueInfoDictionary_.end() && it->second < valueInfos_.size()) {
        return &valueInfos_[it->second];
    }
    Debug::Log("ChasingCameraUnit: key was not found. (" + name + ")");
    return nullptr;
}

void ChasingCameraUnit::ChangeValue(uint16_t index) {
    if (const ValueInfo* v = Resolve(index)) ChangeValue(*v);
}

void ChasingCameraUnit::ChangeValue(const std::string& name) {
    if (const ValueInfo* v = Resolve(name)) ChangeValue(*v);
}

void ChasingCameraUnit::ChangeValue(const ValueInfo& valueInfo) {
    // valueInfo may live in valueInfos_; copy before anything else can touch it.
    const ValueInfo v = valueInfo;
    // A blend still running would overwrite the new framing on its next step, so it is stopped
    // before the fields are set.
    MonoBehaviourExtensions::SafeStopCoroutine(this, changeValueRoutine_);
    height = v.Height;
    length = v.Length;
    angles = v.Angles;
    offset = v.Offset;
}

void ChasingCameraUnit::ChangeValueWithAnim(uint16_t index, float time,
                                            std::optional<AnimationCurve> curve) {
    if (const ValueInfo* v = Resolve(index)) ChangeValueWithAnim(*v, time, std::move(curve));
}

void ChasingCameraUnit::ChangeValueWithAnim(const std::string& name, float time,
                                            std::optional<AnimationCurve> curve) {
    if (const ValueInfo* v = Resolve(name)) ChangeValueWithAnim(*v, time, std::move(curve));
}

// The routine takes the preset by value, so its copy lives as long as the blend and replacing the
// presets meanwhile does not affect it.
void ChasingCameraUnit::ChangeValueWithAnim(const ValueInfo& valueInfo, float time,
                                            std::optional<AnimationCurve> curve) {
    MonoBehaviourExtensions::SafeStartCoroutine(
        this, changeValueRoutine_, ChangeValueRoutine(valueInfo, time, std::move(curve)));
}

void ChasingCameraUnit::ChaseTargetWithAnim(Transform* newTarget, float time,
                                            std::optional<AnimationCurve> curve) {
    MonoBehaviourExtensions::SafeStartCoroutine(
        this, chaseTargetRoutine_,
        ChaseTargetRoutine(Ref<Transform>(newTarget), time, std::move(curve)));
}

Routine ChasingCameraUnit::ChangeValueRoutine(ValueInfo info, float time,
                                              std::optional<AnimationCurve> curve) {
    // The blend starts from the fields as they stand, not from a preset, so one begun halfway
    // through another has no jump.
    const float startHeight = height, startLength = length;
    const Vector3 startOffset = offset, startAngles = angles;
    const float total = time == 0 ? animTime : time;
    const AnimationCurve ease = curve ? *curve : animCurve;
    float elapsed = 0;
    // Going from height 2 to 6 over 2 seconds with a linear curve, an elapsed time of 0.5 gives
    // weight 0.25 and height 3. A total of 0 or less skips the loop, which also avoids dividing by
    // zero.
    while (elapsed < total) {
        // Lerps clamp their weight, so an overshooting curve holds at the ends. Angles blend
        // as plain numbers: 350 to 10 runs back through 180.
        const float w = ease.Evaluate(elapsed / total);
        height = engine::Mathf::Lerp(startHeight, info.Height, w);
        length = engine::Mathf::Lerp(startLength, info.Length, w);
        angles = engine::Lerp(startAngles, info.Angles, w);
        offset = engine::Lerp(startOffset, info.Offset, w);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last step in the loop falls short of the full time, and a curve need not end at 1, so
    // the exact preset values are set here.
    height = info.Height;
    length = info.Length;
    angles = info.Angles;
    offset = info.Offset;
}

Routine ChasingCameraUnit::ChaseTargetRoutine(Ref<Transform> newTarget, float time,
                                              std::optional<AnimationCurve> curve) {
    target = newTarget;
    const Vector3 start = transform()->position();
    const float total = time == 0 ? animTime : time;
    const AnimationCurve ease = curve ? *curve : animCurve;
    float elapsed = 0;
    while (elapsed < total) {
        // The target may be destroyed (or replaced) while we glide: a gone target ends the
        // glide rather than being read.
        Transform* t = target.get();
        if (!t) break;
        const float w = ease.Evaluate(elapsed / total);
        const Vector3 targetPos = t->position();
        // LateUpdate adds the target's position back, which leaves the root on the line from start
        // to target. With start x 0, target x 10 and weight 0.25, the offset is 2.5 - 10 = -7.5,
        // and the root lands at 2.5. Reading the target anew each frame lets the glide end on a
        // moving one.
        offsetFromTarget_ = engine::Lerp(start, targetPos, w) - targetPos;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // From here the root sits exactly on the target; this also drops the leftover offset of a
    // glide cut short by a lost target.
    offsetFromTarget_ = Vector3(0);
}

// Axes outside the set keep the root's present value. With X and Z chosen, a root at (1, 2, 3)
// sent to (7, 8, 9) goes to (7, 2, 9).
void ChasingCameraUnit::ChangePosition(Vector3 position) {
    newPos_ = transform()->position();
    if (HasAxis(chaseAxis, ChaseAxis::X)) newPos_.x = position.x;
    if (HasAxis(chaseAxis, ChaseAxis::Y)) newPos_.y = position.y;
    if (HasAxis(chaseAxis, ChaseAxis::Z)) newPos_.z = position.z;
    transform()->SetPosition(newPos_);
}

void ChasingCameraUnit::LateUpdate() {
    // A chain built after the component was added is picked up here.
    if (!pivot_ || !camTrans_) FindChain();
    if (Transform* p = pivot_.get()) {
        p->SetLocalPosition({0, height, 0});
        p->SetLocalEulerAngles(angles);
    }
    // This position is in the pivot's space, so turning the pivot swings the camera around it.
    // Length 10 and offset (0, 1, 0) give (0, 1, -10).
    if (Transform* c = camTrans_.get()) c->SetLocalPosition(offset + Vector3(0, 0, -length));
    // Without a target the root stays put, while the framing above is still applied.
    if (Transform* t = target.get()) ChangePosition(t->position() + offsetFromTarget_);
}

}  // namespace tarnwick
