// Baking from colliders and the path queries on the result.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_test_util.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace {

using namespace platform;
using nav::PathStatus;
using nav_test::NavWorld;

// The level is baked on its first frame.
const nav::NavMesh& Baked(NavWorld& w) {
  w.Step();
  EXPECT_TRUE(w.surface->Mesh()) << "no mesh baked";
  return *w.surface->Mesh();
}

TEST(NavMeshBake, PathGoesAroundTheWallNotThroughIt) {
  NavWorld w;
  w.Wall();
  const nav::NavMesh& mesh = Baked(w);
  EXPECT_GT(mesh.PolygonCount(), 0);

  const nav::NavPath path = mesh.FindPath({0, 0, -5}, {0, 0, 5});
  ASSERT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
  // Round one end of the wall: 2 * sqrt(10^2 + 5^2) ~ 22.4, and a little
  // more for the clearance kept from its corners.
  EXPECT_GT(path.Length(), 22.0f);
  EXPECT_LT(path.Length(), 26.0f);
  bool passesAnEnd = false;
  for (const glm::vec3& c : path.corners) {
    EXPECT_NEAR(c.y, 0.0f, 0.3f);
    if (std::abs(c.x) > 10.0f && std::abs(c.z) < 1.5f) passesAnEnd = true;
  }
  EXPECT_TRUE(passesAnEnd);
  EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 5)), 0.0f, 0.3f);
}

TEST(NavMeshBake, OpenGroundGivesAStraightPath) {
  NavWorld w;
  const nav::NavPath path = Baked(w).FindPath({-5, 0, -5}, {5, 0, 5});
  ASSERT_EQ(path.status, PathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), std::sqrt(200.0f), 0.3f);
}

// A closed courtyard: four walls, nothing gets in.
struct Courtyard {
  explicit Courtyard(NavWorld& w) {
    w.Box("North", {10, 1.5f, 15}, {8, 3, 1});
    w.Box("South", {10, 1.5f, 7}, {8, 3, 1});
    w.Box("East", {14, 1.5f, 11}, {1, 3, 9});
    w.Box("West", {6, 1.5f, 11}, {1, 3, 9});
  }
  static constexpr glm::vec3 kInside{10, 0, 11};
};

TEST(NavMeshBake, StatusOfUnreachableAndOffMeshEnds) {
  NavWorld w;
  Courtyard yard(w);
  // A block too tall to climb: its top is walkable but out of reach.
  w.Box("Block", {-12, 1.5f, -12}, {6, 3, 6});
  const nav::NavMesh& mesh = Baked(w);

  struct Case {
    const char* what;
    glm::vec3 from, to;
    PathStatus status;
  };
  const Case cases[] = {
      {"open ground", {0, 0, 0}, {-5, 0, 5}, PathStatus::Complete},
      {"into the walled yard", {0, 0, 0}, Courtyard::kInside, PathStatus::Partial},
      {"onto the tall block", {0, 0, 0}, {-12, 3, -12}, PathStatus::Partial},
      {"end far outside the level", {0, 0, 0}, {200, 0, 200}, PathStatus::Invalid},
      {"end high in the air", {0, 0, 0}, {0, 30, 0}, PathStatus::Invalid},
      {"start outside the level", {-200, 0, 0}, {0, 0, 0}, PathStatus::Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const nav::NavPath path = mesh.FindPath(c.from, c.to);
    EXPECT_EQ(path.status, c.status);
    if (c.status == PathStatus::Invalid) {
      EXPECT_TRUE(path.corners.empty());
    } else {
      ASSERT_FALSE(path.corners.empty());
    }
    if (c.status == PathStatus::Partial) {
      // It stops short, on the ground outside.
      EXPECT_GT(glm::distance(path.corners.back(), c.to), 0.5f);
      EXPECT_NEAR(path.corners.back().y, 0.0f, 0.3f);
    }
  }
  // The yard itself is walkable: a path inside it is complete.
  EXPECT_EQ(mesh.FindPath(Courtyard::kInside, Courtyard::kInside + glm::vec3(1, 0, 1)).status,
            PathStatus::Complete);
}

TEST(NavMeshBake, NearestPointSnapsToTheGroundOrFindsNothing) {
  NavWorld w;
  const nav::NavMesh& mesh = Baked(w);
  const auto near = mesh.NearestPoint({3, 1.5f, 3});
  ASSERT_TRUE(near.has_value());
  EXPECT_NEAR(near->y, 0.0f, 0.02f) << "on the floor, not a voxel above it";
  EXPECT_NEAR(near->x, 3.0f, 0.01f);
  EXPECT_FALSE(mesh.NearestPoint({100, 0, 100}).has_value());
}

TEST(NavMeshBake, TriggersAndMovingBodiesDoNotBlock) {
  NavWorld w;
  Object& trigger = w.Wall();
  trigger.GetComponent<BoxCollider>()->isTrigger = true;
  Object& moving = w.Box("Crate", {0, 1.5f, 8}, {20, 3, 1});
  moving.AddComponent<Rigidbody>();
  const nav::NavPath path = Baked(w).FindPath({0, 0, -5}, {0, 0, 12});
  ASSERT_EQ(path.status, PathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavMeshBake, BadGeometryBakesNothingAndSaysWhy) {
  std::string error;
  EXPECT_EQ(nav::NavMesh::Bake(nav::NavGeometry{}, {}, &error), nullptr);
  EXPECT_EQ(error, "no geometry to bake");

  // A single wall has no floor wide enough for an agent.
  nav::NavGeometry pole;
  pole.AddBox(glm::mat4(1), {0, 5, 0}, {0.2f, 10, 0.2f});
  EXPECT_EQ(nav::NavMesh::Bake(pole, {}, &error), nullptr);
  EXPECT_FALSE(error.empty());

  // A stray far-off collider would make a grid of millions of cells.
  nav::NavGeometry spread;
  spread.AddBox(glm::mat4(1), {0, -0.5f, 0}, {10, 1, 10});
  spread.AddBox(glm::mat4(1), {5000, -0.5f, 0}, {10, 1, 10});
  EXPECT_EQ(nav::NavMesh::Bake(spread, {}, &error), nullptr);
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;

  // A collider scaled by a broken transform.
  nav::NavGeometry broken;
  broken.AddBox(glm::mat4(1), {0, -0.5f, 0}, {10, 1, 10});
  broken.vertices[4] = std::nanf("");
  EXPECT_EQ(nav::NavMesh::Bake(broken, {}, &error), nullptr);
  EXPECT_EQ(error, "geometry with a non-finite vertex");

  nav::BakeSettings zero;
  zero.cellSize = 0;
  EXPECT_EQ(nav::NavMesh::Bake(spread, zero, &error), nullptr);
}

TEST(NavMeshBake, SurfaceWithNothingUnderItWarnsAndHasNoMesh) {
  NavWorld w(false);
  Object& empty = w.scene.CreateObject("EmptyLot");
  empty.AddComponent<nav::NavSurface>();
  log::Capture log;
  w.Step();
  EXPECT_FALSE(empty.GetComponent<nav::NavSurface>()->Mesh());
  EXPECT_TRUE(log.Contains("WARNING: NavSurface EmptyLot: no navigation mesh (no geometry to bake)"));
}

TEST(NavMeshBake, GeometryRootAndRenderMeshes) {
  NavWorld w(false);
  // The surface sits elsewhere and bakes the level's colliders.
  Object& holder = w.scene.CreateObject("NavHolder");
  auto* surface = holder.AddComponent<nav::NavSurface>();
  surface->geometryRoot = Handle<Object>(w.level);
  w.Step();
  ASSERT_TRUE(surface->Mesh());
  EXPECT_EQ(surface->Mesh()->FindPath({0, 0, 0}, {5, 0, 5}).status, PathStatus::Complete);

  // Render meshes only when asked for: a drawn floor with no collider.
  Object& floor = w.scene.CreateObject("Floor");
  floor.GetTransform().SetPosition({100, 0, 0});
  floor.AddComponent<MeshRenderer>()->mesh = render::MakePlane(20);
  surface->geometryRoot = Handle<Object>(&floor);
  const uint64_t before = surface->Revision();
  EXPECT_FALSE(surface->Bake()) << "colliders only: the drawn floor does not count";
  EXPECT_FALSE(surface->Mesh()) << "a failed bake drops the old mesh";
  EXPECT_GT(surface->Revision(), before);
  surface->useRenderMeshes = true;
  ASSERT_TRUE(surface->Bake());
  EXPECT_EQ(surface->Mesh()->FindPath({95, 0, -5}, {105, 0, 5}).status, PathStatus::Complete);
}

}  // namespace
