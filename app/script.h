#pragma once
// A script of the scripted player: one command a line, read from a file and checked whole before
// anything runs, so that a typo on the last line does not cost a long run.
//
//   wait S            S seconds of real time
//   tap NAME          press and release touch 0 on the element or object called NAME
//   drag NAME DX DY S from that centre by DX, DY screen pixels over S seconds
//   key back          the back key (Escape on the desktop)
//   shot FILE.png     a picture of the window
//   expect TEXT       a visible text contains TEXT
//
// NAME and TEXT are the rest of the line and may hold spaces. Lines whose first character past
// the leading blanks is '#' are comments; blank lines are skipped.

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, KeyBack, Shot, Expect };
    Kind kind = Kind::Wait;
    int line = 0;        // 1-based line in the file
    std::string source;  // the line as written, trimmed, for printing
    std::string name;    // tap, drag: the element; expect: the text; shot: the file
    float dx = 0, dy = 0;
    float seconds = 0;  // wait, drag
};

struct ScriptError {
    int line = 0;
    std::string why;
};

class Script {
public:
    // False with the first faulty line in `error`; the commands are then empty.
    static bool Parse(std::string_view text, Script& script, ScriptError& error);
    // Reads and parses a file; a file that cannot be read is an error of line 0.
    static bool Load(const std::string& path, Script& script, ScriptError& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace app
