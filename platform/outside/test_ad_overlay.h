#pragma once
// The window's test ads: a canvas above every other canvas. A full-screen ad covers the screen
// with a "Test ad" panel (its title, the placement, a countdown) and a close button, and takes
// every touch, so nothing of the game below can be pressed while it shows. The banner is a
// clickable strip at the bottom centre. Install puts one in the scene and hands it to the ad
// services of the current engine.

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/outside/test_ad_presenter.h"

namespace platform {

class TestAdOverlay : public engine::Behaviour, public ITestAdPresenter {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    // Builds the overlay (it survives scene loads) and makes it the presenter of the ad
    // network and of the framework's cross-promotion service.
    static TestAdOverlay* Install();

    void ShowFullScreen(const FullScreenAd& ad, std::function<void()> onClose) override;
    void HideFullScreen() override;
    bool fullScreenShown() const override;
    void ShowBanner(const std::string& text, std::function<void()> onClick) override;
    void HideBanner() override;
    bool bannerShown() const override;

    void Update() override;
    void OnDestroy() override;

    engine::Button* closeButton() const { return closeButton_.get(); }
    engine::Button* bannerButton() const { return bannerButton_.get(); }
    engine::GameObject* fullScreenPanel() const { return fullScreen_.get(); }
    const std::string& countdownText() const;

private:
    void Build();
    void UpdateCountdown();

    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> placement_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> bannerText_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::Button> bannerButton_;
    FullScreenAd ad_;
    double shownAt_ = 0;
    std::function<void()> onClose_;
    std::function<void()> onBannerClick_;
};

}  // namespace platform
