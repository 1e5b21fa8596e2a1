#pragma once
// The automatic player of `game --autoplay N`: it plays stage after stage through the screen, as
// a player would. On the menu it picks a weapon tile, drags the pose handles into the pose its
// plan names for the stage's template, presses START; it fires the catapult when the gauge's
// needle is in the middle, watches every test ad to the end and takes every offer of the result
// screens. It prints one line per stage: the level, its kind, the result and the gold.
//
// A plan is a text file, one line per stage template:
//
//   TEMPLATE  TILE  POSE [POSE...]
//
// TILE is the weapon tile to pick (0 is the first), POSE a name of the pose table or of the
// plan's own poses; a boss template lists one pose per round (the last one serves the rest).
// Every template of the stage table has its line, and the plan names no other: a stage the plan
// does not know is a fault of the plan, found before the game starts. The plan's own poses are
// lines "pose NAME ..." in the pose table's format. '#' starts a comment.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/script_player.h"
#include "content/fighter/pose_table.h"

namespace engine {
class Engine;
}
namespace fight {
class World;
}

namespace app {

struct AutoplayPlan {
    struct Entry {
        int tile = 0;
        std::vector<std::string> poses;
    };
    std::map<std::string, Entry> byTemplate;
    content::PoseTable poses;  // the plan's own poses

    // The entry for a template; null when the plan has none.
    const Entry* For(const std::string& templateName) const;
    // False with a line number and reason on the first bad line.
    static bool Parse(const std::string& text, AutoplayPlan& plan, ScriptError& error);
    // False with the reason when the plan misses a template of `templates` or names one that
    // is not there, or when a pose it names is neither its own nor in `table`.
    bool Covers(const std::vector<std::string>& templates, const content::PoseTable& table,
                ScriptError& error) const;
    // Parse, then Covers against the stage table and the pose table of the assets.
    static bool Load(const std::string& path, AutoplayPlan& plan, ScriptError& error);
};

class AutoPlayer {
public:
    static constexpr int kDone = 0;
    static constexpr int kFailed = 3;
    // A stage ended lost or drawn: the plan did not finish the game.
    static constexpr int kNotWon = 4;
    // A stage that has not ended after this much real time is stuck.
    static constexpr double kStageLimit = 240;

    AutoPlayer(engine::Engine& engine, ScriptHost host, std::ostream& out, std::ostream& err);
    ~AutoPlayer();

    // Plays `stages` stages; kFailed (after saying why) when the game gets stuck, kNotWon after
    // the line of the first stage that ends lost or drawn.
    int Play(int stages, const AutoplayPlan& plan);

private:
    struct Outcome;
    bool PlayStage(const AutoplayPlan& plan, Outcome& outcome, std::string& why);
    // Handles whatever covers the game (test ads, prompts, message boxes); true when it acted
    // or something must be waited for.
    bool Interruption();
    bool Pose(const AutoplayPlan& plan, const std::string& poseName, std::string& why);
    bool TakeResult(Outcome& outcome, std::string& why);
    // True when no pendulum swings over the run, or when it has just turned at its far side.
    bool SwingAtItsTurn(const fight::World& world);
    void Frame() { player_.Frame(); }
    double Now() const { return player_.Now(); }

    engine::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptPlayer player_;
    std::map<const void*, int> taps_;
    float lastSwingVx_ = 0;
    double swingFrom_ = -1;  // taps per button within the current stage
};

}  // namespace app
