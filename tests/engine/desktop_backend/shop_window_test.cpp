// The weapon shop, the weapon row before a stage, the skin popup and the offer, won-skin and
// wheel popups in the game's portrait window, built by content as the play screen will hold
// them. Pixels are checked where the canvas puts their buttons, tiles and icons; the PNGs are
// kept beside the test binary to look at.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/scene/library_root.h"
#include "content/scene/registry_builder.h"
#include "content/screens/popup_builder.h"
#include "content/screens/shop_builder.h"
#include "content/screens/skin_builder.h"
#include "content/screens/ui_kit.h"
#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "fight/data/player_prefs_manager.h"
#include "game/shop/skin_panel.h"
#include "platform/device/device_services.h"
#include "platform/outside/test_ad_overlay.h"
#include "tests/engine/desktop_backend/mouse_events.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace engine;
using fixture::Picture;
using game::LockState;
using game::PlayerPrefsManager;

constexpr int kWidth = 540;
// Besides sizing the window, the height turns bottom-left points into SDL's top-left ones in
// Click.
constexpr int kHeight = 960;
constexpr float kStep = 1.f / 30;
// The camera clears to this colour, so finding much of it inside a widget's rect means that little
// was drawn there.
constexpr Color kSky{0.42f, 0.62f, 0.86f, 1};
// Colours of the tool's pictures and of the screens.
constexpr Color kLockYellow{250 / 255.f, 196 / 255.f, 46 / 255.f, 1};
constexpr Color kUseGreen{58 / 255.f, 180 / 255.f, 84 / 255.f, 1};
constexpr Color kCoinGold{250 / 255.f, 202 / 255.f, 52 / 255.f, 1};
constexpr Color kAdRed{235 / 255.f, 70 / 255.f, 60 / 255.f, 1};
// Matched with a tolerance of 0.05 to tell a black silhouette from a picture in colour.
constexpr Color kNearBlack{0.03f, 0.03f, 0.03f, 1};

// Each test writes its progress, builds a popup under the shared canvas, runs frames until it has
// settled, then saves a picture and measures how much of a widget's rect has an expected colour.
// Progress must be written before Setup is called, so that the popup shows it.
class ShopWindowTest : public ::testing::Test {
protected:
    // The SDK keeps static state that outlives a test, so it is reset on both sides. The
    // destructor also runs when SetUp skips, and its body runs while the engine and backend
    // members still exist.
    ShopWindowTest() { qxsdk::testing::ResetStatics(); }
    ~ShopWindowTest() override { qxsdk::testing::ResetStatics(); }

    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        // A fixed seed makes the random draws repeat from run to run.
        Random::InitState(21);
        // The store is swapped before any content is built, so progress set by a test stays in
        // memory and starts empty for the next test.
        PlayerPrefs::UseStore(KeyValueStore::OpenInMemory());
        platform::Device::services().localeCountry = "US";
        root_ = content::BuildLibraryRoot();
        registry_ = content::BuildResourceManager();
        content::BuildPlayerPrefsManager();
        GameObject* cam = GameObject::Create("Main Camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // A flat backdrop lets the pixel checks tell a drawn widget from an empty place.
        camera->SetBackgroundColor(kSky);
        canvas_ = GameObject::CreateWith<RectTransform>("Canvas");
        canvas_->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        auto* scaler = canvas_->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({content::kReferenceWidth, content::kReferenceHeight});
        // At 0 the width alone sets the scale: 540 divided by kReferenceWidth, whatever the
        // window's height.
        scaler->SetMatchWidthOrHeight(0);
        wallet_ = content::BuildWallet(canvas_->transform());
        // The shop tests count on these two: tile 0 is drawn in colour and tile 1 can be selected
        // by a click.
        PlayerPrefsManager::SetWeaponState(0, LockState::Unlock);
        PlayerPrefsManager::SetWeaponState(1, LockState::Unlock);
        Run(0.5f);  // the logo's first frames
        // The logo must be gone before the first picture, or it would be in the pixels under test.
        root_->transform()->Find("CommonUI")->gameObject()->SetActive(false);  // logo off
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.3 s is 9 frames even if
        // the division gives slightly less than 9.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            backend_.RunFrame(kStep);
    }

    // A component's rect on the screen in pixels (origin bottom-left), shrunk by `inset`.
    static Rect ScreenRect(const Component* c, float inset = 0) {
        // The component must sit on an object with a RectTransform. Corner 0 is the bottom left
        // and corner 2 the top right. The inset comes off both sides, so a width of 100 with an
        // inset of 10 leaves 80.
        auto* rect = dynamic_cast<RectTransform*>(c->transform());
        const auto corners = rect->GetWorldCorners();
        return {corners[0].x + inset, corners[0].y + inset, corners[2].x - corners[0].x - 2 * inset,
                corners[2].y - corners[0].y - 2 * inset};
    }
    // Gives the share, from 0 to 1, of the rect's pixels within the tolerance of the colour. Tests
    // compare it with a threshold and not with 1, because text, icons and edges take up part of a
    // widget. The inset leaves the edges out.
    static float Near(const Picture& p, const Component* c, Color color, float tolerance = 0.08f,
                      float inset = 0) {
        const Rect r = ScreenRect(c, inset);
        return p.FractionNear(static_cast<int>(r.x), static_cast<int>(r.y),
                              static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height),
                              color, tolerance);
    }
    // The whole rect must be inside the window and have a size. Tests assert this before reading
    // pixels, since a tile scrolled out of view still has a rect but no pixels of its own in the
    // picture.
    static bool OnScreen(const Component* c) {
        const Rect r = ScreenRect(c);
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= kWidth && r.y + r.height <= kHeight &&
               r.width > 0 && r.height > 0;
    }

    // A click at a screen point (origin bottom-left), as the window system delivers it.
    void Click(Vector2 screen) {
        // Each event gets its own frame, so the pointer is in place before the press and the press
        // is handled before the release.
        for (Uint32 type :
             {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            // A failed ASSERT leaves only this function; the test that called it goes on.
            ASSERT_TRUE(fixture::PushMouse(backend_, type, screen, kHeight)) << SDL_GetError();
            backend_.RunFrame(kStep);
        }
    }
    // Aims at the middle of the rect, so the component must be in view and uncovered at that
    // point.
    void Click(const Component* c) {
        const Rect r = ScreenRect(c);
        Click(Vector2{r.x + r.width / 2, r.y + r.height / 2});
    }

    // The publisher SDK with its test ads in the window's overlay.
    platform::TestAdOverlay* StartAds() {
        // Configuration, consent and the overlay are all in place before the manager is created.
        QXSDK_SetUp();
        auto* overlay = platform::TestAdOverlay::Install();
        GameObject::Create("QXSDKManager")->AddComponent<qxsdk::QXSDKManager>();
        // These 75 frames give the simulated network time to get an ad ready; the shop's ad button
        // is expected to be online afterwards.
        Run(2.5f);
        return overlay;
    }
    static void QXSDK_SetUp() {
        qxsdk::QXSDK::SetLocalConfigurationForTests(
            qxsdk::testing::PlistBytes(qxsdk::testing::ShippedConfiguration()));
        // The service is registered and its consent granted before Initialize, so the SDK starts
        // with the answer already there.
        auto consent = std::make_shared<Vantrel::Privacy::ConsentService>();
        Vantrel::Core::RegisterService<Vantrel::Privacy::IConsentService>(consent);
        // The types are flags, so one call answers for both.
        consent->SetConsentStatus(
            Vantrel::Privacy::ConsentType::PrivacyPolicy | Vantrel::Privacy::ConsentType::Analytics,
            Vantrel::Privacy::ConsentStatus::Granted);
        Vantrel::Core::Initialize();
    }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    Engine engine_;
    // Built from engine_, so it has to be declared after it; it is also destroyed first.
    desktop::DesktopBackend backend_{engine_};
    Ref<GameObject> root_;
    // This pointer and the two below are borrowed from the builders and the engine; the fixture
    // deletes none of them.
    game::ResourceManager* registry_ = nullptr;
    GameObject* canvas_ = nullptr;
    game::Wallet* wallet_ = nullptr;
};

TEST_F(ShopWindowTest, TheShopShowsOwnedLockedAndRewardTilesAndItsPriceButtons) {
    PlayerPrefsManager::SetStageNum(14);  // preset 8 is owned, 29 is behind an ad
    PlayerPrefsManager::SetGold(650);
    PlayerPrefsManager::SetWeaponState(5, LockState::Unlock);
    PlayerPrefsManager::SetSelectedWeaponPreset(5);
    game::WeaponShop* shop = content::BuildWeaponShop(canvas_->transform());
    wallet_->transform()->SetAsLastSibling();  // drawn above the popups, as the game has it
    wallet_->gameObject()->SetActive(true);
    wallet_->Refresh(false);
    shop->Setup();
    shop->Show();
    Run(0.3f);
    Picture p = Screenshot("shop.png");
    // A picture that could not be read has width 0, so the test stops here before measuring
    // pixels.
    ASSERT_EQ(p.width, kWidth);

    auto tile = [&](int i) { return shop->items[static_cast<size_t>(i)].get(); };
    for (int i : {0, 2, 5, 8, 11})
        ASSERT_TRUE(OnScreen(tile(i)->weaponImage.get())) << i;
    // Owned pictures are drawn in colour; locked ones are black silhouettes with a lock.
    EXPECT_LT(Near(p, tile(0)->weaponImage.get(), kNearBlack, 0.05f), 0.08f);
    // The silhouette fills only part of its image, so 15 % of near black is enough, while an owned
    // picture must stay under 8 %.
    EXPECT_GT(Near(p, tile(2)->weaponImage.get(), kNearBlack, 0.05f), 0.15f);
    EXPECT_GT(Near(p, tile(2)->lockPanel->GetComponent<Image>(), kLockYellow), 0.15f);
    // No call here unlocks preset 8; having reached stage 14 is what opens it.
    EXPECT_LT(Near(p, tile(8)->weaponImage.get(), kNearBlack, 0.05f), 0.08f) << "auto-unlocked";
    // The selected tile's use mark.
    EXPECT_GT(Near(p, tile(5)->useMark->GetComponent<Image>(), kUseGreen), 0.4f);
    // The counterpart on a tile that is owned but not selected, which shows that the mark belongs
    // to one tile and not to every owned one.
    EXPECT_LT(Near(p, tile(0)->useMark->GetComponent<Image>(), kUseGreen), 0.05f);
    // 650 gold buys at 500: the green gold button with its coin, and the ad button beside it.
    EXPECT_GT(Near(p, shop->goldButton->GetComponent<Image>(), content::ui::kGreen, 0.1f, 12),
              0.4f);
    EXPECT_GT(
        Near(p, shop->goldButton->transform()->Find("Coin")->GetComponent<Image>(), kCoinGold),
        0.2f);
    EXPECT_TRUE(OnScreen(shop->adButton.get()));
    EXPECT_GT(Near(p, shop->closeButton->GetComponent<Image>(), content::ui::kRed, 0.1f, 10), 0.4f);
    EXPECT_GT(Near(p, wallet_->goldImage.get(), kCoinGold), 0.2f);
    EXPECT_EQ(wallet_->goldTextAnim->text->text(), "650");

    // Scrolled to the ad tile of preset 29.
    shop->UnlockWeapon(29);
    // A short wait catches the popup while it is open. No click follows: after another 2.5 s it
    // must have closed by itself.
    Run(0.3f);
    p = Screenshot("shop_unlock_popup.png");
    EXPECT_TRUE(shop->unlockWeaponPopup->activeSelf());
    EXPECT_LT(Near(p, shop->unlockWeaponImage.get(), kNearBlack, 0.05f), 0.1f);
    Run(2.5f);
    EXPECT_FALSE(shop->unlockWeaponPopup->activeSelf());
    // UnlockWeapon left preset 29 owned. Locking it again and repeating Setup brings back its ad
    // panel, and the list must still be scrolled to that tile.
    PlayerPrefsManager::SetWeaponState(29, LockState::Lock);
    shop->Setup();
    Run(0.1f);
    p = Screenshot("shop_scrolled.png");
    ASSERT_TRUE(OnScreen(tile(29)->adPanel->GetComponent<Image>()));
    EXPECT_GT(Near(p, tile(29)->adPanel->GetComponent<Image>(), content::ui::kOrange, 0.1f, 6),
              0.3f);
}

TEST_F(ShopWindowTest, ClicksSelectATileAndARandomUnlockPaysOnceTheTestAdIsWatchedAndClosed) {
    // Ads start before the shop is built, so its ad button finds one ready.
    platform::TestAdOverlay* overlay = StartAds();
    game::WeaponShop* shop = content::BuildWeaponShop(canvas_->transform());
    shop->Setup();
    shop->Show();
    Run(0.2f);
    Click(shop->items[1].get());
    EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), 1);
    EXPECT_TRUE(shop->items[1]->useMark->activeSelf());
    // A locked tile outside the stage rewards answers nothing.
    Click(shop->items[4].get());
    EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), 1);

    // This panel covers the button when no ad can be shown, and the click below would then start
    // nothing.
    ASSERT_FALSE(shop->adButton->adOfflinePanel->activeSelf());
    // Kept to compare with later: a random unlock takes exactly one entry out of the pool.
    const size_t pool = shop->shopPool.size();
    int paid = 0;
    // Counts the button's own finish event, so a reward paid twice would show as 2.
    shop->adButton->onFinishAd.Add([&] { ++paid; });
    Click(shop->adButton.get());
    Run(0.5f);
    ASSERT_TRUE(overlay->fullScreenShown());
    Screenshot("shop_test_ad.png");
    // The countdown runs out here, yet the pool must not change until the ad is closed.
    Run(5);
    EXPECT_EQ(shop->shopPool.size(), pool) << "nothing before the ad is closed";
    ASSERT_TRUE(overlay->closeButton()->gameObject()->activeInHierarchy());
    EXPECT_EQ(overlay->countdownText(), "Done");
    Click(overlay->closeButton());
    // Long enough for the ad to go and the unlock popup to open, and short enough to see that
    // popup before it closes by itself.
    Run(1.5f);
    EXPECT_FALSE(overlay->fullScreenShown());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(shop->shopPool.size(), pool - 1);
    EXPECT_TRUE(shop->unlockWeaponPopup->activeSelf());
    // Which weapon was drawn is not known beforehand. An unlock also selects its weapon, so the
    // saved selection tells.
    const int unlocked = PlayerPrefsManager::GetSelectedWeaponPreset();
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(unlocked), LockState::Unlock);
    Picture p = Screenshot("shop_after_ad.png");
    EXPECT_LT(Near(p, shop->unlockWeaponImage.get(), kNearBlack, 0.05f), 0.1f);
}

TEST_F(ShopWindowTest, TheWeaponRowShowsTheSavedPresetTheReelAndTheAdLockedSpecial) {
    // Saved before Setup, which takes the row's weapon from the progress.
    PlayerPrefsManager::SetSelectedWeaponPreset(3);
    game::WeaponSelect* select = content::BuildWeaponSelect(canvas_->transform());
    select->Setup(game::StageType::Normal);
    select->Show(true);
    // 69 frames, enough for the reel to spin and stop; an earlier picture could catch it moving.
    Run(2.3f);
    Picture p = Screenshot("weapon_select.png");
    auto* tile0 = select->weaponPanels[0].get();
    // The row holds its panels by their base type, and the cast is needed to reach the reel's own
    // randomMark.
    auto* reel = dynamic_cast<game::RandomWeaponPanel*>(select->weaponPanels[1].get());
    auto* special = select->specialPanels[2].get();
    for (Component* c : {static_cast<Component*>(tile0), static_cast<Component*>(reel),
                         static_cast<Component*>(special)})
        ASSERT_TRUE(OnScreen(c));
    EXPECT_GT(Near(p, tile0, content::ui::kTile, 0.06f), 0.3f);
    // Little black means that the saved preset is drawn in colour and not as a silhouette.
    EXPECT_LT(Near(p, tile0->image.get(), kNearBlack, 0.05f), 0.08f);
    EXPECT_GT(Near(p, special, content::ui::kSpecialTile, 0.08f), 0.2f);
    EXPECT_GT(Near(p, special->adLock->GetComponent<Image>(), content::ui::kOrange, 0.1f, 6), 0.3f);
    EXPECT_GT(Near(p, reel->randomMark->GetComponent<Image>(), kCoinGold), 0.15f);
    // The reel stopped on its result, drawn where the tile's window is.
    EXPECT_LT(Near(p, reel, kSky, 0.04f, 20), 0.05f);

    // The same row is set up a second time without being rebuilt, so Setup must also undo the
    // normal stage's state, the ad lock included.
    select->Setup(game::StageType::Vip);
    select->Show(true);
    Run(0.2f);
    p = Screenshot("weapon_select_vip.png");
    for (auto& s : select->specialPanels) {
        // In a VIP stage each special panel has to be visible and open, the one that was behind an
        // ad before as well.
        EXPECT_GT(Near(p, s.get(), content::ui::kSpecialTile, 0.08f), 0.2f);
        EXPECT_FALSE(s->locked());
    }
    // The normal tiles give way to the special ones: hardly any of their colour may be left where
    // the first one stood.
    EXPECT_LT(Near(p, select->weaponPanels[0].get(), content::ui::kTile, 0.03f), 0.05f);
}

TEST_F(ShopWindowTest, TheSkinPopupShowsPricesMarksAndTheStickFigures) {
    PlayerPrefsManager::SetGold(1500);
    // Skin 1 is owned and selected, so one picture shows both a marked panel and, in skin 2, a
    // locked one with a price.
    PlayerPrefsManager::SetSkinState(1, LockState::Unlock);
    PlayerPrefsManager::SetSelectedSkin(1);
    wallet_->gameObject()->SetActive(true);
    wallet_->Refresh(false);
    game::SkinPopup* popup = content::BuildSkinPopup(canvas_->transform());
    wallet_->transform()->SetAsLastSibling();
    popup->Setup();
    popup->Show();
    // Nine frames let the popup lay itself out and scroll to the selected skin before the picture
    // is taken.
    Run(0.3f);
    Picture p = Screenshot("skins.png");
    // Scrolled so the selected skin 1 sits first; 2 is locked with its price.
    auto* owned = popup->panels[1].get();
    auto* locked = popup->panels[2].get();
    ASSERT_TRUE(OnScreen(owned->selectedMark->GetComponent<Image>()));
    EXPECT_GT(Near(p, owned->selectedMark->GetComponent<Image>(), kUseGreen), 0.4f);
    // The figure is reached by child index, first child of the first child, so this line depends
    // on how the skin builder nests its panel.
    auto* figure = owned->transform()->GetChild(0)->GetChild(0)->GetComponent<Image>();
    // The limbs are thin, so 3 % of the image in the body's colour is enough.
    EXPECT_GT(Near(p, figure, Color{0.08f, 0.08f, 0.09f, 1}, 0.08f), 0.03f) << "the stick figure";
    ASSERT_TRUE(OnScreen(locked->buyButton->GetComponent<Image>()));
    EXPECT_GT(Near(p, locked->buyButton->GetComponent<Image>(), content::ui::kGreen, 0.1f, 8),
              0.3f);
    EXPECT_GT(
        Near(p, locked->lockedView->transform()->GetChild(0)->GetComponent<Image>(), kLockYellow),
        0.15f)
        << "the lock over the dimmed picture";
    // 1500 gold covers the price of skin 2, so the mark for too little gold stays off.
    EXPECT_FALSE(locked->noGoldMark->activeSelf());
    // No ad in the window: the free button's offline look-alike.
    EXPECT_TRUE(popup->freeOfflineButton->gameObject()->activeSelf());
    EXPECT_GT(
        Near(p, popup->freeOfflineButton->GetComponent<Image>(), content::ui::kGrey, 0.08f, 10),
        0.3f);
}

TEST_F(ShopWindowTest, TheOfferWonSkinAndWheelPopups) {
    game::RewardPopup* offer =
        content::BuildRewardPopup(canvas_->transform(), "WeaponPopup", "NEW WEAPON", true);
    offer->ShowFreeRewardPopup(registry_->weaponImages[8]);
    Run(0.2f);
    Picture p = Screenshot("reward_popup.png");
    EXPECT_GT(Near(p, offer->freeButton->GetComponent<Image>(), content::ui::kGreen, 0.1f, 10),
              0.4f);
    // The offered weapon has to appear in colour, not as the silhouette that locked weapons get.
    EXPECT_LT(Near(p, offer->rewardImage.get(), kNearBlack, 0.05f), 0.1f);
    // Measures what is not tile colour. If 85 % of the image matches the tile, 15 % is picture and
    // the check passes; an empty tile would give close to 0.
    EXPECT_GT(1 - Near(p, offer->rewardImage.get(), content::ui::kTile, 0.04f), 0.1f)
        << "the weapon picture";
    // The popups share one canvas, so each is put away before the next is checked; otherwise it
    // could show in the later pictures.
    offer->gameObject()->SetActive(false);

    game::SkinResultPopup* won = content::BuildSkinResultPopup(canvas_->transform());
    won->Setup(7, registry_->characterImages[7]);
    won->Show();
    // The no-thanks button is expected to be up after these 39 frames.
    Run(1.3f);
    p = Screenshot("skin_result_popup.png");
    // The cape is a small part of the picture, so 3 % of its red is enough to tell that skin 7 is
    // the one shown.
    EXPECT_GT(Near(p, won->skin.get(), Color{220 / 255.f, 40 / 255.f, 50 / 255.f, 1}, 0.1f), 0.03f)
        << "the hero's cape";
    EXPECT_TRUE(won->noThanksButton->gameObject()->activeSelf());
    // This test never starts the ads, so the button that needs one must show its grey offline
    // form.
    EXPECT_GT(
        Near(p, won->useItOfflineButton->GetComponent<Image>(), content::ui::kGrey, 0.08f, 10),
        0.3f);
    won->ClosePopup();

    game::RoulettePopup* wheel = content::BuildRoulettePopup(canvas_->transform());
    // The wheel is only switched on and never spun, so it rests at its starting angle, which the
    // two colour checks below depend on.
    wheel->gameObject()->SetActive(true);
    Run(0.2f);
    p = Screenshot("roulette_popup.png");
    const Rect r = ScreenRect(wheel->wheel.get());
    const int cx = static_cast<int>(r.x + r.width / 2), cy = static_cast<int>(r.y + r.height / 2);
    // With a wheel 300 pixels wide, d is 90 and the samples lie 30 to either side of the centre
    // and 90 above it. That is about 95 from the centre, well inside the radius of 150 and about
    // 18 degrees from the top. Adding to cy goes up, because pictures start with the bottom row.
    const int d = static_cast<int>(r.width * 0.3f);
    // Section 0 starts at the top and runs clockwise: red right of the top, purple left of it.
    EXPECT_LT(fixture::Picture::Distance(p.Mean(cx + d / 3, cy + d),
                                         {230 / 255.f, 70 / 255.f, 60 / 255.f, 1}),
              0.1f);
    // Sections run clockwise from the top, so the one just left of it is the last; finding purple
    // here shows that the order does not run the other way.
    EXPECT_LT(fixture::Picture::Distance(p.Mean(cx - d / 3, cy + d),
                                         {160 / 255.f, 90 / 255.f, 210 / 255.f, 1}),
              0.1f);
    EXPECT_GT(Near(p, wheel->spinButton->GetComponent<Image>(), content::ui::kGreen, 0.1f, 10),
              0.4f);
}

}  // namespace
