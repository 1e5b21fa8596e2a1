// Fuzz target of the --script reader: any text gives commands or the first faulty line, never a
// crash. A refused script keeps no commands and names a line of the text; an accepted one holds
// only commands the player can run, and its printed lines read back to the same commands.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script.h"

namespace {

bool Runnable(const app::ScriptCommand& c) {
    using Kind = app::ScriptCommand::Kind;
    if (c.source.empty() || c.source.front() == '#') return false;
    if (!std::isfinite(c.dx) || !std::isfinite(c.dy)) return false;
    if (!(c.seconds >= 0 && c.seconds <= 3600)) return false;
    switch (c.kind) {
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Expect:
            return !c.name.empty();
        case Kind::Shot:
            return c.name.size() > 4;
        case Kind::Wait:
        case Kind::KeyBack:
            return c.name.empty();
    }
    return false;
}

bool Same(const app::ScriptCommand& a, const app::ScriptCommand& b) {
    return a.kind == b.kind && a.source == b.source && a.name == b.name && a.dx == b.dx &&
           a.dy == b.dy && a.seconds == b.seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::Script script;
    app::ScriptError error;
    if (!app::Script::Parse(text, script, error)) {
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        if (!script.commands().empty() || error.why.empty()) std::abort();
        if (error.line < 1 || error.line > lines) std::abort();
        return 0;
    }
    std::string printed;
    int previous = 0;
    for (const app::ScriptCommand& c : script.commands()) {
        if (c.line <= previous || !Runnable(c)) std::abort();
        previous = c.line;
        printed += c.source + '\n';
    }
    app::Script again;
    if (!app::Script::Parse(printed, again, error)) std::abort();
    if (again.commands().size() != script.commands().size()) std::abort();
    for (size_t i = 0; i < again.commands().size(); ++i) {
        if (!Same(again.commands()[i], script.commands()[i])) std::abort();
        if (again.commands()[i].line != static_cast<int>(i) + 1) std::abort();
    }
    return 0;
}
