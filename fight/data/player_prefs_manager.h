#pragma once
// The game's saved progress: every key with its default, one static getter and one static setter
// each, over the engine's key-value store. Nothing is cached: every read goes to the store and
// every write is stored at once.
//
// Damaged values never reach the game: a key holding a value of the wrong type reads as its
// default, and a value outside the range the game can use (an index beyond its table, a stage
// number below 1) is wrapped or clamped; both with a warning.
//
// The class is also a scene component with a static instance that holds nothing else; a second
// one deactivates its own object.

#include <string>

#include "engine/core/component.h"
#include "fight/data/lock_state.h"
#include "library/shell/singleton.h"

namespace game {

class PlayerPrefsManager : public engine::Behaviour,
                           public tarnwick::Singleton<PlayerPrefsManager> {
public:
    // The number of towers of the tower stages; the level controller sets it at its start.
    static inline int towerCount = 0;

    void Awake() override;
    void OnDestroy() override;

    static int GetGold();
    static void SetGold(int value);
    // 1-based number of the stage to build next; at least 1.
    static int GetStageNum();
    static void SetStageNum(int value);
    static int GetNormalStageOrder();
    static void SetNormalStageOrder(int value);
    // Position 0..10 in the cycle of 11.
    static int GetNormalizedStageIndex();
    static void SetNormalizedStageIndex(int value);
    static int GetStaminaLevel();
    static void SetStaminaLevel(int value);
    static std::string GetUserName();
    static void SetUserName(const std::string& value);
    // A skin index below the registry's skin count, or kNoResultSkin, which the win screen
    // stores once every skin is owned.
    static int GetResultSkin();
    static void SetResultSkin(int value);
    // Percent 0..99.
    static int GetResultSkinGauge();
    static void SetResultSkinGauge(int value);
    // At least 0.
    static int GetBuyGoldWeaponNum();
    static void SetBuyGoldWeaponNum(int value);
    static int GetOfflineLevel();
    // Tower parts broken in the current tower, 0..4.
    static int GetTowerBreakNum();
    static void SetTowerBreakNum(int value);
    // Kept below towerCount.
    static int GetTowerNum();
    // Stores value % towerCount (truncating, so a negative value stays negative); the value
    // itself, with a warning, while towerCount is not set.
    static void SetTowerNum(int value);
    static bool GetShowRateMe();
    // Stores 1, whatever it is given.
    static void SetShowRateMe(int value);
    static LockState GetSkinState(int index);
    static void SetSkinState(int index, LockState state);
    static LockState GetWeaponState(int index);
    static void SetWeaponState(int index, LockState state);
    // A skin index, or -1 for the default look.
    static int GetSelectedSkin();
    static void SetSelectedSkin(int value);
    // An ordinary preset index.
    static int GetSelectedWeaponPreset();
    static void SetSelectedWeaponPreset(int value);

    // OfflineLevel x 10 + 100, held at the int limits.
    static int GetOfflineGoldPerHour();
    // The next skin after ResultSkin (wrapping, ResultSkin itself last) that is not unlocked;
    // -1 when every skin is unlocked or there are none.
    static int GetNextLockedSkin();

    static constexpr int kNoResultSkin = -1;

    // The keys, exactly as stored.
    static constexpr const char* kGold = "Gold";
    static constexpr const char* kStageNum = "StageNum";
    static constexpr const char* kNormalStageOrder = "NormalStageOrder";
    static constexpr const char* kNormalizedStageIndex = "NormalizedStageIndex";
    static constexpr const char* kStaminaLevel = "StaminaLevel";
    static constexpr const char* kUserName = "UserName";
    static constexpr const char* kResultSkin = "ResultSkin";
    static constexpr const char* kResultSkinGauge = "ResultSkinGauge";
    static constexpr const char* kBuyGoldWeaponNum = "BuyGoldWeaponNum";
    static constexpr const char* kOfflineLevel = "OfflineLevel";
    static constexpr const char* kTowerBreakNum = "TowerBreakNum";
    static constexpr const char* kTowerNum = "TowerNum";
    static constexpr const char* kShowRateMe = "ShowRateMe";
    static constexpr const char* kSelectedSkin = "SelectedSkin";
    static constexpr const char* kSelectedWeaponPreset = "SelectedWeaponPreset";
    static std::string SkinKey(int index) { return "Skin" + std::to_string(index); }
    static std::string WeaponKey(int index) { return "Weapon" + std::to_string(index); }
};

}  // namespace game
