/*
 * Checks what a projectile does with each kind of thing it touches. SetUp puts a living
 * player-side shooter at the origin and a living enemy at x = 4, and the tests then pass
 * hand-built contacts to OnCollisionEnter. Hits are counted through the gun's onHit, so a count
 * proves that the projectile reported the contact through the weapon that made it. The last test
 * fires for real and lets the engine carry the projectile to its target.
 */
#include "fight/weapons/bullet.h"

#include <gtest/gtest.h>

#include "tests/fight/weapons/weapon_fixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using fight::Bullet;
using fight::Weapon;
using fight::WeaponOwner;
using fixture::FakeFighter;

class BulletTest : public fixture::WeaponScene {
protected:
    void SetUp() override {
        WeaponScene::SetUp();
        shooter_ = Fighter("Shooter", {0, 0, 0}, true, true);
        enemy_ = Fighter("Enemy", {4, 0, 0});
        gun_ = Equip(GunTemplate({1, 0, 0}), shooter_);
        gun_->onHit.Add([this](WeaponOwner* f, Transform* t, Vector3) {
            ++hits_;
            hitFighter_ = f;
            hitWhere_ = t;
        });
        // Created but not fired. Except in the last test, nothing steps the engine after this, so
        // shot_ gets only the contacts passed to it by hand.
        shot_ = gun_->CreateBullet()->GetComponent<Bullet>();
    }
    Collider* EnemyBone() const { return enemy_->bone()->GetComponent<Collider>(); }

    FakeFighter* shooter_ = nullptr;
    FakeFighter* enemy_ = nullptr;
    Weapon* gun_ = nullptr;
    Bullet* shot_ = nullptr;
    int hits_ = 0;
    WeaponOwner* hitFighter_ = nullptr;
    Transform* hitWhere_ = nullptr;
};

TEST_F(BulletTest, ABreakableProjectileWaitsWithHiddenFragments) {
    ASSERT_NE(shot_, nullptr);
    EXPECT_FALSE(shot_->isSpecial());
    ASSERT_FALSE(shot_->fragments().empty());
    for (const auto& f : shot_->fragments())
        EXPECT_FALSE(f->activeInHierarchy());
}

TEST_F(BulletTest, ALivingEnemysBoneIsHitAsThatFighterThroughTheWeaponsSubscribers) {
    // The bone has a body of its own below the fighter: the fighter is found upwards from it.
    shot_->OnCollisionEnter(Touch(EnemyBone()));
    EXPECT_EQ(hits_, 1);
    EXPECT_EQ(hitFighter_, enemy_);
    EXPECT_EQ(hitWhere_, enemy_->bone());
}

TEST_F(BulletTest, WhatAProjectileTouchesDecidesWhatHappens) {
    Weapon* enemySword = Equip(SwordTemplate(), enemy_);
    Weapon* ownSword = Equip(SwordTemplate(), shooter_);
    GameObject* item = GameObject::Create("Item");
    // Kept inactive while it is built, so BonusItem first becomes active with its model's collider
    // already below it.
    item->SetActive(false);
    auto* itemBox =
        GameObject::Create("Model", item->transform())->AddComponent<engine::BoxCollider>();
    auto* bonus = item->AddComponent<fight::BonusItem>();
    item->SetActive(true);

    // The owner's own body and its own sword: nothing.
    shot_->OnCollisionEnter(Touch(shooter_->bone()->GetComponent<Collider>()));
    shot_->OnCollisionEnter(Touch(ColliderOf(ownSword)));
    EXPECT_EQ(hits_, 0);
    EXPECT_FALSE(ownSword->isBroken());
    EXPECT_FALSE(shot_->isBroken());

    // A bonus item is knocked off.
    shot_->OnCollisionEnter(Touch(itemBox));
    EXPECT_TRUE(bonus->IsHit());

    // The enemy's sword breaks with one effect and one sound, and the projectile bursts; the
    // sword's holder is not hit through it.
    shot_->OnCollisionEnter(Touch(ColliderOf(enemySword)));
    EXPECT_TRUE(enemySword->isBroken());
    EXPECT_TRUE(shot_->isBroken());
    EXPECT_EQ(hits_, 0);
    EXPECT_EQ(Plays("breaking_weapon"), 1);
    EXPECT_EQ(Spare("BlockEffect"), 1);
    for (const auto& f : shot_->fragments())
        EXPECT_TRUE(f->activeInHierarchy());

    // Broken, it does nothing more.
    shot_->OnCollisionEnter(Touch(EnemyBone()));
    // The same contact counts as a hit in the test above; only the broken state differs here.
    EXPECT_EQ(hits_, 0);
}

TEST_F(BulletTest, AProjectileOfADeadShooterOrAtADeadFighterNeverKills) {
    enemy_->alive = false;
    shot_->OnCollisionEnter(Touch(EnemyBone()));
    EXPECT_EQ(hits_, 0);
    enemy_->alive = true;
    // enemy_ is alive again, so the shooter's death is the only reason left to refuse the hit.
    shooter_->alive = false;
    shot_->OnCollisionEnter(Touch(EnemyBone()));
    EXPECT_EQ(hits_, 0);
    // It still breaks a weapon in its way.
    Weapon* enemySword = Equip(SwordTemplate(), enemy_);
    shot_->OnCollisionEnter(Touch(ColliderOf(enemySword)));
    EXPECT_TRUE(enemySword->isBroken());
}

TEST_F(BulletTest, ASpecialGunsProjectileBreaksASwordAndFliesOn) {
    // Apart from the name, this template is the same as the default pistol's, so the name alone
    // makes the projectile special.
    Weapon* laser = Equip(GunTemplate({1, 0, 0}, false, "LaserGun_Special"), shooter_);
    Bullet* beam = laser->CreateBullet()->GetComponent<Bullet>();
    EXPECT_TRUE(beam->isSpecial());
    EXPECT_TRUE(beam->fragments().empty());
    Weapon* enemySword = Equip(SwordTemplate(), enemy_);
    beam->OnCollisionEnter(Touch(ColliderOf(enemySword)));
    EXPECT_TRUE(enemySword->isBroken());
    EXPECT_FALSE(beam->isBroken());
}

TEST_F(BulletTest, AFlyingProjectileHitsTheEnemyInThePhysicsStep) {
    // Discards the projectile from SetUp; shot_ must not be used from here on.
    gun_->DestroyBullet();
    Frames(1);
    gun_->FireBullet();  // the player's: 30 units a second along +x
    ASSERT_NE(gun_->bullet(), nullptr);
    // The muzzle is at about x = 0.7, and the bone's sphere starts at 3.8. At 30 units a second
    // the gap of 3.1 takes about 0.1 s, well inside the 30 steps run here.
    Seconds(0.3f);
    EXPECT_EQ(hits_, 1);
    EXPECT_EQ(hitFighter_, enemy_);
}

}  // namespace
