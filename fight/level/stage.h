#pragma once
// The root of a stage template: which sky it uses, what the single enemy holds, the poses the
// fighters stand in, where the player starts, an optional custom run view and obstacle, and the
// bonus items among its children (the farthest of them is where the run goes on a bonus stage).

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "fight/data/weapon_type.h"
#include "fight/props/bonus_item.h"
#include "library/scene/chasing_camera_unit.h"

namespace fight {

class PoseEditor;

class Stage : public engine::Behaviour {
public:
    int skyboxIndex = 0;
    int weaponTypeLeft = static_cast<int>(game::WeaponType::None);
    int weaponTypeRight = static_cast<int>(game::WeaponType::None);
    engine::Ref<PoseEditor> poseEditorBase;
    engine::Ref<PoseEditor> poseEditorRemote;
    engine::Ref<engine::Transform> localActorPoint;
    bool useCustomDashViewInfo = false;
    tarnwick::ChasingCameraUnitValueInfo dashViewInfo = DefaultDashView();
    engine::Ref<engine::Transform> obstacle;

    // Where the player starts without a point of its own: ten units to the left.
    static constexpr engine::Vector3 kDefaultActorPosition{-10, 0, 0};
    static tarnwick::ChasingCameraUnitValueInfo DefaultDashView();

    // Collects the bonus items and finds the farthest.
    void Awake() override;

    engine::Vector3 GetLocalActorPosition() const;
    // Shows every item again and makes `onHit` its only hit callback; answers the item count.
    int ResetBonusItems(std::function<void()> onHit);
    int CountHitBonusItems() const;

    const engine::Ref<PoseEditor>& GetPoseEditorBase() const { return poseEditorBase; }
    int GetWeaponTypeRight() const { return weaponTypeRight; }
    engine::Transform* GetObstacle() const { return obstacle.get(); }
    bool GetUseCustomDashViewInfo() const { return useCustomDashViewInfo; }
    const tarnwick::ChasingCameraUnitValueInfo& GetDashViewInfo() const { return dashViewInfo; }
    BonusItem* GetFarthestBonusItem() const { return farthestBonusItem_.get(); }
    const std::vector<engine::Ref<BonusItem>>& bonusItems() const { return bonusItems_; }

private:
    std::vector<engine::Ref<BonusItem>> bonusItems_;
    engine::Ref<BonusItem> farthestBonusItem_;
};

}  // namespace fight
