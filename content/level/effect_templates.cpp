/*
 * Makes the small visual effects of the fight and the reward screen. The three particle templates
 * share Burst, which sets up a one-shot particle system, and differ in count, speed, size, colour
 * and gravity. The coin effect is made of interface images instead: CoinSprite computes the
 * picture pixel by pixel, CoinTemplate wraps it in a prefab, and BuildGoldGetEffect puts the
 * effect that uses this prefab on a canvas.
 */
#include "content/level/effect_templates.h"

#include <algorithm>
#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Prefab;

namespace {

// A short burst that plays each time its object is shown.
ParticleSystem* Burst(GameObject& go, int count, engine::MinMaxCurve speed,
                      engine::MinMaxCurve lifetime, engine::MinMaxCurve size,
                      engine::MinMaxGradient color, float gravity) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.playOnAwake = true;
    ps->main.startSpeed = speed;
    ps->main.startLifetime = lifetime;
    ps->main.startSize = size;
    ps->main.startColor = color;
    ps->main.gravityModifier = gravity;
    // In world space, sparks already in flight stay on their own path when the object that threw
    // them moves.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // No steady stream: the particles come from the single burst at time 0.
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {engine::ParticleBurst{0, count, count, 1, 0.01f, 1.f}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.05f;
    // White multiplies the start colour without changing it, so over its life a particle only
    // fades out.
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = Color::white();
    ps->colorOverLifetime.end = {1, 1, 1, 0};
    return ps;
}

}  // namespace

std::shared_ptr<engine::Material> ColorMaterial(Color color) {
    auto m = std::make_shared<engine::Material>("Standard", "Weapon");
    m->SetColor(color);
    return m;
}

Prefab BlockEffectTemplate() {
    return Prefab("BlockEffect", [](GameObject& go) {
        Burst(go, 28, {2.f, 5.f}, {0.2f, 0.45f}, {0.04f, 0.1f}, {kSparkColor, Color{1, 1, 1, 1}},
              0.6f);
    });
}

Prefab GemEffectTemplate() {
    return Prefab("GemEffect", [](GameObject& go) {
        Burst(go, 24, {1.f, 3.f}, {0.4f, 0.8f}, {0.08f, 0.16f},
              {kGemColor, Color{0.9f, 0.4f, 1.f, 1}}, -0.2f);
    });
}

Prefab MuzzleFlashTemplate() {
    return Prefab("FireEffect", [](GameObject& go) {
        ParticleSystem* ps = Burst(go, 10, {0.5f, 1.5f}, {0.06f, 0.12f}, {0.06f, 0.12f},
                                   {Color{1, 0.95f, 0.6f, 1}, Color{1, 0.6f, 0.1f, 1}}, 0.f);
        // Replaces the sphere that Burst has set, so the flash leaves as a narrow cone instead of
        // in all directions.
        ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
        ps->shape.angle = 20;
        ps->shape.radius = 0.01f;
    });
}

std::shared_ptr<engine::Sprite> CoinSprite() {
    constexpr int kSide = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide, "Coin");
    std::vector<engine::Color32> pixels(static_cast<size_t>(kSide * kSide));
    // For a side of 64 the middle is 32, the coin's radius 31 and the rim begins at 25.
    const float c = kSide / 2.f, outer = kSide / 2.f - 1.f, rim = outer - 6.f;
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c,
                        dy = static_cast<float>(y) + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Softens the edge over one pixel: at distance 30.5 alpha is 1, at 31 it is 0.5 and
            // from 31.5 on it is 0.
            const float alpha = std::clamp(outer + 0.5f - d, 0.f, 1.f);
            Color col = kCoinColor;
            if (d > rim) col = {0.78f, 0.52f, 0.08f, 1};  // the rim
            // A shine towards the top left of the face.
            const float sx = dx + 8, sy = dy - 8;
            // The spot has radius 7 and lies 8 pixels off the middle on both axes, so it ends
            // about 18.3 from the middle and never meets the rim.
            if (d <= rim && std::sqrt(sx * sx + sy * sy) < 7) col = {1, 0.96f, 0.7f, 1};
            pixels[static_cast<size_t>(y * kSide + x)] = {to8(col.r), to8(col.g), to8(col.b),
                                                          to8(alpha)};
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture);
}

Prefab CoinTemplate() {
    // Drawn once here and captured by the prefab, so all coins of one template share a single
    // texture.
    auto sprite = CoinSprite();
    return Prefab("Coin", [sprite](GameObject& go) {
        // A rectangle from the start: the effect moves coins by their anchored position.
        go.AddComponent<engine::RectTransform>()->SetSizeDelta({kCoinSize, kCoinSize});
        go.AddComponent<engine::Image>()->SetSprite(sprite);
        go.AddComponent<fight::GoldGetEffectParticle>();
    });
}

fight::GoldGetEffect* BuildGoldGetEffect(engine::Transform* canvas) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("GoldGetEffect", canvas);
    // Kept inactive until particlePrefab is set, so the effect does not wake without its coin.
    go->SetActive(false);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    // Anchors at opposite corners with a zero size delta make the rectangle follow the canvas at
    // any size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* effect = go->AddComponent<fight::GoldGetEffect>();
    effect->particlePrefab = CoinTemplate();
    go->SetActive(true);
    return effect;
}

}  // namespace content
