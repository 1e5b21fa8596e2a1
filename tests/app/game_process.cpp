/*
 * Runs the game as a child process and gathers its stdout and stderr through one pipe. Start forks
 * and keeps the pid and the pipe's read end; ReadSome alone reads it, and WaitFor, Wait and Kill
 * call it to grow the output. Wait or Kill reaps the child and sets the pid to -1, so later
 * signals are skipped. RunAs must come before Start, as the child takes its ids right after the
 * fork.
 */
#include "tests/app/game_process.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace app::testing {

GameProcess::~GameProcess() {
    if (pid_ > 0) Kill();
    if (fd_ >= 0) close(fd_);
}

bool GameProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                        bool drawing, const std::string& workingDirectory) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    // Everything the child needs is made before the fork: only exec-safe calls follow it.
    std::vector<std::string> all;
    // A drawing run drops the inherited ASAN_OPTIONS, so the entry added below is not a duplicate.
    for (char** e = environ; *e; ++e)
        if (!drawing || std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) all.push_back(*e);
    if (drawing) all.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
    all.insert(all.end(), env.begin(), env.end());
    std::vector<char*> envp;
    // The pointers lead into the strings of `all`, which must not change from here to execve.
    for (std::string& e : all)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> command{GAME_EXECUTABLE};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // A game of another user must reach this build: the program and its assets.
    const char* assetsVariable = std::getenv("ASSETS_DIR");
    const std::string assets = assetsVariable ? assetsVariable : "";

    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
        // Groups go first and the user last: after setuid the process would lose the right to
        // change the others.
        if (uid_ != static_cast<uid_t>(-1) &&
            (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0 ||
             access(argv[0], X_OK) != 0 ||
             (!assets.empty() && access(assets.c_str(), R_OK | X_OK) != 0)))
            _exit(kCannotSwitchUser);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held a write end, read would never report end of file and Wait would not
    // return.
    close(pipeFds[1]);
    fd_ = pipeFds[0];
    return pid_ > 0;
}

void GameProcess::RunAs(uid_t uid, gid_t gid) {
    uid_ = uid;
    gid_ = gid;
}

bool GameProcess::ReadSome(double seconds) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // A timeout returns true, as the pipe is still open; false means that no more output can come.
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return true;  // nothing yet
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
        close(fd_);
        fd_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool GameProcess::WaitFor(const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
        const double left =
            std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        // Waits in slices of at most half a second; at end of file the last search still covers
        // all output.
        if (left <= 0 || !ReadSome(std::min(left, 0.5)))
            return output_.find(text) != std::string::npos;
    }
    return true;
}

int GameProcess::Wait() {
    // Drained before waitpid, since a child blocked on a full pipe would never exit.
    while (ReadSome(1.0)) {
    }
    int status = 0;
    int code = -1;
    // A child ended by a signal has no exit code and gives -1.
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
        code = WEXITSTATUS(status);
    pid_ = -1;
    return code;
}

void GameProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // Output written before the kill is still in the pipe.
    while (ReadSome(0.1)) {
    }
}

void GameProcess::Pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void GameProcess::Resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

GameRun RunGame(const std::vector<std::string>& args, bool drawing) {
    GameRun run;
    GameProcess game;
    if (!game.Start(args, {}, drawing)) return run;
    run.code = game.Wait();
    run.output = game.output();
    return run;
}

}  // namespace app::testing
