/*
 * Writes the stage number divided by seven, rounded down, and the number after it (stage 16 gives
 * 2 and 3), turns on the steps and leaves the bar hidden.
 */
#include "game/progress/stage_progress_bar.h"

#include <string>

#include "engine/ui/text.h"

namespace game {

void StageProgressBar::Setup(int stageNumber) {
    if (curNumText) curNumText->SetText(std::to_string(stageNumber / 7));
    if (nextNumText) nextNumText->SetText(std::to_string(stageNumber / 7 + 1));
    for (auto& step : steps)
        if (step) step->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace game
