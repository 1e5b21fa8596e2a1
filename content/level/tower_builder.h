#pragma once
// The towers of the tower stages: stacked boxes, widest at the bottom, each part a mesh the
// fracture can cut, in one colour per tower. They stand ahead of the catapult, all on the same
// spot; the level controller shows the current one.
//
// The parts are listed from the top down: part 0, the first to break, is the top one, and the
// next parts of the list stand below it. The parts have no bodies, so a tower broken from the
// bottom would leave the rest hanging in the air; broken from the top it gets shorter.

#include <vector>

#include "engine/core/core.h"
#include "engine/render/geometry.h"

namespace fight {
class Tower;
}

namespace content {

class TowerBuilder {
public:
    // The result screen counts to this, and a finished tower starts the count again.
    static constexpr int kPartCount = 5;
    static constexpr int kTowerCount = 3;
    static constexpr float kPartHeight = 1.f;
    static constexpr engine::Vector3 kPosition{24, 0, 0};

    // The colour of tower `index` (wrapped), shared with its picture on the result screen.
    static engine::Color TowerColor(int index);
    static engine::Color TrimColor(int index);
    // The width of part `part` (0 the top one).
    static float PartWidth(int part);
    // How many parts stand below part `part`.
    static int PartLevel(int part) { return kPartCount - 1 - part; }

    // Tower `index` under `parent`, its parts shown, nothing prepared yet.
    static fight::Tower* Build(int index, engine::Transform* parent,
                               engine::Vector3 position = kPosition);
    // The same into an object the scene already holds (a slot under the towers' parent).
    static fight::Tower* Fill(engine::GameObject* slot, int index,
                              engine::Vector3 position = kPosition);
    // Every tower under `towerParent`, hidden.
    static std::vector<fight::Tower*> BuildTowers(engine::Transform* towerParent);
    // The dust burst shown where a part breaks.
    static engine::Prefab CrashEffectTemplate();
};

}  // namespace content
