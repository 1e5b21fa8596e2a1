#pragma once
// Stage templates built from the stage table: the scenery (floor, obstacles, hills, jump pads,
// pendulums, breakable crates, bonus items on ropes) as primitives with colliders on the fight's
// layers, the pose recorders filled from the pose table, and the several-enemy and boss layouts.
// Templates are instantiated under the level controller at the origin.

#include <memory>
#include <vector>

#include "content/fighter/pose_table.h"
#include "content/level/stage_table.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace game {
class ResourceManager;
}

namespace content {

class StageBuilder {
public:
    // Shared by every template; kept alive by the build functions.
    struct Sources {
        StageTable stages;
        PoseTable poses;
    };

    static engine::Prefab Template(const StageTemplateData& data,
                                   std::shared_ptr<const Sources> sources);
    // The templates of one kind, in table order.
    static std::vector<engine::Prefab> Templates(fight::StageType kind,
                                                 std::shared_ptr<const Sources> sources);
    // One gradient skybox material per theme (its "_SkyColor" and "_GroundColor").
    static std::shared_ptr<engine::Material> SkyboxMaterial(const StageTheme& theme);
    // The themes' skyboxes and fog colours into the registry, in skybox-index order.
    static void ApplyThemes(const StageTable& table, game::ResourceManager& registry);
};

}  // namespace content
