#pragma once
// The stick figure's costumes: a few procedural meshes per costume, hung on the fighter's bones
// and hidden until the fighter puts the costume on. Index i builds costume i; the table of what
// each costume hides on the body belongs to the fighter.

#include <vector>

#include "engine/core/core.h"

namespace content {

struct StickFigure;

class CostumeBuilder {
public:
    static int Count();
    // The pieces of costume `index` on `figure`, inactive; none (and a warning) for an index
    // outside [0, Count()).
    static std::vector<engine::GameObject*> Build(int index, const StickFigure& figure);
};

}  // namespace content
