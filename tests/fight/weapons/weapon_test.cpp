/*
 * Follows a weapon from creation through ownership, contacts, breaking, firing and dropping.
 * Contact rules are mostly tested by calling OnCollisionEnter with a contact from Touch, which
 * leaves the physics out of the decision. Where real contacts, flight or timed removal matter, the
 * tests step the engine instead. Results are read from the weapon's state, its onHit and onBroken
 * callbacks, and the fixture's sound records and effect pool.
 */
#include "fight/weapons/weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/fight/weapons/weapon_fixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using fight::Weapon;
using fight::WeaponOwner;
using fixture::FakeFighter;

// Adds up the onHit reports of the weapons it watches; the other fields hold only the latest
// report. The subscriber captures this, so a log must not be moved or destroyed while a watched
// weapon can still report.
struct HitLog {
    int count = 0;
    WeaponOwner* fighter = nullptr;
    Transform* where = nullptr;
    Vector3 point{0, 0, 0};
    void Watch(Weapon* w) {
        w->onHit.Add([this](WeaponOwner* f, Transform* t, Vector3 p) {
            ++count;
            fighter = f;
            where = t;
            point = p;
        });
    }
};

class WeaponTest : public fixture::WeaponScene {};

TEST_F(WeaponTest, ABreakableWeaponPreparesHiddenFragmentsAndFreezesItsBody) {
    // No owner is passed, so the body, collider and fragments checked below come from the weapon's
    // own setup and not from SetOwner.
    Weapon* sword = Equip(SwordTemplate(), nullptr);
    ASSERT_NE(sword->body(), nullptr);
    EXPECT_EQ(sword->body()->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(sword->colliders().size(), 1u);
    EXPECT_FALSE(sword->isSpecial());
    ASSERT_FALSE(sword->fragments().empty());
    for (const auto& f : sword->fragments()) {
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->activeInHierarchy());
    }
}

TEST_F(WeaponTest, SetOwnerIgnoresTheOwnersBodySwitchesCollidersOffAndHidesTheMuzzleFlash) {
    FakeFighter* a = Fighter("A", {0, 0, 0});
    Weapon* gun = Equip(GunTemplate({1, 0, 0}), a);
    EXPECT_EQ(gun->owner(), a);
    EXPECT_TRUE(gun->isHeld());
    ASSERT_EQ(gun->colliders().size(), 1u);  // the mesh collider added for the gun
    EXPECT_NE(dynamic_cast<engine::MeshCollider*>(ColliderOf(gun)), nullptr);
    // A held weapon touches nothing in the physics step until SetCollidersEnabled(true) is called.
    EXPECT_FALSE(ColliderOf(gun)->enabled());
    EXPECT_FALSE(gun->fireEffect->activeSelf());
    // BodyColliders leaves out colliders that have a Weapon above them, so the gun in a's hand is
    // not expected to ignore itself.
    for (Collider* mine : a->BodyColliders())
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(mine, ColliderOf(gun)));
    gun->SetCollidersEnabled(true);
    EXPECT_TRUE(ColliderOf(gun)->enabled());
}

TEST_F(WeaponTest, SwordsOfTwoLivingFightersBreakBothWithOneEffectAndOneSound) {
    FakeFighter* a = Fighter("A", {0, 0, 0});
    FakeFighter* b = Fighter("B", {1, 0, 0});
    Weapon* wa = Equip(SwordTemplate(), a);
    Weapon* wb = Equip(SwordTemplate(), b);
    HitLog hits;
    hits.Watch(wa);
    hits.Watch(wb);
    int brokenA = 0, brokenB = 0;
    wa->onBroken.Add([&] { ++brokenA; });
    wb->onBroken.Add([&] { ++brokenB; });

    // Both sides hear of the contact, one after the other, as the physics step delivers them.
    wa->OnCollisionEnter(Touch(ColliderOf(wb)));
    // wa is already broken when this second report arrives. The counts of one below show that it
    // repeats neither the break nor the effect nor the sound.
    wb->OnCollisionEnter(Touch(ColliderOf(wa)));

    EXPECT_TRUE(wa->isBroken());
    EXPECT_TRUE(wb->isBroken());
    EXPECT_FALSE(wa->isHeld());
    EXPECT_EQ(brokenA, 1);
    EXPECT_EQ(brokenB, 1);
    // Each owner is told once, through SwingRemainingWeapons, that a weapon of its own broke.
    EXPECT_EQ(a->swings, 1);
    EXPECT_EQ(b->swings, 1);
    EXPECT_EQ(hits.count, 0);
    EXPECT_EQ(Plays("breaking_weapon"), 1);
    EXPECT_TRUE(backend_.PlayedAt("breaking_weapon", 0.25f));  // 0.5 of the saved 0.5
    EXPECT_EQ(Spare("BlockEffect"), 1);                        // the pool made two, one is out
    // After 205 steps the effect that was out is back in the pool, so the spare count goes from 1
    // to 2.
    Seconds(2.05f);
    EXPECT_EQ(Spare("BlockEffect"), 2);
}

TEST_F(WeaponTest, SwordsThatMeetInThePhysicsStepBreakEachOther) {
    FakeFighter* a = Fighter("A", {0, 0, 0});
    FakeFighter* b = Fighter("B", {3, 0, 0});
    Weapon* wa = Equip(SwordTemplate(), a);
    Weapon* wb = Equip(SwordTemplate(), b);
    // SetOwner left both colliders off; without these two calls the swords would pass through each
    // other unnoticed.
    wa->SetCollidersEnabled(true);
    wb->SetCollidersEnabled(true);
    // Lets the physics run while the swords are 3 units apart, to show that switching the
    // colliders on breaks nothing by itself.
    Frames(2);
    EXPECT_FALSE(wa->isBroken());
    // The blades are 0.1 wide, so an offset of 0.02 leaves them overlapping by 0.08.
    wb->transform()->SetPosition(wa->transform()->position() + Vector3(0.02f, 0, 0));
    Frames(2);
    EXPECT_TRUE(wa->isBroken());
    EXPECT_TRUE(wb->isBroken());
    EXPECT_EQ(Plays("breaking_weapon"), 1);
}

TEST_F(WeaponTest, ABrokenFragmentSetBurstsOutOfItsParentAndIsGoneWithinFourSeconds) {
    FakeFighter* a = Fighter("A", {0, 0, 0});
    Weapon* w = Equip(SwordTemplate(), a);
    // A copy, so the checks below do not depend on what happens to the weapon's own list.
    const auto fragments = w->fragments();
    w->Break();
    EXPECT_FALSE(w->meshRenderer()->enabled());
    EXPECT_FALSE(ColliderOf(w)->enabled());
    for (const auto& f : fragments) {
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->activeInHierarchy());
        // Without a parent, the pieces no longer follow the hand that held the weapon.
        EXPECT_EQ(f->transform()->parent(), nullptr);
        EXPECT_NE(f->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(f->GetComponent<engine::MeshCollider>(), nullptr);
    }
    // Every piece still exists after 2.95 s and none after 4.05 s, so each lifetime must end
    // between those two times.
    Seconds(2.95f);
    for (const auto& f : fragments)
        EXPECT_TRUE(f);
    Seconds(1.1f);
    for (const auto& f : fragments)
        EXPECT_FALSE(f);
}

// Which pieces a fragment touched, by name of their weapon ("A" or "B").
class FragmentContacts : public engine::Behaviour, public engine::CollisionListener {
public:
    std::string weapon;
    std::vector<std::string> touched;
    void OnCollisionEnter(const engine::Collision& c) override {
        // Looks only on the touched object itself, which is enough because each piece carries its
        // own collider. Anything without this component is logged by object name, which is how the
        // ground becomes "Ground".
        if (auto* other = c.gameObject->GetComponent<FragmentContacts>())
            touched.push_back(other->weapon);
        else
            touched.push_back(c.gameObject->name());
    }
};

// Two swords one above the other, so that B's pieces fall onto A's: broken each on its own, the
// pieces of one sword meet those of the other; broken on each other, they pass through like
// their own siblings.
class WeaponBurstTest : public fixture::WeaponScene, public ::testing::WithParamInterface<bool> {};

TEST_P(WeaponBurstTest, PiecesPassThroughTheirSiblingsButLandOnTheGround) {
    const bool clash = GetParam();
    // The fixture's SetUp turned gravity off. It does so again before each test, so this setting
    // does not reach the next one.
    engine::Physics::SetGravity({0, -10, 0});
    GameObject* ground = GameObject::Create("Ground");
    // A box 1 unit high centred at -0.5 has its top at y = 0, the level that the height checks
    // below rely on.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    std::vector<std::pair<std::string, Weapon*>> swords;
    for (const auto& [name, height] : {std::pair<std::string, float>{"A", 0.1f}, {"B", 0.4f}}) {
        Weapon* w = Equip(SwordTemplate(), nullptr);
        // Turned by 90 degrees, the blades lie flat with their 0.1 width upright. A spans y = 0.05
        // to 0.15 and B spans 0.35 to 0.45, so they start 0.2 apart.
        w->transform()->SetPositionAndRotation({0, height, 0}, engine::Euler(0, 0, 90));
        swords.emplace_back(name, w);
    }
    engine_.Step(0.01f);
    std::vector<FragmentContacts*> logs;
    for (auto& [name, w] : swords) {
        ASSERT_GT(w->fragments().size(), 1u);
        for (const auto& f : w->fragments()) {
            // Attached while the pieces are still hidden, so that not even the first contact after
            // the burst is missed.
            auto* log = f->AddComponent<FragmentContacts>();
            log->weapon = name;
            logs.push_back(log);
        }
    }
    if (clash) {
        // Neither sword has an owner, so the block is called directly instead of through a
        // contact. The point lies midway between the heights 0.1 and 0.4.
        swords[0].second->Block(swords[1].second, {0, 0.25f, 0});
    } else {
        for (auto& [name, w] : swords)
            w->Break();
    }
    // Long enough to land, yet shorter than the 2.95 s that pieces are shown to last above, so the
    // raw pointers in logs are still valid.
    Seconds(2.f);
    bool acrossBursts = false;
    for (FragmentContacts* log : logs) {
        for (const std::string& other : log->touched) {
            EXPECT_NE(other, log->weapon) << "a piece touched a piece of its own burst";
            if (other != log->weapon && other != "Ground") acrossBursts = true;
        }
        // Allows the centre of a piece to sink 0.05 below the ground's surface before it counts as
        // fallen through.
        EXPECT_GT(log->transform()->position().y, -0.05f);  // on the ground, not through it
        EXPECT_LT(log->transform()->position().y, 1.f);
        // When the swords break separately, a piece of B may come to rest on A's pieces and never
        // reach the ground, so only A's must touch it. After a clash nothing holds B's pieces up,
        // and all of them must land.
        if (log->weapon == "A" || clash) {
            EXPECT_NE(std::find(log->touched.begin(), log->touched.end(), "Ground"),
                      log->touched.end());
        }
    }
    // The separate case has to produce a contact between the two sets. That shows the pieces
    // really do meet, so the absence of sibling contacts is not just a matter of distance.
    EXPECT_EQ(acrossBursts, !clash);
}

INSTANTIATE_TEST_SUITE_P(Breaks, WeaponBurstTest, ::testing::Values(false, true),
                         [](const auto& c) { return c.param ? "OnEachOther" : "EachAlone"; });

TEST_F(WeaponTest, ALivingLimbIsHitOnceWithItsTransformAndNothingElseCountsAsAHit) {
    FakeFighter* a = Fighter("A", {0, 0, 0});
    FakeFighter* b = Fighter("B", {1, 0, 0});
    Weapon* w = Equip(SwordTemplate(), a);
    HitLog hits;
    hits.Watch(w);
    Collider* bone = b->bone()->GetComponent<Collider>();

    w->OnCollisionEnter(Touch(bone, {1, 1, 0}));
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(hits.fighter, b);
    EXPECT_EQ(hits.where, b->bone());
    EXPECT_EQ(hits.point, Vector3(1, 1, 0));

    // The owner's own body, a dead fighter, a dead owner, and after the weapon broke.
    w->OnCollisionEnter(Touch(a->bone()->GetComponent<Collider>()));
    // Each condition is restored before the next is tried, so every contact here has a single
    // reason to be refused.
    b->alive = false;
    w->OnCollisionEnter(Touch(bone));
    b->alive = true;
    a->alive = false;
    w->OnCollisionEnter(Touch(bone));
    a->alive = true;
    w->Break();
    w->OnCollisionEnter(Touch(bone));
    // The count is still the one from the first contact, which covers all four refused contacts at
    // once.
    EXPECT_EQ(hits.count, 1);

    // A weapon nobody holds hits no one.
    Weapon* loose = Equip(SwordTemplate(), nullptr);
    // A log of its own, because hits already holds 1.
    HitLog looseHits;
    looseHits.Watch(loose);
    loose->OnCollisionEnter(Touch(bone));
    EXPECT_EQ(looseHits.count, 0);
}

TEST_F(WeaponTest, AWeaponColliderIsNeverTakenForTheFighterThatHoldsIt) {
    // B's sword cannot be blocked (its owner is dead, or it has broken): the contact still
    // belongs to a weapon, and B, alive or not, is never hit through it.
    FakeFighter* a = Fighter("A", {0, 0, 0});
    FakeFighter* b = Fighter("B", {1, 0, 0});
    Weapon* wa = Equip(SwordTemplate(), a);
    Weapon* wb = Equip(SwordTemplate(), b);
    HitLog hits;
    hits.Watch(wa);
    wb->Break();
    wa->OnCollisionEnter(Touch(ColliderOf(wb)));
    EXPECT_EQ(hits.count, 0);
    EXPECT_FALSE(wa->isBroken());

    // A fresh sword is needed because wb is already broken; this time the owner's death is the
    // only thing that prevents the block.
    Weapon* wc = Equip(SwordTemplate(), b);
    b->alive = false;
    wa->OnCollisionEnter(Touch(ColliderOf(wc)));
    EXPECT_EQ(hits.count, 0);
    EXPECT_FALSE(wa->isBroken());
    EXPECT_FALSE(wc->isBroken());

    // Two weapons of one owner never block each other.
    Weapon* second = Equip(SwordTemplate(), a);
    // a is alive and both swords are whole, so the shared owner is the only reason that nothing
    // breaks.
    wa->OnCollisionEnter(Touch(ColliderOf(second)));
    EXPECT_FALSE(wa->isBroken());
    EXPECT_FALSE(second->isBroken());
}

TEST_F(WeaponTest, SpecialWeaponsNeverBreakAndBlockEvenADeadOwnersWeapon) {
    // Both spellings in a weapon's name mark it as special. The two passes share one scene, but
    // the engine is never stepped here, so the overlapping fighters do not disturb each other.
    for (const char* name : {"xSpecial", "ySpaciel"}) {
        SCOPED_TRACE(name);
        FakeFighter* a = Fighter("A", {0, 0, 0});
        // With an ordinary sword on the other side, a dead owner's weapon stays whole, as the test
        // above shows; a special one breaks it all the same.
        FakeFighter* b = Fighter("B", {1, 0, 0}, /*alive=*/false);
        Weapon* special = Equip(SwordTemplate(name), a);
        EXPECT_TRUE(special->isSpecial());
        EXPECT_TRUE(special->fragments().empty());
        Weapon* victim = Equip(SwordTemplate(), b);
        int broken = 0;
        special->onBroken.Add([&] { ++broken; });
        special->OnCollisionEnter(Touch(ColliderOf(victim)));
        EXPECT_TRUE(victim->isBroken());
        EXPECT_FALSE(special->isBroken());
        EXPECT_TRUE(special->isHeld());
        // Even a direct call is ignored, and onBroken stays silent.
        special->Break();
        EXPECT_FALSE(special->isBroken());
        EXPECT_EQ(broken, 0);
    }
}

TEST_F(WeaponTest, AWeaponTouchingABonusItemKnocksItOff) {
    FakeFighter* a = Fighter("A", {0, 0, 0});
    Weapon* w = Equip(SwordTemplate(), a);
    GameObject* item = GameObject::Create("Item");
    item->SetActive(false);
    GameObject* model = GameObject::Create("Model", item->transform());
    auto* box = model->AddComponent<engine::BoxCollider>();
    auto* bonus = item->AddComponent<fight::BonusItem>();
    item->SetActive(true);
    // The contact names the model, while BonusItem sits on its parent, so the item has to be found
    // upwards from the collider.
    w->OnCollisionEnter(Touch(box));
    EXPECT_TRUE(bonus->IsHit());
    EXPECT_EQ(Plays("Bonus_Item"), 1);
}

TEST_F(WeaponTest, AGunFiresAtThirtyForThePlayerAndTenForAnEnemyInThePlaneAndForTwoSeconds) {
    // Points out of the z = 0 plane on purpose. Normalized, it is about (0.758, 0.379, 0.531).
    const Vector3 forward = engine::Normalized(Vector3(1, 0.5f, 0.7f));
    struct Case {
        bool player;
        float speed;
    } cases[] = {{true, 30}, {false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player ? "player" : "enemy");
        // Standing at z = 2 puts the muzzle there too, so the z = 0 expected below shows that
        // firing moves the projectile into the plane.
        FakeFighter* f = Fighter(c.player ? "Player" : "Enemy", {0, 0, 2}, true, c.player);
        Weapon* gun = Equip(GunTemplate(forward), f);
        gun->FireBullet();
        GameObject* shot = gun->bullet();
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(gun->fireEffect->activeSelf());
        EXPECT_EQ(shot->layer(), engine::LayerMask::NameToLayer("Bullet"));
        EXPECT_EQ(shot->transform()->parent(), nullptr);
        EXPECT_FLOAT_EQ(shot->transform()->position().z, 0.f);
        auto* body = shot->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        EXPECT_FLOAT_EQ(body->mass(), fight::Bullet::kMass);
        const Vector3 v = body->velocity();
        // The z part is dropped without scaling up the rest. For the player, x is 30 * 0.758 =
        // 22.7 and y is 30 * 0.379 = 11.4, an in-plane speed of about 25.4 and not 30.
        EXPECT_NEAR(v.x, c.speed * forward.x, 1e-3f);
        EXPECT_NEAR(v.y, c.speed * forward.y, 1e-3f);
        EXPECT_NEAR(v.z, 0, 1e-5f);
        auto* bullet = shot->GetComponent<fight::Bullet>();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->owner(), f);

        // A Ref reads as false once its object is destroyed, whereas the raw pointer shot would
        // dangle.
        engine::Ref<GameObject> first(shot);
        Seconds(1.9f);
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->transform()->position().z, 0, 1e-4f);
        // Brings the total to 2.1 s, just past the two-second life; at 1.9 s the projectile was
        // still there.
        Seconds(0.2f);
        EXPECT_FALSE(first);
        EXPECT_EQ(gun->bullet(), nullptr);
        gun->FireBullet();  // a fresh copy
        ASSERT_NE(gun->bullet(), nullptr);
        gun->DestroyBullet();
        // Clears the fighter and its gun away, with one step for the destruction to take effect,
        // before the next case builds its own.
        engine::Object::Destroy(f->gameObject());
        Frames(1);
    }
}

TEST_F(WeaponTest, ACastWeaponHoldsItsProjectileInTheLeftHandUntilLaunched) {
    FakeFighter* f = Fighter("Archer", {0, 0, 0}, true, true);
    Weapon* bow = Equip(GunTemplate({1, 0, 0}, /*cast=*/true, "Bow"), f);
    GameObject* arrow = bow->CreateBullet();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->transform()->parent(), bow->leftHandPoint.get());
    ASSERT_NE(bow->castPoint(), nullptr);
    // The cast point belongs to the weapon, not to the left hand, and only matches that hand's
    // position.
    EXPECT_EQ(bow->castPoint()->parent(), bow->transform());
    EXPECT_LT(engine::Distance(bow->castPoint()->position(), bow->leftHandPoint->position()),
              1e-5f);
    // The target lies at z = 9, yet the velocity keeps no z part, so a launched projectile stays
    // in the plane as a fired one does.
    bow->LaunchBullet({5, 1, 9});
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
    EXPECT_NEAR(arrow->GetComponent<engine::Rigidbody>()->velocity().z, 0, 1e-5f);
}

TEST_F(WeaponTest, BreakingAGunOnlyMarksItBroken) {
    FakeFighter* f = Fighter("A", {0, 0, 0});
    Weapon* gun = Equip(GunTemplate({1, 0, 0}), f);
    EXPECT_EQ(gun->meshRenderer(), nullptr);
    int broken = 0;
    gun->onBroken.Add([&] { ++broken; });
    // SetOwner had switched the collider off. It is switched on first so that the check after
    // Break proves something.
    gun->SetCollidersEnabled(true);
    gun->Break();
    EXPECT_TRUE(gun->isBroken());
    EXPECT_FALSE(ColliderOf(gun)->enabled());
    EXPECT_EQ(broken, 1);
    // The sword's renderer is hidden when it breaks, but the gun has no meshRenderer of its own to
    // hide, so its model stays visible.
    EXPECT_TRUE(gun->transform()->Find("Model")->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(WeaponTest, AGunWithoutAMeshGoesWithoutACollider) {
    // Must exist before the gun is created, since the warning is logged during its setup.
    engine::LogCapture log;
    auto* gun = engine::Instantiate<Weapon>(engine::Prefab(
        "Stub", [](GameObject& go) { go.AddComponent<Weapon>()->useBullet = true; }));
    EXPECT_TRUE(gun->colliders().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "without a mesh"));
    gun->SetOwner(Fighter("A", {0, 0, 0}));
    gun->FireBullet();  // nothing to fire, nothing breaks
    EXPECT_EQ(gun->bullet(), nullptr);
    gun->Break();
    EXPECT_TRUE(gun->isBroken());
}

TEST_F(WeaponTest, DroppingAndReplacingHelpersActOnWhatTheyName) {
    FakeFighter* f = Fighter("A", {0, 0, 0});
    Weapon* w = Equip(SwordTemplate(), f);
    // DestroyFragments empties the weapon's list, so this copy is what still lets the test see
    // whether the pieces themselves are gone.
    const auto fragments = w->fragments();
    // Set on the weapon's root but checked on its Model child, because the layer has to reach the
    // object that carries the collider.
    w->SetLayer(engine::LayerMask::NameToLayer("DropWeapon"));
    EXPECT_EQ(w->transform()->Find("Model")->gameObject()->layer(),
              engine::LayerMask::NameToLayer("DropWeapon"));
    w->RemoveRigidbody();
    w->DestroyFragments();
    EXPECT_TRUE(w->fragments().empty());
    // The fragment list is empty at once, but the body and the pieces are checked only after a
    // step, when their destruction has taken effect.
    Frames(1);
    EXPECT_EQ(w->GetComponent<engine::Rigidbody>(), nullptr);
    for (const auto& frag : fragments)
        EXPECT_FALSE(frag);
}

}  // namespace
