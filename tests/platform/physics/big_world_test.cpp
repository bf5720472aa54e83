// A world of many static colliders is not looked at whole before each query
// or step: what moved, what is near the query or a body, and a slice of the
// rest are. The answers must still be those of a world looked at whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "physics_test_util.h"
#include "platform/physics/queries.h"

namespace {

using namespace platform;
using physics::QueryTriggers;
using physics_test::World;

constexpr int kInteractable = 11, kOther = 12;
constexpr uint32_t kMask = 1u << kInteractable;

std::string Name(int i) {
  std::string s = "S";
  s += std::to_string(i);
  return s;
}

// 400 detection spheres of radius 0.5, 3 apart, from (3, 0, 3) on; the
// origin is clear.
struct BigWorld : World {
  BigWorld() {
    for (int i = 0; i < 400; ++i)
      Sphere(Name(i), {3.0f + 3.0f * static_cast<float>(i % 20), 0, 3.0f + 3.0f * static_cast<float>(i / 20)},
             0.5f, kInteractable, true);
    Step();
  }
  SphereCollider& At(int i) { return *scene.Find(Name(i))->GetComponent<SphereCollider>(); }
  std::vector<std::string> Around(const glm::vec3& c, float r, QueryTriggers t = QueryTriggers::Collide) {
    auto names = physics_test::Names(physics.OverlapSphere(c, r, kMask, t));
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct EditCase {
  const char* name;
  std::function<void(BigWorld&)> edit;
  glm::vec3 center;
  float radius;
  QueryTriggers triggers;
  std::vector<std::string> expect;  // sorted
};

const EditCase kEdits[] = {
    {"moved from far away next to the query", [](BigWorld& w) { w.At(399).GetTransform().SetPosition({0, 0, 0.5f}); },
     {0, 0, 0}, 0.2f, QueryTriggers::Collide, {"S399"}},
    // Its old bounds already reach the query's; grown, the sphere does too.
    {"grown where the query reaches", [](BigWorld& w) { w.At(0).radius = 0.7f; }, {3.45f, 0, 2.4f}, 0.15f,
     QueryTriggers::Collide, {"S0"}},
    {"moved to a layer the query leaves out", [](BigWorld& w) { w.At(0).GetObject().SetLayer(kOther); },
     {3, 0, 3}, 0.1f, QueryTriggers::Collide, {}},
    {"made solid where triggers are left out", [](BigWorld& w) { w.At(21).isTrigger = false; }, {6, 0, 6}, 0.1f,
     QueryTriggers::Ignore, {"S21"}},
    {"switched off far from the query", [](BigWorld& w) { w.At(5).SetEnabled(false); }, {18, 0, 3}, 3.0f,
     QueryTriggers::Collide, {"S25", "S4", "S6"}},
    {"its parent moved", [](BigWorld& w) {
       Object& holder = w.scene.CreateObject("Holder");
       w.At(390).GetTransform().SetParent(&holder.GetTransform());
       w.Step();
       holder.GetTransform().SetPosition({-3.0f - 3.0f * 10, 0, -3.0f - 3.0f * 19});  // S390 to the origin
     },
     {0, 0, 0}, 0.2f, QueryTriggers::Collide, {"S390"}},
};

TEST(PhysicsBigWorld, AQueryRightAfterAnEditSeesIt) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(c.name);
    BigWorld w;
    c.edit(w);
    EXPECT_EQ(w.Around(c.center, c.radius, c.triggers), c.expect);
  }
}

// A kinematic ball between the origin and S0, listening for triggers.
struct Listener {
  explicit Listener(BigWorld& w) {
    Object& ball = w.scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({1.6f, 0, 1.6f});
    ball.AddComponent<SphereCollider>()->radius = 0.5f;
    w.Body(ball, true);
    log = ball.AddComponent<physics_test::ContactLog>();
    w.Step();
  }
  physics_test::ContactLog* log = nullptr;
};

TEST(PhysicsBigWorld, AStepTakesInEditsNearABodyAtOnceAndFarOnesWithinAFewSteps) {
  BigWorld w;
  Listener ball(w);
  EXPECT_TRUE(ball.log->Changes().empty());

  w.At(0).radius = 2.0f;  // next to the ball: the next step sees it
  w.Step();
  EXPECT_EQ(ball.log->Changes(), (physics_test::Lines{"trigger enter S0"}));

  // Far from the ball, and from any query: grown over it, it is noticed
  // within a few steps (16 at most).
  w.At(399).radius = 100.0f;
  w.Step(16);
  EXPECT_EQ(ball.log->Count("trigger enter S399"), 1u);
}

TEST(PhysicsBigWorld, OverlapListsInTheSameOrderWhateverTheQuerySize) {
  // The scanner keeps the first of two equally near: the order must not
  // depend on how much around the query was looked at.
  BigWorld w;
  const auto small = physics_test::Names(w.physics.OverlapSphere({4.5f, 0, 4.5f}, 1.7f, kMask));
  const auto large = physics_test::Names(w.physics.OverlapSphere({4.5f, 0, 4.5f}, 40.0f, kMask));
  ASSERT_EQ(small.size(), 4u);
  std::vector<std::string> sub;
  for (const auto& n : large)
    if (std::find(small.begin(), small.end(), n) != small.end()) sub.push_back(n);
  EXPECT_EQ(sub, small);
}

}  // namespace
