#pragma once
// The skin popup of the menu strip: a horizontal row of skin tiles, scrolled to the selected
// skin, and a button that gives a random locked skin for a rewarded ad.

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SkinPanel;

class SkinPopup : public engine::Behaviour {
public:
    static constexpr const char* kPlacement = "skin_free_button";

    engine::Event<> onClose;
    std::vector<engine::Ref<SkinPanel>> panels;
    engine::Ref<engine::Button> freeButton;
    engine::Ref<engine::Button> freeOfflineButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> panelParent;
    float panelSpacing = 0;
    std::string placement = kPlacement;
    std::vector<int> lockedSkins;
    // Dresses the fighter that wears the skins (-1: the default look). The game controller
    // points it at the level controller's own fighter.
    std::function<void(int)> wearCostume;

    void Awake() override;

    void Setup();
    void Show();
    void RefreshPanels();
    void ShowFreeSkinAd();
    void OnFinishAd();
    void OnClickFreeOffline();
    void WearCostume(int skin) const;

    static int SkinCount();

private:
    engine::Routine WaitAdRoutine();
};

}  // namespace game
