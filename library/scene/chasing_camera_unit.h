#pragma once
// The camera rig: one camera placed relative to a chased target through a chain of three
// objects, root (this component) -> pivot (its first child) -> camera (the pivot's first child).
// The root follows the target on the chosen world axes, the pivot is raised by `height` and
// turned by `angles`, and the camera is pulled back by `length` and shifted by `offset`.
// Named presets switch the framing at once or as a blend over time; retargeting glides the
// root from where it stands to a (possibly moving) new target.
//
// Blends run in game time, as routines on the rig; the placement runs in LateUpdate, after the
// routines of the frame have stepped. A destroyed target counts as no target.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace tarnwick {

enum class ChaseAxis : uint8_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };

constexpr ChaseAxis operator|(ChaseAxis a, ChaseAxis b) {
    return static_cast<ChaseAxis>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr ChaseAxis operator&(ChaseAxis a, ChaseAxis b) {
    return static_cast<ChaseAxis>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr ChaseAxis& operator|=(ChaseAxis& a, ChaseAxis b) {
    return a = a | b;
}
constexpr bool HasAxis(ChaseAxis set, ChaseAxis axis) {
    return (set & axis) != ChaseAxis::None;
}

// One named framing of the rig.
struct ChasingCameraUnitValueInfo {
    std::string Name;
    float Height = 2;
    float Length = 10;
    engine::Vector3 Angles{15, -40, 0};
    engine::Vector3 Offset{0, 0, 0};
};

class ChasingCameraUnit : public engine::Behaviour {
public:
    using ValueInfo = ChasingCameraUnitValueInfo;

    ChasingCameraUnit();

    // The current framing, applied at the next placement.
    float height = 2;
    float length = 10;
    engine::Vector3 angles{15, -40, 0};
    engine::Vector3 offset{0, 0, 0};
    // Defaults of a blend whose caller passes 0 or no curve. The curve is linear until the
    // scene sets one.
    float animTime = 1;
    engine::AnimationCurve animCurve;
    engine::Ref<engine::Transform> target;
    ChaseAxis chaseAxis = ChaseAxis::All;

    float Height() const { return height; }
    void SetHeight(float v) { height = v; }
    float Length() const { return length; }
    void SetLength(float v) { length = v; }
    engine::Vector3 Angles() const { return angles; }
    void SetAngles(engine::Vector3 v) { angles = v; }
    engine::Vector3 Offset() const { return offset; }
    void SetOffset(engine::Vector3 v) { offset = v; }
    engine::Transform* Target() const { return target.get(); }
    void SetTarget(engine::Transform* t) { target = t; }

    // The presets in configured order (index = position). Replacing them rebuilds the name map;
    // a repeated name is reported and the first preset of that name is kept for lookups.
    const std::vector<ValueInfo>& valueInfos() const { return valueInfos_; }
    void SetValueInfos(std::vector<ValueInfo> infos);

    // Puts the root at `pos`, clears the retargeting offset and applies preset 0 at once.
    void Init(engine::Vector3 pos);
    void ChangeValue(uint16_t index);
    void ChangeValue(const std::string& name);
    void ChangeValue(const ValueInfo& valueInfo);
    // An animTime of 0 means the rig's animTime; no curve means the rig's animCurve.
    void ChangeValueWithAnim(uint16_t index, float animTime = 0,
                             std::optional<engine::AnimationCurve> animCurve = std::nullopt);
    void ChangeValueWithAnim(const std::string& name, float animTime = 0,
                             std::optional<engine::AnimationCurve> animCurve = std::nullopt);
    void ChangeValueWithAnim(const ValueInfo& valueInfo, float animTime,
                             std::optional<engine::AnimationCurve> animCurve = std::nullopt);
    void ChaseTargetWithAnim(engine::Transform* newTarget, float animTime = 0,
                             std::optional<engine::AnimationCurve> animCurve = std::nullopt);
    // Moves the root to `position` on the chase axes only.
    void ChangePosition(engine::Vector3 position);

    engine::Transform* pivot() const { return pivot_.get(); }
    engine::Transform* camTrans() const { return camTrans_.get(); }
    engine::Vector3 offsetFromTarget() const { return offsetFromTarget_; }
    engine::Vector3 newPos() const { return newPos_; }
    const engine::Coroutine& changeValueRoutine() const { return changeValueRoutine_; }
    const engine::Coroutine& chaseTargetRoutine() const { return chaseTargetRoutine_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void FindChain();
    void BuildDictionary();
    const ValueInfo* Resolve(uint16_t index) const;
    const ValueInfo* Resolve(const std::string& name) const;
    engine::Routine ChangeValueRoutine(ValueInfo info, float time,
                                       std::optional<engine::AnimationCurve> curve);
    engine::Routine ChaseTargetRoutine(engine::Ref<engine::Transform> newTarget, float time,
                                       std::optional<engine::AnimationCurve> curve);

    std::vector<ValueInfo> valueInfos_;
    engine::Ref<engine::Transform> pivot_;
    engine::Ref<engine::Transform> camTrans_;
    std::unordered_map<std::string, uint16_t> valueInfoDictionary_;
    engine::Vector3 newPos_{0, 0, 0};
    engine::Vector3 offsetFromTarget_{0, 0, 0};
    engine::Coroutine changeValueRoutine_;
    engine::Coroutine chaseTargetRoutine_;
};

}  // namespace tarnwick
