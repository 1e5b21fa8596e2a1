// Widgets of the play screen on the game's own scene: the name tags floating above their fighters
// and keeping what they show, the settings popup's switches over the stored settings, and the
// theme progress bar set up from the stage's running order with its bouncing dot.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/screens/game_screens_builder.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "game/popups/settings_popup.h"
#include "game/popups/skin_popup.h"
#include "game/progress/new_progress_bar.h"
#include "game/screens/profile_ui.h"
#include "game/shop/weapon_shop.h"
#include "library/data/io_game_manager.h"
#include "library/shell/device_manager.h"
#include "library/sound/sound_manager.h"
#include "library/ui/common_ui.h"
#include "tests/content/game_scene_fixture.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using tarnwick::SoundManager;

// ---- Name tags ----

class ProfileUITest : public testing::GameSceneTest {
protected:
    // A failed ASSERT in SetUp keeps gtest from running the test body, so the tests below use tag
    // and rect without checking them for null again.
    void SetUp() override {
        Load(3);
        ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
        tag = play->GetLocalProfile();
        ASSERT_TRUE(tag);
        // The tests measure the tag by its anchoredPosition, which a plain Transform does not
        // have; the cast yields null if the tag were not a UI element, and the ASSERT stops there.
        rect = dynamic_cast<engine::RectTransform*>(tag->transform());
        ASSERT_TRUE(rect);
    }
    // A plain fighter whose body part the test turns.
    fight::Actor* MakeFighter(int costume) {
        // The body is a child of the fighter and is handed over as bodyControl.Part, the part
        // whose position and tilt the tests expect the tag to follow. A test moves that child and
        // leaves the fighter's own transform alone.
        engine::GameObject* go = engine::GameObject::Create("Fighter");
        auto* f = go->AddComponent<fight::Actor>();
        body = engine::GameObject::Create("Body", go->transform())->transform();
        f->bodyControl.Part = body;
        f->costumeIndex = costume;
        return f;
    }

    game::ProfileUI* tag = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Transform* body = nullptr;
};

TEST_F(ProfileUITest, TheGameBindsEachTagToItsFighter) {
    EXPECT_EQ(tag->fighter(), world->localActor.get());
    EXPECT_EQ(tag->userNameText->text(), "YOU");
    EXPECT_EQ(tag->countryImage->sprite(),
              tarnwick::IoGameManager::GetCountryFlag(tarnwick::DeviceManager::CountryName()));
    EXPECT_NE(tag->countryImage->sprite(), nullptr);
    EXPECT_EQ(play->GetRemoteProfile()->fighter(), world->remoteActor.get());
    // Upright the tag floats half a unit above the body part, whatever the costume.
    fight::Actor* player = world->localActor.get();
    // The offset is added in world space before the projection, so the half unit is scaled by the
    // camera just as the tag's own offset must be. The comparison is then made in canvas units,
    // within a hundredth.
    const Vector2 expected = tarnwick::CommonUI::WorldToCanvasPos(
        player->bodyControl.Part->position() + Vector3{0, 0.5f, 0});
    EXPECT_LT(engine::Magnitude(Vector3(rect->anchoredPosition() - expected, 0)), 0.01f);
}

TEST_F(ProfileUITest, TheTagRisesWithTheBodysTiltToTheCostumesHeight) {
    struct Case {
        float z;
        int costume;
        float height;
    };
    // The heights fit a straight line over the angle between z and 90 degrees, taken the short way
    // round: 0.5 at 90, the costume's top height at 270. The rows put that top at 1.2 for costumes
    // 6 to 8, at 1.1 for 0, 2, 3 and 5, and at 1.0 for -1, 4 and 9. Costume 7 at 45 is a quarter
    // of the way: 0.5 + 0.7 * 0.25 = 0.675. The rows at -45 and 450 check that angles outside 0 to
    // 360 wrap, to 315 and 90.
    const Case cases[] = {
        {90, 7, 0.5f},   {270, 7, 1.2f},  {270, -1, 1.0f}, {270, 4, 1.0f},  {270, 5, 1.1f},
        {270, 9, 1.0f},  {0, 6, 0.85f},   {180, 8, 0.85f}, {45, 7, 0.675f}, {315, 0, 0.95f},
        {-45, 2, 0.95f}, {135, 3, 0.65f}, {450, 7, 0.5f},
    };
    fight::Actor* fighter = MakeFighter(-1);
    // The tag is bound once, before the loop. The costume changes afterwards, so the rows pass
    // only if the tag reads costumeIndex anew while it follows, not just at setup.
    tag->SetupProfile(fighter, std::nullopt, std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE("z " + std::to_string(c.z) + ", costume " + std::to_string(c.costume));
        fighter->costumeIndex = c.costume;
        body->SetPosition({1.5f, 1.2f, 0});
        body->SetLocalEulerAngles({0, 0, c.z});
        // A single frame must be enough for the tag to reach its new place; a tag easing towards
        // it would miss the tolerance.
        Step();
        const Vector2 expected =
            tarnwick::CommonUI::WorldToCanvasPos(body->position() + Vector3{0, c.height, 0});
        EXPECT_LT(engine::Magnitude(Vector3(rect->anchoredPosition() - expected, 0)), 0.01f);
    }
    // It follows the body as it moves.
    body->SetPosition({3, 2, 0});
    // At 90 degrees the costume adds nothing, so the expected point is simply the body's height
    // plus a half: 2 + 0.5 = 2.5, whatever costume the last row left on the fighter.
    body->SetLocalEulerAngles({0, 0, 90});
    Step();
    const Vector2 moved = tarnwick::CommonUI::WorldToCanvasPos(Vector3{3, 2.5f, 0});
    EXPECT_LT(engine::Magnitude(Vector3(rect->anchoredPosition() - moved, 0)), 0.01f);
}

TEST_F(ProfileUITest, ATagKeepsItsNameAndFlagWhenGivenNoneAndShowsNoFlagForAnUnknownCountry) {
    const std::string country = tarnwick::DeviceManager::CountryName();
    const auto flag = tarnwick::IoGameManager::GetCountryFlag(country);
    // Without a real flag here the later comparisons would prove nothing, since the unknown
    // country is expected to give a null sprite as well.
    ASSERT_NE(flag, nullptr);
    game::ProfileUI* enemyTag = play->GetRemoteProfile();
    enemyTag->SetupProfile(world->remoteActor.get(), std::string("Ann"), country);
    EXPECT_EQ(enemyTag->userNameText->text(), "Ann");
    EXPECT_EQ(enemyTag->countryImage->sprite(), flag);
    EXPECT_TRUE(enemyTag->countryImage->enabled());
    fight::Actor* other = MakeFighter(-1);
    // An empty optional means "leave as it is", not "clear": the fighter is replaced while the
    // name and flag from the previous call stay.
    enemyTag->SetupProfile(other, std::nullopt, std::nullopt);
    EXPECT_EQ(enemyTag->fighter(), other);
    EXPECT_EQ(enemyTag->userNameText->text(), "Ann");
    EXPECT_EQ(enemyTag->countryImage->sprite(), flag);
    enemyTag->SetupProfile(other, std::string("Bo"), std::string("Atlantis"));
    EXPECT_EQ(enemyTag->userNameText->text(), "Bo");
    EXPECT_EQ(enemyTag->countryImage->sprite(), nullptr);
    EXPECT_FALSE(enemyTag->countryImage->enabled()) << "an image without a picture draws a box";
    // The image was switched off by the unknown country, so a known one has to switch it on again
    // as well as set the sprite.
    enemyTag->SetupProfile(other, std::nullopt, country);
    EXPECT_TRUE(enemyTag->countryImage->enabled());
    Frames(2);
    // A tag without a fighter stays where it is.
    const Vector2 at = rect->anchoredPosition();
    // With no fighter there is no body to read, so the following frames must get by without one
    // and leave the position as it was.
    tag->SetupProfile(nullptr, std::nullopt, std::nullopt);
    Frames(2);
    EXPECT_EQ(rect->anchoredPosition(), at);
    // The player's tag, tapped, opens the name entry.
    game::TitleContents* strip = play->titleContents();
    ASSERT_FALSE(Up(strip->nameFieldPopup.get()));
    // Press calls the button directly, without a touch going through the event system, so this
    // covers what the button does and not whether a finger can reach it. The tag has no fighter at
    // this point, and the name entry must open all the same.
    tag->GetComponentInChildren<engine::Button>()->Press();
    EXPECT_TRUE(Up(strip->nameFieldPopup.get()));
}

TEST_F(ProfileUITest, ThePlayersTagStepsAsideForTheSkinViewAlone) {
    // The skin view brings the camera close: the tag would float over the stage's label.
    game::TitleContents* strip = play->titleContents();
    ASSERT_TRUE(Up(strip->skinButton) && Up(strip->weaponButton));
    ASSERT_TRUE(Up(tag->gameObject()));
    strip->skinButton->Press();
    ASSERT_TRUE(Up(strip->skinPopup));
    EXPECT_FALSE(Up(tag->gameObject())) << "the tag shows in the skin view";
    // A second of frames shows that nothing run per frame, such as the tag's own following, brings
    // it back while the skin view is up.
    Secs(1);
    EXPECT_FALSE(Up(tag->gameObject()));
    strip->skinPopup->closeButton->Press();
    ASSERT_FALSE(Up(strip->skinPopup));
    EXPECT_TRUE(Up(tag->gameObject())) << "the tag stays away with the menu back";
    // The shop covers the fighter's surroundings without moving the camera: the tag stays.
    Secs(1);
    strip->weaponButton->Press();
    ASSERT_TRUE(Up(strip->weaponShop));
    EXPECT_TRUE(Up(tag->gameObject()));
    strip->weaponShop->closeButton->Press();
    EXPECT_TRUE(Up(tag->gameObject()));
    // Nor does the fight hide it.
    PickAndStart();
    Secs(0.5f);
    EXPECT_TRUE(Up(tag->gameObject()));
}

// ---- Settings popup ----

// The settings as stored before the run, and the panels the popup shows for them.
struct SettingsCase {
    const char* name;
    // The two mutes and the vibration have opposite senses: 1 in a mute means off, 1 in useVibrate
    // means on. The expectations below negate the mutes for that reason.
    int muteOneShot, muteLoop, useVibrate;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsCase; otherwise a failure would print the row as raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsPopupTest : public testing::GameSceneTest,
                          public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsPopupTest, ThePanelsShowTheStoredStateAndTheSwitchesTurnItOver) {
    const SettingsCase& c = GetParam();
    Load(3, {{SoundManager::kMuteOneShotKey, c.muteOneShot},
             {SoundManager::kMuteLoopKey, c.muteLoop},
             {"UseVibrate", c.useVibrate}});
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    game::TitleContents* strip = play->titleContents();
    game::SettingsPopup* popup = strip->settingsPopup.get();
    ASSERT_TRUE(Up(strip->settingsButton));
    strip->settingsButton->Press();
    ASSERT_TRUE(Up(strip->settingsPopup));
    // The lambda reads the panels afresh at each call, in the fixed order sound, music, vibration,
    // which the expected vectors must keep.
    auto panels = [&] {
        return std::vector<bool>{popup->soundOnPanel->activeSelf(),
                                 popup->musicOnPanel->activeSelf(),
                                 popup->vibrationOnPanel->activeSelf()};
    };
    EXPECT_EQ(panels(), (std::vector<bool>{!c.muteOneShot, !c.muteLoop, c.useVibrate != 0}));

    // Each switch turns its setting over and back; turned on, a sound comes back at its
    // volume whatever it was before.
    SoundManager::VolumeOneShot(0.9f);
    // All four values differ from the 0.5 and 0.2 expected below, so a switch that restored the
    // previous volume, or left the present one alone, would fail.
    SoundManager::PreVolumeOneShot(0.1f);
    SoundManager::VolumeLoop(0.7f);
    SoundManager::PreVolumeLoop(0.05f);
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        popup->soundButton->Press();
        popup->musicButton->Press();
        popup->vibrationButton->Press();
        const bool flipped = press == 0;
        // The first press inverts the stored state and the second restores it. With a stored mute
        // of 1, press one gives true == true, sound on; press two gives true == false, sound off
        // again. Vibration uses != because its value already means "on".
        const bool soundOn = (c.muteOneShot != 0) == flipped;
        const bool musicOn = (c.muteLoop != 0) == flipped;
        const bool vibrate = (c.useVibrate != 0) != flipped;
        EXPECT_EQ(SoundManager::MuteOneShot(), !soundOn);
        EXPECT_EQ(SoundManager::MuteLoop(), !musicOn);
        EXPECT_EQ(tarnwick::DeviceManager::UseVibrate(), vibrate);
        // The default of -1 tells a key that is missing from one stored as 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("UseVibrate", -1), vibrate ? 1 : 0);
        EXPECT_EQ(panels(), (std::vector<bool>{soundOn, musicOn, vibrate}));
        // Volumes are checked just for the press that turns a sound on. Over two presses that
        // happens once for each sound, whichever state was stored.
        if (soundOn) {
            EXPECT_FLOAT_EQ(SoundManager::VolumeOneShot(), 0.5f);
            EXPECT_FLOAT_EQ(SoundManager::PreVolumeOneShot(), 0.5f);
        }
        if (musicOn) {
            EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.2f);
            EXPECT_FLOAT_EQ(SoundManager::PreVolumeLoop(), 0.2f);
        }
    }

    // The pages, then back.
    auto& opened = engine::Application::state().openedUrls;
    // The list may already hold pages, so the new entries are counted and indexed from its present
    // size.
    const size_t before = opened.size();
    popup->termsOfServiceButton->Press();
    popup->privacyPolicyButton->Press();
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], kTermsOfServicePage);
    EXPECT_EQ(opened[before + 1], kPrivacyPolicyPage);
    popup->backButton->Press();
    EXPECT_FALSE(Up(strip->settingsPopup));
}

INSTANTIATE_TEST_SUITE_P(Stored, SettingsPopupTest,
                         ::testing::Values(SettingsCase{"AllOn", 0, 0, 1},
                                           SettingsCase{"AllOff", 1, 1, 0},
                                           SettingsCase{"MusicOffOnly", 0, 1, 1}),
                         [](const ::testing::TestParamInfo<SettingsCase>& row) {
                             // The name becomes part of the test's name, where gtest accepts
                             // letters, digits and underscores and wants no duplicates.
                             return row.param.name;
                         });

// ---- Theme progress bar ----

class NewProgressBarTest : public testing::GameSceneTest {
protected:
    // The bar is looked up through play at each call, so it is usable only after the test has
    // called Load.
    game::NewProgressBar* Bar() const { return play->newProgressBar.get(); }
    static float Height(const engine::Image* dot) {
        return dynamic_cast<const engine::RectTransform*>(dot->transform())->anchoredPosition().y;
    }
    static engine::Image* IconOf(const engine::Image* dot) {
        // The icon is taken to be the dot's first child; a reordered dot in the scene would make
        // this return another object's image, or null.
        return dot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    }
    // The colour of each dot: finished, current or coming.
    std::string Colours() const {
        std::string out;
        for (const auto& dot : Bar()->dots) {
            const engine::Color c = dot->color();
            // Colours are compared exactly, and one that matches none of the three becomes '?',
            // which fails the comparison. "ccco" reads as three finished dots and the last one
            // current.
            out += c == Bar()->clearColor  ? 'c'
                   : c == Bar()->curColor  ? 'o'
                   : c == Bar()->nextColor ? 'n'
                                           : '?';
        }
        return out;
    }
};

TEST_F(NewProgressBarTest, TheComingStageSetsTheBarUpAndItsDotBouncesEveryHalfSecond) {
    // Stage 6 is the fifth normal stage: the first of theme 1, an odd theme, so the boss marker
    // stands where the next theme would.
    Load(6);
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    // With four dots to a theme, order 5 gives theme (5 - 1) / 4 = 1 and dot (5 - 1) % 4 = 0,
    // which the expectations below spell out.
    ASSERT_EQ(game::PlayerPrefsManager::GetNormalStageOrder(), 5);
    game::NewProgressBar* bar = Bar();
    ASSERT_TRUE(Up(play->newProgressBar));
    EXPECT_EQ(bar->curStage->sprite(), bar->themeSprites[1]);
    EXPECT_FALSE(Up(bar->nextStage));
    EXPECT_TRUE(Up(bar->boss));
    EXPECT_EQ(bar->currentDot(), 0);
    EXPECT_EQ(Colours(), "onnn");
    const fight::StageIconSet& set = bar->setList[1];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("dot " + std::to_string(i));
        engine::Image* icon = IconOf(bar->dots[i].get());
        // A normal stage has no icon, so its sprite and colour are left unchecked; for the others
        // the enum's value is the index into subIconSprites.
        const bool shown = set.types[i] != fight::StageIconType::Normal;
        EXPECT_EQ(icon->gameObject()->activeSelf(), shown);
        if (shown) {
            EXPECT_EQ(icon->sprite(), bar->subIconSprites[static_cast<size_t>(set.types[i])]);
            EXPECT_EQ(icon->color(), bar->dots[i]->color());
        }
    }

    // The current dot goes between -13.5 and 0 and back each half second; the others rest.
    std::vector<float> heights;
    // At 30 frames to the half second this records two seconds, two full trips up and back, so
    // both ends are met whatever phase the bounce starts in.
    for (int f = 0; f < 120; ++f) {
        Step();
        heights.push_back(Height(bar->dots[0].get()));
        for (int i = 1; i < 4; ++i)
            EXPECT_FLOAT_EQ(Height(bar->dots[i].get()), -13.5f);
    }
    // minmax_element returns iterators into heights, so the vector must not change while low and
    // high are in use.
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_NEAR(*low, -13.5f, 0.5f);
    EXPECT_NEAR(*high, 0.f, 0.5f);
    // Half a second later it is as far from the other end: the same way back.
    for (int f = 0; f + 30 < 120; ++f)
        EXPECT_NEAR(heights[f] + heights[f + 30], -13.5f, 1.f) << "frame " << f;

    // Later in the running order, straight from the bar.
    struct Case {
        int order;
        int picture;
        int next;  // the next theme's picture, -1 for the boss marker
        int set;
        const char* colours;
    };
    // Theme and dot follow from the order as above: 10 gives 9 / 4 = 2 and 9 % 4 = 1, hence
    // picture 2 and "conn". Even themes show the next picture, odd ones the boss marker. Order 25
    // would be theme 6 and wraps to 0, so the pictures repeat after 24 stages.
    for (const Case& c :
         {Case{1, 0, 1, 0, "onnn"}, Case{4, 0, 1, 0, "ccco"}, Case{10, 2, 3, 2, "conn"},
          Case{24, 5, -1, 5, "ccco"}, Case{25, 0, 1, 0, "onnn"}}) {
        SCOPED_TRACE("order " + std::to_string(c.order));
        // No frame runs between this call and the checks, so the setup itself has to bring the
        // dots to rest at -13.5, including the first one, which may have been caught in
        // mid-bounce.
        bar->SetupProgressBar(c.order);
        EXPECT_EQ(bar->curStage->sprite(), bar->themeSprites[c.picture]);
        EXPECT_EQ(Up(bar->nextStage), c.next >= 0);
        EXPECT_EQ(Up(bar->boss), c.next < 0);
        if (c.next >= 0) {
            EXPECT_EQ(bar->nextStage->sprite(), bar->themeSprites[c.next]);
        }
        EXPECT_EQ(Colours(), c.colours);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(Height(bar->dots[i].get()), -13.5f);
            // The bar is reused across rows, so an icon hidden for one set has to be shown again
            // when the next set needs it, and the other way round.
            EXPECT_EQ(IconOf(bar->dots[i].get())->gameObject()->activeSelf(),
                      bar->setList[c.set].types[i] != fight::StageIconType::Normal);
        }
    }
}

}  // namespace
}  // namespace content
