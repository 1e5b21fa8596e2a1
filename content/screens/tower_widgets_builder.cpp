/*
 * Builds the two result-screen widgets from plain rects and from sprites painted in code. The
 * local painters work out a colour per pixel from signed distances, negative inside a shape, and
 * stack layers with Over, whose first argument lies on top. Both builders deactivate the root
 * before adding the game component, then create the children and give the component pointers to
 * the objects it switches. The cracks, checks, stars and open chest start inactive, so the
 * component decides which of them appear.
 */
#include "content/screens/tower_widgets_builder.h"

#include <cmath>
#include <string>

#include "content/art/painted_sprite.h"
#include "content/level/tower_builder.h"
#include "content/screens/ui_parts.h"
#include "game/progress/tower_content.h"
#include "game/progress/tower_progress_bar.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kBlockHeight = 56;
constexpr float kBlockScale = 120;  // canvas units per unit of part width
// Side of a square progress slot in canvas units; with kSlotGap the slots repeat every 76 + 18 =
// 94 units.
constexpr float kSlot = 76;
constexpr float kSlotGap = 18;

// A block with a darker top band and an outline, white so an image can tint it.
std::shared_ptr<engine::Sprite> BlockSprite() {
    const int w = 128, h = 64;
    return PaintSprite(w, h, "TowerBlock", [=](float x, float y) {
        // Distance to the nearest side of the picture. The outline is tested first, so it also
        // runs across the darker band, which takes the top 12 pixels because y counts upwards.
        const float edge = std::min(std::min(x, w - x), std::min(y, h - y));
        if (edge < 3) return Color{0.1f, 0.08f, 0.1f, 1};
        if (y > h - 12) return Color{0.7f, 0.7f, 0.7f, 1};
        return Color::white();
    });
}

// A broken block: grey rubble with dark cracks, drawn over the standing one.
std::shared_ptr<engine::Sprite> CrackedSprite() {
    const int w = 128, h = 64;
    // Neighbouring segments share their end points, so the cracks join into one line from (10, 50)
    // to (120, 40) with two branches running down from it.
    const Vector2 cracks[][2] = {{{10, 50}, {40, 30}},  {{40, 30}, {35, 8}},
                                 {{40, 30}, {70, 38}},  {{70, 38}, {88, 12}},
                                 {{70, 38}, {100, 54}}, {{100, 54}, {120, 40}}};
    return PaintSprite(w, h, "TowerBlockBroken", [=](float x, float y) {
        const float edge = std::min(std::min(x, w - x), std::min(y, h - y));
        if (edge < 3) return Color{0.1f, 0.08f, 0.1f, 1};
        // Starts larger than any distance in the picture, so the first crack always replaces it.
        float d = 1e9f;
        for (const auto& c : cracks)
            d = std::min(d, SegmentDistance({x, y}, c[0], c[1]));
        // The alpha of 0.94 lets a little of the tower's colour show through from the standing
        // block underneath.
        const Color rubble{0.55f, 0.53f, 0.52f, 0.94f};
        // Taking 2.5 from the distance to a crack's centre line makes the crack about 5 pixels
        // wide.
        return Over({0.15f, 0.13f, 0.13f, Coverage(d - 2.5f)}, rubble);
    });
}

// Paints a round badge of 96 by 96 pixels: the fill reaches a radius of 40 and the rim 46, which
// leaves 2 clear pixels at the sides. The tick and the star are separate layers over the fill, so
// one painter serves the empty slot, the check and the star badge.
std::shared_ptr<engine::Sprite> DiscSprite(const std::string& name, Color fill, Color rim,
                                           bool tick, bool star) {
    const int s = 96;
    return PaintSprite(s, s, name, [=](float x, float y) {
        const float c = s * 0.5f;
        const float dx = x - c, dy = y - c;
        const float r = std::sqrt(dx * dx + dy * dy);
        Color out = Over({fill.r, fill.g, fill.b, Coverage(r - (c - 8))},
                         {rim.r, rim.g, rim.b, Coverage(r - (c - 2))});
        if (tick) {
            // Two strokes meeting at (42, 32), the low point of the tick; the nearer one decides,
            // which gives a clean joint without a seam.
            const float d = std::min(SegmentDistance({x, y}, {26, 50}, {42, 32}),
                                     SegmentDistance({x, y}, {42, 32}, {72, 66}));
            out = Over({1, 1, 1, Coverage(d - 6)}, out);
        }
        if (star) {
            // A five-pointed star: radius swinging with the angle.
            const float a = std::atan2(dy, dx) + engine::Mathf::PI * 0.5f;
            // The fraction k runs through 0 to 1 five times in a turn. At k = 0 the reach is 14 +
            // 20 = 34 pixels, a point of the star; at k = 0.5 it is 14, a notch between two
            // points.
            const float k = std::fmod(std::abs(a) * 5 / (2 * engine::Mathf::PI) + 100.f, 1.f);
            const float reach = 14 + 20 * std::abs(1 - 2 * k);
            out = Over({1, 1, 0.85f, Coverage(r - reach)}, out);
        }
        return out;
    });
}

// The chest, closed (lid down) or open (lid up, gold glowing inside).
std::shared_ptr<engine::Sprite> ChestSprite(bool open) {
    const int w = 128, h = 112;
    const Color wood{0.6f, 0.34f, 0.16f, 1}, band{0.95f, 0.75f, 0.2f, 1},
        dark{0.2f, 0.1f, 0.05f, 1};
    return PaintSprite(w, h, open ? "ChestOpen" : "ChestClose", [=](float x, float y) {
        // Signed distance to a box: the largest overshoot past its four sides, so it is negative
        // inside and -4 means 4 pixels in from the nearest side.
        auto box = [&](float x0, float y0, float x1, float y1) {
            return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
        };
        Color out{0, 0, 0, 0};
        // The body.
        const float body = box(10, 4, 118, 60);
        out = Over({dark.r, dark.g, dark.b, Coverage(body)}, out);
        // The wood starts 4 pixels further in than the dark box below it, which leaves a 4-pixel
        // outline. The metal band next is held to body < -4 for the same reason, so it never
        // covers the outline.
        out = Over({wood.r, wood.g, wood.b, Coverage(body + 4)}, out);
        if (std::abs(x - 64) < 7 && body < -4) out = band;
        if (open) {
            // Coins heaped in the open body and the lid standing behind them.
            const float lid = box(14, 70, 114, 108);
            out = Over({wood.r * 0.8f, wood.g * 0.8f, wood.b * 0.8f, Coverage(lid + 3)},
                       Over({dark.r, dark.g, dark.b, Coverage(lid)}, out));
            // An ellipse around (64, 58), 22 pixels high and about 35 wide from its centre (22
            // times the root of 2.6). Painted last, it hides the gap between the body's top at 60
            // and the lid's bottom at 70.
            const float heap = std::sqrt((x - 64) * (x - 64) / 2.6f + (y - 58) * (y - 58)) - 22;
            out = Over({1, 0.85f, 0.25f, Coverage(heap)}, out);
        } else {
            // The closed lid starts at 58, 2 pixels below the body's top, so no gap shows between
            // them; the lock, from 46 to 66, is painted after both because it straddles that seam.
            const float lid = box(8, 58, 120, 90);
            out = Over({wood.r * 1.1f, wood.g * 1.1f, wood.b * 1.1f, Coverage(lid + 4)},
                       Over({dark.r, dark.g, dark.b, Coverage(lid)}, out));
            if (std::abs(x - 64) < 7 && lid < -4) out = band;
            const float lock = box(56, 46, 72, 66);
            out = Over({band.r, band.g, band.b, Coverage(lock)}, out);
        }
        return out;
    });
}

// Places a tinted sprite centred on the parent's centre. The sprite is set after AddImage, which
// therefore doesn't switch on aspect keeping, and a block picture can be stretched to the width of
// its part.
RectTransform* Picture(const std::string& name, RectTransform* parent, Vector2 position,
                       Vector2 size, const std::shared_ptr<engine::Sprite>& sprite, Color tint) {
    RectTransform* rect =
        MakeRect(name.c_str(), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    AddImage(rect, tint)->SetSprite(sprite);
    return rect;
}

}  // namespace

game::TowerContent* TowerWidgetsBuilder::BuildTowerContent(RectTransform* parent,
                                                           Vector2 position) {
    // With five parts this is 5 * 56 = 280 units; the root adds 20 to it and to the width of the
    // last part as a margin.
    const float height = kBlockHeight * TowerBuilder::kPartCount;
    RectTransform* root = MakeRect(
        "TowerContent", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
        {TowerBuilder::PartWidth(TowerBuilder::kPartCount - 1) * kBlockScale + 20, height + 20});
    GameObject* go = root->gameObject();
    go->SetActive(false);
    auto* content = go->AddComponent<game::TowerContent>();
    // One standing and one cracked sprite serve all towers and parts; only the tint and the size
    // differ.
    auto block = BlockSprite();
    auto cracked = CrackedSprite();
    for (int t = 0; t < TowerBuilder::kTowerCount; ++t) {
        RectTransform* tower = FullScreen(("Tower" + std::to_string(t)).c_str(), root);
        game::TowerContentItem item;
        item.Root = tower->gameObject();
        for (int p = 0; p < TowerBuilder::kPartCount; ++p) {
            // Height follows the part's level, not its index: with five parts, level 0 is centred
            // at -140 + 28 = -112 and level 4 at 112.
            const Vector2 at{
                0, -height * 0.5f +
                       kBlockHeight * (0.5f + static_cast<float>(TowerBuilder::PartLevel(p)))};
            const Vector2 size{TowerBuilder::PartWidth(p) * kBlockScale, kBlockHeight};
            RectTransform* standing = Picture("Part" + std::to_string(p), tower, at, size, block,
                                              TowerBuilder::TowerColor(t));
            // The cracked picture is a child of the standing block with the same size, so
            // activating it covers the block exactly and the block itself never has to be hidden.
            RectTransform* broken =
                Picture("Broken", standing, {0, 0}, size, cracked, Color::white());
            broken->gameObject()->SetActive(false);
            // Parts lists the cracked overlays, not the standing blocks, and its order is the part
            // index p.
            item.Parts.emplace_back(broken->gameObject());
        }
        // Towers start hidden one by one, so activating the root alone shows none of them.
        tower->gameObject()->SetActive(false);
        content->items.push_back(item);
    }
    return content;
}

game::TowerProgressBar* TowerWidgetsBuilder::BuildTowerProgressBar(RectTransform* parent,
                                                                   Vector2 position) {
    const int n = game::TowerProgressBar::kParts;
    // For five slots: 5 * 76 + 4 * 18 = 452. With a double gap of 36 and the chest's 128 the root
    // is 616 wide.
    const float rowWidth = n * kSlot + (n - 1) * kSlotGap;
    const float chestWidth = 128;
    RectTransform* root = MakeRect("TowerProgressBar", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                                   {rowWidth + kSlotGap * 2 + chestWidth, 130});
    GameObject* go = root->gameObject();
    // Inactive while it is being filled, so that the component isn't woken before its lists and
    // chest pointers are set.
    go->SetActive(false);
    auto* bar = go->AddComponent<game::TowerProgressBar>();
    auto slot =
        DiscSprite("TowerSlot", {0.25f, 0.25f, 0.3f, 0.85f}, {0.08f, 0.08f, 0.1f, 1}, false, false);
    auto check =
        DiscSprite("TowerCheck", {0.25f, 0.72f, 0.3f, 1}, {0.08f, 0.2f, 0.1f, 1}, true, false);
    auto now = DiscSprite("TowerNow", {1, 0.55f, 0.1f, 1}, {0.35f, 0.15f, 0.02f, 1}, false, true);
    // Centre of the first slot, half a slot in from the root's left edge: -308 + 38 = -270 for
    // five slots, the next ones at -176, -82, 12 and 106.
    const float left = -(rowWidth + kSlotGap * 2 + chestWidth) * 0.5f + kSlot * 0.5f;
    for (int i = 0; i < n; ++i) {
        const Vector2 at{left + static_cast<float>(i) * (kSlot + kSlotGap), 0};
        RectTransform* holder =
            Picture("Slot" + std::to_string(i), root, at, {kSlot, kSlot}, slot, Color::white());
        RectTransform* c = Picture("Check", holder, {0, 0}, {kSlot, kSlot}, check, Color::white());
        RectTransform* w = Picture("Now", holder, {0, 0}, {kSlot, kSlot}, now, Color::white());
        c->gameObject()->SetActive(false);
        w->gameObject()->SetActive(false);
        bar->checks.emplace_back(c->gameObject());
        bar->nows.emplace_back(w->gameObject());
    }
    // For five slots x is -270 + 470 + 64 - 38 + 18 = 244. The chest then spans 180 to 308, ending
    // at the root's right edge and starting 36 units after the last slot.
    const Vector2 chestAt{left + static_cast<float>(n) * (kSlot + kSlotGap) + chestWidth * 0.5f -
                              kSlot * 0.5f + kSlotGap,
                          6};
    // An empty rect holds both chest pictures, so moving or scaling it affects the closed and the
    // open one alike.
    RectTransform* chest = MakeRect("Chest", root, {0.5f, 0.5f}, {0.5f, 0.5f}, chestAt, {128, 112});
    RectTransform* closed =
        Picture("ChestClose", chest, {0, 0}, {128, 112}, ChestSprite(false), Color::white());
    RectTransform* open =
        Picture("ChestOpen", chest, {0, 0}, {128, 112}, ChestSprite(true), Color::white());
    open->gameObject()->SetActive(false);
    // These pointers have to be set before the activation below, because waking reads the chest.
    bar->chest = chest;
    bar->chestClose = closed->gameObject();
    bar->chestOpen = open->gameObject();
    // Woken now, so that the chest's home is read from the built layout.
    go->SetActive(true);
    go->SetActive(false);
    return bar;
}

}  // namespace content
