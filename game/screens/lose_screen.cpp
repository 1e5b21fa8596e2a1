/*
 * Picks the title from the draw flag before showing the screen, and passes button clicks on as
 * onNext.
 */
#include "game/screens/lose_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

void LoseScreen::Awake() {
    if (nextButton) nextButton->onClick.Add([this] { onNext.Invoke(); });
}

void LoseScreen::ShowLoseScreen(bool draw) {
    if (titleText) titleText->SetText(draw ? kDrawTitle : kLoseTitle);
    Show();
}

}  // namespace game
