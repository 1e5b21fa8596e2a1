/*
 * Models weapons and projectiles from boxes, cylinders, cones and spheres. MakeWeaponShape picks a
 * family builder by type; that builder sets the colours, adds the parts to the shape's mesh and,
 * for shields and ranged weapons, sets the kind and the hand and muzzle points. A part names a
 * slot, which is an index into the shape's colour list, so the order of the colours matters.
 * Weapons are laid out along +y around the origin, projectiles along +z. Types without a case give
 * an empty shape.
 */
#include "content/weapons/weapon_shapes.h"

#include <cmath>

namespace content {

using engine::Color;
using engine::Vector3;
using W = game::WeaponType;

namespace {

// The palette.
constexpr Color kSteel{0.80f, 0.82f, 0.86f};
constexpr Color kDarkSteel{0.42f, 0.45f, 0.50f};
constexpr Color kWood{0.56f, 0.36f, 0.18f};
constexpr Color kLeather{0.30f, 0.18f, 0.10f};
constexpr Color kGold{0.96f, 0.76f, 0.20f};
constexpr Color kRed{0.80f, 0.14f, 0.12f};
constexpr Color kBlue{0.16f, 0.34f, 0.80f};
constexpr Color kIce{0.62f, 0.90f, 1.00f};
constexpr Color kFire{1.00f, 0.42f, 0.08f};
constexpr Color kGreen{0.25f, 1.00f, 0.45f};
constexpr Color kWhite{0.96f, 0.96f, 0.94f};
constexpr Color kBlack{0.12f, 0.12f, 0.14f};
constexpr Color kOrange{0.98f, 0.55f, 0.10f};

constexpr float kThin = 0.02f;  // blade thickness

// The values index WeaponShape::colors: the first colour paints kMain parts, the second kGrip, the
// third kAccent. A shape needs a colour for each slot that its parts use.
enum Slot { kMain = 0, kGrip = 1, kAccent = 2 };

// A straight blade from y0 up, with a pointed tip unless `blunt`.
void Blade(MeshBuilder& m, float y0, float length, float width, bool blunt = false, float x = 0,
           float tilt = 0) {
    const float c = std::cos(tilt * engine::Mathf::Deg2Rad),
                s = std::sin(tilt * engine::Mathf::Deg2Rad);
    // The +y axis turned by the tilt, the same turn that the box gets, so the box stays in line
    // with its own axis. A negative tilt leans towards +x.
    const Vector3 dir{-s, c, 0};
    const Vector3 base{x, y0, 0};
    m.Box(kMain, base + dir * (length / 2), {width, length, kThin}, {0, 0, tilt});
    if (!blunt) {
        // A square of side width * 0.7071 has a diagonal equal to the width. Turned by 45 degrees
        // its side corners meet the blade's edges and its top corner sticks out by half a width: a
        // width of 0.07 adds a tip of 0.035.
        const float d = width * 0.7071f;
        // Slightly thinner than the blade, so the overlapping faces don't lie in the same plane
        // and flicker.
        m.Box(kMain, base + dir * length, {d, d, kThin * 0.9f}, {0, 0, 45 + tilt});
    }
}

// A grip of `length` centred on the origin, a cross-guard and an optional pommel.
void Hilt(MeshBuilder& m, float length, float guard, bool pommel = true) {
    m.Cylinder(kGrip, {0, 0, 0}, 0.022f, length);
    // The guard is 0.03 thick and centred 0.015 above the grip, so it rests on the grip's end. For
    // a grip of 0.2 it spans 0.10 to 0.13, and a blade started at 0.12 is rooted inside it. A
    // guard of 0 leaves it out.
    if (guard > 0) m.Box(kAccent, {0, length / 2 + 0.015f, 0}, {guard, 0.03f, 0.04f});
    // The centre lies 0.02 below the grip and the radius is 0.032, so the ball overlaps the grip's
    // end.
    if (pommel) m.Sphere(kAccent, {0, -length / 2 - 0.02f, 0}, 0.032f);
}

// A wooden shaft from y0 to y1.
void Shaft(MeshBuilder& m, float y0, float y1, float radius = 0.022f) {
    // The cylinder is placed by its middle, hence the average of the two ends.
    m.Cylinder(kGrip, {0, (y0 + y1) / 2, 0}, radius, y1 - y0);
}

// A blade bent in `segments` steps of `bend` degrees, starting at y0.
void CurvedBlade(MeshBuilder& m, float y0, float length, float width, int segments, float bend) {
    // Divides by the segment count, which has to be at least 1 for anything to be drawn. The first
    // segment is upright and the last is tilted by bend * (segments - 1): 4 segments of -9 degrees
    // stand at 0, -9, -18 and -27.
    const float step = length / static_cast<float>(segments);
    Vector3 at{0, y0, 0};
    float tilt = 0;
    for (int i = 0; i < segments; ++i) {
        const float r = tilt * engine::Mathf::Deg2Rad;
        const Vector3 dir{-std::sin(r), std::cos(r), 0};
        const bool last = i == segments - 1;
        // Each piece is 4 percent longer than its step, which closes the joints where the
        // direction changes.
        m.Box(kMain, at + dir * (step / 2), {width, step * 1.04f, kThin}, {0, 0, tilt});
        // The tip has to be added before `at` and `tilt` move on, since it belongs to the end of
        // this segment and takes its tilt.
        if (last) {
            const float d = width * 0.7071f;
            m.Box(kMain, at + dir * step, {d, d, kThin * 0.9f}, {0, 0, 45 + tilt});
        }
        at += dir * step;
        tilt += bend;
    }
}

// Sets `count` cones in a ring in the xy plane, plus one more pointing to -z. They start at 0.8 of
// the radius, so their bases are sunk in the body: radius 0.1 and length 0.07 reach 0.15 from the
// centre.
void Spikes(MeshBuilder& m, Vector3 center, float radius, float length, int count) {
    for (int i = 0; i < count; ++i) {
        const float a = 360.f * static_cast<float>(i) / static_cast<float>(count);
        const float r = a * engine::Mathf::Deg2Rad;
        const Vector3 out{std::cos(r), std::sin(r), 0};
        // A cone points along +y when unturned, so the angle is reduced by 90: at a = 0 it turns
        // by -90 and points to +x.
        m.Cone(kAccent, center + out * radius * 0.8f, 0.025f, length, {0, 0, a - 90});
    }
    m.Cone(kAccent, center + Vector3(0, 0, -radius * 0.8f), 0.025f, length, {-90, 0, 0});
}

// Starts a shape with its colours and leaves the kind and the hand and muzzle points at their
// defaults.
WeaponShape Melee(std::vector<Color> colors) {
    WeaponShape s;
    s.colors = std::move(colors);
    return s;
}

// Builds the bladed weapons on a steel, leather and gold base; a case that needs other colours
// replaces the whole list. The usual order is a hilt around the origin, then a blade whose start
// lies at or just inside the guard's top.
WeaponShape Sword(W type) {
    WeaponShape s = Melee({kSteel, kLeather, kGold});
    MeshBuilder& m = s.mesh;
    switch (type) {
        case W::Dagger:
            Hilt(m, 0.12f, 0.12f);
            Blade(m, 0.08f, 0.26f, 0.05f);
            break;
        case W::ShortSword:
            Hilt(m, 0.14f, 0.2f);
            Blade(m, 0.09f, 0.52f, 0.07f);
            break;
        case W::RoundSword:
            Hilt(m, 0.14f, 0.22f);
            Blade(m, 0.09f, 0.55f, 0.09f, true);
            // The blunt blade ends at 0.09 + 0.55 = 0.64. A disc there with a radius of half the
            // blade's width, turned by 90 degrees to lie flat in the blade's plane, rounds the end
            // off.
            m.Cylinder(kMain, {0, 0.64f, 0}, 0.045f, kThin, {90, 0, 0});
            break;
        case W::LongSword:
            Hilt(m, 0.2f, 0.26f);
            Blade(m, 0.12f, 0.82f, 0.07f);
            break;
        case W::Scimitar:
            Hilt(m, 0.14f, 0.18f);
            CurvedBlade(m, 0.09f, 0.62f, 0.08f, 4, -9);
            break;
        case W::Rapier:
            Hilt(m, 0.16f, 0.1f);
            // A flat disc above the grip and a thin bar beside it, from y -0.06 to 0.10, surround
            // the hand.
            m.Cylinder(kAccent, {0, 0.1f, 0}, 0.06f, 0.02f);
            m.Box(kAccent, {0.05f, 0.02f, 0}, {0.012f, 0.16f, 0.012f});
            Blade(m, 0.1f, 0.9f, 0.022f);
            break;
        case W::Katana:
            s.colors = {kSteel, kBlack, kGold};
            // No box guard and no pommel; the round disc added next takes the guard's place.
            Hilt(m, 0.26f, 0, false);
            m.Cylinder(kAccent, {0, 0.14f, 0}, 0.05f, 0.015f);
            CurvedBlade(m, 0.15f, 0.78f, 0.045f, 3, -4);
            break;
        case W::GiantSword:
            Hilt(m, 0.3f, 0.42f);
            Blade(m, 0.17f, 1.2f, 0.17f);
            break;
        case W::Blade:
            s.colors = {kDarkSteel, kLeather, kSteel};
            Hilt(m, 0.2f, 0.2f);
            Blade(m, 0.12f, 0.8f, 0.18f, true);
            break;
        case W::TwoHandSword:
            Hilt(m, 0.34f, 0.36f);
            Blade(m, 0.19f, 1.05f, 0.09f);
            break;
        case W::SickleSword:
            Hilt(m, 0.16f, 0.12f);
            // The straight part ends at 0.10 + 0.36 = 0.46, where the curved part begins. It is
            // blunt so that no tip sticks out at the joint.
            Blade(m, 0.1f, 0.36f, 0.06f, true);
            CurvedBlade(m, 0.46f, 0.3f, 0.08f, 3, -35);
            break;
        case W::TwistDagger:
            Hilt(m, 0.12f, 0.14f);
            // Four short pieces lean alternately by 12 degrees to either side for a wavy blade.
            // They are 0.08 long but set 0.075 apart, so neighbours overlap.
            for (int i = 0; i < 4; ++i) {
                const float tilt = (i % 2 == 0) ? 12.f : -12.f;
                m.Box(kMain, {0, 0.11f + 0.075f * static_cast<float>(i), 0}, {0.05f, 0.08f, kThin},
                      {0, 0, tilt});
            }
            m.Box(kMain, {0, 0.42f, 0}, {0.035f, 0.035f, kThin}, {0, 0, 45});
            break;
        case W::MasterSword:
            s.colors = {kSteel, kBlue, kGold};
            Hilt(m, 0.22f, 0.1f);
            // The guard from Hilt is only 0.1 wide; these two bars extend it as wings whose outer
            // ends rise, hence the mirrored angles.
            m.Box(kAccent, {-0.09f, 0.14f, 0}, {0.14f, 0.04f, 0.04f}, {0, 0, -25});
            m.Box(kAccent, {0.09f, 0.14f, 0}, {0.14f, 0.04f, 0.04f}, {0, 0, 25});
            // Uses the grip slot to get the blue colour, as the accent around it is gold.
            m.Sphere(kGrip, {0, 0.13f, -0.02f}, 0.025f);
            Blade(m, 0.14f, 0.95f, 0.08f);
            break;
        case W::IceBlade:
            s.colors = {kIce, kWhite, kBlue};
            Hilt(m, 0.24f, 0.3f);
            Blade(m, 0.14f, 1.0f, 0.12f);
            // Shards sit on both edges in a staggered row: at 0.35, 0.60 and 0.85 on the right and
            // 0.1 higher on the left. Their centres lie 0.07 from the middle and the blade's edge
            // at 0.06, so they are partly sunk in it.
            for (int i = 0; i < 3; ++i) {
                const float y = 0.35f + 0.25f * static_cast<float>(i);
                m.Box(kMain, {0.07f, y, 0}, {0.06f, 0.06f, kThin}, {0, 0, 45});
                m.Box(kMain, {-0.07f, y + 0.1f, 0}, {0.06f, 0.06f, kThin}, {0, 0, 45});
            }
            break;
        case W::FireBlade:
            s.colors = {kFire, kBlack, kRed};
            Hilt(m, 0.24f, 0.3f);
            Blade(m, 0.14f, 1.0f, 0.12f);
            for (int i = 0; i < 4; ++i) {
                const float y = 0.3f + 0.2f * static_cast<float>(i);
                // Flame tongues on the +x edge only, at 0.3, 0.5, 0.7 and 0.9; the -40 degrees
                // lean them outwards and up.
                m.Cone(kAccent, {0.06f, y, 0}, 0.035f, 0.12f, {0, 0, -40});
            }
            break;
        default:
            break;
    }
    return s;
}

// Builds the long-shafted weapons. The shaft's lower end is below the origin, so the point of
// origin lies along the shaft and not at its end.
WeaponShape Pole(W type) {
    WeaponShape s = Melee({kSteel, kWood, kRed});
    MeshBuilder& m = s.mesh;
    switch (type) {
        case W::Spear:
            Shaft(m, -0.6f, 1.0f);
            // The head starts 0.02 below the shaft's top at 1.0, so the two overlap; its point is
            // at 0.98 + 0.24 = 1.22.
            m.Cone(kMain, {0, 0.98f, 0}, 0.045f, 0.24f);
            break;
        case W::TwoHandSpear:
            Shaft(m, -0.75f, 1.25f, 0.025f);
            m.Cone(kMain, {0, 1.23f, 0}, 0.06f, 0.32f);
            m.Box(kAccent, {0, 1.22f, 0}, {0.2f, 0.03f, 0.03f});
            break;
        case W::Lance:
            s.colors = {kSteel, kLeather, kGold};
            Shaft(m, -0.3f, 0.15f, 0.03f);
            m.Cylinder(kAccent, {0, 0.16f, 0}, 0.13f, 0.03f);
            // The cone starts just above the round guard and forms nearly the whole length, ending
            // at 0.17 + 1.35 = 1.52.
            m.Cone(kMain, {0, 0.17f, 0}, 0.09f, 1.35f);
            break;
        case W::PoleArm:
            Shaft(m, -0.6f, 1.3f);
            m.Box(kMain, {0.12f, 1.08f, 0}, {0.22f, 0.2f, kThin});
            // A narrower but taller box at the outer end of the first makes the cutting edge flare
            // from 0.20 to 0.26.
            m.Box(kMain, {0.23f, 1.08f, 0}, {0.1f, 0.26f, kThin});
            m.Cone(kMain, {0, 1.28f, 0}, 0.03f, 0.22f);
            // Turned by 90 degrees, the cone points to -x, opposite the axe blade.
            m.Cone(kMain, {-0.02f, 1.08f, 0}, 0.025f, 0.14f, {0, 0, 90});
            break;
        case W::TwoHandKnife:
            Shaft(m, -0.6f, 0.9f);
            m.Box(kAccent, {0, 0.9f, 0}, {0.1f, 0.03f, 0.04f});
            CurvedBlade(m, 0.91f, 0.5f, 0.07f, 3, -8);
            break;
        case W::TwoHandScythe:
            s.colors = {kDarkSteel, kWood, kBlack};
            Shaft(m, -0.6f, 1.05f);
            {
                // The scythe's blade is walked out by hand because it has to taper, which
                // CurvedBlade can't do. It leaves the shaft towards -x at 95 degrees and gains 18
                // a step: 95, 113, 131 and 149, curving down. The width falls from 0.07 to 0.034,
                // and pieces of 0.21 on steps of 0.2 overlap.
                Vector3 at{0, 1.0f, 0};
                float tilt = 95;
                for (int i = 0; i < 4; ++i) {
                    const float r = tilt * engine::Mathf::Deg2Rad;
                    const Vector3 dir{-std::sin(r), std::cos(r), 0};
                    m.Box(kMain, at + dir * 0.1f,
                          {0.07f - 0.012f * static_cast<float>(i), 0.21f, kThin}, {0, 0, tilt});
                    at += dir * 0.2f;
                    tilt += 18;
                }
            }
            break;
        case W::EonWoldo:
            s.colors = {kSteel, kRed, kGold};
            Shaft(m, -0.65f, 0.85f, 0.025f);
            m.Cylinder(kAccent, {0, 0.86f, 0}, 0.04f, 0.06f);
            CurvedBlade(m, 0.88f, 0.55f, 0.13f, 3, -10);
            m.Box(kMain, {0.07f, 0.98f, 0}, {0.05f, 0.05f, kThin}, {0, 0, 45});
            break;
        default:
            break;
    }
    return s;
}

// Builds the heavy weapons, mostly a short or long shaft with a head at its top. The default
// colours are dark steel, wood and steel.
WeaponShape Blunt(W type) {
    WeaponShape s = Melee({kDarkSteel, kWood, kSteel});
    MeshBuilder& m = s.mesh;
    switch (type) {
        case W::MorningStar:
            Shaft(m, -0.12f, 0.4f, 0.025f);
            m.Sphere(kMain, {0, 0.5f, 0}, 0.1f);
            // The ring shares the ball's centre and radius; with the extra cone facing -z there
            // are 9 spikes.
            Spikes(m, {0, 0.5f, 0}, 0.1f, 0.07f, 8);
            break;
        case W::Hammer:
            Shaft(m, -0.12f, 0.46f, 0.024f);
            m.Box(kMain, {0, 0.5f, 0}, {0.26f, 0.12f, 0.12f});
            break;
        case W::TwoHandHammer:
            Shaft(m, -0.45f, 0.9f, 0.028f);
            m.Box(kMain, {0, 0.96f, 0}, {0.42f, 0.22f, 0.22f});
            // The band is 0.02 wider and deeper than the head, so it stands out by 0.01 on each of
            // those sides.
            m.Box(kAccent, {0, 0.96f, 0}, {0.44f, 0.06f, 0.24f});
            break;
        case W::SpikeClub:
            s.colors = {kWood, kLeather, kSteel};
            Shaft(m, -0.12f, 0.1f, 0.025f);
            // Turned by 180 degrees, the cone points down: it is widest at the top, at 0.62, and
            // narrows to 0.07, inside the shaft. The spike rings below grow from 0.05 to 0.07 to
            // follow that widening.
            m.Cone(kMain, {0, 0.62f, 0}, 0.075f, 0.55f, {180, 0, 0});
            for (int i = 0; i < 3; ++i)
                Spikes(m, {0, 0.35f + 0.12f * static_cast<float>(i), 0},
                       0.05f + 0.01f * static_cast<float>(i), 0.05f, 4);
            break;
        case W::TwoHandAxe:
            Shaft(m, -0.35f, 0.95f, 0.026f);
            m.Box(kMain, {0.14f, 0.82f, 0}, {0.22f, 0.3f, kThin});
            m.Box(kMain, {-0.14f, 0.82f, 0}, {0.22f, 0.3f, kThin});
            m.Cone(kMain, {0, 0.94f, 0}, 0.03f, 0.12f);
            break;
        case W::Tomahawk:
            Shaft(m, -0.12f, 0.42f, 0.02f);
            m.Box(kMain, {0.08f, 0.38f, 0}, {0.15f, 0.1f, kThin});
            m.Box(kMain, {0.15f, 0.38f, 0}, {0.04f, 0.16f, kThin});
            break;
        case W::ThorHammer:
            s.colors = {kSteel, kLeather, kGold};
            Shaft(m, -0.15f, 0.36f, 0.026f);
            m.Box(kMain, {0, 0.46f, 0}, {0.34f, 0.2f, 0.2f});
            // Two bands at either end of the head, 0.02 larger than it in height and depth so that
            // they show above its surface.
            m.Box(kAccent, {0.12f, 0.46f, 0}, {0.04f, 0.22f, 0.22f});
            m.Box(kAccent, {-0.12f, 0.46f, 0}, {0.04f, 0.22f, 0.22f});
            m.Sphere(kAccent, {0, -0.18f, 0}, 0.035f);
            break;
        case W::Chainsaw:
            s.colors = {kSteel, kOrange, kBlack};
            m.Box(kGrip, {0, 0.02f, 0}, {0.16f, 0.2f, 0.12f});
            m.Box(kAccent, {0, -0.1f, 0}, {0.12f, 0.04f, 0.04f});
            m.Box(kMain, {0, 0.48f, 0}, {0.09f, 0.72f, kThin});
            // Nine teeth on each edge, from y 0.16 to 0.76 on a bar that spans 0.12 to 0.84. Small
            // squares turned by 45 degrees show a corner past the bar, and the extra thickness
            // keeps them visible from the front.
            for (int i = 0; i < 9; ++i) {
                const float y = 0.16f + 0.075f * static_cast<float>(i);
                m.Box(kAccent, {0.05f, y, 0}, {0.025f, 0.025f, kThin * 1.2f}, {0, 0, 45});
                m.Box(kAccent, {-0.05f, y, 0}, {0.025f, 0.025f, kThin * 1.2f}, {0, 0, 45});
            }
            break;
        default:
            break;
    }
    return s;
}

// Builds shields in the xy plane around the origin with their decorated face towards -z, so a
// smaller z brings a detail further forward. Round ones are cylinders turned by 90 degrees about x
// to bring their axis onto z.
WeaponShape Shield(W type) {
    WeaponShape s;
    s.kind = WeaponShapeKind::Shield;
    MeshBuilder& m = s.mesh;
    switch (type) {
        case W::WoodShield:
            s.colors = {kWood, kLeather, kDarkSteel};
            m.Cylinder(kMain, {0, 0, 0}, 0.3f, 0.04f, {90, 0, 0}, 20);
            // The face lies at z -0.02 and the strips span -0.027 to -0.017, so they are partly
            // sunk and still visible.
            m.Box(kGrip, {0, 0.12f, -0.022f}, {0.5f, 0.03f, 0.01f});
            m.Box(kGrip, {0, -0.12f, -0.022f}, {0.5f, 0.03f, 0.01f});
            m.Sphere(kAccent, {0, 0, -0.03f}, 0.06f);
            break;
        case W::RoundShield:
            s.colors = {kRed, kDarkSteel, kGold};
            m.Cylinder(kMain, {0, 0, 0}, 0.29f, 0.04f, {90, 0, 0}, 24);
            // A wider disc set back by 0.012: only the ring outside the radius of 0.29 shows from
            // the front, which makes the rim.
            m.Cylinder(kGrip, {0, 0, 0.012f}, 0.33f, 0.03f, {90, 0, 0}, 24);
            m.Sphere(kAccent, {0, 0, -0.025f}, 0.07f);
            break;
        case W::KnightShield:
            s.colors = {kBlue, kSteel, kGold};
            m.Box(kMain, {0, 0.1f, 0}, {0.48f, 0.4f, 0.04f});
            // A square of 0.34 turned by 45 degrees is about 0.48 across, the width of the box
            // above. Its side corners meet the box's lower corners at y -0.1, and its lower half
            // forms the shield's point at about -0.34.
            m.Box(kMain, {0, -0.1f, 0}, {0.34f, 0.34f, 0.04f}, {0, 0, 45});
            m.Box(kAccent, {0, 0.02f, -0.025f}, {0.06f, 0.42f, 0.01f});
            m.Box(kAccent, {0, 0.12f, -0.025f}, {0.3f, 0.06f, 0.01f});
            break;
        case W::TowerShield:
            s.colors = {kDarkSteel, kSteel, kGold};
            m.Box(kMain, {0, 0, 0}, {0.55f, 1.0f, 0.05f});
            m.Box(kGrip, {0, 0.48f, -0.01f}, {0.59f, 0.06f, 0.06f});
            m.Box(kGrip, {0, -0.48f, -0.01f}, {0.59f, 0.06f, 0.06f});
            m.Box(kGrip, {0.28f, 0, -0.01f}, {0.05f, 1.0f, 0.06f});
            m.Box(kGrip, {-0.28f, 0, -0.01f}, {0.05f, 1.0f, 0.06f});
            m.Sphere(kAccent, {0, 0, -0.03f}, 0.07f);
            break;
        default:
            break;
    }
    return s;
}

// Builds the weapons that shoot, with +y as the firing direction. Besides the mesh, a case sets
// the kind, the projectile and the muzzle, and some set a left-hand point; these points must move
// along when the parts they refer to are changed.
WeaponShape Ranged(W type) {
    WeaponShape s;
    MeshBuilder& m = s.mesh;
    switch (type) {
        case W::Bow:
        case W::Goddess: {
            // Both bows share one layout; this flag changes the colours and the projectile and
            // adds two accent plates.
            const bool goddess = type == W::Goddess;
            s.colors = goddess ? std::vector<Color>{kGold, kWhite, kWhite}
                               : std::vector<Color>{kWood, kLeather, kWhite};
            s.kind = WeaponShapeKind::Bow;
            s.projectile = goddess ? ProjectileKind::GoddessArrow : ProjectileKind::Arrow;
            m.Box(kGrip, {0, 0, 0}, {0.05f, 0.05f, 0.05f});
            // Limbs sweep out along x and bend back towards -y; the string closes them.
            for (int side : {-1, 1}) {
                const float sx = static_cast<float>(side);
                // The sign mirrors both the position and the angle, so one set of numbers gives
                // the two limbs.
                m.Box(kMain, {sx * 0.14f, 0.02f, 0}, {0.26f, 0.035f, 0.035f}, {0, 0, sx * -10});
                m.Box(kMain, {sx * 0.36f, -0.05f, 0}, {0.22f, 0.03f, 0.03f}, {0, 0, sx * -28});
                if (goddess)
                    m.Box(kAccent, {sx * 0.22f, 0.1f, 0}, {0.2f, 0.08f, 0.01f}, {0, 0, sx * 25});
            }
            m.Box(kAccent, {0, -0.11f, 0}, {0.9f, 0.006f, 0.006f});
            s.muzzle = {0, 0.05f, 0};
            // The left-hand point is the middle of the string drawn above, at y -0.11, while the
            // muzzle lies ahead of the grip.
            s.leftHand = {0, -0.11f, 0};
            s.holdLeftHand = true;
            break;
        }
        case W::CrossBow:
            s.colors = {kWood, kDarkSteel, kWhite};
            s.kind = WeaponShapeKind::Gun;
            s.projectile = ProjectileKind::Bolt;
            m.Box(kMain, {0, 0.12f, 0}, {0.05f, 0.5f, 0.05f});
            m.Box(kGrip, {-0.13f, 0.34f, 0}, {0.26f, 0.03f, 0.03f}, {0, 0, -12});
            m.Box(kGrip, {0.13f, 0.34f, 0}, {0.26f, 0.03f, 0.03f}, {0, 0, 12});
            m.Box(kAccent, {0, 0.29f, -0.01f}, {0.5f, 0.005f, 0.005f});
            // Just in front of the stock, which ends at 0.12 + 0.25 = 0.37.
            s.muzzle = {0, 0.38f, 0};
            s.leftHand = {0, 0.22f, 0};
            break;
        case W::Pistol:
            s.colors = {kBlack, kLeather, kDarkSteel};
            s.kind = WeaponShapeKind::Gun;
            s.projectile = ProjectileKind::Bullet;
            m.Box(kMain, {0, 0.1f, 0}, {0.06f, 0.24f, 0.045f});
            m.Cylinder(kAccent, {0, 0.24f, 0}, 0.014f, 0.06f);
            m.Box(kGrip, {-0.05f, 0.0f, 0}, {0.1f, 0.055f, 0.04f}, {0, 0, 10});
            // The barrel is centred at 0.24 and 0.06 long, so its end is exactly at 0.27.
            s.muzzle = {0, 0.27f, 0};
            break;
        case W::Assault:
            s.colors = {kBlack, kDarkSteel, kWood};
            s.kind = WeaponShapeKind::Gun;
            s.projectile = ProjectileKind::Bullet;
            m.Box(kMain, {0, 0.2f, 0}, {0.07f, 0.5f, 0.06f});
            m.Cylinder(kGrip, {0, 0.53f, 0}, 0.014f, 0.18f);
            m.Box(kGrip, {0.07f, 0.26f, 0}, {0.1f, 0.05f, 0.04f}, {0, 0, -15});
            m.Box(kAccent, {0, -0.15f, 0}, {0.06f, 0.22f, 0.05f});
            // The barrel ends at 0.53 + 0.09 = 0.62, and the muzzle is placed 0.01 ahead of it.
            s.muzzle = {0, 0.63f, 0};
            s.holdLeftHand = true;
            s.leftHand = {0, 0.36f, 0};
            break;
        case W::LaserGun:
            s.colors = {kWhite, kGreen, kDarkSteel};
            s.kind = WeaponShapeKind::Gun;
            s.projectile = ProjectileKind::Laser;
            m.Box(kMain, {0, 0.14f, 0}, {0.09f, 0.3f, 0.07f});
            m.Cylinder(kGrip, {0, 0.32f, 0}, 0.022f, 0.1f);
            // The body's face is at z -0.035; this thin strip lies on it in the glowing green of
            // the grip slot.
            m.Box(kGrip, {0, 0.12f, -0.04f}, {0.02f, 0.2f, 0.01f});
            m.Box(kAccent, {-0.05f, 0.0f, 0}, {0.1f, 0.06f, 0.045f}, {0, 0, 10});
            s.muzzle = {0, 0.38f, 0};
            break;
        default:
            break;
    }
    return s;
}

}  // namespace

// Maps a type to its family builder. A new weapon needs a case here as well as in that builder:
// without this one it gets an empty shape, and without the other a shape with no mesh.
WeaponShape MakeWeaponShape(W type) {
    switch (type) {
        case W::Dagger:
        case W::ShortSword:
        case W::RoundSword:
        case W::LongSword:
        case W::Scimitar:
        case W::Rapier:
        case W::Katana:
        case W::GiantSword:
        case W::Blade:
        case W::TwoHandSword:
        case W::SickleSword:
        case W::TwistDagger:
        case W::MasterSword:
        case W::IceBlade:
        case W::FireBlade:
            return Sword(type);
        case W::Spear:
        case W::TwoHandSpear:
        case W::Lance:
        case W::PoleArm:
        case W::TwoHandKnife:
        case W::TwoHandScythe:
        case W::EonWoldo:
            return Pole(type);
        case W::MorningStar:
        case W::Hammer:
        case W::TwoHandHammer:
        case W::SpikeClub:
        case W::TwoHandAxe:
        case W::Tomahawk:
        case W::ThorHammer:
        case W::Chainsaw:
            return Blunt(type);
        case W::WoodShield:
        case W::RoundShield:
        case W::KnightShield:
        case W::TowerShield:
            return Shield(type);
        case W::Bow:
        case W::CrossBow:
        case W::Pistol:
        case W::Assault:
        case W::LaserGun:
        case W::Goddess:
            return Ranged(type);
        default:
            return {};
    }
}

// Builds the shape in flight, pointing along +z, unlike the weapons, which lie along +y. Cylinders
// and cones are therefore turned by 90 degrees about x. ProjectileKind::None gives an empty shape.
WeaponShape MakeProjectileShape(ProjectileKind kind) {
    WeaponShape s;
    MeshBuilder& m = s.mesh;
    switch (kind) {
        case ProjectileKind::Arrow:
        case ProjectileKind::GoddessArrow: {
            const bool goddess = kind == ProjectileKind::GoddessArrow;
            s.colors = goddess ? std::vector<Color>{kGold, kWhite, kGold}
                               : std::vector<Color>{kWood, kWhite, kSteel};
            m.Cylinder(kMain, {0, 0, 0}, 0.008f, 0.6f, {90, 0, 0}, 8);
            // The head starts where the shaft of length 0.6 ends, at z 0.3, and its point is at
            // 0.37.
            m.Cone(kAccent, {0, 0, 0.3f}, 0.02f, 0.07f, {90, 0, 0}, 8);
            // Two thin plates crossed at right angles form the feathers near the tail, from z
            // -0.30 to -0.22.
            m.Box(kGrip, {0, 0, -0.26f}, {0.05f, 0.004f, 0.08f});
            m.Box(kGrip, {0, 0, -0.26f}, {0.004f, 0.05f, 0.08f});
            break;
        }
        case ProjectileKind::Bolt:
            // Two colours are enough, because the head uses the grip slot and nothing uses the
            // accent.
            s.colors = {kWood, kDarkSteel};
            m.Cylinder(kMain, {0, 0, 0}, 0.01f, 0.32f, {90, 0, 0}, 8);
            m.Cone(kGrip, {0, 0, 0.16f}, 0.02f, 0.05f, {90, 0, 0}, 8);
            break;
        case ProjectileKind::Bullet:
            s.colors = {kGold};
            m.Cylinder(kMain, {0, 0, 0}, 0.012f, 0.04f, {90, 0, 0}, 8);
            // A ball of the same radius at the cylinder's front end rounds the bullet's nose.
            m.Sphere(kMain, {0, 0, 0.02f}, 0.012f);
            break;
        case ProjectileKind::Laser:
            s.colors = {kGreen};
            m.Box(kMain, {0, 0, 0}, {0.025f, 0.025f, 0.4f});
            break;
        case ProjectileKind::None:
            break;
    }
    return s;
}

}  // namespace content
