// Sphere overlaps: masks, triggers, bodies of several colliders, meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "physics_test_util.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/queries.h"

namespace {

using namespace platform;
using physics::QueryTriggers;
using physics_test::World;

// Checks which colliders a sphere query reports. Each table case builds a fresh OverlapScene and
// holds OverlapSphere and CheckSphere to the same expected list, so the two must agree. The later
// tests cover the default mask, a result vector used again, colliders moved or added between
// queries, and a triangle mesh. No test here advances the simulation, so a query has to pick up
// the scene's present state by itself.
constexpr int kGround = 8, kInteractable = 11, kIgnoreRaycast = 2;
constexpr uint32_t Bit(int layer) { return 1u << layer; }

// Ground (top y = 0), a detection sphere of radius 3 at (5, 0, 0), a
// trigger box spanning z 4..6, a rock, and a kinematic cart at y = 5 made
// of two boxes at x = -1 and x = 1.
struct OverlapScene : World {
  OverlapScene() {
    Ground(kGround);
    Sphere("Tree", {5, 0, 0}, 3, kInteractable);
    Box("Zone", {0, 1, 5}, {2, 2, 2}, 0, true);
    // Spans x -5.5 to -4.5 and y 0 to 1, resting on the ground's top face.
    Box("Rock", {-5, 0.5f, 0}, {1, 1, 1});
    Object& cart = scene.CreateObject("Cart");
    cart.GetTransform().SetPosition({0, 5, 0});
    // The body sits on the parent while the colliders sit on its children, so one body owns two
    // shapes that a query must report separately.
    Body(cart, true);
    for (float x : {-1.0f, 1.0f}) {
      // The parts keep the collider's default size of 1, so Back ends at x = -0.5 and Front begins
      // at x = 0.5, leaving a gap of 1 around the cart's centre.
      Object& part = scene.CreateObject(x < 0 ? "Back" : "Front", &cart.GetTransform());
      part.GetTransform().SetLocalPosition({x, 0, 0});
      part.AddComponent<BoxCollider>();
    }
    Box("Unseen", {-5, 0.5f, 5}, {1, 1, 1}, kIgnoreRaycast);
  }

  // Sorting makes the comparison independent of the order in which the query finds things.
  // Duplicates are kept, so a collider reported twice fails the test.
  std::vector<std::string> Sorted(const glm::vec3& c, float r, uint32_t mask, QueryTriggers t) {
    auto names = physics_test::Names(physics.OverlapSphere(c, r, mask, t));
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct OverlapCase {
  const char* name;
  glm::vec3 center;
  float radius;
  uint32_t mask;
  QueryTriggers triggers;
  // Must be written in alphabetical order, since only the query's result gets sorted.
  std::vector<std::string> expect;  // sorted
};

class PhysicsOverlapTable : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsOverlapTable, FindsEachTouchedColliderOnce) {
  const OverlapCase& c = GetParam();
  OverlapScene w;
  EXPECT_EQ(w.Sorted(c.center, c.radius, c.mask, c.triggers), c.expect);
  EXPECT_EQ(w.physics.CheckSphere(c.center, c.radius, c.mask, c.triggers), !c.expect.empty());
}

const auto kAll = physics::kAllLayers;
const auto kHit = QueryTriggers::Collide;
const auto kSkip = QueryTriggers::Ignore;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsOverlapTable,
    ::testing::Values(
        OverlapCase{"ground_only", {0, 0.5f, 0}, 1, kAll, kHit, {"Ground"}},
        OverlapCase{"touching_the_detection_sphere", {2.5f, 0.5f, 0}, 0.6f, kAll, kHit, {"Ground", "Tree"}},
        OverlapCase{"mask_keeps_one_layer", {2.5f, 0.5f, 0}, 0.6f, Bit(kInteractable), kHit, {"Tree"}},
        OverlapCase{"mask_without_it", {2.5f, 0.5f, 0}, 0.6f, ~Bit(kInteractable), kHit, {"Ground"}},
        OverlapCase{"inside_a_trigger", {0, 1, 5}, 0.5f, kAll, kHit, {"Zone"}},
        OverlapCase{"trigger_ignored", {0, 1, 5}, 0.5f, kAll, kSkip, {}},
        OverlapCase{"reaching_a_face", {0, 1, 3.9f}, 0.5f, kAll, kHit, {"Zone"}},
        OverlapCase{"short_of_a_face", {0, 1, 3.9f}, 0.05f, kAll, kHit, {}},
        OverlapCase{"deep_inside_a_box", {-5, 0.5f, 0}, 0.1f, kAll, kHit, {"Rock"}},
        OverlapCase{"both_parts_of_a_body", {0, 5, 0}, 0.6f, kAll, kHit, {"Back", "Front"}},
        OverlapCase{"one_part_of_a_body", {1.2f, 5, 0}, 0.6f, kAll, kHit, {"Front"}},
        OverlapCase{"all_layers_include_ignore_raycast", {-5, 0.5f, 5}, 0.2f, kAll, kHit, {"Unseen"}},
        OverlapCase{"nothing_there", {0, 50, 0}, 2, kAll, kHit, {}},
        OverlapCase{"negative_radius", {0, 0.5f, 0}, -1, kAll, kHit, {}},
        OverlapCase{"nan_centre", {kNaN, 0.5f, 0}, 1, kAll, kHit, {}},
        OverlapCase{"nan_radius", {0, 0.5f, 0}, kNaN, kAll, kHit, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsOverlap, CheckSphereLeavesIgnoreRaycastOutByDefault) {
  OverlapScene w;
  EXPECT_FALSE(w.physics.CheckSphere({-5, 0.5f, 5}, 0.2f));
  EXPECT_TRUE(w.physics.CheckSphere({-5, 0.5f, 5}, 0.2f, kAll));
  EXPECT_TRUE(physics::CheckSphere(w.scene, {0, 0.5f, 0}, 1));
}

TEST(PhysicsOverlap, TheCallersListIsClearedAndRefilled) {
  OverlapScene w;
  std::vector<Collider*> found;
  // The same vector serves all three queries. Appending would give Ground and Rock after the
  // second, and the third shows that finding nothing still empties the list.
  w.physics.OverlapSphere({0, 0.5f, 0}, 1, found);
  EXPECT_EQ(physics_test::Names(found), (std::vector<std::string>{"Ground"}));
  w.physics.OverlapSphere({-5, 0.5f, 0}, 0.1f, found);
  EXPECT_EQ(physics_test::Names(found), (std::vector<std::string>{"Rock"}));
  w.physics.OverlapSphere({0, 50, 0}, 1, found);
  EXPECT_TRUE(found.empty());
}

TEST(PhysicsOverlap, SeesMovedAndNewCollidersBeforeAnyStep) {
  OverlapScene w;
  Object* rock = w.scene.Find("Rock");
  rock->GetTransform().SetPosition({0, 20, 0});
  EXPECT_EQ(w.Sorted({0, 20, 0}, 0.1f, kAll, kHit), (std::vector<std::string>{"Rock"}));
  // The old place is checked too, as a stale copy of the shape would still answer there.
  EXPECT_TRUE(w.Sorted({-5, 0.5f, 0}, 0.1f, kAll, kHit).empty());
  // The cart moves as a whole with its transform.
  w.scene.Find("Cart")->GetTransform().SetPosition({0, 30, 0});
  EXPECT_EQ(w.Sorted({0, 30, 0}, 0.6f, kAll, kHit), (std::vector<std::string>{"Back", "Front"}));
  w.Sphere("Fresh", {0, 40, 0}, 1);
  EXPECT_EQ(w.Sorted({0, 40, 0}, 0.1f, kAll, kHit), (std::vector<std::string>{"Fresh"}));
}

TEST(PhysicsOverlap, MeshGroundIsFoundOnceAndItsTrianglesAreHitByRays) {
  World w;
  Object& ground = w.scene.CreateObject("MeshGround");
  auto* mesh = ground.AddComponent<MeshCollider>();
  // Two triangles share the diagonal from corner 0 to corner 2, which runs through the origin. The
  // sphere below touches both, yet the collider may be listed only once.
  mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
  EXPECT_EQ(physics_test::Names(w.physics.OverlapSphere({0, 0.2f, 0}, 0.5f)),
            (std::vector<std::string>{"MeshGround"}));
  EXPECT_TRUE(w.physics.OverlapSphere({0, 2, 0}, 0.5f).empty());
  // The ray comes down at x = z = 1, right on the shared diagonal, so a gap between the triangles
  // would show up as a miss.
  auto hit = w.physics.Raycast({1, 3, 1}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
  EXPECT_EQ(hit->collider, mesh);
}

}  // namespace
