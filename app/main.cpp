// The game's entry point. With a display it opens the game's window; without one (or with
// --headless) it steps the game scene for a number of frames and prints a one-line summary.
//
//   game [--headless | --window] [--frames N] [--delta SECONDS] [--size WxH]
//        [--screenshot FILE] [--data DIR] [--script FILE] [--autoplay N [--plan FILE]]
//        [--verbose]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"

namespace {

// Text for --help, kept by hand: the defaults (300 frames, 1/60 s) live in RunOptions, and the
// exit codes come from main, Run and the runner's constants. Change either side together with the
// other.
constexpr const char* kUsage =
    "usage: game [--headless | --window] [--frames N] [--delta SECONDS] [--size WxH]\n"
    "            [--screenshot FILE] [--data DIR] [--script FILE] [--autoplay N [--plan FILE]]\n"
    "            [--verbose]\n"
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
    "                     headless, shot says it draws nothing and the script goes on\n"
    "  --autoplay N       play N stages by the plan, one line per stage, then exit\n"
    "  --plan FILE        the automatic player's plan (default: the one of the test data)\n"
    "  --verbose          print the debug lines of the services and the game's library too\n"
    "                     (without it: warnings, errors and the game's own lines)\n"
    "exit codes: 0 done; 1 no window could be opened or no picture written; 2 a bad command\n"
    "  line; 3 a script or plan that cannot be read, a script command that failed or a stage\n"
    "  that did not end; 4 an automatic stage that ended lost or drawn; 5 the data folder is\n"
    "  in use by another game\n";

// The upper bound for counts that have no limit of their own, so that WholeNumber checks just
// their lower end.
constexpr int kMaxInt = std::numeric_limits<int>::max();
// The refusal text of --size spells this number out, so both change together.
constexpr int kMaxSide = 16384;  // the window's side in pixels

// A bad command line: what is wrong, and exit code 2.
[[noreturn]] void Refuse(const std::string& why) {
    // The reason goes to stderr, which leaves stdout to the help text and the run's own lines.
    std::fprintf(stderr, "%s (see --help)\n", why.c_str());
    // Refuse does not return, and its callers rely on that: they read an optional's value right
    // after the check that would have called it.
    std::exit(2);
}

// A whole number of `option` within [least, most]; anything else is refused.
int WholeNumber(const char* option, std::string_view text, int least, int most, const char* wants) {
    const std::optional<int> value = engine::ParseNumber<int>(text);
    // The missing value is tested first, so the comparisons do not read an empty optional. Both
    // ends belong to the range: --frames 0 passes with a least of 0, while --autoplay 0 is refused
    // with a least of 1.
    if (!value || *value < least || *value > most)
        Refuse(std::string(option) + " wants " + wants + ", not \"" + std::string(text) + "\"");
    return *value;
}

}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    // Index 0 is the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the argument after the current option. It moves the loop's own index, so the value
        // is not read again as an option. The value is handed over as it stands, leading dash
        // included: in "--delta -1" the text "-1" reaches the number check and is refused there.
        auto next = [&](const char* what) -> std::string_view {
            if (i + 1 >= argc) Refuse(std::string(what) + " needs a value");
            return argv[++i];
        };
        if (a == "--frames") {
            options.frames =
                WholeNumber("--frames", next("--frames"), 0, kMaxInt, "a whole number, 0 or more");
            // A given 300 looks the same as the default 300, so the fact that a count was asked
            // for is kept apart. The exclusion checks after the loop depend on it.
            options.framesSet = true;
        } else if (a == "--delta") {
            const std::string_view text = next("--delta");
            const std::optional<float> delta = engine::ParseNumber<float>(text);
            // Infinity and NaN are turned away as well as zero and negative steps, since the value
            // becomes the time step of the counted frames.
            if (!delta || !std::isfinite(*delta) || !(*delta > 0))
                Refuse("--delta wants seconds above 0, for example 0.0166, not \"" +
                       std::string(text) + "\"");
            options.delta = *delta;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--window") {
            options.window = true;
        } else if (a == "--screenshot") {
            // Just stored here. Whether this run can draw a picture is settled in Run, once the
            // backend is known.
            options.screenshot = next("--screenshot");
        } else if (a == "--data") {
            options.dataPath = next("--data");
            // An empty path later means that no folder was given, so an empty value here would
            // quietly turn into progress kept in memory or in the player's folder.
            if (options.dataPath.empty()) Refuse("--data wants a folder");
        } else if (a == "--script") {
            options.scriptPath = next("--script");
        } else if (a == "--autoplay") {
            options.autoplay = WholeNumber("--autoplay", next("--autoplay"), 1, kMaxInt,
                                           "a number of stages above 0");
        } else if (a == "--plan") {
            options.planPath = next("--plan");
        } else if (a == "--size") {
            const std::string_view size = next("--size");
            // For "720x1280" the x is at index 3, which gives "720" and "1280". For "720" there is
            // no x: the width takes the whole text, the height stays empty and the size is
            // refused.
            const auto x = size.find('x');
            const std::optional<int> width = engine::ParseNumber<int>(size.substr(0, x));
            const std::optional<int> height = x == std::string_view::npos
                                                  ? std::nullopt
                                                  : engine::ParseNumber<int>(size.substr(x + 1));
            // Zero is refused because a width or height of 0 in RunOptions stands for a size that
            // was not given.
            if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide ||
                *height > kMaxSide)
                Refuse(
                    "--size wants WIDTHxHEIGHT of 1 to 16384 pixels, for example 720x1280, "
                    "not \"" +
                    std::string(size) + "\"");
            options.width = *width;
            options.height = *height;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            // Help ends the program where it is met: options before it have already been checked,
            // those after it are not looked at.
            return 0;
        } else {
            Refuse("unknown option " + std::string(a));
        }
    }
    // Combinations are judged after the loop, so the order of the options on the command line
    // makes no difference.
    if (options.headless && options.window) Refuse("--headless and --window exclude each other");
    if (!options.scriptPath.empty() && options.framesSet)
        Refuse("--frames and --script exclude each other: the script sets the time");
    // An automatic run lasts as long as its N stages, so neither a frame count nor a script may
    // set its length too.
    if (options.autoplay > 0 && (options.framesSet || !options.scriptPath.empty()))
        Refuse("--autoplay excludes --frames and --script");
    // Progress kept nowhere would be lost without a word: the folder must be there first.
    if (std::string why; !options.dataPath.empty() && !app::MakeDataFolder(options.dataPath, why))
        Refuse("--data: " + why);
    // Set before Run, so that the choice already holds for what is logged during start-up.
    engine::Debug::SetVerbose(options.verbose);
    // What Run answers is the exit code of the process.
    return app::Run(options);
}
