#pragma once
// The real `game` executable run by a test: started with arguments and extra environment, its
// output (stdout and stderr together) read as it comes, waited for or killed.

#include <sys/types.h>

#include <string>
#include <vector>

namespace app::testing {

class GameProcess {
public:
    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // `drawing` runs load the GL driver, whose leftovers at exit LeakSanitizer can neither name
    // nor suppress: they keep the memory error checks but not the leak check. With
    // `workingDirectory` the game runs there (a script's relative paths land in it).
    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               bool drawing = false, const std::string& workingDirectory = {});
    // The next Start runs the game as this user: a test that runs as root, whom no permission
    // bit binds, meets them through a game of another user. A game that cannot switch to it,
    // or whose user cannot reach the program or its assets (a build in a folder of root's
    // alone), ends with kCannotSwitchUser before it starts.
    void RunAs(uid_t uid, gid_t gid);
    static constexpr int kCannotSwitchUser = 125;
    // Reads until the output holds `text` (true) or the game ends or `seconds` pass (false).
    bool WaitFor(const std::string& text, double seconds);
    // Reads everything until the game ends; its exit code, -1 when it did not exit by itself.
    int Wait();
    // SIGKILL, as a phone ends an app, then reaps it.
    void Kill();
    // SIGSTOP and SIGCONT: a paused game does nothing, and keeps everything it holds.
    void Pause();
    void Resume();

    const std::string& output() const { return output_; }

private:
    // One read of what is there within `seconds`; false at the end of the output.
    bool ReadSome(double seconds);

    pid_t pid_ = -1;
    int fd_ = -1;
    uid_t uid_ = static_cast<uid_t>(-1);  // -1: the test's own user
    gid_t gid_ = static_cast<gid_t>(-1);
    std::string output_;
};

struct GameRun {
    int code = -1;
    std::string output;
};

// Runs `game` with these arguments to its end.
GameRun RunGame(const std::vector<std::string>& args, bool drawing = false);

}  // namespace app::testing
