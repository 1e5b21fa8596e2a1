#pragma once
// A tower of stacked parts that the catapult's passenger breaks, one part per visit (two on a
// perfect shot). Part 0 is the lowest and goes first; `currentPart` is the lowest one standing.
// The two lowest standing parts are cut into hidden fragments when the stage loads, so that a
// break only shows and pushes ready-made pieces.

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"

namespace fight {

// The prepared fragments of one part: `root` holds them and stays hidden until the break.
struct FragmentSet {
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::GameObject>> fragments;
};

class Tower : public engine::Behaviour {
public:
    // Configured on the scene object. (The inner material's field name is spelled so.)
    std::vector<engine::Ref<engine::GameObject>> parts;
    std::shared_ptr<engine::Material> fragmentInnerMateral;
    float crashPower = 1;
    engine::Prefab crashEffect;

    // Run time. `onBreak` is assigned by the level controller before each shot and raised
    // before any part bursts.
    engine::Event<> onBreak;
    int currentPart = 0;
    // Element 0 belongs to `currentPart`, element 1 (when there is one) to the part above it.
    std::vector<FragmentSet> preparedParts;

    // Shows the parts still standing after `breakCount` breaks and prepares the lowest two.
    void SetupTower(int breakCount);
    // Where a shot aims: the part above on a perfect shot, when there is one.
    engine::Vector3 GetTargetPoint(bool perfect) const;
    // Bursts `currentPart` (and the part above on a perfect shot, when there is one).
    void BreakTower(bool perfect);
    // The centre of the rendered bounds of part `part`.
    engine::Vector3 GetPartCenter(int part) const;

    int partCount() const { return static_cast<int>(parts.size()); }
    const std::vector<engine::Ref<engine::GameObject>>& crashEffects() const {
        return crashEffects_;
    }

private:
    FragmentSet PreparePart(int part);
    void BurstPart(int part, FragmentSet& set);

    std::vector<engine::Ref<engine::GameObject>> crashEffects_;
};

}  // namespace fight
