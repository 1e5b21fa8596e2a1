#pragma once
// The game's screen container: the title, play, win and lose screens, made from their templates
// in that order; Init at every stage setup prepares and hides them all.

#include "library/screens/base_ui.h"

namespace game {

class MainUI : public tarnwick::BaseUI {};

}  // namespace game
