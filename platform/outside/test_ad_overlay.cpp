/*
 * Builds one canvas, then shows and hides two parts of it: the full-screen panel and the banner
 * strip. Install creates the object, builds the widgets and only then registers it as presenter,
 * so a service calling in finds them ready. ShowFullScreen stores the ad, its close callback and
 * the start time, and Update redraws the countdown from these each frame while the panel is shown.
 * Hiding a part drops its callback without running it.
 */
#include "platform/outside/test_ad_overlay.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/mediation/ad_network.h"
#include "platform/vantrel/core.h"
#include "platform/vantrel/cross_promo_service.h"

namespace platform {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kBackdrop{0.07f, 0.09f, 0.15f, 1};
const Color kCard{0.98f, 0.84f, 0.22f, 1};
const Color kInk{0.08f, 0.08f, 0.1f, 1};
const Color kClose{0.85f, 0.2f, 0.2f, 1};
const Color kBannerColor{0.16f, 0.45f, 0.86f, 1};
const Color kWhite{1, 1, 1, 1};

// The size is relative to the span between the anchors. With equal anchors it is the plain size,
// as for the 600 by 640 card; with anchors stretched across the parent it is a difference, so a
// width of -40 inside that card gives 560.
RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* AddImage(RectTransform* rect, Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, Color color) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetText(text);
    // Labels lie over buttons: the "X" covers the whole close button, and would take the press
    // itself if it were a raycast target.
    label->SetRaycastTarget(false);
    return label;
}

// Unscaled time keeps the countdown running when the game slows or pauses its own clock. Without
// an engine this is 0.
double Now() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->time().unscaledTime : 0;
}

}  // namespace

TestAdOverlay* TestAdOverlay::Install() {
    GameObject* go = GameObject::CreateWith<RectTransform>("TestAdOverlay");
    engine::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Fitted as the game's own screens are: the whole reference on any screen, so that a wide
    // window does not blow the banner up over the game.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* overlay = go->AddComponent<TestAdOverlay>();
    overlay->Build();
    // Only services that exist at this moment get the presenter; one created later is not
    // connected here.
    if (auto* network = mediation::AdNetwork::Current()) network->presenter = overlay;
    if (auto* promo = Vantrel::Core::GetService<Vantrel::CrossPromo::CrossPromoService>())
        promo->presenter = overlay;
    return overlay;
}

// Creates both parts once and leaves them inactive. The Show methods only change texts and
// callbacks and switch the parts on, so the widgets are reused from ad to ad.
void TestAdOverlay::Build() {
    engine::Transform* root = transform();
    RectTransform* full = MakeRect("FullScreenAd", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(full, kBackdrop);  // takes every touch while shown
    fullScreen_ = full->gameObject();
    RectTransform* card = MakeRect("Card", full, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 640});
    AddImage(card, kCard)->SetRaycastTarget(false);
    AddText(MakeRect("Label", card, {0, 1}, {1, 1}, {0, -70}, {-40, 80}), "Test ad", 44, kInk);
    title_ = AddText(MakeRect("Title", card, {0, 1}, {1, 1}, {0, -190}, {-40, 110}), "", 56, kInk);
    placement_ = AddText(MakeRect("Placement", card, {0, 0.5f}, {1, 0.5f}, {0, -20}, {-40, 70}), "",
                         36, kInk);
    countdown_ =
        AddText(MakeRect("Countdown", card, {0, 0}, {1, 0}, {0, 110}, {-40, 90}), "", 48, kInk);
    RectTransform* close = MakeRect("CloseButton", full, {1, 1}, {1, 1}, {-80, -80}, {110, 110});
    closeButton_ = close->gameObject()->AddComponent<engine::Button>();
    closeButton_->SetTargetGraphic(AddImage(close, kClose));
    AddText(MakeRect("X", close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "X", 60, kWhite);
    // The handler is added once and looks up `onClose_` at press time, so each new ad only has to
    // replace the stored callback.
    closeButton_->onClick.Add([this] {
        if (!onClose_) return;
        auto action = onClose_;  // the close may hide the overlay and drop onClose_
        action();
    });
    full->gameObject()->SetActive(false);

    RectTransform* strip = MakeRect("Banner", root, {0.5f, 0}, {0.5f, 0}, {0, 60}, {640, 100});
    bannerButton_ = strip->gameObject()->AddComponent<engine::Button>();
    bannerButton_->SetTargetGraphic(AddImage(strip, kBannerColor));
    bannerText_ = AddText(MakeRect("Text", strip, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 36, kWhite);
    bannerButton_->onClick.Add([this] {
        if (onBannerClick_) onBannerClick_();
    });
    banner_ = strip->gameObject();
    banner_->SetActive(false);
}

// A call while an ad is already up replaces it: the countdown starts again and the earlier close
// callback is dropped without being run.
void TestAdOverlay::ShowFullScreen(const FullScreenAd& ad, std::function<void()> onClose) {
    if (!fullScreen_) return;
    ad_ = ad;
    onClose_ = std::move(onClose);
    shownAt_ = Now();
    title_->SetText(ad.title);
    placement_->SetText(ad.placement);
    fullScreen_->SetActive(true);
    // Refreshed at once, so the panel does not open with the number and close button state left by
    // the previous ad.
    UpdateCountdown();
}

// Does not run the close callback; only a press on the close button does.
void TestAdOverlay::HideFullScreen() {
    onClose_ = nullptr;
    if (fullScreen_) fullScreen_->SetActive(false);
}

bool TestAdOverlay::fullScreenShown() const {
    return fullScreen_ && fullScreen_->activeSelf();
}

void TestAdOverlay::ShowBanner(const std::string& text, std::function<void()> onClick) {
    if (!banner_) return;
    onBannerClick_ = std::move(onClick);
    bannerText_->SetText(text);
    banner_->SetActive(true);
}

void TestAdOverlay::HideBanner() {
    onBannerClick_ = nullptr;
    if (banner_) banner_->SetActive(false);
}

bool TestAdOverlay::bannerShown() const {
    return banner_ && banner_->activeSelf();
}

// The static empty string gives the returned reference something lasting to point at when there is
// no label.
const std::string& TestAdOverlay::countdownText() const {
    static const std::string none;
    return countdown_ ? countdown_->text() : none;
}

// Rounds the remaining time up to whole seconds. With a length of 5 it shows 5 at the start, 4
// after 1.2 s (3.8 rounded up) and "Done" from 5 s on. The small margin absorbs floating-point
// error: at 0.9999999 s the remainder 4.0000001 would otherwise still round up to 5. The same
// margin lets the close button appear on the frame that lands just short of `closeAfter`.
void TestAdOverlay::UpdateCountdown() {
    const double elapsed = Now() - shownAt_;
    const int left = static_cast<int>(std::ceil(ad_.length - elapsed - 1e-6));
    countdown_->SetText(left > 0 ? std::to_string(left) : "Done");
    closeButton_->gameObject()->SetActive(elapsed + 1e-6 >= ad_.closeAfter);
}

void TestAdOverlay::Update() {
    if (fullScreenShown()) UpdateCountdown();
}

// Each slot is cleared only if it still points here, since another overlay may have taken it over.
// Left in place, the pointer would dangle after this object is gone.
void TestAdOverlay::OnDestroy() {
    if (auto* network = mediation::AdNetwork::Current(); network && network->presenter == this)
        network->presenter = nullptr;
    if (auto* promo = Vantrel::Core::GetService<Vantrel::CrossPromo::CrossPromoService>();
        promo && promo->presenter == this)
        promo->presenter = nullptr;
}

}  // namespace platform
