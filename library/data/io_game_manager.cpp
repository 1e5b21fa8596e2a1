/*
 * Awake loads four packaged lists into static vectors, fills the country pools and indexes the
 * flag sprites by name. The draws then roll a percentage to choose between a list and a fallback.
 * Each name list has a round of unused positions, built on first use from a text in PlayerPrefs; a
 * draw from the list removes its position and appends it to that text, so the round goes on after
 * a restart. With empty lists the draws fall back to pattern names and the device's country.
 */
#include "library/data/io_game_manager.h"

#include <algorithm>

#include "engine/app/player_prefs.h"
#include "engine/core/random.h"
#include "library/data/data_manager.h"
#include "library/data/diacritic_fold.h"
#include "library/shell/device_manager.h"

namespace tarnwick {

using engine::PlayerPrefs;
using engine::Random;

namespace {

std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

// A text ending in a newline yields a last empty line, and an empty text yields one empty line:
// "a\r\nb\n" gives "a", "b", "".
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// The first `count` characters of UTF-8 text (a character is a code point).
std::string CutCharacters(const std::string& text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are not counted, so the cut falls before a lead byte and
        // splits no character: "Zoé12" cut to 3 keeps four bytes, "Zoé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars == count) return text.substr(0, i);
        ++chars;
    }
    return text;
}

std::string Digit(int max) {
    return std::to_string(Random::Range(0, max));
}

const std::string& Pick(const std::vector<std::string>& pool) {
    return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

void IoGameManager::Awake() {
    if (!RegisterInstance(this)) return;
    // The pools are filled by appending, so left-over entries would be doubled without this.
    ResetStatics();
    countryNames_ = ParseCountryList(DataManager::GetStringFromLocalText(CountryNamesFile));
    countryNamesHigh_ = ParseCountryList(DataManager::GetStringFromLocalText(CountryNamesHighFile));
    englishNamesMake_ = ParseNameList(DataManager::GetStringFromLocalText(EnglishNamesMakeFile));
    englishNamesGenerated_ =
        ParseNameList(DataManager::GetStringFromLocalText(EnglishNamesGeneratedFile));

    // Empty lines stay in the public lists but must not reach the pools, where a draw could return
    // them.
    for (const std::string& name : countryNamesHigh_) {
        if (!name.empty()) highPool_.push_back(name);
    }
    for (const std::string& name : countryNames_) {
        if (name.empty()) continue;
        fullPool_.push_back(name);
        if (std::find(countryNamesHigh_.begin(), countryNamesHigh_.end(), name) ==
            countryNamesHigh_.end()) {
            restPool_.push_back(name);
        }
    }

    if (flagAtlas) flags_ = flagAtlas->GetSprites();
    for (const auto& sprite : flags_) {
        if (!sprite) continue;
        std::string name = sprite->name();
        // GetCountryFlag looks up the bare country name, so "France(Clone)" has to be stored as
        // "France".
        for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
            name.erase(at, 7);
        flagList_[name] = sprite;
    }
}

void IoGameManager::OnDestroy() {
    // An instance that RegisterInstance refused must not wipe the lists the live one uses; the
    // check has to come before ClearInstance.
    if (Instance() == this) ResetStatics();
    ClearInstance(this);
}

void IoGameManager::ResetStatics() {
    countryNames_.clear();
    countryNamesHigh_.clear();
    englishNamesMake_.clear();
    englishNamesGenerated_.clear();
    highPool_.clear();
    restPool_.clear();
    fullPool_.clear();
    make_.unused.reset();
    generated_.unused.reset();
}

std::vector<std::string> IoGameManager::ParseCountryList(std::string_view text) {
    return SplitLines(WithoutBom(text));
}

std::vector<std::string> IoGameManager::ParseNameList(std::string_view text) {
    // Positions in the saved texts index this result, so reordering a packaged list changes which
    // names count as used.
    std::vector<std::string> names;
    for (std::string& line : SplitLines(WithoutBom(text))) {
        std::string first = line.substr(0, line.find('\t'));
        if (first.empty()) break;
        names.push_back(std::move(first));
    }
    return names;
}

std::string IoGameManager::GenerateRandomName() {
    std::string name = "Player";
    for (int i = 0; i < 5; ++i) {
        if (Random::Range(0, 2) == 1)
            name.push_back(static_cast<char>('a' + Random::Range(0, 26)));
        else
            name.push_back(static_cast<char>('0' + Random::Range(0, 9)));
    }
    return name;
}

std::string IoGameManager::DrawFrom(NameRound& round) {
    if (round.names->empty()) return GenerateRandomName();
    // The remaining positions are read twice: a round found used up by the first read is
    // refilled by the second, which then takes its first position.
    const int index = Random::Range(0, static_cast<int>(Unused(round).size()));
    const std::vector<int>& unused = Unused(round);
    if (unused.empty()) return GenerateRandomName();
    const int position = unused[static_cast<size_t>(std::min<int>(index, unused.size() - 1))];
    // The position is copied out before this call, which erases it from the very vector `unused`
    // refers to.
    AddUsed(round, position);
    return (*round.names)[static_cast<size_t>(position)];
}

std::string IoGameManager::GetRandomName() {
    const int r = Random::Range(0, 100);
    // Half of the names are patterns, returned uncut because 6 + 5 characters are exactly
    // kMaxNameLength; 10 in 100 come from make_ and 40 from generated_.
    if (r < 50) return GenerateRandomName();
    std::string name = DrawFrom(r < 60 ? make_ : generated_);
    const int s = Random::Range(0, 100);
    if (s < 10) {
        name += "_" + Digit(10) + Digit(10);
    } else if (s < 40) {
        for (int i = 0; i < 4; ++i)
            name += Digit(10);
    }
    // The cut comes after the suffix, so a long name loses part of it: "Alexander_42" becomes
    // "Alexander_4".
    return CutCharacters(name, kMaxNameLength);
}

std::string IoGameManager::GetRandomCountryName() {
    const int r = Random::Range(0, 100);
    if (r < 30) return DeviceManager::CountryName();
    if (r < 90) {
        if (!highPool_.empty()) return Pick(highPool_);
        if (!fullPool_.empty()) return Pick(fullPool_);
        return DeviceManager::CountryName();
    }
    if (!restPool_.empty()) return Pick(restPool_);
    return DeviceManager::CountryName();
}

std::shared_ptr<engine::Sprite> IoGameManager::GetCountryFlag(const std::string& countryName) {
    IoGameManager* self = Instance();
    if (!self) return nullptr;
    static const std::string kReunion = "Reunion";
    static const std::string kIvoryCoast = "Cote d\u2019Ivoire";
    const std::string folded = FoldDiacritics(countryName);
    // Only these two names are swapped for unaccented flag keys; other names are looked up with
    // their accents, as folding serves just the comparison.
    const std::string& name = folded == kReunion      ? kReunion
                              : folded == kIvoryCoast ? kIvoryCoast
                                                      : countryName;
    auto it = self->flagList_.find(name);
    return it == self->flagList_.end() ? nullptr : it->second;
}

const std::vector<int>& IoGameManager::Unused(NameRound& round) {
    const int count = static_cast<int>(round.names->size());
    // With 5 names and "1,3" saved, 0, 2 and 4 remain. Duplicate or out-of-range saved numbers are
    // not found and so ignored.
    if (!round.unused) {
        std::vector<int> remaining;
        for (int i = 0; i < count; ++i)
            remaining.push_back(i);
        for (int used : DataManager::StringToIntList(PlayerPrefs::GetString(round.key, ""))) {
            auto it = std::find(remaining.begin(), remaining.end(), used);
            if (it != remaining.end()) remaining.erase(it);
        }
        round.unused = std::move(remaining);
    } else if (round.unused->empty()) {
        // The saved text is cleared with the refill; otherwise a restart would count the finished
        // round's positions as used again.
        PlayerPrefs::SetString(round.key, "");
        for (int i = 0; i < count; ++i)
            round.unused->push_back(i);
    }
    return *round.unused;
}

void IoGameManager::AddUsed(NameRound& round, int num) {
    // Makes sure `unused` holds a list before it is dereferenced; a used-up round starts over
    // here, before the new position is recorded.
    Unused(round);
    auto it = std::find(round.unused->begin(), round.unused->end(), num);
    if (it != round.unused->end()) round.unused->erase(it);
    std::string saved = PlayerPrefs::GetString(round.key, "");
    saved += (saved.empty() ? "" : ",") + std::to_string(num);
    PlayerPrefs::SetString(round.key, saved);
}

const std::vector<int>& IoGameManager::UnusedNameMake() {
    return Unused(make_);
}
const std::vector<int>& IoGameManager::UnusedNameGenerated() {
    return Unused(generated_);
}
void IoGameManager::AddUsedNameMake(int num) {
    AddUsed(make_, num);
}
void IoGameManager::AddUsedNameGenerated(int num) {
    AddUsed(generated_, num);
}
std::string IoGameManager::UsedNameMake() {
    return PlayerPrefs::GetString("UsedNameMake", "");
}
void IoGameManager::UsedNameMake(const std::string& value) {
    // Replaces only the saved text under make_'s key; a list already in memory is not rebuilt from
    // it until ResetStatics drops that list.
    PlayerPrefs::SetString("UsedNameMake", value);
}
std::string IoGameManager::UsedNameGenerated() {
    return PlayerPrefs::GetString("UsedNameGenerated", "");
}
void IoGameManager::UsedNameGenerated(const std::string& value) {
    PlayerPrefs::SetString("UsedNameGenerated", value);
}

}  // namespace tarnwick
