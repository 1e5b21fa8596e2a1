// The library's settings and social screens built from their templates: the sound toggle, the
// backdrop that closes, the social pages and the character granted once per showing.
#include <gtest/gtest.h>

#include "content/screens/library_screens_builder.h"
#include "engine/app/player_prefs.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "library/data/access_manager.h"
#include "library/data/publish_manager.h"
#include "library/screens/settings_screen.h"
#include "library/screens/social_screen.h"
#include "library/sound/sound_manager.h"
#include "library/ui/sprite_atlas_manager.h"
#include "library_root_fixture.h"

namespace content {
namespace {

using engine::Vector2;
using tarnwick::CommonUI;
using tarnwick::SettingsScreen;
using tarnwick::SocialScreen;
using tarnwick::SoundManager;

// Adds a canvas to the library root, under which each test builds the screen it needs.
class LibraryScreensTest : public LibraryRootTest {
protected:
    void SetUp() override {
        LibraryRootTest::SetUp();
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Screens");
        canvas->AddComponent<engine::Canvas>()->SetSortingOrder(200);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // Layout follows the reference resolution, and the fixed tap points of the backdrop test
        // depend on that layout.
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
        // 150 frames of 1/60 s are 2.5 s.
        Frames(150);  // past the logo
    }
    // Returns the live list, so a test that needs the earlier length must copy size() before the
    // next press.
    const std::vector<std::string>& Opened() const {
        return engine::Application::state().openedUrls;
    }
    bool NoConnectionShown() const {
        return CommonUI::Instance()->internetCautionScreen->gameObject()->activeSelf();
    }

    engine::Ref<engine::GameObject> canvas;
};

TEST_F(LibraryScreensTest, TheSoundButtonUnmutesWithAClickAndMutesSilently) {
    SettingsScreen* screen = BuildSettingsScreen(canvas->transform());
    screen->Show();
    Frames(1);
    SoundManager::MuteLoop(true);
    // The one-shot id serves as the sign of a sound: a new id means something was played, an
    // unchanged one means silence.
    const int before = SoundManager::oneShotSoundId();
    screen->SoundButton->Press();
    EXPECT_FALSE(SoundManager::MuteLoop());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundManager::kMuteLoopKey, -1), 0);
    EXPECT_EQ(screen->SoundImage->sprite(), screen->SoundOn);
    const int clicked = SoundManager::oneShotSoundId();
    EXPECT_NE(clicked, before);  // the button sound played

    screen->SoundButton->Press();
    EXPECT_TRUE(SoundManager::MuteLoop());
    EXPECT_EQ(screen->SoundImage->sprite(), screen->SoundOff);
    EXPECT_EQ(SoundManager::oneShotSoundId(), clicked);  // muted without a sound
}

TEST_F(LibraryScreensTest, APressOnTheBackdropClosesTheSettingsAndOneOnThePanelDoesNot) {
    SettingsScreen* screen = BuildSettingsScreen(canvas->transform());
    screen->Show();
    Frames(1);
    engine::ScriptedInput input;
    input.Tap({90, 640});  // on the panel, left of its rows
    // A few frames let the scripted tap be delivered and handled before the screen is checked.
    Frames(3);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    // Shows that the tap really hit the panel; without this, a tap that hit nothing would also
    // leave the screen open and the test would pass for the wrong reason.
    ASSERT_FALSE(screen->touchResults().empty());
    EXPECT_EQ(screen->touchResults().front().gameObject->name(), kSettingsPanelName);
    input.Tap({40, 40});
    Frames(3);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(LibraryScreensTest, TheSettingsSocialRowsOpenTheStudiosPagesWhenOnline) {
    SettingsScreen* screen = BuildSettingsScreen(canvas->transform());
    screen->Show();
    screen->InstagramButton->Press();
    EXPECT_EQ(Opened().back(), tarnwick::PublishManager::Instance()->instagramPage);
    engine::Application::state().reachability = engine::NetworkReachability::NotReachable;
    // Compares the length, because the last entry is still the page opened while online and would
    // not reveal a second opening.
    const size_t opened = Opened().size();
    screen->TwitterButton->Press();
    EXPECT_EQ(Opened().size(), opened);
    EXPECT_TRUE(NoConnectionShown());
    screen->BackButton->Press();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

// Offers character 7 and records each grant in taken and each close in closed, so the tests can
// check how often they happen as well as their values.
class SocialScreenTest : public LibraryScreensTest {
protected:
    void SetUp() override {
        LibraryScreensTest::SetUp();
        // Character previews "00".."09" in the sprite atlas manager's atlas.
        auto* go = engine::GameObject::Create("SpriteAtlasManager");
        // The object stays inactive until its atlas is filled, so the manager is not switched on
        // with an incomplete one.
        go->SetActive(false);
        auto* atlasManager = go->AddComponent<tarnwick::SpriteAtlasManager>();
        atlasManager->spriteAtlas = std::make_shared<engine::SpriteAtlas>("Previews");
        auto texture = std::make_shared<engine::Texture2D>(8, 8);
        // All ten sprites share one texture and differ by name alone; a single digit after "0"
        // gives the two-digit names, so character 7 is "07".
        for (int i = 0; i < 10; ++i) {
            atlasManager->spriteAtlas->Add(engine::Sprite::Create(
                texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "0" + std::to_string(i)));
        }
        go->SetActive(true);
        screen = BuildSocialScreen(canvas->transform(), 7);
        screen->TakeAction += [this](int id) { taken.push_back(id); };
        screen->CloseAction += [this](bool granted) { closed.push_back(granted); };
    }
    // Runs in steps of 0.1 s, and the added 0.5 rounds to the nearest step: 1.1 s gives 11.5, cut
    // to 11 steps.
    void Seconds(float s) { scene.engine.Run(static_cast<int>(s * 10 + 0.5f), 0.1f); }

    SocialScreen* screen = nullptr;
    std::vector<int> taken;
    std::vector<bool> closed;
};

TEST_F(SocialScreenTest, ShowingPutsTheOfferedCharactersPreviewUp) {
    screen->Show();
    ASSERT_TRUE(screen->characterImage->sprite());
    // The "(Clone)" suffix shows that the image holds a copy handed out by the atlas, not the
    // sprite that was added.
    EXPECT_EQ(screen->characterImage->sprite()->name(), "07(Clone)");
    EXPECT_EQ(SocialScreen::CharacterId(), 7);
    EXPECT_FALSE(screen->takeCharacter());
}

// The grant starts a two-second wait: at 1.0 s the back button is refused, and at 2.1 s the screen
// has closed by itself.
TEST_F(SocialScreenTest, ATapGrantsOnceAndTheScreenClosesTwoSecondsLater) {
    screen->Show();
    screen->instagramButton->Press();
    EXPECT_EQ(Opened().back(), tarnwick::PublishManager::Instance()->instagramPage);
    EXPECT_EQ(taken, std::vector<int>{7});
    EXPECT_TRUE(tarnwick::AccessManager::Social());
    Seconds(0.5f);
    screen->facebookButton->Press();  // only opens the page
    EXPECT_EQ(taken, std::vector<int>{7});
    Seconds(0.5f);
    screen->OnClickBackButton();  // refused while the grant closes the screen
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // A single true entry also shows that the refused back press reported no close of its own.
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(SocialScreenTest, NotNowClosesWithoutAGrantAndOfflineTheCharacterIsStillGranted) {
    screen->Show();
    screen->notNowButton->Press();
    EXPECT_EQ(closed, std::vector<bool>{false});
    // Tests for the key itself, so even a stored "false" would count as a grant record and fail.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Social"));

    engine::Application::state().reachability = engine::NetworkReachability::NotReachable;
    screen->Show();
    screen->twitterButton->Press();
    EXPECT_TRUE(NoConnectionShown());
    EXPECT_EQ(taken, std::vector<int>{7});
}

// A pending close belongs to the showing that started it and must not carry over to the next one.
TEST_F(SocialScreenTest, AScreenShownAgainIsNotClosedByTheEarlierGrant) {
    screen->Show();
    screen->facebookButton->Press();
    Seconds(2.1f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());

    screen->Show();
    screen->facebookButton->Press();
    Seconds(0.5f);
    screen->gameObject()->SetActive(false);  // closed by the game
    screen->Show();
    // By now 2.5 s have passed since the press, beyond the two-second wait, so a surviving routine
    // would have closed the screen already.
    Seconds(2.0f);
    EXPECT_TRUE(screen->gameObject()->activeSelf());  // the old routine leaves it open
    // Two presses in two showings give two grants; the third showing had no press and adds none.
    EXPECT_EQ(taken, (std::vector<int>{7, 7}));
}

}  // namespace
}  // namespace content
