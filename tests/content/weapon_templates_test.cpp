// The weapon content as the registry hands it out: a template for every kind that has one,
// held at the grip and pointing up, on the layer "Weapon", breakable or special by name, guns
// with a fire point and a projectile; the effects; the weapon sprites; the coin effect.
#include "content/weapons/weapon_templates.h"

#include <gtest/gtest.h>

#include "content/level/effect_templates.h"
#include "content/scene/game_scene.h"
#include "content/scene/registry_builder.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "fight/weapons/bullet.h"
#include "fight/weapons/weapon.h"
#include "library/shell/object_manager.h"
#include "library_root_fixture.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using fight::Weapon;
using game::ResourceManager;
using game::WeaponType;

// Goes down the whole tree and stops at the first object on another layer, so a single stray child
// fails the weapon.
bool AllOnLayer(GameObject* go, int layer) {
    if (go->layer() != layer) return false;
    for (engine::Transform* c : go->transform()->children())
        if (!AllOnLayer(c->gameObject(), layer)) return false;
    return true;
}

// The test's own list of kinds that shoot, kept apart from the weapon's useBullet flag so that the
// two can be checked against each other. A new shooting kind has to be added here too.
bool IsRanged(WeaponType t) {
    using W = WeaponType;
    return t == W::Bow || t == W::CrossBow || t == W::Pistol || t == W::Assault ||
           t == W::LaserGun || t == W::Goddess;
}

class WeaponContentTest : public LibraryRootTest {
protected:
    void SetUp() override {
        LibraryRootTest::SetUp();
        // Built after the base set-up. The static ResourceManager calls in the tests answer from
        // this registry, as the sprite test confirms through Instance.
        registry_ = BuildResourceManager();
    }
    ResourceManager* registry_ = nullptr;
};

TEST_F(WeaponContentTest, EveryKindWithATemplateBuildsAWeaponHeldAtItsGrip) {
    const int weaponLayer = engine::LayerMask::NameToLayer("Weapon");
    int built = 0;
    // The range runs past both ends of the kinds on purpose. Of its 44 values 40 must build a
    // weapon, so the other four have to be refused.
    for (int v = -2; v <= 41; ++v) {
        const auto type = static_cast<WeaponType>(v);
        GameObject* go = ResourceManager::CreateWeapon(type);
        // CreateWeapon must agree with HasWeaponTemplate: where there is no template it returns
        // null, even for values outside the enumeration.
        if (!game::HasWeaponTemplate(type)) {
            EXPECT_EQ(go, nullptr) << v;
            continue;
        }
        ASSERT_NE(go, nullptr) << v;
        ++built;
        const std::string name(game::WeaponTypeName(type));
        SCOPED_TRACE(name);
        auto* w = go->GetComponent<Weapon>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(AllOnLayer(go, weaponLayer));
        // Kinds from 34 upward are the special ones; the same limit is used for their bullets
        // below.
        EXPECT_EQ(w->isSpecial(), v >= 34);
        EXPECT_EQ(w->useBullet, IsRanged(type));

        // The grip is the origin: the model's bounds hold it, and it reaches up the y axis.
        engine::Transform* model = go->transform()->Find(kModelName);
        ASSERT_NE(model, nullptr);
        const engine::Bounds b = model->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
        // The origin may lie slightly outside the bounds: a squared distance under 0.01 means less
        // than 0.1 units away.
        EXPECT_TRUE(b.Contains(Vector3(0, 0, 0)) || b.SqrDistance(Vector3(0, 0, 0)) < 0.01f)
            << b.center.x << "," << b.center.y;
        const bool shield = name.find("Shield") != std::string::npos;
        // Shields and guns are left out of the height check; the other kinds must reach more than
        // 0.3 above the grip.
        if (!shield && !IsRanged(type)) {
            EXPECT_GT(b.max().y, 0.3f);
        }

        ASSERT_EQ(w->colliders().size(), 1u);
        if (w->useBullet) {
            EXPECT_NE(dynamic_cast<engine::MeshCollider*>(w->colliders()[0].get()), nullptr);
            ASSERT_TRUE(w->firePoint);
            // Both are directions of length one, so a distance near zero means that shots leave
            // along the weapon's up axis.
            EXPECT_LT(engine::Distance(w->firePoint->forward(), go->transform()->up()), 1e-4f);
            ASSERT_TRUE(w->bulletPrefab);
            // The projectile kept on the weapon stays hidden; CreateBullet below supplies the one
            // that is fired.
            EXPECT_FALSE(w->bulletPrefab->activeSelf());
            EXPECT_TRUE(w->fireEffect);
            EXPECT_EQ(w->needCast, type == WeaponType::Bow || type == WeaponType::Goddess);
            GameObject* shot = w->CreateBullet();
            ASSERT_NE(shot, nullptr);
            auto* bullet = shot->GetComponent<fight::Bullet>();
            ASSERT_NE(bullet, nullptr);
            EXPECT_EQ(bullet->isSpecial(), v >= 34);
            // Ordinary bullets carry fragments to break into and special ones carry none, the same
            // rule as for the weapons held in the hand.
            EXPECT_EQ(bullet->fragments().empty(), v >= 34);
        } else {
            // Cut ahead of time into hidden fragments, unless special.
            EXPECT_EQ(w->fragments().empty(), w->isSpecial());
            for (const auto& f : w->fragments())
                EXPECT_FALSE(f->activeInHierarchy());
        }
        // Each weapon is destroyed and a frame is run before the next is built, so they do not
        // pile up over the loop.
        engine::Object::Destroy(go);
        Frames(1);
    }
    EXPECT_EQ(built, 40);
}

TEST_F(WeaponContentTest, TheRegistryHoldsTheEffectsAndASpriteForEveryPreset) {
    ASSERT_EQ(ResourceManager::Instance(), registry_);
    EXPECT_EQ(registry_->blockEffectPrefab.name(), "BlockEffect");
    EXPECT_EQ(registry_->gemEffectPrefab.name(), "GemEffect");
    ASSERT_EQ(ResourceManager::GetWeaponImages().size(), 34u);
    ASSERT_EQ(ResourceManager::GetSpecialWeaponImages().size(), 7u);
    for (const auto* images :
         {&ResourceManager::GetWeaponImages(), &ResourceManager::GetSpecialWeaponImages()}) {
        for (const auto& sprite : *images) {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->texture()->width(), 128);
            EXPECT_EQ(sprite->texture()->height(), 128);
        }
    }
    // Slot 33 has no template although the sprite list has an entry for it, so a picture does not
    // imply that a weapon can be built.
    EXPECT_FALSE(registry_->weaponTemplates[33].valid());
}

TEST_F(WeaponContentTest, EffectsPlayWhenThePoolHandsThemOut) {
    for (const engine::Prefab& prefab : {BlockEffectTemplate(), GemEffectTemplate()}) {
        GameObject* effect = tarnwick::ObjectManager::Pull(prefab);
        ASSERT_NE(effect, nullptr) << prefab.name();
        // The effect is switched on after it is pulled, and one frame later the particles must be
        // there.
        effect->SetActive(true);
        Frames(1);
        auto* ps = effect->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_GT(ps->particleCount(), 10) << prefab.name();
        // Sixty frames on, none may be left: the effect is a single burst that ends by itself, not
        // a loop.
        Frames(60);
        EXPECT_EQ(ps->particleCount(), 0) << prefab.name();
        // Handed back to the pool it came from and not destroyed.
        tarnwick::ObjectManager::Push(effect);
    }
}

TEST_F(WeaponContentTest, TheCoinEffectHasTwentyCoinPictures) {
    GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    fight::GoldGetEffect* effect = BuildGoldGetEffect(canvas->transform());
    ASSERT_EQ(effect->coins().size(), 20u);
    for (const auto& coin : effect->coins()) {
        // The cast shows that each coin has a rectangle transform, which it needs to be laid out
        // under the canvas.
        EXPECT_NE(dynamic_cast<engine::RectTransform*>(coin->transform()), nullptr);
        auto* image = coin->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->sprite(), nullptr);
    }
}

TEST(GameSceneTest, TheSceneHoldsTheRegistryAndTheSavedProgress) {
    // This test runs its own engine without the fixture, so the registry can only come from
    // loading the scene.
    engine::Engine engine;
    // Set before the scene is loaded, so anything that reads the country during loading finds it.
    platform::Device::services().localeCountry = "US";
    RegisterScenes(engine);
    // The scene has to be registered before it can be loaded by name. It loads at once, so the
    // checks need no frame first.
    engine.LoadSceneNow(kGameScene);
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    EXPECT_NE(game::PlayerPrefsManager::Instance(), nullptr);
    EXPECT_EQ(ResourceManager::GetWeaponPresets().size(), 34u);
    GameObject* dagger = ResourceManager::CreateWeapon(WeaponType::Dagger);
    ASSERT_NE(dagger, nullptr);
    // The suffix marks a copy made from the template, not the template itself.
    EXPECT_EQ(dagger->name(), "Dagger(Clone)");
}

}  // namespace
}  // namespace content
