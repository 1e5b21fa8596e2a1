#pragma once
// Start-up of the game shared by the headless runner and the desktop window.

#include <string>

#include "app/autoplay.h"
#include "app/data_folder_lock.h"
#include "app/script.h"

namespace engine {
class Engine;
}

namespace app {

struct RunOptions {
    int frames = 300;
    bool framesSet = false;  // the window runs until it is closed unless a count is given
    float delta = 1.f / 60.f;
    bool headless = false;   // --headless: never open a window
    bool window = false;     // --window: a window or an error
    std::string screenshot;  // --screenshot FILE: a PNG of the frame after `frames` frames
    int width = 0;           // --size WxH of the window; 0 fits the phone screen to the display
    int height = 0;
    // --data DIR: the folder of the progress file. The window uses the player's folder unless
    // given; headless runs keep their progress in memory unless given, so that scripted and
    // automatic runs never touch the player's real save.
    std::string dataPath;
    // --script FILE: the scripted player drives the game and the run ends with the script.
    std::string scriptPath;
    Script script;  // loaded by Run
    // --autoplay N: the automatic player plays N stages, then the run ends; its plan of poses
    // is --plan FILE, by default the one kept with the test data.
    int autoplay = 0;
    std::string planPath;
    AutoplayPlan plan;  // loaded by Run
    // --verbose: the engine's debug lines (the services' and the library's traces) are printed
    // as well; a plain run prints warnings, errors and the game's own lines.
    bool verbose = false;
};

// What the runners answer when no window could be opened (the caller may fall back). Run
// never answers it: a failed script answers 3 (ScriptPlayer::kFailed) and an automatic stage
// not won 4 (AutoPlayer::kNotWon) instead.
inline constexpr int kNoWindow = -1;
// What a game answers, before it starts, when another game holds its data folder.
inline constexpr int kDataFolderInUse = 5;

// The data folder of the player's progress: $XDG_DATA_HOME/Tarnwick/StickFighter, else
// ~/.local/share/Tarnwick/StickFighter, else a folder beside the working directory. A relative
// XDG_DATA_HOME is ignored with a warning, as the XDG convention asks.
std::string DefaultDataPath();

// Makes sure `path` is a folder the progress can be kept in: one that is there, or that is made
// now. False with the reason when it is a file or cannot be made.
bool MakeDataFolder(const std::string& path, std::string& why);

// How the progress is kept, as PrepareApplication found the data folder.
enum class DataFolderUse {
    None,       // no data folder (or none that can be read): kept in memory, never saved
    ReadWrite,  // read from the folder's file, and every change is saved there
    ReadOnly,   // read from the folder's file, but nothing will be saved (a warning says why)
    InUse,      // another game holds the folder: nothing was opened (a message says so)
};

// Points the application facts at the data folder and opens the settings store there: `dataPath`
// when given, else the player's folder when `playerData`, else an in-memory store (the data and
// cache folders then stay in the per-process temporary folder).
//
// With `lock` the folder is locked first, for as long as `lock` holds it: it must outlive the
// engine, whose store and files write into the folder. When another game holds the folder
// nothing is opened, stderr says so and the answer is InUse; the caller ends the game with
// kDataFolderInUse. A folder that cannot be locked at all (no lock file can be made in a
// read-only folder) is read but never written, with a warning. Without `lock` (a test reading a
// folder no game runs on) the folder is not locked.
DataFolderUse PrepareApplication(engine::Engine& engine, const std::string& dataPath,
                                 bool playerData, DataFolderLock* lock = nullptr);

// The screen of a headless run: the --size asked for, as a window of that size has it, else the
// phone screen of the application facts. Touches and drags are in screen pixels, so a script
// moves the handles by as much of the world headless as in a window of the same size.
void PrepareHeadlessScreen(const RunOptions& options);

// Picks the backend: the window when a display is there and a window opens (or --window), the
// headless runner otherwise, and says which on stdout.
int Run(const RunOptions& options);

int RunHeadless(const RunOptions& options);
// Plays the run's script or its automatic stages through `host`; what the run answers.
int PlayScripted(engine::Engine& engine, const ScriptHost& host, const RunOptions& options);
// kNoWindow when no window can be opened.
int RunWindow(const RunOptions& options);

}  // namespace app
