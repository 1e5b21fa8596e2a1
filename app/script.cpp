/*
 * Turns the text of a script into a list of commands, or into the first faulty line and its
 * reason. Load reads the file up to a size limit and hands the text to Parse, which cuts it into
 * lines and numbers them; ParseLine then picks the command by its first word and checks its
 * arguments. Nothing is played here. The helpers pass views into the caller's text, and what a
 * command keeps is copied into its own strings.
 */
#include "app/script.h"

#include <cctype>
#include <cmath>
#include <fstream>

#include "engine/core/parse_number.h"

namespace app {
namespace {

// A script is a short hand-written file; anything larger is not one.
constexpr size_t kMaxScriptBytes = 1 << 20;
// Longer waits are a typo (an hour is more than any check needs).
constexpr float kMaxSeconds = 3600;

// Also drops the carriage return of files with Windows line ends. The cast matters because isspace
// is undefined for negative values, which a plain char can hold for bytes above 127.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The first word and the trimmed rest.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    s = Trim(s);
    size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end])))
        ++end;
    // "tap Start Button" gives "tap" and "Start Button"; a single word gives an empty rest.
    return {s.substr(0, end), Trim(s.substr(end))};
}

// The last word and the trimmed rest before it.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view s) {
    s = Trim(s);
    size_t start = s.size();
    while (start > 0 && !std::isspace(static_cast<unsigned char>(s[start - 1])))
        --start;
    // "Left Hand 40" gives "40" and "Left Hand"; with one word the part before it is empty.
    return {s.substr(start), Trim(s.substr(0, start))};
}

// Sets the reason and gives false in one step, so that a check can return it directly.
bool Fail(std::string& why, std::string message) {
    why = std::move(message);
    return false;
}

bool ParseNumber(std::string_view word, float& value) {
    if (word.empty()) return false;
    // One leading plus is dropped, so "+40" reads the same as "40". `value` is written only when
    // the whole check succeeds.
    if (word.front() == '+') word.remove_prefix(1);
    const std::optional<float> parsed = engine::ParseNumber<float>(word);
    if (!parsed || !std::isfinite(*parsed)) return false;
    value = *parsed;
    return true;
}

bool ParseSeconds(std::string_view word, float& seconds, std::string& why) {
    if (!ParseNumber(word, seconds)) {
        why = "seconds must be a number, not \"" + std::string(word) + "\"";
        return false;
    }
    // Both ends are allowed: a wait of 0 runs no frame and a drag of 0 goes to its end in one
    // move. The message below repeats kMaxSeconds as text.
    if (seconds < 0 || seconds > kMaxSeconds) {
        why = "seconds must be between 0 and 3600";
        return false;
    }
    return true;
}

bool EndsWithPng(std::string_view path) {
    // The shortest name accepted has five characters, such as "a.png"; ".png" alone is an ending
    // without a name.
    if (path.size() < 5) return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Expects a trimmed line that is neither blank nor a comment. On false `why` holds the reason and
// `c` may be half filled, so the caller drops it.
bool ParseLine(std::string_view text, ScriptCommand& c, std::string& why) {
    auto [word, rest] = SplitWord(text);
    using Kind = ScriptCommand::Kind;
    if (word == "wait") {
        c.kind = Kind::Wait;
        if (rest.empty()) return Fail(why, "wait needs the seconds: wait S");
        // The rest is already trimmed, so a blank inside it means a second word, as in "wait 1 2".
        if (rest.find_first_of(" \t") != std::string_view::npos)
            return Fail(why, "wait takes one number: wait S");
        return ParseSeconds(rest, c.seconds, why);
    }
    if (word == "tap") {
        c.kind = Kind::Tap;
        if (rest.empty()) return Fail(why, "tap needs a name: tap NAME");
        c.name = rest;
        return true;
    }
    if (word == "drag") {
        c.kind = Kind::Drag;
        constexpr const char* kForm = "drag NAME DX DY S";
        // Read from the right, because the name may hold spaces. "drag Left Hand 40 -25 0.5" gives
        // 0.5, then -25, then 40, and leaves "Left Hand" as the name.
        auto [s, r1] = SplitLastWord(rest);
        auto [dy, r2] = SplitLastWord(r1);
        auto [dx, name] = SplitLastWord(r2);
        // With a word too few it is the name that comes out empty: "drag Hand 40 1" reads 1 as the
        // seconds, 40 as DY and "Hand" as DX.
        if (name.empty() || dx.empty())
            return Fail(why, std::string("drag needs a name, DX, DY and seconds: ") + kForm);
        if (!ParseNumber(dx, c.dx) || !ParseNumber(dy, c.dy))
            return Fail(why, std::string("DX and DY must be numbers of pixels: ") + kForm);
        c.name = name;
        return ParseSeconds(s, c.seconds, why);
    }
    if (word == "key") {
        c.kind = Kind::KeyBack;
        if (rest != "back") return Fail(why, "the only key is back: key back");
        return true;
    }
    if (word == "shot") {
        c.kind = Kind::Shot;
        if (rest.empty()) return Fail(why, "shot needs a file: shot FILE.png");
        if (!EndsWithPng(rest)) return Fail(why, "shot writes PNG files: the name ends in .png");
        c.name = rest;
        return true;
    }
    if (word == "expect") {
        c.kind = Kind::Expect;
        if (rest.empty()) return Fail(why, "expect needs a text: expect TEXT");
        c.name = rest;
        return true;
    }
    why = "unknown command \"" + std::string(word) +
          "\" (wait, tap, drag, key, shot, expect; # starts a comment)";
    return false;
}

}  // namespace

bool Script::Parse(std::string_view text, Script& script, ScriptError& error) {
    script.commands_.clear();
    // Commands are gathered apart and moved over at the end, so a fault on a late line leaves the
    // script empty rather than half loaded.
    std::vector<ScriptCommand> commands;
    int line = 0;
    while (!text.empty() || line == 0) {
        ++line;
        const size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        std::string_view trimmed = Trim(raw);
        // A # further along the line is not a comment but part of the name or text.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        ScriptCommand c;
        c.line = line;
        c.source = trimmed;
        std::string why;
        if (!ParseLine(trimmed, c, why)) {
            error = {line, why};
            return false;
        }
        commands.push_back(std::move(c));
    }
    script.commands_ = std::move(commands);
    return true;
}

bool Script::Load(const std::string& path, Script& script, ScriptError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {0, "cannot read the script " + path};
        return false;
    }
    std::string text;
    // Room for one byte more than the limit: if that byte gets filled the file is too large, and
    // this is known without reading the rest of it.
    text.resize(kMaxScriptBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut back to the bytes really read, since a shorter file leaves the remainder unfilled.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = {0, "the script " + path + " is larger than 1 MiB"};
        return false;
    }
    // A zero byte is taken as the sign of a file that is not text.
    if (text.find('\0') != std::string::npos) {
        error = {0, "the script " + path + " is not a text file"};
        return false;
    }
    return Parse(text, script, error);
}

}  // namespace app
