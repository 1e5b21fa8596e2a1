/*
 * Assembles two full-screen dialogs in code: a settings list and a follow-us dialog. Both builders
 * follow the same path: switch a full-screen root off, put a backdrop and then a panel on it, add
 * the library's screen component, and store the buttons and images they make in that component's
 * fields. The helpers for rows and the backdrop only lay out objects, so the links between buttons
 * and screen are made in the builders. The returned screen is still inactive, and showing it is
 * left to the caller.
 */
#include "content/screens/library_screens_builder.h"

#include "content/screens/ui_parts.h"
#include "library/screens/settings_button.h"
#include "library/screens/settings_screen.h"
#include "library/screens/social_screen.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kRow{0.9f, 0.9f, 0.92f, 1};
// Tint for the sound icon alone. The social icons use white, which leaves their pictures' own
// colours unchanged.
const Color kIconInk{0.2f, 0.22f, 0.26f, 1};
const Color kCloseColor{0.72f, 0.26f, 0.24f, 1};

// A row of the settings list: a pressable strip with an icon and a label.
tarnwick::SettingsButton* MakeRow(const char* name, RectTransform* panel, float y) {
    // Anchored to the middle of the panel's top edge, so y is negative and grows more negative
    // down the list.
    RectTransform* rect = MakeRect(name, panel, {0.5f, 1}, {0.5f, 1}, {0, y}, {480, 100});
    engine::Image* background = AddImage(rect, kRow);
    auto* row = rect->gameObject()->AddComponent<tarnwick::SettingsButton>();
    row->button = rect->gameObject()->AddComponent<engine::Button>();
    row->button->SetTargetGraphic(background);
    // The icon has no picture and the label no text yet; the caller's Init supplies both, so these
    // fields must be filled before Init is called.
    row->iconImage = AddImage(MakeRect("Icon", rect, {0, 0.5f}, {0, 0.5f}, {60, 0}, {72, 72}),
                              Color{1, 1, 1, 1});
    row->iconImage->SetPreserveAspect(true);
    // The label stretches with the row: 480 - 140 = 340 units wide, shifted right by 60 to leave
    // room for the icon.
    row->nameText = AddText(MakeRect("Name", rect, {0, 0}, {1, 1}, {60, 0}, {-140, 0}), "", 36,
                            kDialogInk, engine::TextAnchor::MiddleLeft);
    return row;
}

// Must be called before the panel is made, because later children are drawn on top. Both screens
// share the name constant of the settings screen.
RectTransform* MakeBlind(RectTransform* screen) {
    RectTransform* blind = FullScreen(tarnwick::SettingsScreen::kBlindName, screen);
    AddImage(blind, kDialogBackdrop);
    return blind;
}

}  // namespace

tarnwick::SettingsScreen* BuildSettingsScreen(engine::Transform* parent) {
    RectTransform* screenRect = FullScreen(kSettingsScreenName, parent);
    // Switched off before any component is added, so the screen can't wake while its button fields
    // are still empty.
    screenRect->gameObject()->SetActive(false);
    MakeBlind(screenRect);
    RectTransform* panel =
        MakeRect(kSettingsPanelName, screenRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 760});
    AddImage(panel, kDialogPanel);
    AddText(MakeRect("Title", panel, {0, 1}, {1, 1}, {0, -60}, {-40, 80}), "Settings", 48,
            kDialogInk);

    auto* screen = screenRect->gameObject()->AddComponent<tarnwick::SettingsScreen>();
    // Both states are loaded up front, and the row below starts with the sound-on picture, so this
    // must come before the row's Init.
    screen->SoundOn = LoadSprite("sprites/ui/sound_on.png", "the sound button has no icon");
    screen->SoundOff = LoadSprite("sprites/ui/sound_off.png", "the sound button has no icon");

    tarnwick::SettingsButton* sound = MakeRow("SoundButton", panel, -170);
    sound->Init("Music", screen->SoundOn, {}, kIconInk, kDialogInk);
    // The screen keeps the row's image as well as its button, which gives it access to the icon
    // after the build.
    screen->SoundButton = sound->button;
    screen->SoundImage = sound->iconImage;

    // Pairs each row's look with the screen field that receives its button, as a pointer to
    // member. A new network needs an entry here and a matching field in the screen.
    struct Social {
        const char* object;
        const char* label;
        const char* icon;
        engine::Ref<engine::Button> tarnwick::SettingsScreen::*field;
    };
    const Social socials[] = {
        {"FacebookButton", "Facebook", "sprites/ui/facebook.png",
         &tarnwick::SettingsScreen::FacebookButton},
        {"InstagramButton", "Instagram", "sprites/ui/instagram.png",
         &tarnwick::SettingsScreen::InstagramButton},
        {"TwitterButton", "Twitter", "sprites/ui/twitter.png",
         &tarnwick::SettingsScreen::TwitterButton},
    };
    // Rows are 100 high and 120 apart, leaving gaps of 20. Starting from the sound row at -170,
    // these land at -290, -410 and -530; the last is 230 above the bottom edge of the 760-high
    // panel, where Close sits.
    float y = -290;
    for (const Social& social : socials) {
        tarnwick::SettingsButton* row = MakeRow(social.object, panel, y);
        row->Init(social.label, LoadSprite(social.icon, "the row has no icon"), {},
                  Color{1, 1, 1, 1}, kDialogInk);
        screen->*social.field = row->button;
        y -= 120;
    }
    screen->BackButton = MakeButton("BackButton", panel, {0, 70}, kCloseColor, "Close");
    return screen;
}

tarnwick::SocialScreen* BuildSocialScreen(engine::Transform* parent, int characterId) {
    RectTransform* screenRect = FullScreen(kSocialScreenName, parent);
    // Off until shown, for the same reason as the settings screen: its fields are filled further
    // down.
    screenRect->gameObject()->SetActive(false);
    MakeBlind(screenRect);
    RectTransform* panel =
        MakeRect("Panel", screenRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 760});
    AddImage(panel, kDialogPanel);
    AddText(MakeRect("Title", panel, {0, 1}, {1, 1}, {0, -60}, {-40, 80}), "Follow us!", 48,
            kDialogInk);
    AddText(MakeRect("Message", panel, {0, 1}, {1, 1}, {0, -130}, {-60, 70}),
            "Follow the studio and get\nthis fighter for free", 30, kDialogInk);

    auto* screen = screenRect->gameObject()->AddComponent<tarnwick::SocialScreen>();
    screen->characterId = characterId;
    // Only the id and an empty image are set here; no character picture is loaded. Preserving the
    // aspect keeps a non-square picture undistorted in the 240 x 240 box.
    screen->characterImage =
        AddImage(MakeRect("Character", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {240, 240}),
                 Color{1, 1, 1, 1});
    screen->characterImage->SetPreserveAspect(true);
    const struct {
        const char* object;
        const char* icon;
        float x;
        engine::Ref<engine::Button> tarnwick::SocialScreen::*field;
    } buttons[] = {
        {"InstagramButton", "sprites/ui/instagram.png", -150,
         &tarnwick::SocialScreen::instagramButton},
        {"FacebookButton", "sprites/ui/facebook.png", 0, &tarnwick::SocialScreen::facebookButton},
        {"TwitterButton", "sprites/ui/twitter.png", 150, &tarnwick::SocialScreen::twitterButton},
    };
    // Unlike the settings rows, these buttons are bare icons, so the icon itself is the button's
    // target graphic. At 110 wide and 150 apart, they have gaps of 40.
    for (const auto& b : buttons) {
        RectTransform* rect =
            MakeRect(b.object, panel, {0.5f, 0}, {0.5f, 0}, {b.x, 220}, {110, 110});
        engine::Image* icon = AddImage(rect, Color{1, 1, 1, 1});
        icon->SetSprite(LoadSprite(b.icon, "the button has no icon"));
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(icon);
        screen->*b.field = button;
    }
    screen->notNowButton = MakeButton("NotNowButton", panel, {0, 80}, kNotNowColor, "Not now");
    return screen;
}

}  // namespace content
