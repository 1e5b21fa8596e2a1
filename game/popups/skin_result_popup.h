#pragma once
// The popup of the win screen's reward chain that offers a won skin for a rewarded ad. It stays
// open while the ad is asked for: only the ad's payout or "no thanks" closes it, so a cancelled,
// failed or unavailable ad leaves the player a way on.

#include <memory>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class SkinResultPopup : public engine::Behaviour {
public:
    engine::Event<int> onShown;
    engine::Event<> onFinishAd;
    engine::Event<> onClose;

    engine::Ref<engine::Image> skin;
    engine::Ref<engine::Button> useItButton;
    engine::Ref<engine::Button> useItOfflineButton;
    engine::Ref<engine::Button> noThanksButton;
    int skinIndex = 0;
    // As last set: empty before the first claim.
    std::string placement;

    void Awake() override;

    void Setup(int index, std::shared_ptr<engine::Sprite> sprite);
    void Show();
    void OnClickUseIt();
    void OnClickUseItOffline();
    void OnFinishAd();
    // Hides the popup and raises onClose; nothing while it is not open.
    void ClosePopup();

    // "get_skin05" for skin 5.
    static std::string PlacementOf(int index);

private:
    engine::Routine WaitAdRoutine();
};

}  // namespace game
