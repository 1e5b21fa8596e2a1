#pragma once
// A button that pays out after a rewarded ad. It shows its offline panel until an ad is ready
// for its placement and the device has a network, asks the SDK bridge for the ad when pressed,
// and raises onFinishAd once the ad has paid out. Screens use it as it is or derive from it.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "library/animation/ui_button_animation.h"

namespace game {

class AdButton : public engine::Behaviour {
public:
    engine::Event<> onAdReady;
    engine::Event<> onFinishAd;
    // Shown while no ad can be shown; may be absent.
    engine::Ref<engine::GameObject> adOfflinePanel;
    std::string placement;
    engine::Ref<engine::Button> button;
    engine::Ref<tarnwick::UIButtonAnimation> buttonAnimation;

    void Awake() override { OnCreate(); }

    // Finds the own button (its click runs OnClick) and its press animation.
    virtual void OnCreate();
    virtual void Hide();
    virtual void Setup();
    // Activates, stops the object's routines and watches for a ready ad.
    virtual void Show();
    virtual void OnClick();
    virtual void OnFinishAd();

    void SetInteractable(bool value);

    // A rewarded ad is ready for the placement and the device has a network.
    static bool AdAvailable(const std::string& placement);
    // The cautions of a press without an ad: no network, or no ad ready.
    static void ShowAdCaution();
    // Asks the bridge for the ad; `onSuccess` runs only when it paid out, and only while `owner`
    // still exists.
    static void AskForAd(engine::Behaviour* owner, const std::string& placement,
                         std::function<void()> onSuccess);

protected:
    engine::Routine WaitAdRoutine();

private:
    bool created_ = false;
};

}  // namespace game
