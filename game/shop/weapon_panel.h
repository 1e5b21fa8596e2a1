#pragma once
// One tile of the weapon row before a stage: an ordinary or a special preset. A tile whose
// "ADPanel" child is showing is locked behind a rewarded ad; otherwise a press picks it at once.

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

class WeaponPanel : public engine::Behaviour {
public:
    static constexpr const char* kPlacement = "special_weapon";
    static constexpr const char* kAdLockName = "ADPanel";

    // The preset index: ordinary for the row's weapon tiles, special for its special tiles.
    engine::Event<int> onWeaponPicked;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> adLock;
    std::string placement = kPlacement;

    void Awake() override;

    virtual void Setup(int preset);
    void SetupSpecial(int special, bool locked);
    virtual void OnClick();
    void OnFinishAd();

    int presetIndex() const { return presetIndex_; }
    bool isSpecial() const { return isSpecial_; }
    bool locked() const { return adLock && adLock->activeSelf(); }

protected:
    void Pick();

    int presetIndex_ = 0;
    bool isSpecial_ = false;
};

}  // namespace game
