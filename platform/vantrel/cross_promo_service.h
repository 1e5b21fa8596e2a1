#pragma once
// The framework's cross-promotion service: house advertisements of the publisher's other
// games, handed out per unit. A caller holds an ad until it destroys it, then asks again.
// Show never answers inside the call: Shown arrives in a later frame, then Hidden after the
// ad's length (or the user's close), or ShowFailed instead. A destroyed ad is inert.
//
// Availability and every ad's outcome are scripted per unit; the creatives are procedural
// (an invented game title and a "PLAY" card) and appear in the window's test-ad overlay.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "platform/outside/test_ad_presenter.h"

namespace Vantrel::CrossPromo {

enum class AdUnit : int32_t { EmbeddedSquare = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

// How one ad's show ends.
struct AdScript {
    enum class End { WatchToEnd, CloseEarly, ShowFailed, WaitForUser };
    End end = End::WatchToEnd;
    float length = 3;    // real seconds from Shown to Hidden when watched to the end
    float closeAt = 1;   // for CloseEarly
    bool click = false;  // Clicked once while shown
};

class IAd {
public:
    virtual ~IAd() = default;
    engine::Event<> Shown;
    engine::Event<> Hidden;
    engine::Event<> ShowFailed;
    engine::Event<> Clicked;
    virtual void Show() = 0;
    virtual void Click() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void Impress() = 0;
};

class CrossPromoService;

class Ad : public IAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(AdUnit unit, std::string title, AdScript script, CrossPromoService* service);

    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override;
    void Impress() override;

    AdUnit unit() const { return unit_; }
    const std::string& title() const { return title_; }
    bool destroyed() const { return destroyed_; }
    bool showing() const { return showing_; }
    int showCount() const { return showCount_; }
    int hideCount() const { return hideCount_; }
    int destroyCount() const { return destroyCount_; }
    // The user closes the shown ad now (the window's close button, or a test).
    void UserClose();

protected:
    virtual void OnClosed(bool /*watched*/) {}

private:
    void Finish(bool watched);
    AdUnit unit_;
    std::string title_;
    AdScript script_;
    CrossPromoService* service_;
    bool destroyed_ = false;
    bool showing_ = false;
    double shownAt_ = 0;
    int showCount_ = 0;
    int hideCount_ = 0;
    int destroyCount_ = 0;
    uint64_t generation_ = 0;  // a new show or a hide drops what the old one scheduled
};

// The rewarded cross-promotion ad: GrantReward, read after Hidden, says whether the user
// watched to the end.
class Rewarded : public Ad {
public:
    using Ad::Ad;
    bool GrantReward() const { return grantReward_; }

protected:
    void OnClosed(bool watched) override { grantReward_ = watched; }

private:
    bool grantReward_ = false;
};

class CrossPromoService {
public:
    virtual ~CrossPromoService();

    // A ready ad of the unit, or none when nothing is available.
    virtual std::shared_ptr<IAd> GetAd(AdUnit unit);

    // Scripting. Each unit answers from its queue first (one entry per GetAd: an ad with
    // that script, or none); when the queue is empty, `available` decides.
    void SetAvailable(AdUnit unit, bool available, AdScript script = {});
    void Queue(AdUnit unit, std::optional<AdScript> next);
    int getAdCount(AdUnit unit) const;
    const std::vector<std::shared_ptr<Ad>>& ads() const { return ads_; }
    std::shared_ptr<Ad> lastAd(AdUnit unit) const;

    // The window's overlay; none headless.
    platform::ITestAdPresenter* presenter = nullptr;

private:
    struct UnitState {
        bool available = false;
        AdScript script;
        std::deque<std::optional<AdScript>> queue;
        int getAdCount = 0;
    };
    UnitState& State(AdUnit unit);
    UnitState units_[4];
    std::vector<std::shared_ptr<Ad>> ads_;
    int created_ = 0;
};

}  // namespace Vantrel::CrossPromo
