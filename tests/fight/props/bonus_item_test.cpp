/*
 * Checks a bonus item through a hit, the sound and pooled effect it sets off, and the reset that
 * brings it back. Items are built with or without a model and a rope. With a rope, the model joins
 * the end of the chain at the first frame, so tests about the joined rope run a frame before they
 * look at it. A reset then holds the whole rope still for one second before it swings again.
 */
#include "fight/props/bonus_item.h"

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "fight/props/rope.h"
#include "tests/fight/weapons/weapon_fixture.h"

namespace {

using engine::GameObject;
using engine::HingeJoint;
using engine::LogCapture;
using engine::LogType;
using engine::Rigidbody;
using engine::Vector3;
using fight::BonusItem;
using fight::Rope;

class BonusItemTest : public fixture::WeaponScene {
protected:
    // An item at x with a "Model" (collider and body) and, with links > 0, a rope child: an
    // anchor body and `links` hinge-jointed links hanging from it.
    BonusItem* Item(float x, int links, bool withModel = true) {
        GameObject* item = GameObject::Create("Item");
        // Kept inactive until the rope, the model and the BonusItem are all in place, as with a
        // template.
        item->SetActive(false);
        item->transform()->SetPosition({x, 3, 0});
        if (links > 0) {
            GameObject* rope = GameObject::Create("Rope", item->transform());
            GameObject* anchor = GameObject::Create("Anchor", rope->transform());
            anchor->AddComponent<Rigidbody>()->SetIsKinematic(true);
            // Each link is hinged to the body before it, starting from the anchor, so the order of
            // creation is the order along the rope.
            Rigidbody* previous = anchor->GetComponent<Rigidbody>();
            for (int i = 0; i < links; ++i) {
                GameObject* link =
                    GameObject::Create("Link" + std::to_string(i), rope->transform());
                link->transform()->SetLocalPosition({0, -0.1f * static_cast<float>(i + 1), 0});
                link->AddComponent<engine::SphereCollider>()->SetRadius(0.03f);
                auto* body = link->AddComponent<Rigidbody>();
                body->SetIsKinematic(i == 0);  // the first link is held, the others swing
                auto* hinge = link->AddComponent<HingeJoint>();
                hinge->SetConnectedBody(previous);
                hinge->SetAutoConfigureConnectedAnchor(false);
                // The z differs from link to link, so restoring an anchor to the wrong link would
                // show.
                hinge->SetConnectedAnchor({0, -0.1f, 0.01f * static_cast<float>(i)});
                previous = body;
            }
            rope->AddComponent<Rope>();
        }
        if (withModel) {
            GameObject* model = GameObject::Create("Model", item->transform());
            // The model hangs one spacing below the last link. Without links it is 0.1 below the
            // item, at y = 2.9.
            model->transform()->SetLocalPosition({0, -0.1f * static_cast<float>(links + 1), 0});
            model->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
            model->AddComponent<Rigidbody>();
        }
        auto* b = item->AddComponent<BonusItem>();
        item->SetActive(true);
        return b;
    }
};

TEST_F(BonusItemTest, TwoHitsInOneFrameCountOnce) {
    BonusItem* item = Item(2, 0);
    int raised = 0;
    item->onHit.Add([&] { ++raised; });
    EXPECT_FALSE(item->IsHit());
    item->Hit();  // a sword
    // The second hit finds the item already hit, so there is one event, one sound and one effect.
    // A reset is what makes it hittable again.
    item->Hit();  // and a projectile, in the same step
    EXPECT_TRUE(item->IsHit());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Plays("Bonus_Item"), 1);
    EXPECT_TRUE(backend_.PlayedAt("Bonus_Item", 0.25f));
    EXPECT_EQ(Spare("GemEffect"), 1);  // one of the two copies is out
    Seconds(2.05f);
    EXPECT_EQ(Spare("GemEffect"), 2);
}

TEST_F(BonusItemTest, TheGemEffectShowsWhereTheModelsColliderIs) {
    BonusItem* item = Item(5, 0);
    item->Hit();
    GameObject* shown = nullptr;
    // The pool's copies are children of one parent, and the one in use is the active one. A single
    // hit leaves only one to find.
    for (engine::Transform* t :
         tarnwick::ObjectManager::objectPool()["GemEffect"].Parent->children())
        if (t->gameObject()->activeSelf()) shown = t->gameObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(engine::Distance(shown->transform()->position(),
                               item->modelCollider()->transform()->position()),
              1e-5f);
    // The item itself is at y = 3, so 2.9 shows that the effect uses the collider's place and not
    // the item's.
    EXPECT_LT(engine::Distance(shown->transform()->position(), Vector3(5, 2.9f, 0)), 1e-5f);
}

TEST_F(BonusItemTest, ResetShowsAnItemWithoutARopeAndDoesNothingElse) {
    BonusItem* item = Item(2, 0);
    EXPECT_EQ(item->rope(), nullptr);
    item->Hit();
    // The hit may have left routines running, so the count is compared before and after the reset
    // instead of with zero.
    const int routines = item->runningRoutineCount();
    item->ResetBonusItem();
    EXPECT_FALSE(item->IsHit());
    EXPECT_EQ(item->runningRoutineCount(), routines);
}

TEST_F(BonusItemTest, TheItemBecomesTheLastLinkOfItsRopeAtTheFirstFrame) {
    BonusItem* item = Item(2, 4);
    Rope* rope = item->rope();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->links().size(), 4u);  // five bodies, the anchor left out
    // Read before the first frame, because afterwards the last body is the model's own.
    Rigidbody* formerLast = rope->GetLastBody();
    Frames(1);
    Rigidbody* modelBody = item->model()->GetComponent<Rigidbody>();
    EXPECT_EQ(rope->GetLastBody(), modelBody);
    // The model was built without a hinge; joining the rope adds one that connects it to the
    // former last link.
    auto* hinge = item->model()->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody(), formerLast);
}

TEST_F(BonusItemTest, ResettingTheRopeFreezesItForASecondThenRestoresItsAnchors) {
    engine::Physics::SetGravity({0, -10, 0});
    BonusItem* item = Item(2, 3);
    // The model must be a link before the anchors are copied, which makes 3 + 1 = 4 links.
    Frames(1);
    Rope* rope = item->rope();
    // Plain auto makes copies, so these values stay fixed whatever the rope does later.
    const auto anchors = rope->linkAnchors();
    const auto kinematic = rope->linkKinematic();
    ASSERT_EQ(rope->links().size(), 4u);
    Frames(20);
    item->Hit();
    // The anchors are spoiled on purpose, so that the later comparison proves they were put back.
    for (const auto& link : rope->links())
        link->GetComponent<HingeJoint>()->SetConnectedAnchor({1, 1, 1});

    item->ResetBonusItem();
    EXPECT_FALSE(item->IsHit());
    for (const auto& link : rope->links())
        EXPECT_TRUE(link->isKinematic());
    // Frame by frame: the links let go one second (game time) after the reset.
    int frames = 0;
    // Link 1 is watched because link 0 is held for good and would not let go. The bound of 200
    // frames, two seconds, ends the loop in any case.
    while (rope->links()[1]->isKinematic() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // A frame is 0.01 seconds, so the tolerance allows the release to be one frame early or late.
    EXPECT_NEAR(frames * 0.01f, 1.f, 0.015f);
    for (size_t i = 0; i < rope->links().size(); ++i) {
        Rigidbody* link = rope->links()[i].get();
        // Each link gets back its own earlier state, so the first one stays held while the others
        // are freed.
        EXPECT_EQ(link->isKinematic(), kinematic[i]) << i;
        EXPECT_EQ(link->GetComponent<HingeJoint>()->connectedAnchor(), anchors[i]) << i;
        EXPECT_FALSE(link->GetComponent<HingeJoint>()->autoConfigureConnectedAnchor());
        // The links are let go at rest; the speed they had before the reset does not return.
        EXPECT_LT(engine::Magnitude(link->velocity()), 1e-4f) << i;
    }
    // Then it swings under gravity again.
    Frames(10);
    // Link 3 is the model at the end of the chain.
    EXPECT_GT(engine::Magnitude(rope->links()[3]->velocity()), 1e-3f);
}

TEST_F(BonusItemTest, AnItemWithoutAModelIsNeverHitAndARopeWithoutLinksHoldsNothing) {
    LogCapture log;
    BonusItem* bare = Item(1, 0, /*withModel=*/false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Model"));
    int raised = 0;
    bare->onHit.Add([&] { ++raised; });
    // Without a model the hit is ignored completely: the item is not marked as hit and no event is
    // raised.
    bare->Hit();
    EXPECT_FALSE(bare->IsHit());
    EXPECT_EQ(raised, 0);
    bare->ResetBonusItem();

    // A rope whose only body is its anchor: the item hangs from nothing and is no link.
    GameObject* item = GameObject::Create("Item");
    item->SetActive(false);
    GameObject* rope = GameObject::Create("Rope", item->transform());
    GameObject::Create("Anchor", rope->transform())->AddComponent<Rigidbody>();
    rope->AddComponent<Rope>();
    GameObject* model = GameObject::Create("Model", item->transform());
    model->AddComponent<engine::BoxCollider>();
    model->AddComponent<Rigidbody>();
    auto* hanging = item->AddComponent<BonusItem>();
    item->SetActive(true);
    // Joining happens at the first frame, so without this step the missing hinge would prove
    // nothing.
    Frames(1);
    // The anchor is not counted as a link, so there is no last body to hang from and the model
    // gets no hinge, although it has a body of its own.
    EXPECT_EQ(hanging->rope()->GetLastBody(), nullptr);
    EXPECT_EQ(model->GetComponent<HingeJoint>(), nullptr);
}

}  // namespace
