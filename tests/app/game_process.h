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
    // Reads until the output holds `text` (true) or the game ends or `seconds` pass (false).
    bool WaitFor(const std::string& text, double seconds);
    // Reads everything until the game ends; its exit code, -1 when it did not exit by itself.
    int Wait();
    // SIGKILL, as a phone ends an app, then reaps it.
    void Kill();

    const std::string& output() const { return output_; }

private:
    // One read of what is there within `seconds`; false at the end of the output.
    bool ReadSome(double seconds);

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string output_;
};

struct GameRun {
    int code = -1;
    std::string output;
};

// Runs `game` with these arguments to its end.
GameRun RunGame(const std::vector<std::string>& args, bool drawing = false);

}  // namespace app::testing
