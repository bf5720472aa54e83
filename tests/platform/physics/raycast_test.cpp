// Ray casts: masks, triggers, limits, bodies made of several colliders,
// and changes made since the last step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "physics_test_util.h"
#include "platform/log/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/queries.h"

namespace {

using namespace platform;
using physics::QueryTriggers;
using physics_test::World;

// Checks ray casts against boxes, spheres and meshes. The table runs single casts through RayScene
// with different masks, trigger settings, lengths and invalid numbers. The other tests cover hit
// details on bodies with child colliders, sorted lists of all hits, inherited scale, long
// distances and the free functions that take a scene. One test edits a collider step by step and
// casts after each edit, without another simulation step in between.
constexpr int kGround = 8, kWall = 9, kBall = 10, kIgnoreRaycast = 2;
constexpr uint32_t Bit(int layer) { return 1u << layer; }
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Ground (top y = 0), a trigger slab whose face is at x = 1.5, a wall
// whose face is at x = 4.5, a ball at (0, 3, 0) and a box on "Ignore
// Raycast" whose face is at x = -2.5.
struct RayScene : World {
  // Along +x at y = 1 the trigger comes before the wall, so ignoring triggers or masking layers
  // changes the answer. Straight down at x = 0 the ball, with its top at y = 3.5, hides the ground
  // in the same way.
  RayScene() {
    Ground(kGround);
    Box("TriggerZone", {2, 1, 0}, {1, 4, 4}, 0, true);
    Box("Wall", {5, 1, 0}, {1, 4, 4}, kWall);
    Sphere("Ball", {0, 3, 0}, 0.5f, kBall);
    Box("Hidden", {-3, 1, 0}, {1, 1, 1}, kIgnoreRaycast);
  }
};

struct RayCase {
  const char* name;
  glm::vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  QueryTriggers triggers;
  const char* expect;  // "" for no hit
  // Not looked at when no hit is expected.
  float distance;
};

class PhysicsRaycastTable : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRaycastTable, FindsTheNearestAllowedCollider) {
  const RayCase& c = GetParam();
  RayScene w;
  auto hit = w.physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
  if (std::string(c.expect).empty()) {
    // The streamed message is evaluated only when the check fails, which is when a hit exists, so
    // reading its object is valid there.
    EXPECT_FALSE(hit.has_value()) << "hit " << hit->object->Name();
    return;
  }
  // Leaves the test on a miss, before the lines below read the result.
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->Name(), c.expect);
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  EXPECT_TRUE(std::isfinite(hit->point.x) && std::isfinite(hit->normal.x));
}

const auto kDefault = physics::kDefaultRaycastLayers;
const auto kAll = physics::kAllLayers;
const auto kInf = physics::kInfinity;
const auto kHit = QueryTriggers::Collide;
const auto kSkip = QueryTriggers::Ignore;

// The rays that start at x = 1 pass between the ball, which ends at 0.5, and the trigger, which
// begins at 1.5. With a direction of length 10 the ground is still 1.0 away, not 0.1. Lengths of
// 1.0 and 1.6 fall on either side of the trigger's face at 1.5. Several of the invalid cases use
// the start point and downward direction that hit the ground in the first case, so the bad value
// alone must cause the miss.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycastTable,
    ::testing::Values(
        RayCase{"straight_down", {1, 1, 0}, {0, -1, 0}, kInf, kDefault, kHit, "Ground", 1.0f},
        RayCase{"direction_is_normalised", {1, 1, 0}, {0, -10, 0}, kInf, kDefault, kHit, "Ground", 1.0f},
        RayCase{"nearest_of_two", {0, 5, 0}, {0, -1, 0}, kInf, kDefault, kHit, "Ball", 1.5f},
        RayCase{"mask_skips_the_nearer", {0, 5, 0}, {0, -1, 0}, kInf, Bit(kGround), kHit, "Ground", 5.0f},
        RayCase{"trigger_hit_when_asked", {0, 1, 0}, {1, 0, 0}, kInf, kDefault, kHit, "TriggerZone", 1.5f},
        RayCase{"trigger_ignored_when_asked", {0, 1, 0}, {1, 0, 0}, kInf, kDefault, kSkip, "Wall", 4.5f},
        RayCase{"mask_of_one_layer", {0, 1, 0}, {1, 0, 0}, kInf, Bit(kWall), kHit, "Wall", 4.5f},
        RayCase{"too_short", {0, 1, 0}, {1, 0, 0}, 1.0f, kDefault, kHit, "", 0},
        RayCase{"just_long_enough", {0, 1, 0}, {1, 0, 0}, 1.6f, kDefault, kHit, "TriggerZone", 1.5f},
        RayCase{"ignore_raycast_layer_left_out_by_default", {0, 1, 0}, {-1, 0, 0}, kInf, kDefault, kHit, "", 0},
        RayCase{"ignore_raycast_layer_found_with_all", {0, 1, 0}, {-1, 0, 0}, kInf, kAll, kHit, "Hidden", 2.5f},
        RayCase{"pointing_away", {1, 1, 0}, {0, 1, 0}, kInf, kAll, kHit, "", 0},
        RayCase{"zero_direction", {1, 1, 0}, {0, 0, 0}, kInf, kAll, kHit, "", 0},
        RayCase{"nan_direction", {1, 1, 0}, {kNaN, -1, 0}, kInf, kAll, kHit, "", 0},
        RayCase{"nan_origin", {kNaN, 1, 0}, {0, -1, 0}, kInf, kAll, kHit, "", 0},
        RayCase{"zero_distance", {1, 1, 0}, {0, -1, 0}, 0.0f, kAll, kHit, "", 0},
        RayCase{"negative_distance", {1, 1, 0}, {0, -1, 0}, -5.0f, kAll, kHit, "", 0},
        RayCase{"nan_distance", {1, 1, 0}, {0, -1, 0}, kNaN, kAll, kHit, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRaycast, ReportsPointNormalAndTheChildColliderOfABody) {
  World w;
  Object& cart = w.scene.CreateObject("Cart");
  cart.GetTransform().SetPosition({0, 10, 0});
  // The body belongs to the parent, so a hit has to name the child as its object and the parent's
  // body as its rigidbody.
  Rigidbody* rb = w.Body(cart, true);
  Object& front = w.scene.CreateObject("Front", &cart.GetTransform());
  front.GetTransform().SetLocalPosition({1, 0, 0});
  auto* box = front.AddComponent<BoxCollider>();
  Object& back = w.scene.CreateObject("Back", &cart.GetTransform());
  back.GetTransform().SetLocalPosition({-1, 0, 0});
  auto* ball = back.AddComponent<SphereCollider>();

  struct Expect {
    float x;
    Collider* collider;
  };
  // A default box and a default sphere both reach 0.5 above their centre at y = 10. One set of
  // numbers therefore fits both: top at 10.5 and distance 9.5 from y = 20.
  for (const Expect& e : {Expect{1, box}, Expect{-1, ball}}) {
    auto hit = w.physics.Raycast({e.x, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, e.collider);
    EXPECT_EQ(hit->object, &e.collider->GetObject());
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, e.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  }
  // Between the two children there is nothing.
  EXPECT_FALSE(w.physics.Raycast({0, 20, 0.9f}, {0, -1, 0}, 15.0f).has_value());
}

TEST(PhysicsRaycast, AllHitsAreSortedOnePerCollider) {
  RayScene w;
  // A closed cube made of triangles: the ray crosses two of its faces.
  Object& mesh = w.scene.CreateObject("Crate");
  mesh.GetTransform().SetPosition({-6, 1, 0});
  auto* mc = mesh.AddComponent<MeshCollider>();
  std::vector<glm::vec3> v;
  // The three low bits of i choose the sign of x, y and z, so corner 5 is (0.5, -0.5, 0.5). The
  // index list below relies on this numbering.
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  mc->SetMesh(v, {0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4,
                  1, 5, 7, 1, 7, 3});

  auto names = [](const std::vector<physics::RaycastHit>& hits) {
    std::vector<std::string> out;
    // Distances are kept in rounded tenths, so the list checks order, names and distances in one
    // comparison.
    for (auto& h : hits) out.push_back(h.object->Name() + "@" + std::to_string(static_cast<int>(std::lround(h.distance * 10))));
    return out;
  };
  // At z = 0.2 the ray enters the crate off the diagonal of its face, inside a single triangle. It
  // crosses x = -6.5 and then x = -5.5, 3.5 and 4.5 from the start, and only the nearer crossing
  // may be listed.
  EXPECT_EQ(names(w.physics.RaycastAll({-10, 1, 0.2f}, {1, 0, 0}, physics::kInfinity, kAll)),
            (std::vector<std::string>{"Crate@35", "Hidden@65", "TriggerZone@115", "Wall@145"}));
  EXPECT_EQ(names(w.physics.RaycastAll({-10, 1, 0.2f}, {1, 0, 0}, physics::kInfinity, kAll, kSkip)),
            (std::vector<std::string>{"Crate@35", "Hidden@65", "Wall@145"}));
  // The default mask drops Hidden and the length of 12 drops the wall at 14.5, while the trigger
  // at 11.5 stays.
  EXPECT_EQ(names(w.physics.RaycastAll({-10, 1, 0.2f}, {1, 0, 0}, 12.0f)),
            (std::vector<std::string>{"Crate@35", "TriggerZone@115"}));
  EXPECT_TRUE(w.physics.RaycastAll({-10, 1, 0.2f}, {0, 0, 0}).empty());
}

TEST(PhysicsRaycast, SeesWhatChangedSinceTheLastStep) {
  World w;
  Object& box = w.Box("Box", {0, 0, 0}, {1, 1, 1});
  // Lets the world take in the box once, so that the edits below must replace a state it already
  // holds.
  w.Step();
  // Casts anew at each call, so every check sees the scene as it is at that moment.
  auto down = [&] { return w.physics.Raycast({0, 10, 0}, {0, -1, 0}); };
  ASSERT_TRUE(down());
  EXPECT_NEAR(down()->distance, 9.5f, 1e-3f);

  box.GetTransform().SetPosition({0, 2, 0});
  ASSERT_TRUE(down());
  EXPECT_NEAR(down()->distance, 7.5f, 1e-3f) << "moved";

  // The height of 3 puts the top at 2 + 1.5 = 3.5, which is 6.5 below the start.
  box.GetTransform().SetLocalScale({1, 3, 1});
  EXPECT_NEAR(down()->distance, 6.5f, 1e-3f) << "scaled";

  // Size and scale multiply: 5 x 3 = 15, so the top is at 2 + 7.5 = 9.5.
  box.GetComponent<BoxCollider>()->size = {1, 5, 1};
  EXPECT_NEAR(down()->distance, 0.5f, 1e-3f) << "resized: 15 tall around y = 2";

  box.GetComponent<BoxCollider>()->isTrigger = true;
  EXPECT_FALSE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, physics::kInfinity, kDefault, kSkip)) << "now a trigger";

  // Has to come before the sphere is added, because the tall box would otherwise be hit first and
  // hide it.
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(down()) << "disabled";

  Object& added = w.Sphere("Added", {0, 1, 0}, 1.0f);
  ASSERT_TRUE(down()) << "added";
  EXPECT_EQ(down()->object, &added);

  added.SetActive(false);
  EXPECT_FALSE(down()) << "deactivated";
  added.SetActive(true);
  EXPECT_TRUE(down()) << "active again";

  // The layer changes on a collider the world has already found, so the mask must be tested
  // against the current layer.
  added.SetLayer(kIgnoreRaycast);
  EXPECT_FALSE(down()) << "moved to Ignore Raycast";
}

TEST(PhysicsRaycast, ScaleComesFromTheWholeHierarchy) {
  World w;
  Object& parent = w.scene.CreateObject("Parent");
  parent.GetTransform().SetLocalScale({2, 2, 2});
  Object& child = w.scene.CreateObject("Child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 1, 0});  // world y = 2
  // The parent's scale acts on both position and radius, putting the top at y = 3, 7 below the
  // start.
  child.AddComponent<SphereCollider>()->radius = 0.5f;  // world radius 1
  auto hit = w.physics.Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

TEST(PhysicsRaycast, EndlessRaysKeepTheirPrecisionFarAway) {
  World w;
  w.Box("Far", {0, 0, 800}, {1, 1, 1});
  // Covers x 2.5 to 3.5, beside the ray, so it must not be hit although it is much closer.
  w.Box("Near", {3, 0, 0}, {1, 1, 1});
  // No length is given, so the default reach applies. The far box's front face is at z = 799.5,
  // hence 400 + 799.5 = 1199.5, and the check allows an error of only 0.01 at that range.
  auto hit = w.physics.Raycast({0, 0, -400}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Far");
  EXPECT_NEAR(hit->distance, 1199.5f, 1e-2f);
}

TEST(PhysicsRaycast, FreeFunctionsGoThroughTheScenesWorld) {
  World w;
  w.Ground();
  // Only the scene is passed; the world is reached through the services pointer that World's
  // constructor sets.
  auto hit = physics::Raycast(w.scene, {0, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
  EXPECT_EQ(physics::RaycastAll(w.scene, {0, 3, 0}, {0, -1, 0}).size(), 1u);

  // A scene without a world finds nothing and does not crash.
  Scene bare;
  // The box lies at the origin, in the way of the ray and within the sphere, so the empty results
  // come from the lack of a world and not from an empty scene.
  bare.CreateObject("Lonely").AddComponent<BoxCollider>();
  EXPECT_FALSE(physics::Raycast(bare, {0, 3, 0}, {0, -1, 0}));
  EXPECT_TRUE(physics::OverlapSphere(bare, {0, 0, 0}, 5).empty());
  EXPECT_FALSE(physics::CheckSphere(bare, {0, 0, 0}, 5));
}

}  // namespace
