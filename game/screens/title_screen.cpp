/*
 * Passes a tap of the start button on as onStart.
 */
#include "game/screens/title_screen.h"

#include "engine/ui/button.h"

namespace game {

void TitleScreen::Awake() {
    if (startButton) startButton->onClick.Add([this] { onStart.Invoke(); });
}

}  // namespace game
