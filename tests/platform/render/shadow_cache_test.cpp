// Which casters go into the kept shadow map, and when it must be drawn anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/shadow_cache.h"
#include "platform/scene/scene.h"

using namespace platform;
using namespace platform::render;

namespace {

// Stands in for a renderer's frame loop. AddCaster fills the plan by hand, Sort divides its
// casters into resting and moving ones, and the cache carries what it learnt from one Sort to the
// next, so the order of calls within a test matters.
class RenderShadowCache : public ::testing::Test {
 protected:
  Scene scene;
  Material material;
  ShadowPlan plan;
  ShadowCache cache;
  ShadowCache::Split split;

  // The plan entry holds plain pointers to the renderer, the material and the mesh. The renderer
  // owns the mesh, so a test that swaps it must update the entry too.
  MeshRenderer& AddCaster(const char* name, glm::vec3 at) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = LoadMesh("Cube");
    plan.casters.push_back({ItemKind::Mesh, r, &material, 0, 0, 0, 0, r->mesh.get()});
    return *r;
  }
  // Frames sorted, and how many of them asked for the kept map to be drawn.
  int Frames(uint64_t n) {
    // Only the number of redraws is summed; split is left holding the last frame's result, which
    // the tests read afterwards.
    int redraws = 0;
    for (uint64_t i = 0; i < n; ++i) {
      cache.Sort(plan, split);
      redraws += split.redraw ? 1 : 0;
    }
    return redraws;
  }
  static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items) out.push_back(i.source->GetObject().Name());
    return out;
  }
};

}  // namespace

// One long story on a single cache: each step starts from the state the step before has left, so
// steps cannot be reordered or removed alone.
TEST_F(RenderShadowCache, WhatStandsStillIsKeptAndDrawnOnceUntilSomethingInItChanges) {
  MeshRenderer& house = AddCaster("House", {0, 0, 0});
  MeshRenderer& tree = AddCaster("Tree", {3, 0, 0});
  cache.Sort(plan, split);
  EXPECT_TRUE(split.resting.empty()) << "new casters are drawn each frame until they have stood still";
  EXPECT_EQ(Names(split.moving), (std::vector<std::string>{"House", "Tree"}));
  EXPECT_EQ(Frames(ShadowCache::kFramesAtRest), 1) << "once both rest, the kept map is drawn once";
  EXPECT_EQ(Names(split.resting), (std::vector<std::string>{"House", "Tree"}));
  EXPECT_TRUE(split.moving.empty());
  // A hundred quiet frames cost no redraw at all, which is the gain the cache is there for.
  EXPECT_EQ(Frames(100), 0);

  // A tree swaying leaves the kept map (drawn again without it) and is drawn each frame.
  tree.GetTransform().SetEulerAngles({0, 0, 5});
  // The redraw takes the tree's old shadow out of the kept map; without it the tree would cast two
  // shadows, one at rest and one swaying.
  cache.Sort(plan, split);
  EXPECT_TRUE(split.redraw);
  EXPECT_EQ(Names(split.resting), std::vector<std::string>{"House"});
  EXPECT_EQ(Names(split.moving), std::vector<std::string>{"Tree"});
  for (int i = 0; i < 10; ++i) {
    // Runs from 5 degrees down to 0.5. The first pass sets the angle the tree already has, and one
    // such still frame is not enough to count as resting.
    tree.GetTransform().SetEulerAngles({0, 0, 5.0f - static_cast<float>(i) * 0.5f});
    cache.Sort(plan, split);
    EXPECT_FALSE(split.redraw) << "the kept map still holds the house as it stands";
    EXPECT_EQ(Names(split.moving), std::vector<std::string>{"Tree"});
  }
  EXPECT_EQ(Frames(ShadowCache::kFramesAtRest), 1) << "at rest again, it goes back into the kept map";
  EXPECT_TRUE(split.moving.empty());

  // Anything else that changes a shadow draws the kept map anew.
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"a caster goes", [&] { plan.casters.pop_back(); }},
      {"the light's box moves", [&] { plan.viewProjection[3][0] += 0.5f; }},
      {"the map was lost", [&] { cache.Forget(); }},
  };
  // Each change must cost exactly one redraw, seen on the very next frame, and none in the ten
  // after it.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(Frames(1), 1);
    EXPECT_EQ(Frames(10), 0);
  }
  // An edited mesh counts as moving, as a moved mask does.
  house.mesh = MakeBox();
  // The entry still points at the former mesh and has to follow the renderer's new one.
  plan.casters[0].mesh = house.mesh.get();
  EXPECT_EQ(Frames(1), 1);
  EXPECT_EQ(Names(split.moving), std::vector<std::string>{"House"});
  EXPECT_EQ(Frames(ShadowCache::kFramesAtRest), 1);
  // The pointer stays the same here, so the change can only be noticed through the mesh's own
  // record of edits.
  house.mesh->Changed();
  EXPECT_EQ(Frames(1), 1);
  EXPECT_EQ(Names(split.moving), std::vector<std::string>{"House"});
  EXPECT_EQ(Frames(ShadowCache::kFramesAtRest), 1);
  auto& mask = scene.CreateObject("Mask");
  house.maskVolume = &mask.GetTransform();
  // Two redraws: the first takes the house out as it gains a mask, the second puts it back once it
  // has rested for the full count.
  EXPECT_EQ(Frames(ShadowCache::kFramesAtRest + 1), 2);
  // Neither the house nor its mesh moves; the mask alone makes it count as moving.
  mask.GetTransform().SetPosition({0, 0.5f, 0});
  EXPECT_EQ(Frames(1), 1);
  EXPECT_EQ(Names(split.moving), std::vector<std::string>{"House"});
}
