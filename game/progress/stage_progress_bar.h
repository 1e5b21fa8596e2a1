#pragma once
// The older stage progress bar: the current and next group of seven stages. Kept on the play
// screen; the game does not drive it.

#include <vector>

#include "engine/core/core.h"

namespace engine {
class Text;
}

namespace game {

class StageProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> curNumText;
    engine::Ref<engine::Text> nextNumText;
    std::vector<engine::Ref<engine::GameObject>> steps;

    void Setup(int stageNumber);
};

}  // namespace game
