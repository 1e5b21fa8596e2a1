/*
 * Builds the title, play, win and lose screens in code: each template hands a Prefab a function
 * that adds the screen component to the given object, makes the widgets as its children and stores
 * references to them in the component's fields. No click handler is attached here; the screens
 * work through those references, so a field left unset is a widget they cannot reach. Creation
 * order matters, since later siblings lie over earlier ones. Stage icons and theme pictures are
 * painted by small pixel functions and kept for the whole run.
 */
#include "content/screens/game_screens_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/fighter/handle_set_builder.h"
#include "content/screens/fire_gauge_builder.h"
#include "content/screens/popup_builder.h"
#include "content/screens/shop_builder.h"
#include "content/screens/skin_builder.h"
#include "content/screens/tower_widgets_builder.h"
#include "content/screens/ui_kit.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "fight/fighter/actor.h"
#include "game/popups/offline_popup.h"
#include "game/popups/reward_popup.h"
#include "game/popups/settings_popup.h"
#include "game/progress/new_progress_bar.h"
#include "game/progress/stage_progress_bar.h"
#include "game/progress/tower_content.h"
#include "game/progress/tower_progress_bar.h"
#include "game/screens/gradient.h"
#include "game/screens/lose_screen.h"
#include "game/screens/play_screen.h"
#include "game/screens/profile_ui.h"
#include "game/screens/title_contents.h"
#include "game/screens/title_screen.h"
#include "game/screens/win_screen.h"
#include "game/shop/ad_button.h"
#include "game/shop/upgrade_button.h"
#include "library/animation/ui_animation_reverser.h"
#include "library/animation/ui_move_animation.h"
#include "library/animation/ui_scale_animation.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::ui;

namespace {

constexpr Color kGold{1, 0.84f, 0.25f, 1};
constexpr Color kShadow{0, 0, 0, 0.55f};
// The name tag's box and how far its bottom edge floats above the point the tag follows.
constexpr float kNameTagHeight = 56;
constexpr float kNameTagLift = 84;
constexpr int kStageIconSide = 64;
constexpr Color kStageIconInk{0.12f, 0.14f, 0.2f, 1};

struct ThemeColours {
    Color sky, ground;
};
// One row per theme, at the same index as in ThemeSprite and in the progress bar's icon sets. A
// new theme needs a row in each of these tables as well as a higher kThemeCount.
constexpr ThemeColours kThemes[kThemeCount] = {
    {{0.55f, 0.78f, 0.98f, 1}, {0.36f, 0.68f, 0.3f, 1}},
    {{0.98f, 0.74f, 0.46f, 1}, {0.82f, 0.62f, 0.36f, 1}},
    {{0.62f, 0.86f, 0.96f, 1}, {0.92f, 0.95f, 0.98f, 1}},
    {{0.32f, 0.3f, 0.52f, 1}, {0.4f, 0.36f, 0.32f, 1}},
    {{0.96f, 0.58f, 0.42f, 1}, {0.5f, 0.22f, 0.16f, 1}},
    {{0.12f, 0.16f, 0.34f, 1}, {0.26f, 0.3f, 0.42f, 1}},
};

engine::Color32 To32(Color c) {
    return engine::ToColor32(c);
}

// The pixel function is copied into the texture's source and runs later, so it must hold what it
// needs by value; a reference to a caller's local would be dead by then.
std::shared_ptr<engine::Sprite> Draw(int w, int h, const char* name,
                                     const std::function<Color(int, int)>& pixel) {
    // Painted when first drawn or read, not while the screens are built.
    auto source = [pixel](std::vector<engine::Color32>& pixels, int width, int height) {
        // Fills the buffer row by row: in a picture 96 wide, the pixel x = 5, y = 2 goes to index
        // 2 * 96 + 5 = 197.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y * width + x)] = To32(pixel(x, y));
    };
    return engine::Sprite::Create(
        std::make_shared<engine::Texture2D>(w, h, name, std::move(source)));
}

// Icons of the stage kinds, dark ink on clear: the dot's colour tints them, and they stay dark
// on every dot colour. Drawn with y up, over a ground line.
std::shared_ptr<engine::Sprite> StageIcon(int type) {
    // Filled on the first call and never emptied, so each later call for a type returns the same
    // shared sprite.
    static std::vector<std::shared_ptr<engine::Sprite>> icons;
    if (icons.empty()) {
        for (int t = 0; t < 8; ++t) {
            // The type is captured by value because the loop has ended by the time the texture is
            // painted.
            icons.push_back(Draw(kStageIconSide, kStageIconSide, "StageIcon", [t](int x, int y) {
                const Color on = kStageIconInk, off{0, 0, 0, 0};
                // Type 0 stays a clear picture. It still takes its place in the list, so that a
                // type can serve directly as an index.
                if (t == 0) return off;
                // The lower bounds are included and the upper ones are not: the ground line below
                // covers x from 4 to 59 and y from 4 to 10, and a shape starting at y = 11 stands
                // on it without a gap.
                auto box = [&](int x0, int y0, int x1, int y1) {
                    return x >= x0 && x < x1 && y >= y0 && y < y1;
                };
                auto disc = [&](int cx, int cy, int r) {
                    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
                };
                const bool ground = box(4, 4, 60, 11);
                switch (t) {
                    case 1:  // hill down
                        // The slope falls from 54 at the left to 11 at x = 59, where 55 * 44 / 56
                        // is 43 in whole numbers. The multiplication has to come first, since 44 /
                        // 56 alone would be 0.
                        return ground || (x >= 4 && x < 60 && y < 54 - (x - 4) * 44 / 56) ? on
                                                                                          : off;
                    case 2:  // hill up
                        // The mirror of the slope above: from 10 at the left, just under the top
                        // of the ground line, to 10 + 43 = 53 at x = 59.
                        return ground || (x >= 4 && x < 60 && y < 10 + (x - 4) * 44 / 56) ? on
                                                                                          : off;
                    case 3:  // a block on the ground
                        // The "or" binds tighter than the question mark, so the ground and the
                        // shape together choose between ink and clear; the other cases rely on the
                        // same reading.
                        return ground || box(18, 11, 46, 39) ? on : off;
                    case 4:  // a block in the air
                        return ground || box(18, 30, 46, 56) ? on : off;
                    case 5:  // a trampoline: a thick mat on two legs
                        return ground || box(8, 26, 56, 34) || box(12, 11, 18, 26) ||
                                       box(46, 11, 52, 26)
                                   ? on
                                   : off;
                    case 6:  // two enemies: two heads on two bodies
                        return ground || disc(20, 46, 8) || disc(44, 46, 8) ||
                                       box(16, 11, 24, 40) || box(40, 11, 48, 40)
                                   ? on
                                   : off;
                    case 7:  // two blocks
                        return ground || box(6, 11, 26, 33) || box(38, 11, 58, 33) ? on : off;
                    default:
                        return off;
                }
            }));
        }
    }
    // A type outside the range is drawn as the nearest end: -1 gives the clear picture, 9 the two
    // blocks.
    return icons[static_cast<size_t>(std::clamp(type, 0, 7))];
}

RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor,
                    Vector2 position, Vector2 size) {
    return MakeRectAt(name, parent, anchor, position, size);
}

engine::Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor,
                    Vector2 position, Vector2 size, const std::string& text, int fontSize,
                    Color color = kWhite) {
    RectTransform* r = Rect(name, parent, anchor, position, size);
    engine::Text* t = AddText(r, text, fontSize, color);
    auto* shadow = r->gameObject();
    (void)shadow;
    return t;
}

GameObject* Panel(const std::string& name, engine::Transform* parent, Vector2 anchor,
                  Vector2 position, Vector2 size, Color color = kPanel) {
    RectTransform* r = Rect(name, parent, anchor, position, size);
    AddImage(r, color, UiSprite("panel"), true);
    return r->gameObject();
}

// Makes a name tag to be placed by its pivot. The pivot's height is -84 / 56 = -1.5, one and a
// half box heights below the bottom edge, so whoever moves the tag sets the followed point itself
// and the box stays 84 above it. A change of the box's height leaves that gap as it is, because
// the lift is divided by it.
game::ProfileUI* NameTag(engine::Transform* parent, const std::string& name, bool tappable) {
    RectTransform* rect = Rect(name, parent, {0, 0}, {0, 0}, {330, kNameTagHeight});
    // The tag is placed at a point a little above the fighter's body, about where the top of
    // the head is: its box floats a gap above that point, clear of the head.
    rect->SetPivot({0.5f, -kNameTagLift / kNameTagHeight});
    AddImage(rect, kShadow, UiSprite("button"), true);
    RectTransform* row = Rect("Row", rect, kCentre, {0, 0}, {320, 50});
    auto* flag = AddImage(Rect("Flag", row, {0, 0.5f}, {30, 0}, {44, 30}), kWhite);
    auto* text = AddText(Rect("Name", row, kCentre, {26, 0}, {250, 46}), "", 28, kWhite);
    // Shows a name as it was typed; with rich text on, markup inside a name would be taken as
    // formatting.
    text->SetSupportRichText(false);
    // The button makes the tag pressable; what a press does is not set here.
    if (tappable) {
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        (void)button;
    }
    auto* tag = rect->gameObject()->AddComponent<game::ProfileUI>();
    tag->countryImage = flag;
    tag->userNameText = text;
    return tag;
}

// Builds the row of four stage dots between the pictures of the current and the next theme. The
// component receives the sprites and the icon sets as lists and colours for cleared, current and
// next dots; which theme and stage they show is left to it.
game::NewProgressBar* ProgressBar(engine::Transform* parent) {
    RectTransform* rect = Rect("NewProgressBar", parent, kTop, {0, -250}, {600, 110});
    auto* bar = rect->gameObject()->AddComponent<game::NewProgressBar>();
    for (int t = 0; t < kThemeCount; ++t)
        bar->themeSprites.push_back(ThemeSprite(t));
    // The index in this list is the stage type's number, so the order must stay that of StageIcon.
    for (int i = 0; i < 8; ++i)
        bar->subIconSprites.push_back(StageIcon(i));
    using T = fight::StageIconType;
    // A row for each theme, with one icon for each of the four dots made below.
    const fight::StageIconSet sets[kThemeCount] = {
        {{T::Normal, T::ObstacleGround, T::HillUp, T::Normal}},
        {{T::TwoEnemy, T::Normal, T::ObstacleMidAir, T::Trampoline}},
        {{T::HillDown, T::Normal, T::ObstacleTwo, T::Normal}},
        {{T::Normal, T::Trampoline, T::TwoEnemy, T::ObstacleGround}},
        {{T::HillUp, T::Normal, T::ObstacleGround, T::Normal}},
        {{T::Normal, T::ObstacleTwo, T::HillDown, T::TwoEnemy}}};
    bar->setList.assign(std::begin(sets), std::end(sets));
    bar->clearColor = {0.55f, 0.85f, 0.45f, 1};
    bar->curColor = {1, 0.85f, 0.2f, 1};
    bar->nextColor = {1, 1, 1, 0.8f};
    bar->curStage = AddImage(Rect("CurStage", rect, {0, 0.5f}, {50, 0}, {96, 72}), kWhite);
    bar->nextStage = AddImage(Rect("NextStage", rect, {1, 0.5f}, {-50, 0}, {96, 72}), kWhite);
    // Has the place and size of the next theme's picture and is made after it, so the badge covers
    // the picture while it is shown.
    RectTransform* boss = Rect("Boss", rect, {1, 0.5f}, {-50, 0}, {96, 72});
    AddImage(boss, kRed, UiSprite("button"), true);
    AddText(Stretch("Text", boss), "BOSS", 26, kWhite);
    bar->boss = boss->gameObject();
    // Big enough at phone size to read each stage's icon.
    for (int i = 0; i < 4; ++i) {
        // The centres lie at -144, -48, 48 and 144, evenly about the middle; at a width of 76 this
        // leaves 20 between neighbours.
        RectTransform* dot = Rect("Dot" + std::to_string(i), rect, kCentre,
                                  {-144 + 96.f * static_cast<float>(i), -13.5f}, {76, 76});
        auto* image = AddImage(dot, kWhite, UiSprite("tile"), true);
        auto* icon = AddImage(Rect("Icon", dot, kCentre, {0, 0}, {58, 58}), kWhite);
        (void)icon;
        bar->dots.push_back(image);
    }
    return bar;
}

// Builds the box for typing a name. It takes the title strip as well, because the save button
// belongs among the strip's fields while the popup itself is returned to the caller.
GameObject* NamePopup(engine::Transform* parent, game::TitleContents* strip) {
    GameObject* popup = Panel("NameFieldPopup", parent, kCentre, {0, 120}, {560, 330});
    Label(popup->transform(), "Caption", kTop, {0, -50}, {500, 60}, "YOUR NAME", 40, kInk);
    RectTransform* fieldRect = Rect("NameField", popup->transform(), kCentre, {0, 10}, {440, 80});
    AddImage(fieldRect, kTile, UiSprite("tile"), true);
    engine::Text* fieldText = AddText(Stretch("Text", fieldRect, 12), "YOU", 38, kInk);
    // Keeps markup typed into the field visible as plain characters.
    fieldText->SetSupportRichText(false);
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(fieldText);
    // Uses the strip's own constant, so the field and the game code share one limit for a name's
    // length.
    field->SetCharacterLimit(game::TitleContents::kNameLimit);
    strip->nameSaveButton =
        MakeButton("SaveButton", popup->transform(), kBottom, {0, 70}, {240, 80}, kGreen, "SAVE");
    return popup;
}

game::SettingsPopup* Settings(engine::Transform* parent) {
    // Below the theme progress bar and above the weapon row, covering neither.
    GameObject* popup = Panel("SettingsPopup", parent, kTop, {0, -610}, {520, 560});
    auto* settings = popup->AddComponent<game::SettingsPopup>();
    Label(popup->transform(), "Caption", kTop, {0, -50}, {480, 60}, "SETTINGS", 40, kInk);
    const char* names[] = {"SOUND", "MUSIC", "VIBRATION"};
    // Addresses of the component's fields, so that one loop can fill all three rows. The order
    // here, in the panels' list and in the names must agree, or a label would stand beside another
    // setting's switch.
    engine::Ref<engine::Button>* buttons[] = {&settings->soundButton, &settings->musicButton,
                                              &settings->vibrationButton};
    engine::Ref<GameObject>* panels[] = {&settings->soundOnPanel, &settings->musicOnPanel,
                                         &settings->vibrationOnPanel};
    for (int i = 0; i < 3; ++i) {
        // The rows lie 90 apart, at -130, -220 and -310 from the panel's top.
        const float y = -130 - 90.f * static_cast<float>(i);
        Label(popup->transform(), std::string(names[i]) + "Label", kTop, {-90, y}, {260, 60},
              names[i], 34, kInk);
        engine::Button* b = MakeButton(std::string(names[i]) + "Button", popup->transform(), kTop,
                                       {140, y}, {150, 64}, kGrey, "OFF", 28);
        // Covers the whole grey "OFF" button with a green "ON" one. Showing or hiding this panel
        // is therefore all it takes to turn the switch's look.
        RectTransform* on = Stretch("OnPanel", b->transform(), 0);
        AddImage(on, kGreen, UiSprite("button"), true);
        AddText(Stretch("Text", on, 4), "ON", 28, kWhite);
        *buttons[i] = b;
        *panels[i] = on->gameObject();
    }
    settings->termsOfServiceButton = MakeButton("TermsButton", popup->transform(), kBottom,
                                                {-120, 130}, {220, 64}, kPanelHeader, "TERMS", 26);
    settings->privacyPolicyButton = MakeButton("PrivacyButton", popup->transform(), kBottom,
                                               {120, 130}, {220, 64}, kPanelHeader, "PRIVACY", 26);
    settings->backButton =
        MakeButton("BackButton", popup->transform(), kBottom, {0, 50}, {200, 64}, kOrange, "BACK");
    settings->termsOfServicePage = kTermsOfServicePage;
    settings->privacyPolicyPage = kPrivacyPolicyPage;
    return settings;
}

// Builds the strip of menu buttons together with the popups that belong to it. The weapon row and
// the buttons come first and the popups after them, so an open popup lies over the buttons.
game::TitleContents* Menu(engine::Transform* parent) {
    RectTransform* rect = Stretch("TitleContents", parent);
    auto* strip = rect->gameObject()->AddComponent<game::TitleContents>();
    strip->weaponSelect = BuildWeaponSelect(rect);
    strip->settingsButton =
        MakeButton("SettingsButton", rect, {1, 1}, {-70, -60}, {100, 90}, kPanelHeader, "SET", 28);
    // Beside the fighter's legs, well below the name tag over its head.
    strip->skinButton =
        MakeButton("SkinButton", rect, {0, 0.5f}, {90, 40}, {150, 110}, kPanelHeader, "SKIN", 30);
    strip->weaponButton = MakeButton("WeaponButton", rect, {0, 0.5f}, {90, -90}, {150, 110},
                                     kPanelHeader, "SHOP", 30);
    strip->nameFieldPopup = NamePopup(rect, strip);
    strip->settingsPopup = Settings(rect);
    strip->weaponShop = BuildWeaponShop(rect);
    strip->skinPopup = BuildSkinPopup(rect);
    return strip;
}

// Builds the stamina bar, its upgrade button, the refill button and the warning text, and hands
// them all to the play screen. They are attached to the screen itself, not to the bar's panel,
// except for the gauge, so hiding the panel leaves the buttons and the warning as they are.
void StaminaPanel(RectTransform* screen, game::PlayScreen* play) {
    RectTransform* panel = Rect("Stamina", screen, kBottom, {0, 330}, {552.5f, 56});
    // The gauge only shows: a handle dragged over it (or grabbed where it lies) stays the
    // fighter's.
    AddImage(panel, kShadow, UiSprite("button"), true)->SetRaycastTarget(false);
    RectTransform* gaugeRect = Stretch("Gauge", panel, 8);
    engine::Image* gauge = AddImage(gaugeRect, kWhite, UiSprite("tile"), false);
    gauge->SetRaycastTarget(false);
    // As a filled image the gauge is cut by its fill amount instead of being resized: 0.5 shows
    // half of the bar. It starts full.
    gauge->SetType(engine::Image::Type::Filled);
    gauge->SetPreserveAspect(false);  // the fill spans the whole bar
    gauge->SetFillMethod(engine::Image::FillMethod::Horizontal);
    gauge->SetFillAmount(1);
    auto* gradient = gaugeRect->gameObject()->AddComponent<game::Gradient>();
    auto* scale = panel->gameObject()->AddComponent<tarnwick::UIScaleAnimation>();
    (void)scale;
    play->stamina = panel->gameObject();
    play->staminaGauge = gauge;
    play->staminaGaugeGradient = gradient;
    // Three pairs of colours, green, yellow and red. Which pair the gradient takes at which level
    // is not decided here.
    play->colors1 = {{0.5f, 0.95f, 0.4f, 1}, {0.15f, 0.65f, 0.2f, 1}};
    play->colors2 = {{1, 0.9f, 0.35f, 1}, {0.9f, 0.6f, 0.1f, 1}};
    play->colors3 = {{1, 0.5f, 0.45f, 1}, {0.75f, 0.15f, 0.12f, 1}};

    engine::Button* up =
        MakeButton("StaminaButton", screen, {1, 0}, {-110, 430}, {180, 110}, kGreen, "", 28);
    auto* upgrade = up->gameObject()->AddComponent<game::UpgradeButton>();
    upgrade->levelText =
        AddText(Rect("Level", up->transform(), kTop, {0, -26}, {170, 40}), "LV.1", 28, kWhite);
    RectTransform* costRow = Rect("Cost", up->transform(), kBottom, {0, 30}, {170, 44});
    MakeIcon("Coin", costRow, {0, 0.5f}, {26, 0}, {36, 36}, "coin");
    upgrade->costText =
        AddText(Rect("Text", costRow, kCentre, {18, 0}, {120, 44}), "100", 30, kGold);
    // Fills the whole button and is made after the level and the cost, so while it is shown it
    // hides both and the button reads as an ad offer.
    RectTransform* adPanel = Stretch("ADPanel", up->transform(), 0);
    AddImage(adPanel, kOrange, UiSprite("button"), true);
    MakeIcon("Icon", adPanel, kCentre, {0, -16}, {60, 44}, "ad");
    AddText(Rect("Text", adPanel, kTop, {0, -26}, {170, 40}), "STAMINA", 24, kWhite);
    upgrade->adPanel = adPanel->gameObject();
    play->staminaButton = upgrade;

    engine::Button* refill = MakeButton("StaminaRefillButton", screen, kBottom, {0, 430}, {300, 90},
                                        kOrange, "REFILL", 34);
    MakeIcon("Icon", refill->transform(), {0, 0.5f}, {40, 0}, {50, 38}, "ad");
    auto* ad = refill->gameObject()->AddComponent<game::AdButton>();
    (void)ad;
    play->staminaRefillButton = refill;
    // The play screen gets the label's object and not its text component, since the wording is
    // fixed and it only needs showing or hiding.
    play->outOfSpText =
        Label(screen, "OutOfSpText", kBottom, {0, 520}, {640, 60}, "Out of stamina!", 40, kRed)
            ->gameObject();
}

// Fills the play screen from back to front: the texts and progress bars, the enemy previews, the
// name tags, the handles, then the menu, the buttons and the popups. Moving a block changes what
// covers what and which widget gets a touch where two overlap. The rectangle comes first because
// every widget is placed under it.
void BuildPlayScreen(GameObject& go) {
    auto* screen = go.AddComponent<RectTransform>();
    auto* play = go.AddComponent<game::PlayScreen>();
    play->stageText = Label(screen, "StageText", kTop, {0, -150}, {600, 90}, "STAGE 01", 64);
    play->newProgressBar = ProgressBar(screen);
    // The plain bar stands at the height of the new one, so it is switched off; it is built in
    // full all the same, which gives the play screen's field a complete object.
    RectTransform* old = Rect("StageProgressBar", screen, kTop, {0, -250}, {300, 60});
    auto* oldBar = old->gameObject()->AddComponent<game::StageProgressBar>();
    oldBar->curNumText = AddText(Rect("Cur", old, {0, 0.5f}, {40, 0}, {80, 60}), "0", 30, kWhite);
    oldBar->nextNumText =
        AddText(Rect("Next", old, {1, 0.5f}, {-40, 0}, {80, 60}), "1", 30, kWhite);
    old->gameObject()->SetActive(false);
    play->stageProgressBar = oldBar;

    RectTransform* previews = Rect("EnemyPreviews", screen, {1, 1}, {-130, -420}, {220, 220});
    previews->gameObject()->AddComponent<tarnwick::UIMoveAnimation>();
    play->enemyPreviewParentAnim =
        previews->gameObject()->GetComponent<tarnwick::UIMoveAnimation>();
    for (int i = 0; i < 2; ++i) {
        // The second frame hangs 230 below the first; with frames 200 high that leaves a gap of
        // 30.
        RectTransform* p = Rect("EnemyPreview" + std::to_string(i), previews, kCentre,
                                {0, -230.f * static_cast<float>(i)}, {200, 200});
        // A framed picture of what a preview camera draws; the game scene gives it the camera's
        // texture. It takes no touches: the handles and the fight lie under it.
        AddImage(p, kPanel, UiSprite("tile"), true)->SetRaycastTarget(false);
        auto* view =
            Stretch(kEnemyPreviewViewName, p, 8)->gameObject()->AddComponent<engine::RawImage>();
        view->SetColor(Color{1, 1, 1, 0});  // nothing to show before it has a texture
        view->SetRaycastTarget(false);
        // The list holds the frames, so hiding an entry takes its picture along.
        play->enemyPreviews.push_back(p->gameObject());
    }

    play->localProfile = NameTag(screen, "LocalProfile", true);
    play->remoteProfile = NameTag(screen, "RemoteProfile", false);
    // The name tags float where the handles are often dragged: the handles lie over them, and
    // under the rest of the screen.
    HandleSetBuilder::Build(screen, "HandleSet");
    play->vs = Label(screen, "VS", kCentre, {0, 300}, {200, 100}, "VS", 72, kGold)->gameObject();

    // A parent of its own for the menu, made after the handles, so the menu's buttons and popups
    // take a touch before a handle lying under them.
    RectTransform* menuParent = Stretch("Menu", screen);
    (void)menuParent;
    Menu(menuParent);

    play->startButton =
        MakeButton("StartButton", screen, kBottom, {0, 200}, {360, 120}, kGreen, "START", 56);
    // The hint takes START's place below the fighter, which shows once the hint is gone; it
    // takes no touches all the same.
    engine::Text* tutorial = Label(screen, "TutorialText", kBottom, {0, 200}, {660, 140},
                                   "Drag the handles to pose\nyour fighter", 40);
    tutorial->SetRaycastTarget(false);
    play->tutorialText = tutorial->gameObject();
    StaminaPanel(screen, play);

    RectTransform* intro = Rect("BossIntro", screen, kCentre, {0, 200}, {620, 160});
    AddImage(intro, Color{0.3f, 0.05f, 0.1f, 0.85f}, UiSprite("button"), true);
    AddText(Stretch("Text", intro), "BOSS FIGHT!", 64, kGold);
    play->bossIntro = intro->gameObject();
    // Its centre is at -260 and the stage progress bar's at -250, so the two share one place at
    // the top and would overlap if shown together.
    RectTransform* hp = Rect("BossHp", screen, kTop, {0, -260}, {520, 44});
    AddImage(hp, kShadow, UiSprite("button"), true);
    engine::Image* hpGauge = AddImage(Stretch("Gauge", hp, 6), kRed, UiSprite("tile"), false);
    hpGauge->SetType(engine::Image::Type::Filled);
    // Without this the fill could keep the tile sprite's own proportions and not span the bar.
    hpGauge->SetPreserveAspect(false);
    hpGauge->SetFillMethod(engine::Image::FillMethod::Horizontal);
    play->bossHp = hp->gameObject();
    play->bossHpGauge = hpGauge;
    // Comes back inactive, and is made after the stamina widgets, so it lies over them once shown.
    play->fireGauge = FireGaugeBuilder::Build(screen);

    // Made last, so the popup covers every other widget of the screen.
    GameObject* offline = Panel("OfflinePopup", screen, kCentre, {0, 80}, {560, 420});
    auto* popup = offline->AddComponent<game::OfflinePopup>();
    Label(offline->transform(), "Caption", kTop, {0, -60}, {520, 60}, "WHILE YOU WERE AWAY", 34,
          kInk);
    MakeIcon("Coin", offline->transform(), kCentre, {-110, 20}, {90, 90}, "coin");
    popup->valueText = AddText(Rect("Value", offline->transform(), kCentre, {50, 20}, {260, 90}),
                               "+0", 64, kOrange);
    popup->button = MakeButton("CollectButton", offline->transform(), kBottom, {0, 80}, {280, 90},
                               kGreen, "COLLECT", 40);
    play->offlinePopup = popup;
}

}  // namespace

// Gives the small landscape of a theme, used by both the progress bar and the win screen. All
// themes are made on the first call and shared from then on; an index out of range gives the first
// or the last theme.
std::shared_ptr<engine::Sprite> ThemeSprite(int theme) {
    static std::vector<std::shared_ptr<engine::Sprite>> sprites;
    if (sprites.empty()) {
        for (int t = 0; t < kThemeCount; ++t) {
            // A copy, captured by value below, because the picture is painted after this loop has
            // moved on.
            const ThemeColours c = kThemes[t];
            sprites.push_back(Draw(96, 72, "Theme", [c](int x, int y) {
                // The ground's edge is a wave around 22 of the 72 rows, between 16 and 28. A full
                // wave takes about 70 pixels, so the width of 96 shows nearly one and a half.
                const float hill = 22 + 6 * std::sin(static_cast<float>(x) * 0.09f);
                return static_cast<float>(y) < hill ? c.ground : c.sky;
            }));
        }
    }
    return sprites[static_cast<size_t>(std::clamp(theme, 0, kThemeCount - 1))];
}

engine::Prefab TitleScreenTemplate() {
    return engine::Prefab("TitleScreen", [](GameObject& go) {
        auto* rect = go.AddComponent<RectTransform>();
        auto* screen = go.AddComponent<game::TitleScreen>();
        // The first child, so the full-screen colour stays behind the title and the button.
        AddImage(Stretch("Back", rect), Color{0.1f, 0.12f, 0.2f, 1});
        Label(rect, "Title", kCentre, {0, 260}, {680, 200}, "STICK\nFIGHTER", 96, kGold);
        screen->startButton =
            MakeButton("StartButton", rect, kBottom, {0, 260}, {380, 130}, kGreen, "PLAY", 60);
    });
}

engine::Prefab PlayScreenTemplate() {
    return engine::Prefab("PlayScreen", [](GameObject& go) { BuildPlayScreen(go); });
}

// Builds the win screen with every variant of its content at once: skin gauge, gold, tower, two
// kinds of reward button and the chain of popups. Several of them share a place, so the screen
// component has to choose which are visible; this function only makes them and fills the
// references.
engine::Prefab WinScreenTemplate() {
    return engine::Prefab("WinScreen", [](GameObject& go) {
        auto* rect = go.AddComponent<RectTransform>();
        auto* win = go.AddComponent<game::WinScreen>();
        // Made first, so it darkens the game behind the screen without covering the widgets added
        // after it.
        RectTransform* blind = Stretch("Blind", rect);
        AddImage(blind, kBackdrop);
        win->blind = blind->gameObject();
        // The winner stands in the lower middle after the fight (from about 560 to 1020 of
        // the 1280 from the top): the caption, the skin gauge or the gold lie above it, the two
        // buttons side by side below its feet, over the fallen enemy.
        win->finishText =
            Label(rect, "FinishText", kTop, {0, -170}, {680, 140}, "VICTORY!", 96, kGold)
                ->gameObject();

        // Reaches from 255 to 585 below the top, and the gold block further down from 260 to 520,
        // so the two are alternatives for one area.
        RectTransform* skin = Rect("SkinContent", rect, kTop, {0, -420}, {420, 330});
        win->skinContent = skin->gameObject();
        RectTransform* pic = Rect("Picture", skin, kTop, {0, -110}, {220, 220});
        // Three pictures on top of each other with margins of 0, 6 and 12, so each leaves a rim of
        // the one beneath it visible.
        win->skinBack = AddImage(Stretch("Back", pic), Color{0, 0, 0, 0.6f});
        win->skinMid = AddImage(Stretch("Mid", pic, 6), Color{0.3f, 0.3f, 0.3f, 1});
        win->skinFore = AddImage(Stretch("Fore", pic, 12), kWhite);
        RectTransform* gaugeBack = Rect("GaugeBack", skin, kBottom, {0, 25}, {380, 50});
        AddImage(gaugeBack, kShadow, UiSprite("button"), true);
        win->skinGauge = AddImage(Stretch("Gauge", gaugeBack, 6), kGreen, UiSprite("tile"), false);
        win->skinGauge->SetType(engine::Image::Type::Filled);
        win->skinGauge->SetPreserveAspect(false);
        win->skinGauge->SetFillMethod(engine::Image::FillMethod::Horizontal);
        win->skinValueText = AddText(Stretch("Value", gaugeBack), "16", 32, kWhite);

        RectTransform* gold = Rect("GoldContent", rect, kTop, {0, -390}, {420, 260});
        MakeIcon("Coin", gold, kCentre, {0, 0}, {220, 220}, "coin");
        win->goldContent = gold->gameObject();
        // The tower's picture and its progress row on a card: the tower standing in the world
        // and its flying parts would show through the blind around them.
        win->towerContent = TowerWidgetsBuilder::BuildTowerContent(rect, {0, 180});
        RectTransform* card =
            Rect("Card", win->towerContent->transform(), kCentre, {0, -135}, {680, 690});
        AddImage(card, kPanel, UiSprite("panel"), true);
        // The card is added after the tower's own widgets and would hide them; as the first
        // sibling it is drawn behind them.
        card->SetAsFirstSibling();
        win->towerProgressBar = TowerWidgetsBuilder::BuildTowerProgressBar(rect, {0, -175});

        constexpr Vector2 kResultButton{330, 120};
        // With buttons 330 wide, centres at 172 either side of the middle leave 2 * (172 - 165) =
        // 14 between them.
        constexpr float kResultButtonX = 172;
        constexpr float kResultButtonY = 190;
        engine::Button* reward =
            MakeButton("RewardButton", rect, kBottom, {-kResultButtonX, kResultButtonY},
                       kResultButton, kOrange, "", 40);
        MakeIcon("Ad", reward->transform(), {0, 0.5f}, {50, 0}, {60, 45}, "ad");
        win->rewardNumText = AddText(Rect("Num", reward->transform(), kCentre, {30, 0}, {230, 100}),
                                     "+300", 56, kWhite);
        win->rewardButton = reward;
        // Stands exactly where the reward button stands. Its "x3" is fixed, as that text is not
        // handed to the screen, whereas the reward button's number is and can be replaced.
        engine::Button* offline =
            MakeButton("RewardOfflineButton", rect, kBottom, {-kResultButtonX, kResultButtonY},
                       kResultButton, kGrey, "", 40);
        MakeIcon("Ad", offline->transform(), {0, 0.5f}, {50, 0}, {60, 45}, "ad");
        AddText(Rect("Num", offline->transform(), kCentre, {30, 0}, {230, 100}), "x3", 56, kWhite);
        win->rewardOfflineButton = offline;
        engine::Button* next =
            MakeButton("NextButton", rect, kBottom, {kResultButtonX, kResultButtonY}, kResultButton,
                       kGreen, "", 40);
        // The transform comes back as the base type. The unchecked cast holds because the icon is
        // a placed interface element, whose transform is a RectTransform.
        win->nextButtonGoldImage = static_cast<RectTransform*>(
            MakeIcon("Coin", next->transform(), {0, 0.5f}, {50, 0}, {56, 56}, "coin")->transform());
        win->nextNumText = AddText(Rect("Num", next->transform(), kCentre, {30, 0}, {230, 100}),
                                   "+100", 52, kWhite);
        win->nextButton = next;

        // The popups are made after the result buttons, so an open one lies over them.
        win->bonusLevelPopup = BuildRewardPopup(rect, "BonusLevelPopup", "BONUS STAGE", false);
        win->vipLevelPopup = BuildRewardPopup(rect, "VipLevelPopup", "VIP STAGE", false);
        win->newStagePopup = BuildRewardPopup(rect, "NewStagePopup", "NEW WORLD", false);
        win->weaponPopup = BuildRewardPopup(rect, "WeaponPopup", "NEW WEAPON", true);
        // The position in the list is the theme's number, as in the progress bar.
        for (int t = 0; t < kThemeCount; ++t)
            win->newStageImages.push_back(ThemeSprite(t));

        GameObject* unlock = Panel("UnlockWeaponPopup", rect, kCentre, {0, 100}, {520, 520});
        Label(unlock->transform(), "Caption", kTop, {0, -60}, {480, 60}, "UNLOCKED!", 48, kInk);
        win->unlockWeaponImage =
            AddImage(Rect("Weapon", unlock->transform(), kCentre, {0, 0}, {300, 300}), kWhite);
        // Fits a weapon's picture of any shape into the square of 300 without stretching it.
        win->unlockWeaponImage->SetPreserveAspect(true);
        win->unlockWeaponPopupButton =
            MakeButton("OkButton", unlock->transform(), kBottom, {0, 60}, {200, 80}, kGreen, "OK");
        // Pops in when shown; the reverser plays it out again before the chain goes on.
        auto* scale = unlock->AddComponent<tarnwick::UIScaleAnimation>();
        // Enabling the popup is enough to start the animation, so whoever shows it needs no
        // further call; it takes a quarter of a second.
        scale->animateOnEnable = true;
        scale->scaleToInitScale = true;
        scale->deltaScale = {1, 1, 1};
        scale->animTime = 0.25f;
        scale->useRealTime = false;
        auto* reverser = unlock->AddComponent<tarnwick::UIAnimationReverser>();
        // The reverser is given the same animation component that plays the popup in, so a change
        // of its time or scale affects the way out as well.
        reverser->animations.push_back(scale);
        win->unlockWeaponPopup = unlock;
        win->skinResultPopup = BuildSkinResultPopup(rect);
    });
}

// Builds the lose screen: the dimming layer first, then the title and the single button over it.
// The title is handed over as a text component, so its wording can be changed and "LOSE!" is only
// the starting value.
engine::Prefab LoseScreenTemplate() {
    return engine::Prefab("LoseScreen", [](GameObject& go) {
        auto* rect = go.AddComponent<RectTransform>();
        auto* lose = go.AddComponent<game::LoseScreen>();
        AddImage(Stretch("Blind", rect), kBackdrop);
        lose->titleText = Label(rect, "Title", kCentre, {0, 200}, {680, 160}, "LOSE!", 110, kRed);
        // Level with the win screen's buttons: below the feet of the fighters still standing.
        lose->nextButton =
            MakeButton("NextButton", rect, kBottom, {0, 190}, {360, 120}, kGreen, "NEXT", 56);
    });
}

}  // namespace content
