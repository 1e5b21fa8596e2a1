/*
 * Paints the gauge's pictures pixel by pixel and assembles them, with the button and the grade
 * marks, under one inactive root. The painters work with signed distances, negative inside a
 * shape, and turn them into soft edges through Coverage. The zone limits come from the game's own
 * gauge class, so the painted colours follow the angles defined there. Arc and needle are separate
 * pictures that must share one centre, so the offset of 20 pixels in both painters and the
 * positions in Build have to change together.
 */
#include "content/screens/fire_gauge_builder.h"

#include <cmath>

#include "content/art/painted_sprite.h"
#include "content/screens/ui_parts.h"
#include "engine/ui/shadow.h"
#include "game/screens/fire_guage.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr int kArcWidth = 520;
constexpr int kArcHeight = 290;
// The band is 250 - 168 = 82 pixels thick. With the centre 20 pixels up and an outline of 5, its
// top reaches 20 + 250 + 5 = 275, inside the picture's height of 290.
constexpr float kOuter = 250, kInner = 168;
constexpr float kArcSpan = 46;  // degrees either side of up; the needle swings 38

constexpr Color kPerfectZone{0.2f, 0.85f, 0.35f, 1};
constexpr Color kCoolZone{0.75f, 0.9f, 0.2f, 1};
constexpr Color kNotBadZone{1.f, 0.66f, 0.12f, 1};
constexpr Color kMissZone{0.9f, 0.24f, 0.2f, 1};
constexpr Color kOutline{0.12f, 0.1f, 0.14f, 1};

// The sign is dropped, so both sides of the arc get the same colours. The tests run from the
// middle outwards and are strict, so an angle exactly on a limit belongs to the outer zone.
Color ZoneColor(float degrees) {
    const float a = std::abs(degrees);
    if (a < game::FireGuage::kPerfectAngle) return kPerfectZone;
    if (a < game::FireGuage::kCoolAngle) return kCoolZone;
    if (a < game::FireGuage::kNotBadAngle) return kNotBadZone;
    return kMissZone;
}

// The arc around the bottom centre of the picture, outlined, its zones split by thin lines.
std::shared_ptr<engine::Sprite> ArcSprite() {
    const float cx = kArcWidth * 0.5f, cy = 20;
    return PaintSprite(kArcWidth, kArcHeight, "FireGaugeArc", [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float r = std::sqrt(dx * dx + dy * dy);
        // The arguments are in the order x, y, so that 0 degrees is straight up and positive
        // angles lean right: dx = dy gives 45.
        const float deg = std::atan2(dx, dy) * engine::Mathf::Rad2Deg;
        // Signed distance to the band, in pixels (approximate along the angle).
        const float radial = std::max(kInner - r, r - kOuter);
        // Turns the degrees past the arc's end into a length along the circle, to be comparable
        // with the radial distance. At r = 200 one degree is about 3.5 pixels.
        const float angular = (std::abs(deg) - kArcSpan) * engine::Mathf::Deg2Rad * r;
        // The larger distance wins, which keeps only the points inside both the ring and the angle
        // range.
        const float d = std::max(radial, angular);
        const float outline = 5;
        if (d > outline) return Color{0, 0, 0, 0};
        Color c = ZoneColor(deg);
        // The boundaries between zones.
        for (float edge : {game::FireGuage::kPerfectAngle, game::FireGuage::kCoolAngle,
                           game::FireGuage::kNotBadAngle}) {
            // Measured as a length, not in degrees, so each dividing line stays 3 pixels wide from
            // the inner to the outer edge.
            const float along = (std::abs(deg) - edge) * engine::Mathf::Deg2Rad * r;
            if (std::abs(along) < 1.5f) c = kOutline;
        }
        // A lighter inner half gives the band some depth.
        if (r > kInner + 4 && r < (kInner + kOuter) * 0.5f)
            c = {c.r + (1 - c.r) * 0.18f, c.g + (1 - c.g) * 0.18f, c.b + (1 - c.b) * 0.18f, 1};
        // Comes after the zone colour, the dividing lines and the lightening, so that the rim of 5
        // pixels covers them all.
        if (d > 0) c = kOutline;
        c.a = Coverage(d - outline);
        return c;
    });
}

// A tapered needle pointing up from its pivot at the bottom centre, with a hub.
std::shared_ptr<engine::Sprite> NeedleSprite() {
    const int w = 40, h = static_cast<int>(FireGaugeBuilder::kNeedleLength) + 20;
    return PaintSprite(w, h, "FireGaugeNeedle", [=](float x, float y) {
        const float cx = w * 0.5f, hub = 20;
        // The picture is 230 high, so the tip lies at 226, which is 206 pixels from the pivot and
        // within the arc's band of 168 to 250.
        const float len = static_cast<float>(h) - 4;
        // The half width shrinks evenly from 8.5 at the hub's height to 1.5 at the tip.
        const float halfWidth = 7.f * (1 - std::clamp((y - hub) / (len - hub), 0.f, 1.f)) + 1.5f;
        float d = std::abs(x - cx) - halfWidth;
        d = std::max(d, y - len);
        const float dh = std::sqrt((x - cx) * (x - cx) + (y - hub) * (y - hub)) - 15;
        // The smaller distance wins here, which joins the hub's disc of radius 15 to the blade.
        d = std::min(d, dh);
        // Adding 2.5 to the distance shrinks the light body inside the dark shape, and the
        // difference remains as a rim.
        Color body{0.97f, 0.97f, 0.95f, Coverage(d + 2.5f)};
        const Color rim{0.1f, 0.1f, 0.12f, Coverage(d)};
        return Over(body, rim);
    });
}

// Rays around the centre, fading out: the burst behind the perfect mark.
std::shared_ptr<engine::Sprite> BurstSprite() {
    const int s = 256;
    return PaintSprite(s, s, "PerfectBurst", [=](float x, float y) {
        const float dx = x - s * 0.5f, dy = y - s * 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) / (s * 0.5f);
        const float a = std::atan2(dy, dx);
        // Twelve rays. The factor must be a whole number, or the pattern would show a seam where
        // the angle jumps from pi to -pi.
        const float ray = 0.5f + 0.5f * std::cos(a * 12);
        // Full strength up to r = 0.375, then fading to nothing at the circle's edge; the clamp
        // keeps the corners, where r is above 1, clear. Between the rays 0.35 of the strength
        // remains.
        const float alpha = std::clamp((1 - r) * 1.6f, 0.f, 1.f) * (0.35f + 0.65f * ray);
        return Color{1, 0.9f, 0.35f, alpha * 0.9f};
    });
}

// Every mark is placed at the same spot and starts hidden, so two shown at once would overlap.
GameObject* Mark(const char* name, RectTransform* parent, const char* text, Color color, int size) {
    RectTransform* rect = MakeRect(name, parent, {0.5f, 0}, {0.5f, 0}, {0, 490}, {520, 90});
    engine::Text* label = AddText(rect, text, size, color);
    label->SetFontStyle(engine::FontStyle::Bold);
    auto* shadow = rect->gameObject()->AddComponent<engine::Shadow>();
    shadow->SetEffectColor({0, 0, 0, 0.75f});
    shadow->SetEffectDistance({3, -3});
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

}  // namespace

game::FireGuage* FireGaugeBuilder::Build(RectTransform* parent) {
    // The gauge sits low on the screen, under the catapult's flight.
    RectTransform* root =
        MakeRect("FireGuage", parent, {0.5f, 0}, {0.5f, 0}, {0, kBottom}, {560, 560});
    root->SetPivot({0.5f, 0});
    GameObject* go = root->gameObject();
    // Inactive before the gauge component is added, so that the component does not wake until its
    // fields are set and the root is shown.
    go->SetActive(false);

    RectTransform* arc = MakeRect("Arc", root, {0.5f, 0}, {0.5f, 0}, {0, 150},
                                  {static_cast<float>(kArcWidth), static_cast<float>(kArcHeight)});
    arc->SetPivot({0.5f, 0});
    AddImage(arc, Color::white())->SetSprite(ArcSprite());

    // The needle turns about its pivot, the arc's centre.
    RectTransform* needle =
        MakeRect("Needle", root, {0.5f, 0}, {0.5f, 0}, {0, 150}, {40, kNeedleLength + 20});
    // Puts the pivot at the hub, 20 pixels up in a picture of 230, so that a rotation swings the
    // blade about the hub and not about the middle.
    needle->SetPivot({0.5f, 20.f / (kNeedleLength + 20)});
    // The arc's picture starts at 150 and its centre lies 20 pixels up in it, so the needle's
    // pivot belongs at 170.
    needle->SetAnchoredPosition({0, 150 + 20});
    AddImage(needle, Color::white())->SetSprite(NeedleSprite());

    RectTransform* burst =
        MakeRect("PerfectEffect", root, {0.5f, 0}, {0.5f, 0}, {0, 490}, {420, 420});
    AddImage(burst, Color::white())->SetSprite(BurstSprite());
    burst->gameObject()->SetActive(false);

    engine::Button* fire =
        MakeButton("FireButton", root, {0, 60}, {0.9f, 0.22f, 0.16f, 1}, "FIRE", {300, 104});
    // Relies on the button's label being a child named "Text".
    fire->transform()->Find("Text")->GetComponent<engine::Text>()->SetFontSize(52);

    auto* gauge = go->AddComponent<game::FireGuage>();
    gauge->rotatePart = needle;
    gauge->fireButton = fire;
    gauge->rotateCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    gauge->perfectEffect = burst->gameObject();
    gauge->perfect = Mark("Perfect", root, "PERFECT!", {1, 0.86f, 0.2f, 1}, 72);
    gauge->cool = Mark("Cool", root, "COOL!", {0.55f, 0.95f, 0.35f, 1}, 64);
    gauge->notbad = Mark("NotBad", root, "NOT BAD", {1, 0.68f, 0.2f, 1}, 60);
    gauge->mistake = Mark("Mistake", root, "MISTAKE", {0.95f, 0.3f, 0.25f, 1}, 60);
    return gauge;
}

}  // namespace content
