#pragma once
// Start-up of the game shared by the headless runner and the desktop window.

#include <string>

namespace app {

struct RunOptions {
    int frames = 300;
    float delta = 1.f / 60.f;
    bool headless = false;
};

// The data folder of the player's progress: $XDG_DATA_HOME/Tarnwick/StickFighter, else
// ~/.local/share/Tarnwick/StickFighter, else a folder beside the working directory.
std::string DefaultDataPath();

int RunHeadless(const RunOptions& options);

}  // namespace app
