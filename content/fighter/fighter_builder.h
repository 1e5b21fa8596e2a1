#pragma once
// The fighter as the scene holds it: the stick-figure rig with an `Actor` on its root, every
// configured field in place (model, hands, head bone, ragdoll, drop bodies, body pieces and
// renderers, costumes, flame effect) and the limb-control table on its nine controls. The
// fighter is activated once everything is set, so its creation reads a complete object.

#include <string>

#include "content/fighter/stick_figure.h"
#include "engine/core/core.h"

namespace fight {
class Actor;
}

namespace content {

struct Fighter {
    StickFigure figure;
    engine::Ref<fight::Actor> actor;
};

class FighterBuilder {
public:
    // A fighter under `parent` at `position`, turned to local yaw `yaw` (90 faces +x).
    static Fighter Build(std::string name = "Fighter", engine::Transform* parent = nullptr,
                         engine::Vector3 position = {0, 0, 0}, float yaw = 90);
};

}  // namespace content
