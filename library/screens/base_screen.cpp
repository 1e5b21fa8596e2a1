/*
 * Closes a screen by deactivating its scene object, nothing more.
 */
#include "library/screens/base_screen.h"

namespace tarnwick {

void BaseScreen::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace tarnwick
