/*
 * Gathers a stage's bonus items in Awake and picks the one with the largest world x; resetting and
 * hit counting later walk that same list.
 */
#include "fight/level/stage.h"

namespace fight {

tarnwick::ChasingCameraUnitValueInfo Stage::DefaultDashView() {
    tarnwick::ChasingCameraUnitValueInfo v;
    v.Height = 1.2f;
    v.Length = 7.f;
    v.Angles = {15, -50, 0};
    v.Offset = {0, 0, 0};
    return v;
}

void Stage::Awake() {
    bonusItems_.clear();
    for (BonusItem* item : GetComponentsInChildren<BonusItem>(true))
        bonusItems_.emplace_back(item);
    // Strictly farther only: the first of items at one x wins, and none at -100 or less counts.
    float best = -100.f;
    farthestBonusItem_ = nullptr;
    for (const auto& item : bonusItems_) {
        const float x = item->transform()->position().x;
        if (x > best) {
            best = x;
            farthestBonusItem_ = item;
        }
    }
}

engine::Vector3 Stage::GetLocalActorPosition() const {
    return localActorPoint ? localActorPoint->position() : kDefaultActorPosition;
}

int Stage::ResetBonusItems(std::function<void()> onHit) {
    int n = 0;
    for (const auto& item : bonusItems_) {
        // Items gone since Awake are passed over and not counted, so the answer can be smaller
        // than the list and stays comparable with CountHitBonusItems.
        if (!item) continue;
        item->ResetBonusItem();
        item->onHit.Assign(onHit);
        ++n;
    }
    return n;
}

int Stage::CountHitBonusItems() const {
    int n = 0;
    for (const auto& item : bonusItems_)
        if (item && item->IsHit()) ++n;
    return n;
}

}  // namespace fight
