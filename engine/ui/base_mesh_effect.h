#pragma once
// A component that edits the mesh of the graphic on its object whenever that mesh is rebuilt.

#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public UIBehaviour {
public:
    Graphic* graphic() const;
    virtual void ModifyMesh(VertexHelper& vh) = 0;

protected:
    BaseMeshEffect() = default;
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    // Marks the graphic's mesh dirty, so that a changed setting shows.
    void Refresh();
};

}  // namespace engine
