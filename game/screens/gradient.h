#pragma once
// A two-colour vertical gradient over the graphic on the same object: Color1 at the top,
// Color2 at the bottom, multiplied into the vertex colours.

#include "engine/ui/base_mesh_effect.h"

namespace game {

class Gradient : public engine::BaseMeshEffect {
public:
    engine::Color Color1{1, 1, 1, 1};
    engine::Color Color2{1, 1, 1, 1};

    void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace game
