#pragma once
// The level controller as the scene holds it: an object "World" at the origin with the camera
// rig (root, pivot, main camera) and its named framings, the two orthographic preview cameras,
// the player, five enemy fighters facing the player, the boss with its modelled sword and its
// own hidden camera rig, the stage templates built from the stage table, the pose recorders, the
// stage effects and the tutorial hand. The registry must exist: the boss's sword and the
// stage skies go through it.

#include <memory>
#include <vector>

#include "content/fighter/fighter_builder.h"
#include "content/level/stage_builder.h"
#include "engine/core/core.h"

namespace engine {
class Camera;
}
namespace fight {
class World;
}

namespace content {

struct WorldScene {
    engine::Ref<fight::World> world;
    engine::Ref<engine::Camera> mainCamera;
    Fighter player;
    std::vector<Fighter> enemies;
    Fighter boss;
    std::shared_ptr<const StageBuilder::Sources> sources;
};

class WorldBuilder {
public:
    static constexpr int kEnemyCount = 5;
    static constexpr engine::Color kPlayerColor{0.08f, 0.1f, 0.16f, 1};
    static constexpr engine::Color kEnemyColor{0.45f, 0.06f, 0.06f, 1};
    static constexpr engine::Color kBossColor{0.2f, 0.03f, 0.28f, 1};

    // Built inactive, then activated, so the level controller wakes complete. Without
    // `sources` the tables are read from the assets.
    static WorldScene Build(engine::Transform* parent = nullptr,
                            std::shared_ptr<const StageBuilder::Sources> sources = nullptr);
    static std::shared_ptr<const StageBuilder::Sources> LoadSources();
};

}  // namespace content
