#pragma once
// What the simulated ad services show in the window: a full-screen test ad above everything,
// with a title, a placement line and a countdown, closed by its close button; and a banner
// strip at the bottom centre. Headless runs have no presenter, and the services follow their
// scripts instead.

#include <functional>
#include <string>

namespace platform {

struct FullScreenAd {
    std::string title;      // "TEST REWARDED", "TEST INTERSTITIAL", a cross-promotion title
    std::string placement;  // shown under the title; never an ad unit id
    float length = 5;       // the countdown, in real seconds
    float closeAfter = 0;   // the close button appears this many real seconds after the start
};

class ITestAdPresenter {
public:
    virtual ~ITestAdPresenter() = default;
    // Shows `ad` until HideFullScreen; `onClose` runs when the user presses close.
    virtual void ShowFullScreen(const FullScreenAd& ad, std::function<void()> onClose) = 0;
    virtual void HideFullScreen() = 0;
    virtual bool fullScreenShown() const = 0;
    virtual void ShowBanner(const std::string& text, std::function<void()> onClick) = 0;
    virtual void HideBanner() = 0;
    virtual bool bannerShown() const = 0;
};

}  // namespace platform
