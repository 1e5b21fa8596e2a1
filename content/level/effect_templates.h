#pragma once
// Effects of the fight and of the reward: the spark burst where two weapons clash, the gem burst
// where a bonus item is hit, the muzzle flash of a gun (particle systems that play when shown),
// and the coins of the reward coin effect (interface images with a coin drawn in code).

#include <memory>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/sprite.h"
#include "fight/effects/gold_get_effect.h"

namespace content {

inline constexpr engine::Color kSparkColor{1.f, 0.86f, 0.35f, 1.f};
inline constexpr engine::Color kGemColor{0.3f, 1.f, 0.85f, 1.f};
inline constexpr engine::Color kCoinColor{0.98f, 0.78f, 0.18f, 1.f};
inline constexpr float kCoinSize = 56;  // canvas units

// A fresh opaque material of one colour.
std::shared_ptr<engine::Material> ColorMaterial(engine::Color color);

engine::Prefab BlockEffectTemplate();
engine::Prefab GemEffectTemplate();
engine::Prefab MuzzleFlashTemplate();

// A gold coin with a darker rim and a shine, 64 pixels square.
std::shared_ptr<engine::Sprite> CoinSprite();
engine::Prefab CoinTemplate();
// The coin effect as the game's canvas holds it: an object "GoldGetEffect" filling `canvas`,
// its coins made from CoinTemplate.
fight::GoldGetEffect* BuildGoldGetEffect(engine::Transform* canvas);

}  // namespace content
