// The game's entry point. Headless, it steps the game scene for a number of frames and prints a
// one-line summary.
//
//   game [--frames N] [--delta SECONDS]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/runner.h"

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
        } else if (a == "--delta") {
            options.delta = static_cast<float>(std::atof(next("--delta")));
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: game [--headless] [--frames N] [--delta SECONDS]\n");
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
    return app::RunHeadless(options);
}
