/*
 * Hands out scripted ads and plays each one's show through delayed callbacks. GetAd picks a script
 * and keeps the new ad in ads_; Show then schedules the appearance and, for a full-screen ad with
 * no presenter set, the close. Each scheduled callback holds a weak pointer and the generation it
 * was made under, so it does nothing once the ad is gone, destroyed, hidden or shown again. Ads
 * reach the presenter through a raw pointer to the service, which is why the service destroys them
 * all in its destructor.
 */
#include "platform/vantrel/cross_promo_service.h"

#include "engine/core/engine.h"
#include "platform/outside/callback_scheduler.h"
#include "platform/vantrel/log.h"

namespace Vantrel::CrossPromo {

namespace {

// Invented titles of the publisher's other games.
constexpr const char* kTitles[] = {"Block Harbor", "Sky Noodle", "Tiny Kingdoms", "Pop Parade"};

double Now() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->time().unscaledTime : 0;
}

template <class F>
void Later(float seconds, F fn) {
    // With no current scheduler the callback is dropped: Show still marks the ad as showing, but
    // Shown is not raised.
    if (platform::CallbackScheduler* s = platform::CallbackScheduler::Current())
        s->After(seconds, std::move(fn));
}

}  // namespace

Ad::Ad(AdUnit unit, std::string title, AdScript script, CrossPromoService* service)
    : unit_(unit), title_(std::move(title)), script_(script), service_(service) {}

void Ad::Show() {
    if (destroyed_ || showing_) return;
    ++showCount_;
    // A first Show captures 1; a Hide before the callback runs moves the number to 2, so that
    // callback returns without raising Shown.
    const uint64_t generation = ++generation_;
    std::weak_ptr<Ad> weak = weak_from_this();
    if (script_.end == AdScript::End::ShowFailed) {
        Later(0, [weak, generation] {
            auto self = weak.lock();
            if (!self || self->destroyed_ || self->generation_ != generation) return;
            self->ShowFailed.Invoke();
        });
        return;
    }
    // Set before the callback runs, so a second Show in the meantime is ignored.
    showing_ = true;
    Later(0, [weak, generation] {
        auto self = weak.lock();
        if (!self || self->destroyed_ || self->generation_ != generation) return;
        self->shownAt_ = Now();
        platform::ITestAdPresenter* presenter =
            self->service_ ? self->service_->presenter : nullptr;
        if (presenter && self->unit_ == AdUnit::Banner) {
            presenter->ShowBanner(self->title_ + "  PLAY", [weak] {
                if (auto ad = weak.lock()) ad->Click();
            });
        } else if (presenter) {
            presenter->ShowFullScreen({self->title_, "PLAY", self->script_.length, 0}, [weak] {
                if (auto ad = weak.lock()) ad->UserClose();
            });
        }
        self->Shown.Invoke();
        if (self->unit_ == AdUnit::Banner) return;
        if (self->script_.click) self->Click();
        // In the window the user closes the ad; headless the script does.
        if (presenter || self->script_.end == AdScript::End::WaitForUser) return;
        const bool early = self->script_.end == AdScript::End::CloseEarly;
        const float after = early ? self->script_.closeAt : self->script_.length;
        // Carries the generation of this Show, so when a Shown or Clicked handler has already
        // hidden the ad, the close is void too.
        Later(after, [weak, generation, early] {
            auto ad = weak.lock();
            if (!ad || ad->destroyed_ || ad->generation_ != generation || !ad->showing_) return;
            ad->Finish(!early);
        });
    });
}

void Ad::UserClose() {
    if (!showing_ || destroyed_) return;
    // An ad of length 3 shown at 10 counts as watched when closed at 13 but not at 12.5; the small
    // margin absorbs rounding in the subtraction.
    Finish(Now() - shownAt_ + 1e-6 >= script_.length);
}

void Ad::Finish(bool watched) {
    // The state is reset and OnClosed runs before Hidden, so a Hidden handler can read GrantReward
    // or call Show again.
    showing_ = false;
    ++generation_;
    if (service_ && service_->presenter) service_->presenter->HideFullScreen();
    OnClosed(watched);
    Hidden.Invoke();
}

void Ad::Click() {
    if (destroyed_) return;
    Clicked.Invoke();
}

// Takes the ad down without raising Hidden or calling OnClosed; the call is counted even when
// nothing is showing.
void Ad::Hide() {
    if (destroyed_) return;
    ++hideCount_;
    if (!showing_) return;
    showing_ = false;
    ++generation_;
    if (service_ && service_->presenter) {
        if (unit_ == AdUnit::Banner) {
            service_->presenter->HideBanner();
        } else {
            service_->presenter->HideFullScreen();
        }
    }
}

void Ad::Destroy() {
    ++destroyCount_;
    if (destroyed_) return;
    // Has to come before the flag is set, because Hide returns early on a destroyed ad and the
    // presenter would keep it on screen.
    if (showing_) Hide();
    destroyed_ = true;
    Shown.Clear();
    Hidden.Clear();
    ShowFailed.Clear();
    Clicked.Clear();
}

void Ad::Impress() {
    if (!destroyed_) Log::InfoFormat("Cross promo impression: {0}", title_);
}

CrossPromoService::~CrossPromoService() {
    // Callers may still hold these ads; once destroyed, their methods return before they reach
    // service_. A presenter that is set must still exist here, as a showing ad is hidden through
    // it.
    for (auto& ad : ads_) {
        if (ad) ad->Destroy();
    }
}

CrossPromoService::UnitState& CrossPromoService::State(AdUnit unit) {
    const int index = static_cast<int>(unit);
    // A value outside 0 to 3 uses slot 0, while getAdCount answers 0 for it.
    return units_[index >= 0 && index < 4 ? index : 0];
}

void CrossPromoService::SetAvailable(AdUnit unit, bool available, AdScript script) {
    State(unit).available = available;
    State(unit).script = script;
}

void CrossPromoService::Queue(AdUnit unit, std::optional<AdScript> next) {
    State(unit).queue.push_back(next);
}

int CrossPromoService::getAdCount(AdUnit unit) const {
    const int index = static_cast<int>(unit);
    return index >= 0 && index < 4 ? units_[index].getAdCount : 0;
}

std::shared_ptr<Ad> CrossPromoService::lastAd(AdUnit unit) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if ((*it)->unit() == unit) return *it;
    }
    return nullptr;
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit unit) {
    UnitState& state = State(unit);
    ++state.getAdCount;
    std::optional<AdScript> script;
    if (!state.queue.empty()) {
        // An empty entry is consumed like any other and yields no ad, even when the unit is marked
        // available.
        script = state.queue.front();
        state.queue.pop_front();
    } else if (state.available) {
        script = state.script;
    }
    if (!script) return nullptr;
    // Titles rotate over the ads made for all units together, so the fifth ad is "Block Harbor"
    // again; requests that yield no ad do not advance the count.
    const std::string title = kTitles[created_++ % 4];
    std::shared_ptr<Ad> ad;
    if (unit == AdUnit::Rewarded) {
        ad = std::make_shared<Rewarded>(unit, title, *script, this);
    } else {
        ad = std::make_shared<Ad>(unit, title, *script, this);
    }
    ads_.push_back(ad);
    return ad;
}

}  // namespace Vantrel::CrossPromo
