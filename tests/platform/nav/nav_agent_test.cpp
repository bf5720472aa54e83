// Agents walked by the navigation system: paths, arrival, remaining
// distance, stopping, warping and what happens without a mesh.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_test_util.h"

namespace {

using namespace platform;
using nav::PathStatus;
using nav_test::NavWorld;

// Steps until `done` holds or `seconds` pass; false on time-out.
template <class Done>
bool StepUntil(NavWorld& w, float seconds, Done done) {
  // The cast drops any part of a frame. A time shorter than one frame runs no step and returns
  // false without asking done.
  const int frames = static_cast<int>(seconds / nav_test::kFrame);
  for (int i = 0; i < frames; ++i) {
    // Steps before it asks, so done sees the world after a frame and a change made just before the
    // call has had one step to take effect.
    w.Step();
    if (done()) return true;
  }
  return false;
}

// Returns a copy, so a stored result is a snapshot that later steps do not change.
glm::vec3 Pos(const nav::NavAgent& a) { return a.GetTransform().Position(); }

TEST(NavAgent, WalksAroundTheWallAndArrives) {
  NavWorld w;
  w.Wall();
  nav::NavAgent& a = w.Agent("Walker", {0, 0, -5});
  w.Step();  // bake, place
  ASSERT_TRUE(w.navigation.ActiveMesh());
  // The mesh's own answer is the yardstick for the agent's remaining distance and, at the end, for
  // its travel time.
  const float planned = w.surface->Mesh()->FindPath({0, 0, -5}, {0, 0, 5}).Length();
  a.SetDestination({0, 0, 5});
  ASSERT_TRUE(StepUntil(w, 1, [&] { return a.HasPath(); }));
  EXPECT_EQ(a.Status(), PathStatus::Complete);
  EXPECT_NEAR(a.RemainingDistance(), planned, 1.0f);

  float lastRemaining = a.RemainingDistance();
  float previousZ = Pos(a).z;
  bool crossedBesideTheWall = false;
  // Counts frames, not seconds; it is divided by 60 where seconds are needed.
  int second = 0;
  const bool arrived = StepUntil(w, 30, [&] {
    const glm::vec3 p = Pos(a);
    // Looks only at the frame in which z passes from negative to non-negative. The wall spans x
    // from -10 to 10, so going round it means crossing with |x| above 10.
    if (previousZ < 0 && p.z >= 0) crossedBesideTheWall = std::abs(p.x) > 10.0f;
    previousZ = p.z;
    // Heading follows the walk.
    const glm::vec3 v = a.Velocity();
    // Direction is compared only at a clear walking pace, since a velocity near zero has no useful
    // heading and cannot be normalized. A dot product of 0.7 allows about 45 degrees of lag in the
    // turn.
    if (glm::length(glm::vec2(v.x, v.z)) > 2.0f) {
      const glm::vec3 f = a.GetTransform().Forward();
      EXPECT_GT(glm::dot(glm::normalize(glm::vec3(v.x, 0, v.z)), glm::normalize(glm::vec3(f.x, 0, f.z))), 0.7f);
    }
    // Compared once every 60 frames, so small ups and downs between single frames do not fail the
    // test.
    if (++second % 60 == 0) {
      EXPECT_LT(a.RemainingDistance(), lastRemaining) << "after " << second / 60 << " s";
      lastRemaining = a.RemainingDistance();
    }
    return a.RemainingDistance() < 0.05f;
  });
  ASSERT_TRUE(arrived) << "still " << a.RemainingDistance() << " to go at " << Pos(a).x << ", " << Pos(a).z;
  EXPECT_TRUE(crossedBesideTheWall);
  EXPECT_LT(glm::distance(Pos(a), glm::vec3(0, 0, 5)), 0.3f);
  EXPECT_TRUE(a.HasPath()) << "an agent at its end still has its path";
  EXPECT_EQ(a.Status(), PathStatus::Complete);
  EXPECT_FALSE(a.PathPending());
  // Walking took about as long as the path at its speed.
  EXPECT_LT(second / 60.0f, planned / a.speed + 3.0f);
}

TEST(NavAgent, StatusForReachableUnreachableAndOffMeshEnds) {
  struct Case {
    const char* what;
    glm::vec3 to;
    PathStatus status;
    bool hasPath;
    bool moves;
  };
  const Case cases[] = {
      {"open ground", {-6, 0, 6}, PathStatus::Complete, true, true},
      {"inside the walled yard", {10, 0, 11}, PathStatus::Partial, true, true},
      {"far outside the level", {200, 0, 200}, PathStatus::Invalid, false, false},
      {"high above the level", {0, 40, 0}, PathStatus::Invalid, false, false},
  };
  // Each case gets a fresh world, so neither a position nor a path carries over from the one
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavWorld w;
    // The four boxes close off a yard around (10, 11). West is centred on x = 6 and 1 thick, so
    // its inner face is at 6.5; the others give 13.5 in x, and 7.5 and 14.5 in z.
    w.Box("North", {10, 1.5f, 15}, {8, 3, 1});
    w.Box("South", {10, 1.5f, 7}, {8, 3, 1});
    w.Box("East", {14, 1.5f, 11}, {1, 3, 9});
    w.Box("West", {6, 1.5f, 11}, {1, 3, 9});
    nav::NavAgent& a = w.Agent("Walker", {0, 0, 0});
    w.Step();
    a.SetDestination(c.to);
    // The result is ignored on purpose: a Partial path may settle with more than 0.05 left and run
    // the full 20 seconds. The checks below decide the case.
    StepUntil(w, 20, [&] { return !a.PathPending() && a.RemainingDistance() < 0.05f && glm::length(a.Velocity()) < 0.01f; });
    EXPECT_EQ(a.Status(), c.status) << nav::PathStatusName(a.Status());
    EXPECT_EQ(a.HasPath(), c.hasPath);
    // The agent starts at the origin, so the length of its position is the distance it has moved.
    EXPECT_EQ(glm::length(Pos(a)) > 1.0f, c.moves);
    if (c.status == PathStatus::Partial) {
      // At the nearest spot it can reach, outside the yard (an end on the
      // mesh's edge is reached to within the agent's radius).
      EXPECT_LT(a.RemainingDistance(), 0.5f);
      EXPECT_FALSE(Pos(a).x > 6.5f && Pos(a).x < 13.5f && Pos(a).z > 7.5f && Pos(a).z < 14.5f);
      // The nearest outer wall faces are 4.5 from the yard's middle, which leaves 1.5 for the
      // clearance an agent keeps.
      EXPECT_LT(glm::distance(Pos(a), c.to), 6.0f);
    }
    if (c.status == PathStatus::Invalid) {
      EXPECT_EQ(a.RemainingDistance(), 0.0f);
    }
  }
}

TEST(NavAgent, WithoutAMeshStandsStillInvalidAndSaysSoOnce) {
  // False leaves out the NavSurface only; the ground is still there, but nothing bakes it.
  NavWorld w(false);
  nav::NavAgent& a = w.Agent("Lost", {1, 0, 1});
  log::Capture log;
  a.SetDestination({5, 0, 5});
  w.Step(30);
  EXPECT_EQ(a.Status(), PathStatus::Invalid);
  EXPECT_FALSE(a.HasPath());
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_EQ(Pos(a), glm::vec3(1, 0, 1));
  // Thirty frames with a waiting destination must give one warning, not one per frame.
  EXPECT_EQ(log.Count("WARNING: NavSystem: no navigation mesh in the scene; agents stand still"), 1u);
}

TEST(NavAgent, MeshGoingAwayMidWalkLeavesTheAgentInvalid) {
  NavWorld w;
  nav::NavAgent& a = w.Agent("Walker", {-8, 0, 0});
  w.Step();
  a.SetDestination({8, 0, 0});
  w.Step(30);
  ASSERT_TRUE(a.HasPath());
  // Destroys just the surface component; the level and its ground colliders stay in the scene.
  w.scene.Destroy(w.surface);
  // One frame lets the loss of the mesh take effect before the resting position is noted; the
  // agent must then not move at all.
  w.Step();
  const glm::vec3 at = Pos(a);
  w.Step(30);
  EXPECT_EQ(a.Status(), PathStatus::Invalid);
  EXPECT_FALSE(a.HasPath());
  EXPECT_EQ(Pos(a), at);
  EXPECT_EQ(w.navigation.ActiveMesh(), nullptr);
}

TEST(NavAgent, OffTheMeshWarnsThenWarpBringsItBack) {
  NavWorld w;
  nav::NavAgent& a = w.Agent("Far", {100, 0, 100});
  // Capturing starts before the first step, because that frame already logs the warning.
  log::Capture log;
  w.Step();
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_EQ(a.Status(), PathStatus::Invalid);
  EXPECT_TRUE(log.Contains("WARNING: NavAgent Far is off the navigation mesh at (100.0, 0.0, 100.0)"));
  // Two more seconds off the mesh must not repeat the warning.
  w.Step(120);
  EXPECT_EQ(log.Count("WARNING: NavAgent Far is off the navigation mesh at (100.0, 0.0, 100.0)"), 1u);

  a.Warp({2, 0.5f, 2});
  w.Step();
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_NEAR(Pos(a).y, 0.0f, 0.3f) << "put on the ground";
  a.SetDestination({-4, 0, 2});
  EXPECT_TRUE(StepUntil(w, 10, [&] { return a.HasPath() && a.RemainingDistance() < 0.05f; }));
  EXPECT_EQ(a.Status(), PathStatus::Complete);
}

TEST(NavAgent, StoppedAgentHoldsItsPathAndResumes) {
  NavWorld w;
  nav::NavAgent& a = w.Agent("Walker", {-8, 0, 0});
  w.Step();
  a.SetDestination({8, 0, 0});
  w.Step(60);
  a.SetStopped(true);
  // One frame for the stop to take hold; only movement after it counts as coasting.
  w.Step();
  const glm::vec3 at = Pos(a);
  w.Step(60);
  EXPECT_LT(glm::distance(Pos(a), at), 0.01f) << "a stopped agent does not coast";
  EXPECT_TRUE(a.HasPath());
  a.SetStopped(false);
  // No new SetDestination is given, so arriving proves that the held path was picked up again.
  EXPECT_TRUE(StepUntil(w, 10, [&] { return a.RemainingDistance() < 0.05f; }));
  EXPECT_LT(glm::distance(Pos(a), glm::vec3(8, 0, 0)), 0.3f);
}

TEST(NavAgent, StoppingDistanceAndRotationControl) {
  NavWorld w;
  nav::NavAgent& a = w.Agent("Walker", {-8, 0, 0});
  a.stoppingDistance = 3;
  a.updateRotation = false;
  const glm::quat facing = a.GetTransform().Rotation();
  w.Step();
  a.SetDestination({8, 0, 0});
  w.Step(600);
  EXPECT_NEAR(Pos(a).x, 5.0f, 0.7f) << "halts about 3 short of the end";
  // The remaining distance runs to the destination at x = 8, not to the halting point near 8 - 3 =
  // 5, so it stays near 3 instead of falling to zero.
  EXPECT_NEAR(a.RemainingDistance(), 3.0f, 0.7f);
  EXPECT_EQ(a.GetTransform().Rotation(), facing) << "the game turns it itself";
}

TEST(NavAgent, ResetPathAndSameDestination) {
  NavWorld w;
  nav::NavAgent& a = w.Agent("Walker", {-8, 0, 0});
  w.Step();
  a.SetDestination({8, 0, 0});
  w.Step(20);
  ASSERT_TRUE(a.HasPath());
  // The same destination every frame keeps the path it has.
  for (int i = 0; i < 20; ++i) {
    // The target is 0.01 off the first one and still counts as the same, so no new search may
    // start in any of these frames.
    a.SetDestination({8, 0, 0.01f});
    w.Step();
    EXPECT_TRUE(a.HasPath());
    EXPECT_FALSE(a.PathPending());
  }
  a.ResetPath();
  // Gives the agent a second to slow down before its speed is checked.
  w.Step(60);
  EXPECT_FALSE(a.HasPath());
  EXPECT_LT(glm::length(a.Velocity()), 0.01f);
  EXPECT_EQ(a.RemainingDistance(), 0.0f);
}

TEST(NavAgent, FullCrowdAndDestroyedAgents) {
  physics::PhysicsWorld physics;
  // NavWorld uses the default crowd size, so this scene is built by hand to get room for just 2
  // agents. As there, the scene is declared after the systems so that it is destroyed first.
  nav::NavSystem navigation(2);
  Scene scene;
  scene.GetServices().physics = &physics;
  scene.AddSystem(&physics);
  scene.AddSystem(&navigation);
  Object& level = scene.CreateObject("Level");
  Object& ground = scene.CreateObject("Ground", &level.GetTransform());
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->size = {20, 1, 20};
  level.AddComponent<nav::NavSurface>();
  nav::NavAgent* agents[3];
  for (int i = 0; i < 3; ++i) {
    Object& o = scene.CreateObject("Agent" + std::to_string(i));
    o.GetTransform().SetPosition({static_cast<float>(i * 2), 0, 0});
    agents[i] = o.AddComponent<nav::NavAgent>();
  }
  log::Capture log;
  scene.Frame(nav_test::kFrame);
  EXPECT_EQ(navigation.ActiveAgentCount(), 2);
  EXPECT_TRUE(log.Contains("WARNING: NavSystem: more than 2 agents; Agent2 stands still"));
  // One goes: the waiting one takes its place within a second.
  scene.Destroy(&agents[0]->GetObject());
  // Seventy frames are a little over the second that the waiting agent may need to get its place.
  for (int i = 0; i < 70; ++i) scene.Frame(nav_test::kFrame);
  EXPECT_EQ(navigation.ActiveAgentCount(), 2);
  EXPECT_TRUE(agents[2]->IsOnNavMesh());
  agents[2]->SetDestination({0, 0, 6});
  for (int i = 0; i < 400; ++i) scene.Frame(nav_test::kFrame);
  EXPECT_LT(glm::distance(agents[2]->GetTransform().Position(), glm::vec3(0, 0, 6)), 0.5f);
}

TEST(NavAgent, TwoScenesWalkOnlyTheirOwnAgents) {
  NavWorld a;
  NavWorld b;
  nav::NavAgent& inA = a.Agent("InA", {-3, 0, 0});
  nav::NavAgent& inB = b.Agent("InB", {3, 0, 0});
  // Set before the first step, when no mesh is baked yet, so the request has to survive until
  // there is one.
  inB.SetDestination({3, 0, 6});
  for (int i = 0; i < 120; ++i) {
    a.Step();
    b.Step();
  }
  EXPECT_EQ(a.navigation.ActiveAgentCount(), 1);
  EXPECT_EQ(b.navigation.ActiveAgentCount(), 1);
  // Put on the mesh, and left there.
  EXPECT_LT(glm::distance(Pos(inA), glm::vec3(-3, 0, 0)), 0.02f);
  EXPECT_LT(glm::distance(Pos(inB), glm::vec3(3, 0, 6)), 0.3f);
}

}  // namespace
