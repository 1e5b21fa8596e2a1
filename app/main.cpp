// The game's entry point. With a display it opens the game's window; without one (or with
// --headless) it steps the game scene for a number of frames and prints a one-line summary.
//
//   game [--headless | --window] [--frames N] [--delta SECONDS] [--size WxH]
//        [--screenshot FILE] [--data DIR] [--script FILE] [--autoplay N [--plan FILE]]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/runner.h"

namespace {

constexpr const char* kUsage =
    "usage: game [--headless | --window] [--frames N] [--delta SECONDS] [--size WxH]\n"
    "            [--screenshot FILE] [--data DIR] [--script FILE] [--autoplay N [--plan FILE]]\n"
    "  --headless         step the game without a window, even when a display is there\n"
    "  --window           open the window or fail (default: the window when a display is there)\n"
    "  --frames N         frames to run (headless: 300; the window runs until it is closed)\n"
    "  --delta SECONDS    the step of each frame when frames are counted (default 1/60)\n"
    "  --size WxH         the window's size in pixels (default: the phone screen, fitted)\n"
    "  --screenshot FILE  write a PNG of the frame after N frames of the window and exit\n"
    "  --data DIR         keep the progress in DIR (default: the player's folder in the window,\n"
    "                     memory only headless)\n"
    "  --script FILE      play the commands of FILE, one a line, then exit (3 when one fails):\n"
    "                       wait S | tap NAME | drag NAME DX DY S | key back | shot FILE.png |\n"
    "                       expect TEXT | # comment\n"
    "                     with --screenshot the steps are --delta and FILE is the last frame;\n"
    "                     headless, shot says it draws nothing and the script goes on\n";

}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--frames") {
            options.frames = std::atoi(next("--frames"));
            options.framesSet = true;
        } else if (a == "--delta") {
            options.delta = static_cast<float>(std::atof(next("--delta")));
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--window") {
            options.window = true;
        } else if (a == "--screenshot") {
            options.screenshot = next("--screenshot");
        } else if (a == "--data") {
            options.dataPath = next("--data");
        } else if (a == "--script") {
            options.scriptPath = next("--script");
        } else if (a == "--autoplay") {
            options.autoplay = std::atoi(next("--autoplay"));
            if (options.autoplay < 1) {
                std::fprintf(stderr, "--autoplay wants a number of stages above 0\n");
                return 2;
            }
        } else if (a == "--plan") {
            options.planPath = next("--plan");
        } else if (a == "--size") {
            const char* size = next("--size");
            if (std::sscanf(size, "%dx%d", &options.width, &options.height) != 2 ||
                options.width < 1 || options.height < 1 || options.width > 16384 ||
                options.height > 16384) {
                std::fprintf(stderr, "--size wants WIDTHxHEIGHT, for example 720x1280\n");
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (options.frames < 0 || !(options.delta > 0)) {
        std::fprintf(stderr, "--frames must be 0 or more and --delta above 0\n");
        return 2;
    }
    if (options.headless && options.window) {
        std::fprintf(stderr, "--headless and --window exclude each other\n");
        return 2;
    }
    if (!options.scriptPath.empty() && options.framesSet) {
        std::fprintf(stderr,
                     "--frames and --script exclude each other: the script sets the time\n");
        return 2;
    }
    if (options.autoplay > 0 && (options.framesSet || !options.scriptPath.empty())) {
        std::fprintf(stderr, "--autoplay excludes --frames and --script\n");
        return 2;
    }
    return app::Run(options);
}
