// The first start in a fresh process. Prints "name value" lines; bench/report.sh runs it as many
// processes and takes their least and median.
//
//   start_bench                      builds the engine and loads the game scene once, as the
//                                    headless game does: "scene_start_ms" from main on
//   start_bench --interactive-frame  then steps the game's 1/60 s frames up to the first
//                                    interactive one: "interactive_frame N"
//   start_bench --time COUNT [--until TEXT] PROGRAM [ARGS...]
//                                    runs PROGRAM COUNT times, one after the other: of each
//                                    "process_ms", exec to exit, and with --until "ready_ms",
//                                    exec to the first line of its output holding TEXT
//
// The first interactive frame is the first one after the logo has ended in which a weapon tile
// of the play screen's pick ("WeaponPanel0") is on screen where a tap lands on it, as the
// scripted player finds it: the title menu, ready for the first tap. `game --headless --frames N`
// with that N prints its summary line ("headless: N frames of ...") right after that frame,
// before it tears down: exec to that line is exec to the first interactive frame.

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/script_player.h"
#include "content/scene/game_scene.h"
#include "content/scene/startup_timeline.h"
#include "engine/app/web_service.h"
#include "engine/core/engine.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;
constexpr int kFrameLimit = 1200;  // 20 s of game time: far past any start-up

double MillisecondsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Reads the child's output from `terminal` until it closes: when `until` is not empty, the time
// its first line holding `until` came, else a negative number.
double ReadUntil(int terminal, const char* until, Clock::time_point t0) {
    std::string seen;
    double at = -1;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO: the child has closed the terminal
        if (at >= 0 || !*until) continue;
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(until) != std::string::npos) at = MillisecondsSince(t0);
    }
    return at;
}

// The child writes to a terminal, so that each of its lines comes out when printed and the
// time of a line is the time the game got there.
int TimeProcesses(int count, const char* until, char** argv) {
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        int terminal = -1, child = -1;
        if (openpty(&terminal, &child, nullptr, nullptr, nullptr) != 0) {
            std::fprintf(stderr, "start_bench: no terminal: %s\n", std::strerror(errno));
            return 1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, child, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, terminal);
        posix_spawn_file_actions_addclose(&actions, child);
        const auto t0 = Clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(child);
        if (spawned != 0) {
            std::fprintf(stderr, "start_bench: cannot run %s: %s\n", argv[0],
                         std::strerror(spawned));
            close(terminal);
            return 1;
        }
        const double readyMs = ReadUntil(terminal, until, t0);
        int status = 0;
        waitpid(pid, &status, 0);
        const double ms = MillisecondsSince(t0);
        close(terminal);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (*until && readyMs < 0)) {
            ++failed;
            continue;
        }
        if (*until) std::printf("ready_ms %.3f\n", readyMs);
        std::printf("process_ms %.3f\n", ms);
    }
    if (failed > 0)
        std::fprintf(stderr, "start_bench: %d of %d runs failed or never printed \"%s\"\n", failed,
                     count, until);
    return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    if (argc >= 4 && std::strcmp(argv[1], "--time") == 0) {
        const int count = std::atoi(argv[2]);
        const bool until = argc >= 6 && std::strcmp(argv[3], "--until") == 0;
        if (count < 1) {
            std::fprintf(stderr, "start_bench: --time wants a count above 0\n");
            return 2;
        }
        return TimeProcesses(count, until ? argv[4] : "", argv + (until ? 5 : 3));
    }
    const bool interactive = argc >= 2 && std::strcmp(argv[1], "--interactive-frame") == 0;
    if (argc >= 2 && !interactive) {
        std::fprintf(stderr,
                     "usage: start_bench [--interactive-frame | --time COUNT [--until TEXT] "
                     "PROGRAM...]\n");
        return 2;
    }

    // As the headless game starts: progress in memory, only this machine's hosts.
    engine::Engine engine;
    app::PrepareApplication(engine, "", false);
    engine::WebService::Of(engine).allowOnlyLoopback = true;
    content::RegisterScenes(engine, {.consent = content::ConsentAnswer::Scripted});
    engine.LoadSceneNow(content::kGameScene);
    const double sceneMs = MillisecondsSince(t0);
    if (!interactive) {
        std::printf("scene_start_ms %.3f\n", sceneMs);
        return 0;
    }

    content::StartupTimeline timeline;
    app::ScriptHost host;
    std::ostringstream out, err;
    app::ScriptPlayer player(engine, host, out, err);
    for (int n = 1; n <= kFrameLimit; ++n) {
        engine.Step(kDt);
        engine::Vector2 at;
        if (timeline.logoEnded() && player.Locate("WeaponPanel0", at)) {
            std::printf("interactive_frame %d\n", n);
            return 0;
        }
    }
    std::fprintf(stderr, "start_bench: no weapon tile on screen after %d frames\n", kFrameLimit);
    return 1;
}
