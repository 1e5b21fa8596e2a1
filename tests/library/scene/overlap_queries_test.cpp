// The overlap detector and the ray caster over real physics bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "library/scene/collision_detector.h"
#include "library/scene/raycaster.h"

namespace tarnwick {
namespace {

using namespace engine;

class OverlapQueriesTest : public ::testing::Test {
protected:
    // This equals the frame time passed to Step in these tests, so frames and physics steps go
    // together.
    void SetUp() override { engine.time().fixedDeltaTime = 0.01f; }

    // Settings are read when the component wakes: configure first, then activate.
    template <class T, class F>
    T* Make(const char* name, Vector3 at, F configure) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        T* c = go->AddComponent<T>();
        configure(*go, *c);
        go->SetActive(true);
        return c;
    }
    // Names count upward in order of creation, and the tests identify balls by them. Gravity is
    // off so that a ball with a body stays where it was put; without a body it is a bare collider.
    GameObject* Ball(Vector3 at, float radius, int layer = 0, bool body = true) {
        GameObject* go = GameObject::Create("Ball" + std::to_string(++made));
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        if (body) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
        }
        return go;
    }
    GameObject* Block(Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create("Block" + std::to_string(++made));
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    // Declared before the layer fields, which are therefore looked up with an engine already in
    // place.
    Engine engine;
    int made = 0;
    const int actor = LayerMask::NameToLayer("Actor");
    const int actorMask = LayerMask::GetMask("Actor");
};

// Records what a detector reports. The listeners hold the address of this object, so it must
// neither move nor die while the detector can still raise events.
struct Seen {
    std::vector<std::string> found;
    int nothing = 0;
    void Listen(CollisionDetector& d) {
        d.OnDetectCollision += [this](GameObject* go) { found.push_back(go->name()); };
        d.OnDetectNothing += [this] { ++nothing; };
    }
};

TEST_F(OverlapQueriesTest, SphereRadiusFollowsTheWorldScaleOnX) {
    Ball({2.1f, 0, 0}, 0.2f, actor);  // nearest point 1.9 away
    Ball({2.3f, 0, 0}, 0.2f, actor);  // nearest point 2.1 away
    Seen seen;
    auto* d = Make<CollisionDetector>("Detector", {0, 0, 0}, [&](GameObject& go, auto& c) {
        // Radius 1 times the x scale of 2 reaches 2 units, which falls between the two balls.
        // Using the y or z scale of 1 would find neither of them.
        go.transform()->SetLocalScale({2, 1, 1});
        c.shape = CollisionDetectorShape::Sphere;
        c.radius = 1;
        c.layerMask = actorMask;
        seen.Listen(c);
    });
    engine.Step(0.01f);
    EXPECT_EQ(seen.found, std::vector<std::string>{"Ball1"});
    EXPECT_TRUE(d->DetectedCollision());
    EXPECT_TRUE(d->detectPlayer());
    EXPECT_EQ(seen.nothing, 0);
    EXPECT_EQ(CollisionDetector::GetListenerNumber(d->OnDetectCollision), 1);
}

TEST_F(OverlapQueriesTest, ReportsAtMostResultLengthCollidersAndOnlyOnTheMask) {
    for (int i = 0; i < 4; ++i)
        Ball({0.3f * static_cast<float>(i), 0, 0}, 0.1f, actor);
    // This ball lies inside the box as well, so only the mask can keep it out.
    Ball({0, 0.2f, 0}, 0.1f, 0);  // another layer
    Seen seen;
    auto* d = Make<CollisionDetector>("Detector", {0, 0, 0}, [&](GameObject&, auto& c) {
        // The box reaches 1.5 to each side in x and so covers all four balls, the last at 0.9. It
        // is the limit of three slots that drops one; which one is left open.
        c.size = {3, 1, 1};
        c.layerMask = actorMask;
        c.resultLength = 3;
        seen.Listen(c);
    });
    engine.Step(0.01f);
    EXPECT_EQ(seen.found.size(), 3u);
    EXPECT_EQ(d->CollisionResults().size(), 3u);
    for (const auto& slot : d->CollisionResults())
        EXPECT_EQ(slot->gameObject()->layer(), actor);
}

TEST_F(OverlapQueriesTest, AFrameWithoutOverlapsRaisesNothingAndEmptiesTheSlots) {
    GameObject* ball = Ball({0, 0, 0}, 0.5f, actor);
    Seen seen;
    auto* d = Make<CollisionDetector>("Detector", {0, 0, 0}, [&](GameObject&, auto& c) {
        c.shape = CollisionDetectorShape::Sphere;
        c.radius = 1;
        c.layerMask = actorMask;
        seen.Listen(c);
    });
    engine.Step(0.01f);
    ASSERT_EQ(seen.found.size(), 1u);
    // After the move nothing overlaps: the found list keeps its one old entry, the nothing event
    // fires once, and the slots must not hold on to the ball of the frame before.
    ball->transform()->SetPosition({10, 0, 0});
    engine.Step(0.01f);
    EXPECT_EQ(seen.found.size(), 1u);
    EXPECT_EQ(seen.nothing, 1);
    EXPECT_FALSE(d->DetectedCollision());
    EXPECT_FALSE(d->detectPlayer());
    for (const auto& slot : d->CollisionResults())
        EXPECT_FALSE(slot);
}

// The ball sits in the middle of the box and is still not seen: a detector whose mask was never
// set reports nothing on every layer tested here.
TEST_F(OverlapQueriesTest, TheDefaultMaskSeesNothing) {
    Ball({0, 0, 0}, 0.5f, 0);
    Seen seen;
    Make<CollisionDetector>("Detector", {0, 0, 0}, [&](GameObject&, auto& c) {
        c.size = {1, 1, 1};
        seen.Listen(c);
    });
    engine.Step(0.01f);
    EXPECT_TRUE(seen.found.empty());
    EXPECT_EQ(seen.nothing, 1);
}

TEST_F(OverlapQueriesTest, TheBoxTurnsScalesAndOffsetsWithItsObject) {
    // A long thin box turned 45 degrees about z, its centre pushed along its own x.
    Ball({2.83f, 2.83f, 0}, 0.1f, actor, false);  // on the diagonal, 4 out
    Ball({3.39f, 3.39f, 0}, 0.1f, actor, false);  // on the diagonal, 4.8 out
    Ball({3.8f, 2.83f, 0}, 0.1f, actor, false);   // beside the box, inside its world-aligned hull
    Seen seen;
    Make<CollisionDetector>("Detector", {0, 0, 0}, [&](GameObject& go, auto& c) {
        go.transform()->SetRotation(Euler(0, 0, 45));
        go.transform()->SetLocalScale({2, 1, 1});
        // For the overlap query both offset and size are scaled, so the box covers 3 to 5 units
        // along the diagonal. The first two balls lie there at about 4 and 4.8. The third is about
        // 0.69 off the axis, more than the box's half thickness of 0.1 plus the ball's radius of
        // 0.1.
        c.centerOffset = {2, 0, 0};  // 4 world units out
        c.size = {1, 0.2f, 0.2f};    // 2 world units long
        c.layerMask = actorMask;
        seen.Listen(c);
    });
    engine.Step(0.01f);
    EXPECT_EQ(seen.found, (std::vector<std::string>{"Ball1", "Ball2"}));
}

TEST_F(OverlapQueriesTest, PointTestsHonourTheirAxisFlagsAndEnds) {
    auto* d = Make<CollisionDetector>("Detector", {1, 1, 1}, [](GameObject& go, auto& c) {
        go.transform()->SetLocalScale({2, 2, 2});
        // This point test scales the size but not the offset: the centre is at y = 1 + 1 = 2 and
        // the box runs from 1 to 3, so 3.1 is outside. The overlap query does scale the offset.
        c.centerOffset = {0, 1, 0};
        c.size = {1, 1, 1};
    });
    // World box: centre (1, 2, 1), extents 2 per axis, ends included.
    struct Case {
        Vector3 pos;
        bool x, y, z, inside;
    };
    // An axis whose flag is off is not tested at all. Therefore (50, 2.5, -50) passes on y alone,
    // and with all flags off every point counts as inside.
    const Case cases[] = {
        {{1, 2, 1}, true, true, true, true},       {{2, 3, 2}, true, true, true, true},
        {{2.1f, 2, 1}, true, true, true, false},   {{50, 2.5f, -50}, false, true, false, true},
        {{1, 3.1f, 1}, false, true, false, false}, {{50, 50, 50}, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d->CheckInsideDetector(c.pos, c.x, c.y, c.z), c.inside)
            << c.pos.x << "," << c.pos.y << "," << c.pos.z;
    }
}

TEST_F(OverlapQueriesTest, PointInOrientedBoxesWorksInLocalSpace) {
    auto* d = Make<CollisionDetector>("Detector", {0, 0, 0}, [](GameObject& go, auto& c) {
        go.transform()->SetRotation(Euler(0, 0, 90));
        c.size = {4, 1, 1};  // along the object's x, which points up the world's y
    });
    EXPECT_TRUE(d->PointInOABB({0, 2, 0}, true, true, true));  // the end counts
    EXPECT_FALSE(d->PointInOABB({2, 0, 0}, true, true, true));
    // The flags mean the box's own axes. World (2, 0, 0) becomes local (0, -2, 0), outside the
    // half size of 0.5 on y, and passes once y is left out.
    EXPECT_TRUE(d->PointInOABB({2, 0, 0}, true, false, true));

    GameObject* block = Block({5, 0, 0}, {2, 2, 2});
    auto* box = block->GetComponent<BoxCollider>();
    // The collider's box is now centred at (5, 1, 0) and spans x from 4 to 6 and y from 0 to 2.
    // Unlike the detector's own test above, this overload does not count a point on the face.
    box->SetCenter({0, 1, 0});
    EXPECT_TRUE(CollisionDetector::PointInOABB({5.9f, 1.9f, 0}, box));
    EXPECT_FALSE(CollisionDetector::PointInOABB({6, 1, 0}, box));  // the face is outside
    EXPECT_FALSE(CollisionDetector::PointInOABB({5, -0.1f, 0}, box));
}

TEST_F(OverlapQueriesTest, RaycasterFollowsTheObjectsTurnAndKeepsItsWorldLength) {
    Block({2, 0, 0}, {1, 4, 4});  // its near face at x = 1.5
    auto* ray = Make<Raycaster>("Ray", {0, 0, 0}, [](GameObject& go, auto& c) {
        go.transform()->SetRotation(Euler(0, 0, 90));  // local down points along world +x
        go.transform()->SetLocalScale({3, 3, 3});      // does not stretch the ray
        c.mask = kAllLayers;
    });
    engine.Step(0.01f);
    // The default length of 0.5 stops short of the face at 1.5. If the scale of 3 stretched the
    // ray, it would just get there.
    EXPECT_FALSE(ray->Cast());  // 0.5 long
    ray->SetLength(2);
    EXPECT_TRUE(ray->Cast());
    EXPECT_NEAR(ray->Results()[0].point.x, 1.5f, 1e-4f);
    // The normal points back toward the ray's origin.
    EXPECT_TRUE(Approximately(ray->GetNormal(), Vector3(-1, 0, 0)));
}

TEST_F(OverlapQueriesTest, RaycasterKeepsAtMostResultSizeHitsAndClearsOldOnes) {
    // The slabs are centred at y -1, -3, -5 and -7, so a ray of length 20 crosses all four and
    // only the two slots limit the result.
    for (int i = 0; i < 4; ++i)
        Block({0, -1.f - 2.f * static_cast<float>(i), 0}, {4, 0.5f, 4});
    auto* ray = Make<Raycaster>("Ray", {0, 0, 0}, [](GameObject&, auto& c) {
        c.length = 20;
        c.resultSize = 2;
        c.mask = kAllLayers;
    });
    engine.Step(0.01f);
    // No Cast was called before this: the component casts by itself during the frame.
    ASSERT_EQ(ray->Results().size(), 2u);
    EXPECT_TRUE(ray->Results()[0].collider);
    EXPECT_TRUE(ray->Results()[1].collider);
    ray->mask = 0;  // sees nothing
    EXPECT_FALSE(ray->Cast());
    // The slots are reset, not removed, so the list keeps its size and callers must check the
    // collider.
    for (const RaycastHit& hit : ray->Results()) {
        EXPECT_EQ(hit.point, Vector3(0, 0, 0));
        EXPECT_EQ(hit.collider, nullptr);
    }
    // With no usable hit the normal falls back to straight up.
    EXPECT_EQ(ray->GetNormal(), Vector3(0, 1, 0));
}

TEST_F(OverlapQueriesTest, GetNormalSkipsAHitAtTheWorldOrigin) {
    Block({-0.5f, 0, 0}, {1, 4, 4});  // its face through the origin, facing +x
    auto* ray = Make<Raycaster>("Ray", {1, 0, 0}, [](GameObject&, auto& c) {
        c.direction = {-1, 0, 0};
        c.length = 2;
        c.mask = kAllLayers;
    });
    ASSERT_TRUE(ray->Cast());
    EXPECT_TRUE(Approximately(ray->Results()[0].point, Vector3(0, 0, 0)));
    // Cleared slots also hold the point (0, 0, 0), so a real hit exactly there is passed over:
    // Cast returns true, yet the normal is the fallback and not (1, 0, 0).
    EXPECT_EQ(ray->GetNormal(), Vector3(0, 1, 0));
    // Half a unit higher the ray meets the same face at (0, 0.5, 0), and the real normal comes
    // through. Cast uses the position at the time of the call, so no frame is needed in between.
    ray->transform()->SetPosition({1, 0.5f, 0});
    ASSERT_TRUE(ray->Cast());
    EXPECT_TRUE(Approximately(ray->GetNormal(), Vector3(1, 0, 0)));
}

}  // namespace
}  // namespace tarnwick
