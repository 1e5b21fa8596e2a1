/*
 * Turns the stage table's text into lists of stage templates and themes. StageTable::Load reads
 * the asset and hands it to Parse, which walks it line by line; the first word of a line picks the
 * action and a Fields object holds the rest. At most one stage block is open at a time:
 * ParseStageLine fills it, and closing it moves it into the list of its kind. Values are read into
 * locals first and reach the template only when the whole line is good, so a rejected line leaves
 * earlier values or defaults standing.
 */
#include "content/level/stage_table.h"

#include <cmath>
#include <sstream>

#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"

namespace content {

namespace {

using engine::Debug;

// The blank-separated fields of one line after its keyword.
class Fields {
public:
    // The caller has already taken the keyword from the same stream, so field 0 is the first word
    // after it. `where` is the prefix of every warning about this line.
    Fields(std::istringstream& in, std::string where) : where_(std::move(where)) {
        std::string token;
        while (in >> token)
            tokens_.push_back(token);
    }
    size_t size() const { return tokens_.size(); }
    const std::string& where() const { return where_; }

    // Reads `n` numbers from `from`; false (with a warning) when any is missing or malformed.
    bool Floats(size_t from, size_t n, float* out) const {
        // Stops at the first bad number, and the ones before it are already in `out`. Callers
        // therefore pass a scratch array and copy from it only on true.
        for (size_t i = 0; i < n; ++i) {
            if (!Number(from + i, out[i])) return false;
        }
        return true;
    }
    // Goes through float so that "3" and "3.0" both give 3, while "2.5" becomes 2, differs from
    // 2.5 when converted back, and is refused. `out` is already overwritten in that refused case,
    // so read into a local.
    bool Int(size_t index, int& out) const {
        float v = 0;
        if (!Number(index, v)) return false;
        out = static_cast<int>(v);
        if (static_cast<float>(out) != v) {
            Debug::LogWarning(where_ + ": \"" + tokens_[index] + "\" is not a whole number");
            return false;
        }
        return true;
    }
    // An optional trailing number: keeps `out` when absent, false when present but bad.
    template <class T>
    bool Optional(size_t index, T& out) const {
        // An absent field counts as success and leaves the caller's default, such as a jump's
        // speed of 8.5. A field that is there but malformed fails, and the caller then drops the
        // whole line.
        if (index >= tokens_.size()) return true;
        if constexpr (std::is_same_v<T, int>) {
            return Int(index, out);
        } else {
            return Number(index, out);
        }
    }
    const std::string& Text(size_t index) const {
        // A reference is returned, so the fallback for a missing field must outlive the call;
        // hence the static.
        static const std::string kEmpty;
        return index < tokens_.size() ? tokens_[index] : kEmpty;
    }
    // Checks a minimum only: surplus fields pass and are ignored unless the keyword reads them as
    // optional ones.
    bool Require(size_t n, const char* keyword) const {
        if (tokens_.size() >= n) return true;
        Debug::LogWarning(where_ + ": \"" + keyword + "\" needs " + std::to_string(n) +
                          " fields; the line is skipped");
        return false;
    }

private:
    // The one place where text becomes a number; Floats, Int and Optional all end here, so a
    // missing or malformed number is reported once, with its line.
    bool Number(size_t index, float& out) const {
        if (index >= tokens_.size()) {
            Debug::LogWarning(where_ + ": a number is missing; the line is skipped");
            return false;
        }
        const std::string& t = tokens_[index];
        const std::optional<float> value = engine::ParseNumber<float>(t);
        // NaN is refused because every ordered comparison with it is false, so it would slip
        // through range checks such as the one on the ground's ends.
        if (!value || std::isnan(*value)) {
            Debug::LogWarning(where_ + ": \"" + t + "\" is not a number; the line is skipped");
            return false;
        }
        out = *value;
        return true;
    }

    std::vector<std::string> tokens_;
    std::string where_;
};

// Matches the whole word, case included. On false `kind` is untouched, and Parse relies on that to
// fall back to the template's default kind.
bool ParseKind(const std::string& token, fight::StageType& kind) {
    static constexpr std::pair<const char*, fight::StageType> kKinds[] = {
        {"normal", fight::StageType::Normal},
        {"bonus", fight::StageType::Bonus},
        {"vip", fight::StageType::Vip},
        {"boss", fight::StageType::Boss}};
    for (const auto& [name, value] : kKinds) {
        if (token == name) {
            kind = value;
            return true;
        }
    }
    return false;
}

engine::Color Rgb(const float* v) {
    return {v[0], v[1], v[2], 1};
}

// `v` points at five numbers: height, length and three angles. A null `offset` keeps the Offset
// that the info is constructed with.
tarnwick::ChasingCameraUnitValueInfo View(const float* v, const float* offset) {
    tarnwick::ChasingCameraUnitValueInfo info;
    info.Height = v[0];
    info.Length = v[1];
    info.Angles = {v[2], v[3], v[4]};
    if (offset) info.Offset = {offset[0], offset[1], offset[2]};
    return info;
}

// One line inside a stage block; false when the keyword is unknown.
bool ParseStageLine(const std::string& keyword, const Fields& f, StageTemplateData& s) {
    // Nine is the longest line read here: a step with its six required numbers and three for the
    // offset. A longer keyword needs a larger array.
    float v[9] = {};
    if (keyword == "skybox") {
        int i = 0;
        if (f.Require(1, "skybox") && f.Int(0, i)) {
            if (i < 0) {
                Debug::LogWarning(f.where() + ": a negative skybox counts as 0");
                i = 0;
            }
            s.skybox = i;
        }
    } else if (keyword == "weapons") {
        int l = 0, r = 0;
        if (f.Require(2, "weapons") && f.Int(0, l) && f.Int(1, r)) {
            s.weaponLeft = l;
            s.weaponRight = r;
        }
    } else if (keyword == "base" || keyword == "remote") {
        // Only the pose's name is stored; nothing here checks that the pose exists. A repeated
        // single-value keyword replaces the earlier value, whereas obstacles, items and the like
        // add up.
        if (f.Require(1, keyword.c_str()))
            (keyword == "base" ? s.basePose : s.remotePose) = f.Text(0);
    } else if (keyword == "start") {
        if (f.Require(2, "start") && f.Floats(0, 2, v)) s.start = engine::Vector2(v[0], v[1]);
    } else if (keyword == "ground") {
        if (f.Require(2, "ground") && f.Floats(0, 2, v)) {
            // Equal ends are refused too, so groundFrom < groundTo holds for each template.
            // "ground 5 5" leaves the previous range, by default -15 to 30.
            if (v[1] <= v[0]) {
                Debug::LogWarning(f.where() + ": the ground ends before it starts; skipped");
            } else {
                s.groundFrom = v[0];
                s.groundTo = v[1];
            }
        }
    } else if (keyword == "obstacle") {
        if (f.Require(4, "obstacle") && f.Floats(0, 4, v))
            s.obstacles.push_back({v[0], v[1], v[2], v[3]});
    } else if (keyword == "hill") {
        // A hill line has no y, so 0 goes into that slot of the shared block type: "hill 5 4 1" is
        // stored as x 5, y 0, w 4, h 1.
        if (f.Require(3, "hill") && f.Floats(0, 3, v)) s.hills.push_back({v[0], 0, v[1], v[2]});
    } else if (keyword == "jump") {
        StageJump j;
        if (f.Require(2, "jump") && f.Floats(0, 2, v) && f.Optional(2, j.speed)) {
            j.x = v[0];
            j.w = v[1];
            s.jumps.push_back(j);
        }
    } else if (keyword == "pendulum") {
        if (f.Require(3, "pendulum") && f.Floats(0, 3, v))
            s.pendulums.push_back({v[0], v[1], v[2]});
    } else if (keyword == "prop") {
        StageProp p;
        if (f.Require(3, "prop") && f.Floats(0, 3, v) && f.Optional(3, p.pieces)) {
            p.x = v[0];
            p.w = v[1];
            p.h = v[2];
            // Zero or a negative count becomes one piece without a warning, so `pieces` is at
            // least 1 for whoever reads the table.
            if (p.pieces < 1) p.pieces = 1;
            s.props.push_back(p);
        }
    } else if (keyword == "dash") {
        if (f.Require(5, "dash") && f.Floats(0, 5, v)) s.dash = View(v, nullptr);
    } else if (keyword == "item") {
        StageItem item;
        if (f.Require(2, "item") && f.Floats(0, 2, v) && f.Optional(2, item.links)) {
            item.x = v[0];
            item.y = v[1];
            if (item.links < 0) item.links = 0;
            s.items.push_back(item);
        }
    } else if (keyword == "enemy") {
        StageEnemy e;
        // Reading straight into `e` is fine because it is a local that is pushed only when both
        // numbers are good.
        if (f.Require(3, "enemy") && f.Int(0, e.weapons.WeaponTypeLeft) &&
            f.Int(1, e.weapons.WeaponTypeRight)) {
            e.pose = f.Text(2);
            s.enemies.push_back(e);
        }
    } else if (keyword == "bosspose") {
        if (f.Require(1, "bosspose")) s.bossPoses.push_back(f.Text(0));
    } else if (keyword == "sequence") {
        // Opens an empty sequence, and later steps go to the last one opened. Other keywords may
        // stand between the steps without ending it.
        s.sequences.emplace_back();
    } else if (keyword == "step") {
        if (s.sequences.empty()) {
            // The offset counts only when all three of its numbers are there; with seven or eight
            // fields the extra ones are ignored. "step 0.5 2 6 10 0 0 1 0 0" gives time 0.5,
            // height 2, length 6, angles (10, 0, 0) and offset (1, 0, 0): v + 1 skips the time and
            // v + 6 is the offset.
            Debug::LogWarning(f.where() + ": a step outside a sequence; skipped");
        } else if (f.Require(6, "step") && f.Floats(0, 6, v) &&
                   (f.size() < 9 || f.Floats(6, 3, v + 6))) {
            StageCameraStep step;
            step.time = v[0] < 0 ? 0 : v[0];
            step.view = View(v + 1, f.size() >= 9 ? v + 6 : nullptr);
            s.sequences.back().push_back(step);
        }
    } else {
        return false;
    }
    // True means the keyword was known, even if its fields were bad. Those have been reported
    // already, and false would add a misleading "unknown keyword" warning.
    return true;
}

}  // namespace

// The reference points into this table and is valid only as long as the table is. A new kind needs
// a case here, in the closing step of Parse and in ParseKind.
const std::vector<StageTemplateData>& StageTable::Of(fight::StageType kind) const {
    switch (kind) {
        case fight::StageType::Bonus:
            return bonus;
        case fight::StageType::Vip:
            return vip;
        case fight::StageType::Boss:
            return boss;
        default:
            return normal;
    }
}

StageTable StageTable::Parse(std::string_view text) {
    StageTable table;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    std::optional<StageTemplateData> open;
    // Files the open block under its kind and does nothing when none is open. The reset is needed
    // because an optional whose value was moved out still counts as holding one.
    auto close = [&] {
        if (!open) return;
        switch (open->kind) {
            case fight::StageType::Bonus:
                table.bonus.push_back(std::move(*open));
                break;
            case fight::StageType::Vip:
                table.vip.push_back(std::move(*open));
                break;
            case fight::StageType::Boss:
                table.boss.push_back(std::move(*open));
                break;
            default:
                table.normal.push_back(std::move(*open));
                break;
        }
        open.reset();
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are dropped, so warnings give the number an
        // editor shows.
        ++lineNumber;
        std::istringstream in(line);
        std::string keyword;
        // Only the first word is tested for '#', so a comment needs a line of its own.
        if (!(in >> keyword) || keyword.front() == '#') continue;
        Fields f(in, "stage table line " + std::to_string(lineNumber));
        if (keyword == "theme") {
            float v[12];
            // A refused theme leaves no placeholder, so the themes after it move down one index.
            // Theme lines are accepted inside an open block as well and do not end it.
            if (f.Require(12, "theme") && f.Floats(0, 12, v))
                table.themes.push_back({Rgb(v), Rgb(v + 3), Rgb(v + 6), Rgb(v + 9)});
        } else if (keyword == "stage") {
            if (open) {
                Debug::LogWarning(f.where() + ": a stage begins before \"" + open->name +
                                  "\" ended; that one ends here");
                close();
            }
            StageTemplateData s;
            // The previous block is closed by now and no new one opens, so the lines up to the
            // next good "stage" are each reported as outside a stage.
            if (!f.Require(2, "stage")) continue;
            if (!ParseKind(f.Text(0), s.kind)) {
                Debug::LogWarning(f.where() + ": unknown stage kind \"" + f.Text(0) +
                                  "\"; the block is read as a normal stage");
            }
            s.name = f.Text(1);
            open = std::move(s);
        } else if (keyword == "end") {
            if (!open) Debug::LogWarning(f.where() + ": \"end\" without a stage");
            close();
        } else if (!open) {
            Debug::LogWarning(f.where() + ": \"" + keyword + "\" outside a stage; skipped");
        } else if (!ParseStageLine(keyword, f, *open)) {
            Debug::LogWarning(f.where() + ": unknown keyword \"" + keyword + "\"; skipped");
        }
    }
    if (open) {
        Debug::LogWarning("stage table: \"" + open->name +
                          "\" has no \"end\"; it ends with the file");
        close();
    }
    return table;
}

// The path is relative to the asset root that Resources uses. An unreadable asset gives the same
// empty table as an empty text, so callers need no separate error path.
StageTable StageTable::Load(std::string_view assetPath) {
    std::optional<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text) {
        engine::Debug::LogWarning("Cannot read the stage table \"" + std::string(assetPath) +
                                  "\"; no stages");
        return {};
    }
    return Parse(*text);
}

}  // namespace content
