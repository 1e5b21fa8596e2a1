/*
 * Gives the game typed access to its saved progress in PlayerPrefs, one key per value. Getters
 * with a range correct a bad stored value on the way out and log a warning, but leave the store as
 * it is, so the warning returns on each read until a setter writes a good value. Setters mostly
 * store what they are given, which is why the range handling sits in the getters. Ranges that
 * depend on the number of skins or towers are looser while that number is unknown.
 */
#include "fight/data/player_prefs_manager.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "engine/app/player_prefs.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "fight/data/resource_manager.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// The cycle length and the tower parts are counts, so their indices run 0..10 and 0..4; the gauge
// limit is itself the largest value allowed.
constexpr int kCycleLength = 11;
constexpr int kMaxSkinGauge = 99;
constexpr int kTowerParts = 5;

void Warn(std::string_view key, const std::string& what) {
    engine::Debug::LogWarning("PlayerPrefsManager: \"" + std::string(key) + "\" " + what);
}

// The stored int, or `def` when the key is absent or holds another type (with a warning).
int ReadInt(std::string_view key, int def) {
    // Two probes with different defaults tell a stored int from an absent or foreign value.
    const int a = PlayerPrefs::GetInt(key, INT_MIN);
    if (a != INT_MIN) return a;
    // A stored INT_MIN comes back from both probes, while an absent key gives INT_MAX here.
    if (PlayerPrefs::GetInt(key, INT_MAX) == INT_MIN) return INT_MIN;
    // At this point a key that exists must hold another type. A key that is merely absent gets the
    // default without a warning.
    if (PlayerPrefs::HasKey(key)) Warn(key, "does not hold a whole number; using the default");
    return def;
}

// Uses the same two probes as ReadInt, with two different texts as defaults. A stored empty text
// is returned as it is, not replaced by the default.
std::string ReadString(std::string_view key, std::string_view def) {
    const std::string a = PlayerPrefs::GetString(key, "\x01");
    if (a != "\x01") return a;
    const std::string b = PlayerPrefs::GetString(key, "\x02");
    if (b != "\x02") return b;
    if (PlayerPrefs::HasKey(key)) Warn(key, "does not hold a text; using the default");
    return std::string(def);
}

int Clamped(std::string_view key, int value, int lo, int hi) {
    const int c = std::clamp(value, lo, hi);
    if (c != value) {
        Warn(key, "holds " + std::to_string(value) + ", out of range " + std::to_string(lo) + ".." +
                      std::to_string(hi) + "; using " + std::to_string(c));
    }
    return c;
}

int Wrapped(std::string_view key, int value, int count) {
    // Without a positive count there is nothing to wrap by, and the remainder below would divide
    // by zero.
    if (count <= 0) return value;
    // The remainder of a negative number is negative in C++, hence the second step: with a count
    // of 11, -1 gives -1, then 10, and 13 gives 2.
    const int w = ((value % count) + count) % count;
    if (w != value) {
        Warn(key, "holds " + std::to_string(value) + ", out of range 0.." +
                      std::to_string(count - 1) + "; using " + std::to_string(w));
    }
    return w;
}

// The skin count when the registry is there to tell it, else 0 (unknown).
int SkinCount() {
    return static_cast<int>(ResourceManager::GetCharacterImages().size());
}

}  // namespace

void PlayerPrefsManager::Awake() {
    RegisterInstance(this);
}

void PlayerPrefsManager::OnDestroy() {
    ClearInstance(this);
}

int PlayerPrefsManager::GetGold() {
    return ReadInt(kGold, 0);
}
void PlayerPrefsManager::SetGold(int value) {
    PlayerPrefs::SetInt(kGold, value);
}

int PlayerPrefsManager::GetStageNum() {
    return Clamped(kStageNum, ReadInt(kStageNum, 1), 1, INT_MAX);
}
void PlayerPrefsManager::SetStageNum(int value) {
    PlayerPrefs::SetInt(kStageNum, value);
}

int PlayerPrefsManager::GetNormalStageOrder() {
    return Clamped(kNormalStageOrder, ReadInt(kNormalStageOrder, 0), 0, INT_MAX);
}
void PlayerPrefsManager::SetNormalStageOrder(int value) {
    PlayerPrefs::SetInt(kNormalStageOrder, value);
}

int PlayerPrefsManager::GetNormalizedStageIndex() {
    // The index wraps instead of being clamped, so a stored 11 reads as 0 and the cycle starts
    // over; clamping would hold it at 10.
    return Wrapped(kNormalizedStageIndex, ReadInt(kNormalizedStageIndex, 0), kCycleLength);
}
void PlayerPrefsManager::SetNormalizedStageIndex(int value) {
    PlayerPrefs::SetInt(kNormalizedStageIndex, value);
}

int PlayerPrefsManager::GetStaminaLevel() {
    return Clamped(kStaminaLevel, ReadInt(kStaminaLevel, 1), 1, INT_MAX);
}
void PlayerPrefsManager::SetStaminaLevel(int value) {
    PlayerPrefs::SetInt(kStaminaLevel, value);
}

std::string PlayerPrefsManager::GetUserName() {
    return ReadString(kUserName, "YOU");
}
void PlayerPrefsManager::SetUserName(const std::string& value) {
    PlayerPrefs::SetString(kUserName, value);
}

int PlayerPrefsManager::GetResultSkin() {
    const int v = ReadInt(kResultSkin, 0);
    // The win screen's own mark for "every skin is owned".
    if (v == kNoResultSkin) return v;
    const int n = SkinCount();
    // With 12 skins a stored 12 reads as 0. While the count is unknown only negative values are
    // corrected.
    return n > 0 ? Wrapped(kResultSkin, v, n) : Clamped(kResultSkin, v, 0, INT_MAX);
}
void PlayerPrefsManager::SetResultSkin(int value) {
    PlayerPrefs::SetInt(kResultSkin, value);
}

int PlayerPrefsManager::GetResultSkinGauge() {
    return Clamped(kResultSkinGauge, ReadInt(kResultSkinGauge, 16), 0, kMaxSkinGauge);
}
void PlayerPrefsManager::SetResultSkinGauge(int value) {
    PlayerPrefs::SetInt(kResultSkinGauge, value);
}

int PlayerPrefsManager::GetBuyGoldWeaponNum() {
    // A count of purchases: below 0 the weapon price would drop and a purchase would pay out.
    return Clamped(kBuyGoldWeaponNum, ReadInt(kBuyGoldWeaponNum, 0), 0, INT_MAX);
}
void PlayerPrefsManager::SetBuyGoldWeaponNum(int value) {
    PlayerPrefs::SetInt(kBuyGoldWeaponNum, value);
}

int PlayerPrefsManager::GetOfflineLevel() {
    return ReadInt(kOfflineLevel, 1);
}

int PlayerPrefsManager::GetTowerBreakNum() {
    return Clamped(kTowerBreakNum, ReadInt(kTowerBreakNum, 0), 0, kTowerParts - 1);
}
void PlayerPrefsManager::SetTowerBreakNum(int value) {
    PlayerPrefs::SetInt(kTowerBreakNum, value);
}

int PlayerPrefsManager::GetTowerNum() {
    const int v = ReadInt(kTowerNum, 0);
    // Until towerCount is set, a large stored value passes through unchanged; later the same value
    // reads wrapped.
    return towerCount > 0 ? Wrapped(kTowerNum, v, towerCount) : Clamped(kTowerNum, v, 0, INT_MAX);
}
void PlayerPrefsManager::SetTowerNum(int value) {
    // Also keeps the remainder below from dividing by zero.
    if (towerCount <= 0) {
        Warn(kTowerNum, "written before the tower count is known; stored as given");
        PlayerPrefs::SetInt(kTowerNum, value);
        return;
    }
    // With 5 towers, 5 is stored as 0. A negative value stays negative in the store, and
    // GetTowerNum wraps it when it is read.
    PlayerPrefs::SetInt(kTowerNum, value % towerCount);
}

bool PlayerPrefsManager::GetShowRateMe() {
    return ReadInt(kShowRateMe, 0) != 0;
}
// The argument has no effect: any call, even with 0, stores 1, and GetShowRateMe answers true from
// then on.
void PlayerPrefsManager::SetShowRateMe(int /*value*/) {
    PlayerPrefs::SetInt(kShowRateMe, 1);
}

LockState PlayerPrefsManager::GetSkinState(int index) {
    // An absent key reads as Lock. Other numbers are cast without a check, so compare with Unlock
    // instead of testing for Lock.
    return static_cast<LockState>(ReadInt(SkinKey(index), 0));
}
void PlayerPrefsManager::SetSkinState(int index, LockState state) {
    PlayerPrefs::SetInt(SkinKey(index), static_cast<int>(state));
}

LockState PlayerPrefsManager::GetWeaponState(int index) {
    return static_cast<LockState>(ReadInt(WeaponKey(index), 0));
}
void PlayerPrefsManager::SetWeaponState(int index, LockState state) {
    PlayerPrefs::SetInt(WeaponKey(index), static_cast<int>(state));
}

int PlayerPrefsManager::GetSelectedSkin() {
    const int v = ReadInt(kSelectedSkin, -1);
    const int n = SkinCount();
    // -1 stands for the default look and is valid. An index past the last skin falls back to it
    // instead of wrapping as in GetResultSkin: with 12 skins, 12 reads as -1. While the count is
    // unknown, any index from 0 up is accepted.
    const int hi = n > 0 ? n - 1 : INT_MAX;
    if (v < -1 || v > hi) {
        Warn(kSelectedSkin, "holds " + std::to_string(v) + ", not a skin; using the default look");
        return -1;
    }
    return v;
}
void PlayerPrefsManager::SetSelectedSkin(int value) {
    PlayerPrefs::SetInt(kSelectedSkin, value);
}

int PlayerPrefsManager::GetSelectedWeaponPreset() {
    const int v = ReadInt(kSelectedWeaponPreset, 0);
    // The preset count is a constant, so both ends can be checked at any time, unlike the skin
    // index above.
    if (v < 0 || v >= ResourceManager::kWeaponPresetCount) {
        Warn(kSelectedWeaponPreset, "holds " + std::to_string(v) + ", not a preset; using 0");
        return 0;
    }
    return v;
}
void PlayerPrefsManager::SetSelectedWeaponPreset(int value) {
    PlayerPrefs::SetInt(kSelectedWeaponPreset, value);
}

int PlayerPrefsManager::GetOfflineGoldPerHour() {
    // (level + 10) x 10 is level x 10 + 100 with one rounding to the limit: a sum that fits
    // comes out exact however large the product alone would be.
    return engine::SaturatingMul(engine::SaturatingAdd(GetOfflineLevel(), 10), 10);
}

// Searches forward from the skin after the current result skin and wraps at the end. The current
// one is tried last: with 4 skins and 2 as the current one, the order is 3, 0, 1, 2. Answers -1
// when each of them is owned or the skin count is unknown.
int PlayerPrefsManager::GetNextLockedSkin() {
    const int n = SkinCount();
    if (n <= 0) return -1;
    int s = GetResultSkin();
    for (int i = 0; i < n; ++i) {
        s = (s + 1) % n;
        if (GetSkinState(s) != LockState::Unlock) return s;
    }
    return -1;
}

}  // namespace game
