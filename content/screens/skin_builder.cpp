/*
 * Builds the skin shop popup and the popup that presents a won skin, and fills the registry's list
 * of character pictures. Skins are known by their index throughout: it picks the sprite, the
 * tile's place in the row and its entry in the popup's list. The tiles depend on the order in
 * which their children are created, because the panel component looks them up by position. Both
 * popups are assembled switched off, then switched on and off once so that they wake fully wired
 * and end up hidden.
 */
#include "content/screens/skin_builder.h"

#include "content/screens/ui_kit.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "game/shop/skin_panel.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::ui;

namespace {

// A tile with its children in the order SkinPanel finds them by.
game::SkinPanel* BuildSkinTile(RectTransform* row, int skin) {
    // Tiles are placed from the row's left edge: skin 0 is centred at 100, so its 190 wide tile
    // starts at 5, and later ones follow at the fixed spacing.
    RectTransform* rect =
        MakeRect("SkinPanel" + std::to_string(skin), row, {0, 0.5f}, {0, 0.5f},
                 {100 + kSkinTileSpacing * static_cast<float>(skin), 0}, {190, 290});
    GameObject* go = rect->gameObject();
    // 0: the picture, with the locked view as its child 1.
    RectTransform* picture = MakeRectAt("Picture", rect, kTop, {0, -100}, {190, 200});
    engine::Image* frame = AddImage(picture, kTile, UiSprite("tile"), true);
    // Created before the locked view so that it takes child index 0 of the picture and the locked
    // view index 1. Another child added between them would shift the lookup.
    AddImage(Stretch("Skin", picture, 12), kWhite, SkinSprite(skin));
    RectTransform* locked = Stretch("LockedView", picture, 6);
    AddImage(locked, Color{0.05f, 0.06f, 0.1f, 0.55f}, UiSprite("tile"), true);
    MakeIcon("Lock", locked, {0.5f, 0.5f}, {0, 0}, {80, 80}, "lock");
    // 1: the buy button with its price.
    engine::Button* buy = MakeButton("BuyButton", rect, kBottom, {0, 40}, {180, 76}, kGreen, "");
    MakeIcon("Coin", buy->transform(), {0, 0.5f}, {36, 0}, {46, 46}, "coin");
    AddText(MakeRect("Price", buy->transform(), {0, 0}, {1, 1}, {24, 0}, {-60, 0}), "1000", 36,
            kWhite);
    // 2..5: the ad lock (unused), the selected, unselected and not-enough-gold marks.
    MakeIcon("AdLock", rect, kBottom, {0, 40}, {64, 52}, "ad")->gameObject()->SetActive(false);
    // The selected and unselected marks share the buy button's centre, so the tile's state has to
    // decide which of them is visible.
    MakeIcon("SelectedMark", rect, kBottom, {0, 40}, {72, 72}, "selected");
    MakeIcon("UnselectedMark", rect, kBottom, {0, 40}, {72, 72}, "unselected");
    MakeIcon("NoGoldMark", rect, {1, 1}, {-26, -26}, {48, 48}, "no_gold");
    // This button covers the tile as a whole and is separate from the buy button inside it; the
    // picture's frame shows its state.
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(frame);
    // Added after the children so that they exist by the time the component looks for them.
    return go->AddComponent<game::SkinPanel>();
}

}  // namespace

void AssignSkinImages(game::ResourceManager& registry) {
    // Clearing first makes a second call replace the pictures instead of appending them again,
    // which keeps list index and skin index equal.
    registry.characterImages.clear();
    for (int i = 0; i < kSkinCount; ++i)
        registry.characterImages.push_back(SkinSprite(i));
}

game::SkinPopup* BuildSkinPopup(engine::Transform* parent) {
    RectTransform* root = Stretch("SkinPopup", parent);
    GameObject* go = root->gameObject();
    // Holds back the popup's waking until its tiles and buttons are assigned.
    go->SetActive(false);
    auto* popup = go->AddComponent<game::SkinPopup>();
    // The lower part only, above the banner ad's strip: the fighter stays in view above it.
    RectTransform* panel = MakeRect("Panel", root, {0, 0}, {1, 0}, {0, 400}, {-20, 560});
    AddImage(panel, kPanel, UiSprite("panel"), true);
    RectTransform* header = MakeRect("Header", panel, {0, 1}, {1, 1}, {0, -46}, {-24, 72});
    AddImage(header, kPanelHeader, UiSprite("button"), true);
    AddText(Stretch("Title", header), "SKINS", 44, kWhite);
    // Inside the panel's right edge: the panel spans the whole screen's width.
    popup->closeButton =
        MakeButton("CloseButton", panel, {1, 1}, {-48, -14}, {84, 84}, kRed, "X", 44);

    // The panel is 560 high, so the viewport's centre is at 280 + 30 = 310 and it covers 160 to
    // 460. That fits between the free button, which ends at 120, and the header, which starts at
    // 478.
    RectTransform* viewport =
        MakeRect("Viewport", panel, {0, 0.5f}, {1, 0.5f}, {0, 30}, {-40, 300});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* row = MakeRect("Row", viewport, {0, 0.5f}, {0, 0.5f}, {0, 0},
                                  {kSkinTileSpacing * kSkinCount, 300});
    // Pivot and anchor both lie on the left edge, so position zero shows skin 0 first and the rest
    // of the row runs off to the right.
    row->SetPivot({0, 0.5f});
    row->SetAnchoredPosition({0, 0});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(row);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Elastic lets the row be pulled past its ends and springs it back, unlike the weapon list,
    // which stops dead.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    for (int i = 0; i < kSkinCount; ++i)
        popup->panels.push_back(BuildSkinTile(row, i));
    popup->panelParent = row;

    popup->freeButton = MakeButton("FreeButton", panel, kBottom, {0, 70}, {360, 100}, kOrange, "");
    MakeIcon("Icon", popup->freeButton->transform(), {0, 0.5f}, {60, 0}, {70, 56}, "ad");
    AddText(MakeRect("Text", popup->freeButton->transform(), {0, 0}, {1, 1}, {36, 0}, {-100, 0}),
            "FREE SKIN", 38, kWhite);
    // The offline version is a separate button in exactly the same place, in grey with a faded
    // icon, so one can be swapped for the other without moving anything.
    popup->freeOfflineButton =
        MakeButton("FreeOfflineButton", panel, kBottom, {0, 70}, {360, 100}, kGrey, "");
    MakeIcon("Icon", popup->freeOfflineButton->transform(), {0, 0.5f}, {60, 0}, {70, 56}, "ad")
        ->SetColor({1, 1, 1, 0.5f});
    AddText(
        MakeRect("Text", popup->freeOfflineButton->transform(), {0, 0}, {1, 1}, {36, 0}, {-100, 0}),
        "FREE SKIN", 38, Color{0.85f, 0.85f, 0.87f, 1});
    // Both are switched off before the popup wakes, so neither shows until the popup's own code
    // picks one.
    popup->freeButton->gameObject()->SetActive(false);
    popup->freeOfflineButton->gameObject()->SetActive(false);
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

game::SkinResultPopup* BuildSkinResultPopup(engine::Transform* parent) {
    RectTransform* root = Stretch("SkinResultPopup", parent);
    GameObject* go = root->gameObject();
    go->SetActive(false);
    AddImage(root, kBackdrop);
    auto* popup = go->AddComponent<game::SkinResultPopup>();
    RectTransform* card = MakeRectAt("Card", root, kCentre, {0, 30}, {560, 760});
    AddImage(card, kPanel, UiSprite("panel"), true);
    AddText(MakeRectAt("Title", card, kTop, {0, -70}, {520, 80}), "NEW SKIN!", 52, kPanelHeader);
    RectTransform* picture = MakeRectAt("Picture", card, kCentre, {0, 50}, {340, 340});
    AddImage(picture, kTile, UiSprite("tile"), true);
    // Shows the skin view camera's texture once one is set; PreviewBuilder::Show also turns the
    // colour white, which undoes the zero alpha given here.
    auto* view = Stretch("SkinView", picture, 10)->gameObject()->AddComponent<engine::RawImage>();
    view->SetColor(Color{1, 1, 1, 0});  // nothing to show before it has a texture
    view->SetRaycastTarget(false);
    // A small picture in the frame's top left corner, drawn over the view because it is created
    // later. It covers 10 to 106 from the corner, in line with the view's inset of 10, and starts
    // with skin 0's sprite.
    popup->skin =
        AddImage(MakeRectAt("Skin", picture, {0, 1}, {58, -58}, {96, 96}), kWhite, SkinSprite(0));
    popup->useItButton = MakeButton("UseItButton", card, kBottom, {0, 170}, {380, 110}, kGreen, "");
    MakeIcon("Icon", popup->useItButton->transform(), {0, 0.5f}, {62, 0}, {70, 56}, "ad");
    AddText(MakeRect("Text", popup->useItButton->transform(), {0, 0}, {1, 1}, {36, 0}, {-100, 0}),
            "USE IT", 42, kWhite);
    popup->useItOfflineButton =
        MakeButton("UseItOfflineButton", card, kBottom, {0, 170}, {380, 110}, kGrey, "");
    MakeIcon("Icon", popup->useItOfflineButton->transform(), {0, 0.5f}, {62, 0}, {70, 56}, "ad")
        ->SetColor({1, 1, 1, 0.5f});
    AddText(MakeRect("Text", popup->useItOfflineButton->transform(), {0, 0}, {1, 1}, {36, 0},
                     {-100, 0}),
            "USE IT", 42, Color{0.85f, 0.85f, 0.87f, 1});
    RectTransform* noThanks = MakeRectAt("NoThanksButton", card, kBottom, {0, 60}, {300, 70});
    engine::Text* label = AddText(noThanks, "No thanks", 34, kGrey);
    popup->noThanksButton = noThanks->gameObject()->AddComponent<engine::Button>();
    // This button has no background image, so its label serves as the graphic that shows its
    // state.
    popup->noThanksButton->SetTargetGraphic(label);
    // Wakes the popup now that its buttons and picture are assigned; the next line hides it again
    // for the caller.
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

}  // namespace content
