/*
 * Builds the gold counter, the weapon shop with its unlock popup, and the weapon row, and stores
 * the parts their components work with in those components' fields. The roots are switched off
 * first, filled and wired, and then switched on so that the components wake with their fields set.
 * The shop and the row are switched off again afterwards, while the counter stays visible. Weapon
 * pictures and the preset count come from the resource manager, so it has to be filled before the
 * shop is built.
 */
#include "content/screens/shop_builder.h"

#include "content/screens/ui_kit.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "fight/data/resource_manager.h"
#include "library/animation/ui_scale_animation.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::ui;

namespace {

// A dark strip across the bottom of a tile with a caption.
engine::Text* Caption(RectTransform* parent, const std::string& name, const std::string& text,
                      float height, int size) {
    // The centre is placed so that the strip's foot stays 10 above the parent's bottom edge
    // whatever the height: for 70 the centre is at 45 and the strip covers 10 to 80.
    RectTransform* strip =
        MakeRect(name, parent, {0, 0}, {1, 0}, {0, height / 2 + 10}, {-20, height});
    AddImage(strip, Color{0.08f, 0.09f, 0.12f, 0.82f}, UiSprite("button"), true);
    return AddText(Stretch("Text", strip, 4), text, size, kWhite);
}

// The pop-in card of the shop's unlock popup, with the reverser that plays it out.
void BuildUnlockPopup(game::WeaponShop& shop, RectTransform* parent) {
    // The popup covers its whole parent and is itself the button, so a tap on the backdrop counts
    // as well as one near the card.
    RectTransform* popup = Stretch("UnlockWeaponPopup", parent);
    AddImage(popup, kBackdrop);
    shop.unlockWeaponPopupButton = popup->gameObject()->AddComponent<engine::Button>();
    RectTransform* card = MakeRectAt("Card", popup, kCentre, {0, 40}, {460, 500});
    AddImage(card, kPanel, UiSprite("panel"), true);
    AddText(MakeRectAt("Title", card, kTop, {0, -60}, {420, 70}), "NEW WEAPON!", 46, kPanelHeader);
    RectTransform* picture = MakeRectAt("Picture", card, kCentre, {0, -20}, {300, 300});
    AddImage(picture, kTile, UiSprite("tile"), true);
    // The first weapon picture fills the place until another is set; with no pictures loaded the
    // sprite is null, which avoids indexing an empty list.
    shop.unlockWeaponImage = AddImage(Stretch("Weapon", picture, 30), kWhite,
                                      game::ResourceManager::GetWeaponImages().empty()
                                          ? nullptr
                                          : game::ResourceManager::GetWeaponImages()[0]);
    shop.unlockWeaponImage->SetPreserveAspect(true);
    // The animation sits on the card, so the card grows while the backdrop keeps its size. It
    // starts on enabling, which is why the popup must be hidden before the shop is woken.
    auto* grow = card->gameObject()->AddComponent<tarnwick::UIScaleAnimation>();
    grow->animateOnEnable = true;
    grow->scaleToInitScale = true;
    grow->deltaScale = {1, 1, 1};
    grow->animTime = 0.25f;
    grow->useRealTime = false;
    auto* reverser = popup->gameObject()->AddComponent<tarnwick::UIAnimationReverser>();
    reverser->animations.push_back(grow);
    shop.unlockWeaponPopupReverser = reverser;
    shop.unlockWeaponPopup = popup->gameObject();
}

}  // namespace

game::Wallet* BuildWallet(engine::Transform* parent) {
    RectTransform* rect =
        MakeRect(game::Wallet::kObjectName, parent, {0, 1}, {0, 1}, {150, -60}, {260, 80});
    GameObject* go = rect->gameObject();
    // Adding Wallet to an active object would wake it before goldImage and goldTextAnim are
    // assigned. The object is switched on again once both are in place.
    go->SetActive(false);
    AddImage(rect, Color{0.08f, 0.09f, 0.12f, 0.78f}, UiSprite("button"), true);
    engine::Image* coin = MakeIcon("GoldImage", rect, {0, 0.5f}, {40, 0}, {64, 64}, "coin");
    engine::Text* text = AddText(MakeRect("GoldText", rect, {0, 0}, {1, 1}, {36, 0}, {-90, 0}), "0",
                                 40, Color{1, 0.86f, 0.3f, 1});
    // On the text's own object: the counter takes its text there when it wakes.
    auto* number = text->gameObject()->AddComponent<tarnwick::UINumberAnimation>();
    number->text = text;
    auto* wallet = go->AddComponent<game::Wallet>();
    wallet->goldImage = static_cast<RectTransform*>(coin->transform());
    wallet->goldTextAnim = number;
    go->SetActive(true);
    return wallet;
}

engine::Prefab WeaponShopItemTemplate() {
    // The function captures nothing and creates the children on the object it is given, so tiles
    // made from the template share no child objects.
    return engine::Prefab("WeaponShopItem", [](GameObject& go) {
        auto* rect = go.AddComponent<RectTransform>();
        rect->SetSizeDelta({kShopCell, kShopCell});
        // The inset of 8 makes the frame 184 wide in a cell of 200. Neighbouring frames are
        // therefore 16 apart although the grid's own spacing is zero.
        RectTransform* frame = Stretch("Frame", rect, 8);
        engine::Image* frameImage = AddImage(frame, kTile, UiSprite("tile"), true);
        auto* button = go.AddComponent<engine::Button>();
        // The button sits on the cell's root, which has no image, so the frame is named as the
        // graphic that shows its state.
        button->SetTargetGraphic(frameImage);
        auto* item = go.AddComponent<game::WeaponShopItem>();
        item->button = button;
        item->weaponImage = AddImage(Stretch("Weapon", frame, 26), kWhite);
        item->weaponImage->SetPreserveAspect(true);
        item->lockPanel =
            MakeIcon("LockPanel", frame, {1, 0}, {-34, 34}, {58, 58}, "lock")->gameObject();
        RectTransform* ad = MakeRect("ADPanel", frame, {0, 0}, {1, 0}, {0, 34}, {-24, 52});
        AddImage(ad, kOrange, UiSprite("button"), true);
        MakeIcon("Icon", ad, {0, 0.5f}, {34, 0}, {50, 40}, "ad");
        AddText(MakeRect("Text", ad, {0, 0}, {1, 1}, {26, 0}, {-60, 0}), "FREE", 28, kWhite);
        item->adPanel = ad->gameObject();
        item->stageText = Caption(frame, "StagePanel", "Unlock\nStage 1-2", 70, 24);
        // Caption returns the text, whose parent is the strip; the strip is what has to be hidden
        // to remove both background and words.
        item->stagePanel = item->stageText->transform()->parent()->gameObject();
        item->useMark =
            MakeIcon("UseMark", frame, {1, 1}, {-28, -28}, {52, 52}, "use")->gameObject();
        // A new tile shows just its frame and weapon picture place. The lock, ad, stage and use
        // marks stay off until the tile's state is known.
        for (auto* panel : {item->lockPanel.get(), item->adPanel.get(), item->stagePanel.get(),
                            item->useMark.get()})
            panel->SetActive(false);
    });
}

game::WeaponShop* BuildWeaponShop(engine::Transform* parent) {
    RectTransform* root = Stretch("WeaponShop", parent);
    GameObject* go = root->gameObject();
    // Keeps the shop asleep while it is assembled: waking makes the tiles, which needs the
    // template, the parent and the grid assigned further down.
    go->SetActive(false);
    AddImage(root, kBackdrop);  // takes every touch behind the popup
    auto* shop = go->AddComponent<game::WeaponShop>();

    RectTransform* panel = MakeRectAt("Panel", root, kCentre, {0, -10}, {680, 1060});
    AddImage(panel, kPanel, UiSprite("panel"), true);
    RectTransform* header = MakeRect("Header", panel, {0, 1}, {1, 1}, {0, -50}, {-24, 80});
    AddImage(header, kPanelHeader, UiSprite("button"), true);
    AddText(Stretch("Title", header), "WEAPONS", 46, kWhite);
    shop->closeButton =
        MakeButton("CloseButton", panel, {1, 1}, {-20, -20}, {84, 84}, kRed, "X", 44);

    // The scrolling grid, three tiles a row in preset order.
    RectTransform* viewport = MakeRect("Viewport", panel, {0.5f, 1}, {0.5f, 1}, {0, -110 - 355},
                                       {kShopCell * kShopColumns + 20, 710});
    // The viewport's top is 110 below the panel's top, and 355 is half its height of 710. That
    // leaves 1060 - 110 - 710 = 240 below it, enough for the buttons, whose tops are at 110 + 60 =
    // 170.
    AddImage(viewport, Color{0.86f, 0.89f, 0.94f, 1}, UiSprite("tile"), true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    const int count = static_cast<int>(game::ResourceManager::GetWeaponPresets().size());
    // Rounds up so that a partly filled last row gets its full height: 34 presets give 36 / 3 = 12
    // rows and a content height of 2400. No presets give 2 / 3 = 0 rows.
    const int rows = (count + kShopColumns - 1) / kShopColumns;
    RectTransform* content = MakeRect("Items", viewport, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                      {kShopCell * kShopColumns, kShopCell * rows});
    // With the pivot at the top edge, position zero lines up the first row with the viewport's
    // top, and the extra height hangs below where it can be scrolled to. A centred pivot would
    // open the list in its middle.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({kShopCell, kShopCell});
    grid->SetSpacing({0, 0});
    // The column count must match the one used for the content's height and width; otherwise rows
    // would fall outside the scrollable area or leave a blank end.
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(kShopColumns);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // Clamped stops the list at its first and last row instead of letting it be pulled beyond
    // them.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    shop->itemTemplate = WeaponShopItemTemplate();
    shop->itemParent = content;
    shop->grid = grid;

    // Gold and ad buttons under the grid.
    engine::Button* gold =
        MakeButton("GoldButton", panel, kBottom, {-150, 110}, {280, 120}, kGreen, "");
    MakeIcon("Coin", gold->transform(), {0, 0.5f}, {54, 0}, {64, 64}, "coin");
    shop->goldCostText = AddText(
        MakeRect("Cost", gold->transform(), {0, 0}, {1, 1}, {34, 0}, {-90, 0}), "500", 46, kWhite);
    shop->goldButton = gold;
    // The grey twin has the same place and size as the gold button and is created after it, so it
    // covers the button when shown. It carries an image but no button component.
    RectTransform* goldLock = MakeRectAt("GoldLockButton", panel, kBottom, {-150, 110}, {280, 120});
    AddImage(goldLock, kGrey, UiSprite("button"), true);
    MakeIcon("Coin", goldLock, {0, 0.5f}, {54, 0}, {64, 64}, "coin");
    shop->goldLockCostText = AddText(MakeRect("Cost", goldLock, {0, 0}, {1, 1}, {34, 0}, {-90, 0}),
                                     "500", 46, Color{0.9f, 0.9f, 0.92f, 1});
    shop->goldLockButton = goldLock->gameObject();
    goldLock->gameObject()->SetActive(false);

    engine::Button* adButton =
        MakeButton("AdButton", panel, kBottom, {150, 110}, {280, 120}, kOrange, "");
    MakeIcon("Icon", adButton->transform(), {0, 0.5f}, {56, 0}, {70, 56}, "ad");
    AddText(MakeRect("Text", adButton->transform(), {0, 0}, {1, 1}, {36, 0}, {-96, 0}), "RANDOM",
            34, kWhite);
    // A child of the ad button, created after its icon and caption, so it hides both when switched
    // on and moves with the button. It repeats them in faded colours.
    RectTransform* offline = Stretch("OfflinePanel", adButton->transform());
    AddImage(offline, kGrey, UiSprite("button"), true);
    MakeIcon("Icon", offline, {0, 0.5f}, {56, 0}, {70, 56}, "ad")->SetColor({1, 1, 1, 0.5f});
    AddText(MakeRect("Text", offline, {0, 0}, {1, 1}, {36, 0}, {-96, 0}), "RANDOM", 34,
            Color{0.85f, 0.85f, 0.87f, 1});
    offline->gameObject()->SetActive(false);
    auto* ad = adButton->gameObject()->AddComponent<game::AdButton>();
    ad->adOfflinePanel = offline->gameObject();
    shop->adButton = ad;

    // Added last under the root so that it draws over the shop's panel.
    BuildUnlockPopup(*shop, root);
    // Must come before the shop is switched on; otherwise the card's pop-in would start while the
    // shop is only being woken.
    shop->unlockWeaponPopup->SetActive(false);
    go->SetActive(true);  // wakes: makes its 34 tiles
    // The tiles already made stay as children, so the caller gets a filled shop that just has to
    // be shown.
    go->SetActive(false);
    return shop;
}

namespace {

// Builds one tile of the row. A reel tile gets a strip of pictures moving behind a mask, any other
// a single picture; the button and the optional ad strip are then attached through the common base
// pointer. The caller must keep the row inactive, since the components are added before their
// fields are set.
game::WeaponPanel* BuildWeaponTile(RectTransform* row, const std::string& name, float x,
                                   bool special, bool reel) {
    RectTransform* rect = MakeRectAt(name, row, kCentre, {x, 20}, {190, 190});
    GameObject* go = rect->gameObject();
    engine::Image* frame = AddImage(rect, special ? kSpecialTile : kTile, UiSprite("tile"), true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(frame);
    game::WeaponPanel* panel = nullptr;
    if (reel) {
        auto* random = go->AddComponent<game::RandomWeaponPanel>();
        RectTransform* window = Stretch("Window", rect, 14);
        // Clips the column to the window of 162 by 162 (190 less 14 on either side), so the
        // pictures waiting below are cut off.
        window->gameObject()->AddComponent<engine::RectMask2D>();
        RectTransform* column = MakeRectAt("Column", window, kCentre, {0, 0}, {150, kReelPitch});
        // Picture i sits (n - 1 - i) pitches below the column's origin, so the column shows
        // picture n - 1 at 0 and picture 1, the result, at maxParentPosY.
        for (int i = 0; i < kReelPictures; ++i) {
            RectTransform* cell =
                MakeRectAt("Picture" + std::to_string(i), column, kCentre,
                           {0, -(kReelPictures - 1 - i) * kReelPitch}, {140, 140});
            // Pushed in index order because the result is taken as images[1] below. With 8
            // pictures at a pitch of 150, picture 0 is at -1050, picture 1 at -900 and picture 7
            // at 0.
            random->images.push_back(AddImage(cell, kWhite));
            random->images.back()->SetPreserveAspect(true);
        }
        random->imagesParent = column;
        // Points the base class's picture at the one where the reel ends, so code that sets a
        // tile's weapon through image reaches the result. This needs at least two reel pictures.
        random->image = random->images[1];
        // Raising the column by 6 * 150 = 900 brings picture 1 from -900 to the window's centre.
        // Picture 0 stays one pitch below it.
        random->maxParentPosY = (kReelPictures - 2) * kReelPitch;
        random->moveImagesCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        random->randomMark =
            MakeIcon("RandomMark", rect, {0, 1}, {26, -26}, {50, 50}, "mark_star")->gameObject();
        panel = random;
    } else {
        panel = go->AddComponent<game::WeaponPanel>();
        panel->image = AddImage(Stretch("Weapon", rect, 22), kWhite);
        panel->image->SetPreserveAspect(true);
    }
    panel->button = button;
    if (special) {
        RectTransform* ad =
            MakeRect(game::WeaponPanel::kAdLockName, rect, {0, 0}, {1, 0}, {0, 30}, {-16, 52});
        AddImage(ad, kOrange, UiSprite("button"), true);
        MakeIcon("Icon", ad, {0, 0.5f}, {32, 0}, {50, 40}, "ad");
        AddText(MakeRect("Text", ad, {0, 0}, {1, 1}, {24, 0}, {-56, 0}), "TRY", 28, kWhite);
        panel->adLock = ad->gameObject();
    }
    return panel;
}

}  // namespace

game::WeaponSelect* BuildWeaponSelect(engine::Transform* parent) {
    RectTransform* row = MakeRect("WeaponSelect", parent, {0, 0}, {1, 0}, {0, 250}, {0, 280});
    GameObject* go = row->gameObject();
    go->SetActive(false);
    auto* select = go->AddComponent<game::WeaponSelect>();
    // Tiles 190 wide at a pitch of 225 leave gaps of 35. The outer edges are at 320, inside the
    // half width of 360 of the 720-wide layout.
    const float xs[3] = {-225, 0, 225};
    for (int i = 0; i < 3; ++i)
        select->weaponPanels.push_back(
            BuildWeaponTile(row, "WeaponPanel" + std::to_string(i), xs[i], false, i == 1));
    for (int i = 0; i < 3; ++i) {
        // Special tiles take the same three places as the ordinary ones, so the two sets overlap
        // if both are shown.
        select->specialPanels.push_back(
            BuildWeaponTile(row, "SpecialPanel" + std::to_string(i), xs[i], true, false));
        // The label is a child of the row, not of the tile, so hiding a special tile leaves its
        // name in view unless the text is cleared or hidden too. It covers -120 to -80, just under
        // the tile's foot at -75.
        RectTransform* label =
            MakeRectAt("SpecialName" + std::to_string(i), row, kCentre, {xs[i], -100}, {224, 40});
        engine::Text* name = AddText(label, "", 27, Color{1, 0.86f, 0.3f, 1});
        auto* shadow = label->gameObject()->AddComponent<engine::Shadow>();
        shadow->SetEffectColor({0, 0, 0, 0.9f});
        shadow->SetEffectDistance({2, -2});
        select->specialPanelNameTexts.push_back(name);
    }
    // The third ordinary tile is a spare that no stage shows: hidden from the start, so that a
    // game started on a VIP stage shows the special tiles alone.
    select->weaponPanels[2]->gameObject()->SetActive(false);
    // Switching the row on and off again wakes its components with the panel lists complete, then
    // returns it hidden.
    go->SetActive(true);
    go->SetActive(false);
    return select;
}

}  // namespace content
