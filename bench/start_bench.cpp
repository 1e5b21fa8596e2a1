// The first start in a fresh process. Prints "name value" lines; bench/report.sh runs it as many
// processes and takes their least and median.
//
//   start_bench                      builds the engine and loads the game scene once, as the
//                                    headless game does: "scene_start_ms" from main on
//   start_bench --interactive-frame  then steps the game's 1/60 s frames up to the first
//                                    interactive one: "interactive_frame N"
//   start_bench --time COUNT PROGRAM [ARGS...]
//                                    runs PROGRAM COUNT times, one after the other, its output
//                                    dropped: "process_ms" of each, exec to exit
//
// The first interactive frame is the first one after the logo has ended in which a weapon tile
// of the play screen's pick ("WeaponPanel0") is on screen where a tap lands on it, as the
// scripted player finds it: the title menu, ready for the first tap. `game --headless --frames N`
// with that N is then the whole process from exec to that frame (and its exit).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "app/runner.h"
#include "app/script_player.h"
#include "content/game_scene.h"
#include "content/startup_timeline.h"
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

int TimeProcesses(int count, char** argv) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ) != 0) {
            std::fprintf(stderr, "start_bench: cannot run %s: %s\n", argv[0], std::strerror(errno));
            return 1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const double ms = MillisecondsSince(t0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            continue;
        }
        std::printf("process_ms %.3f\n", ms);
    }
    posix_spawn_file_actions_destroy(&quiet);
    if (failed > 0) std::fprintf(stderr, "start_bench: %d of %d runs failed\n", failed, count);
    return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    if (argc >= 4 && std::strcmp(argv[1], "--time") == 0) {
        const int count = std::atoi(argv[2]);
        if (count < 1) {
            std::fprintf(stderr, "start_bench: --time wants a count above 0\n");
            return 2;
        }
        return TimeProcesses(count, argv + 3);
    }
    const bool interactive = argc >= 2 && std::strcmp(argv[1], "--interactive-frame") == 0;
    if (argc >= 2 && !interactive) {
        std::fprintf(stderr, "usage: start_bench [--interactive-frame | --time COUNT PROGRAM...]\n");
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
