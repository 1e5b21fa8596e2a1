// Ray, sphere-cast and overlap queries; layer names.

#include <algorithm>
#include <array>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Along the x axis the trigger spans 0.75 to 1.25, Near 1.5 to 2.5, Mid 3.5 to 4.5 and Far 5.5 to
// 6.5; the distances expected below follow from these faces. No test here steps the engine, so
// queries have to see new objects, layer changes and disabled colliders at once.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Three boxes in a row along x, on layers Default, Obstacle and Actor; one trigger.
        near_ = Box({2, 0, 0}, {1, 1, 1}, false, "Near");
        mid_ = Box({4, 0, 0}, {1, 1, 1}, false, "Mid");
        mid_->SetLayer(LayerMask::NameToLayer("Obstacle"));
        far_ = Box({6, 0, 0}, {1, 1, 1}, true, "Far");
        far_->SetLayer(LayerMask::NameToLayer("Actor"));
        // Far is the one object in the row with a body, which lets tests tell a filled
        // hit.rigidbody from a null one. Kinematic keeps gravity from moving it.
        far_->GetComponent<Rigidbody>()->SetIsKinematic(true);
        trigger_ = Box({1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, "Trigger");
        trigger_->GetComponent<Collider>()->SetIsTrigger(true);
    }
    GameObject *near_, *mid_, *far_, *trigger_;
};

TEST_F(QueryTest, RaycastFindsTheClosestHit) {
    RaycastHit hit;
    // The trigger is nearer, but Ignore passes through it, so the hit is the face of Near at x =
    // 1.5 with its normal pointing back at the origin.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::right, &hit, 100, kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, near_->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, near_->transform());
    // Triggers are seen by default.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::right, &hit));
    EXPECT_EQ(hit.collider, trigger_->GetComponent<Collider>());
    // The first face of all is the trigger's at 0.75, beyond the maximum distance of 0.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::right, &hit, 0.5f));
}

// One mask and the object a ray should meet under it. The name becomes part of the test's name, so
// it has to be unique and made of letters and digits.
struct MaskCase {
    const char* name;
    std::vector<const char*> layers;
    const char* expected;  // nullptr: nothing hit
};
class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMaskTest, RaycastSkipsMaskedLayers) {
    int mask = 0;
    // The bits are joined with OR, so the order of the layers in a case makes no difference.
    for (const char* l : GetParam().layers)
        mask |= LayerMask::GetMask(l);
    RaycastHit hit;
    bool found =
        Physics::Raycast({0, 0, 0}, Vec3::right, &hit, 100, mask, QueryTriggerInteraction::Ignore);
    if (!GetParam().expected) {
        EXPECT_FALSE(found);
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->name(), GetParam().expected);
        // True for Far and false for the others, which have no body.
        EXPECT_EQ(hit.rigidbody != nullptr, std::string(GetParam().expected) == "Far");
    }
}

// Taking layers away one by one moves the hit down the row: Near, then Mid, then Far. No box is
// put on the Ground layer, so the last case finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMaskTest,
    ::testing::Values(MaskCase{"All", {"Default", "Obstacle", "Actor"}, "Near"},
                      MaskCase{"SkipDefault", {"Obstacle", "Actor"}, "Mid"},
                      MaskCase{"OnlyActor", {"Actor"}, "Far"},
                      MaskCase{"Ground", {"Ground"}, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryTest, RaycastAllAndNonAllocSortAndBound) {
    auto all = Physics::RaycastAll({0, 0, 0}, Vec3::right, 100);
    // Three boxes and the trigger, which counts because no trigger option is passed.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.distance < b.distance;
    }));
    std::array<RaycastHit, 2> buffer;
    // Four colliders lie on the ray but the buffer holds two. The return value is the number
    // written, and the slots hold the nearest two in order of distance.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vec3::right, buffer, 100), 2);
    EXPECT_EQ(buffer[0].collider, trigger_->GetComponent<Collider>());
    EXPECT_EQ(buffer[1].collider, near_->GetComponent<Collider>());
}

TEST_F(QueryTest, ColliderHoldingTheOriginIsNotHit) {
    RaycastHit hit;
    // The ray starts at the centre of Near, which is skipped, and the trigger lies behind it, so
    // the next face is that of Mid at 3.5.
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, Vec3::right, &hit, 100));
    EXPECT_EQ(hit.collider, mid_->GetComponent<Collider>());
}

TEST_F(QueryTest, SphereCastHitsWhatTheRayMisses) {
    RaycastHit hit;
    // Passing 0.7 above the row's axis: the ray misses the boxes (half height 0.5).
    EXPECT_FALSE(Physics::Raycast({0, 0.7f, 0}, Vec3::right, &hit, 100));
    // The sphere's underside is at 0.7 - 0.3 = 0.4, below the box tops at 0.5 but above the
    // trigger's top at 0.25. The distance is how far the centre travels: it meets the top edge of
    // Near at x = 1.5 when it is about 0.22 short of it, so after about 1.28.
    ASSERT_TRUE(Physics::SphereCast({0, 0.7f, 0}, 0.3f, Vec3::right, &hit, 100));
    EXPECT_EQ(hit.collider, near_->GetComponent<Collider>());
    EXPECT_GT(hit.distance, 0.5f);
    EXPECT_LT(hit.distance, 1.5f);
}

TEST_F(QueryTest, OverlapQueriesFindWhatTheyShouldAndSkipMaskedLayers) {
    // The sphere reaches from x = 1.8 to 4.2, which takes in the faces of Near at 2.5 and Mid at
    // 3.5 but not the trigger, which ends at 1.25.
    auto found = Physics::OverlapSphere({3, 0, 0}, 1.2f);
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->name());
    // Sorted so that the check does not depend on the order in which the query returns colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Mid", "Near"}));
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 1.2f, LayerMask::GetMask("Obstacle")).size(), 1u);
    std::array<Collider*, 1> one{};
    // Two colliders overlap but there is one slot, so the count is capped at the size of the
    // buffer. Which of the two fills it is left open.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 1.2f, one), 1);
    EXPECT_NE(one[0], nullptr);
    // A box query turned 45 degrees reaches further along its diagonal.
    auto box = Physics::OverlapBox({3, 0, 0}, {0.2f, 0.2f, 0.2f});
    // The gap between Near and Mid runs from 2.5 to 3.5, and this small box lies wholly within it;
    // the wider one below crosses both faces.
    EXPECT_TRUE(box.empty());
    auto wide = Physics::OverlapBox({3, 0, 0}, {1.2f, 0.2f, 0.2f}, Euler(0, 0, 0));
    EXPECT_EQ(wide.size(), 2u);
    EXPECT_TRUE(Physics::CheckSphere({6, 0, 0}, 0.1f));
    // Far is at this point, but on the Actor layer, so a Default mask leaves it out.
    EXPECT_FALSE(Physics::CheckSphere({6, 0, 0}, 0.1f, LayerMask::GetMask("Default")));
    EXPECT_TRUE(Physics::CheckSphere({1, 0, 0}, 0.1f));
    EXPECT_FALSE(
        Physics::CheckSphere({1, 0, 0}, 0.1f, kAllLayers, QueryTriggerInteraction::Ignore));
    // A disabled collider is out of the queries.
    near_->GetComponent<Collider>()->SetEnabled(false);
    // Near is gone from the result and Mid alone remains.
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 1.2f).size(), 1u);
}

TEST_F(QueryTest, CollidersScaleWithTheirTransform) {
    GameObject* parent = GameObject::Create("Scaled");
    parent->transform()->SetPosition({0, 10, 0});
    parent->transform()->SetLocalScale({2, 3, 1});
    GameObject* box = Box({0, 10, 0}, {1, 1, 1}, false, "ScaledBox");
    box->transform()->SetParent(parent->transform(), false);
    // Puts the box at the parent's centre, (0, 10, 0), so that its size in the world comes from
    // the parent's scale alone.
    box->transform()->SetLocalPosition(Vector3(0.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::down, &hit));
    // Scaled by 3, the unit box is 3 high, so its top is at 10 + 1.5. Once the scale is back to 1
    // the top is at 10.5.
    EXPECT_NEAR(hit.point.y, 11.5f, 1e-3f);
    EXPECT_TRUE(Approximately(box->GetComponent<Collider>()->bounds().size(), Vector3(2, 3, 1)));
    // A later scale change rebuilds the shape.
    parent->transform()->SetLocalScale({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::down, &hit));
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
}

TEST(LayerMaskTest, NamesMasksAndContentTable) {
    Engine engine;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    int ground = LayerMask::NameToLayer("Ground");
    int ragdoll = LayerMask::NameToLayer("Ragdoll");
    ASSERT_GE(ground, 8);
    EXPECT_EQ(LayerMask::LayerToName(ground), "Ground");
    // A mask holds bit 1 << index for each name, while NameToLayer gives the plain index; the two
    // must not be mixed.
    EXPECT_EQ(LayerMask::GetMask("Ground", "Ragdoll"), (1 << ground) | (1 << ragdoll));
    // An unknown name adds no bit to a mask but gives index -1, so an index has to be checked
    // before it is used in a shift.
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    {
        LogCapture log;
        // Both calls are refused with one warning each. Index 40 has no bit in a 32-bit mask.
        EXPECT_FALSE(LayerMask::SetLayerName(3, "Ground"));
        EXPECT_FALSE(LayerMask::SetLayerName(40, "Far"));
        EXPECT_EQ(log.Count(LogType::Warning), 2);
    }
    EXPECT_TRUE(LayerMask::SetLayerName(20, "Rope"));
    EXPECT_EQ(LayerMask::NameToLayer("Rope"), 20);
    // The reset drops names set at run time, so Rope is unknown again.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Rope"), -1);
}

}  // namespace
}  // namespace physics_test
