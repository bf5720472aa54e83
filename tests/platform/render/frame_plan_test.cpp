// What each camera draws and in which order, without any graphics API.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/frame_plan.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_look.h"
#include "platform/render/primitives.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"

using namespace platform;
using namespace platform::render;

namespace {

class RenderFramePlan : public ::testing::Test {
 protected:
  Scene scene;
  ParticleLooks looks;

  // The camera stands at z = -10 and looks along +z, so a larger z is farther away.
  Camera& AddCamera(float depth = 0) {
    auto& o = scene.CreateObject("Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    auto* c = o.AddComponent<Camera>();
    c->depth = depth;
    return *c;
  }
  MeshRenderer& AddMesh(const char* name, glm::vec3 at, MaterialPtr m = nullptr) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = LoadMesh("Cube");
    if (m) r->SetSharedMaterial(m);
    return *r;
  }
  SpriteRenderer& AddSprite(const char* name, glm::vec3 at, int sorting) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(nullptr);
    r->sortingOrder = sorting;
    return *r;
  }
  // Collects the scene anew on each call, so edits made between two calls show up in the second
  // plan.
  CameraPlan Plan(Camera& c) { return PlanCamera(CollectScene(scene), c, looks); }
  static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items) out.push_back(i.source->GetObject().Name());
    return out;
  }
};

}  // namespace

// The cameras are made out of order, with the disabled and inactive ones at depths between the
// other two, so neither creation order nor a missed check gives the expected list.
TEST_F(RenderFramePlan, CamerasDrawByDepthAndSkipDisabledOnes) {
  Camera& menu = AddCamera(1);
  Camera& game = AddCamera(-1);
  Camera& off = AddCamera(0);
  off.SetEnabled(false);
  Camera& inactive = AddCamera(0.5f);
  inactive.GetObject().SetActive(false);
  EXPECT_EQ(CamerasInDrawOrder(scene), (std::vector<Camera*>{&game, &menu}));
}

// Each object but Shown has one reason of its own to be left out: layer, enabled flag, active
// flag, no mesh, behind the camera at z = -10, or far outside the view to the left.
TEST_F(RenderFramePlan, LayersOutsideTheMaskAndSwitchedOffRenderersAreLeftOut) {
  Camera& c = AddCamera();
  c.cullingMask = ~(1u << 8);
  AddMesh("Shown", {0, 0, 0});
  AddMesh("OtherLayer", {1, 0, 0}).GetObject().SetLayer(8);
  AddMesh("Disabled", {-1, 0, 0}).SetEnabled(false);
  AddMesh("Inactive", {0, 1, 0}).GetObject().SetActive(false);
  AddMesh("NoMesh", {0, -1, 0}).mesh.reset();
  AddMesh("Behind", {0, 0, -20});
  AddMesh("FarLeft", {-100, 0, 0});
  EXPECT_EQ(Names(Plan(c).opaque), std::vector<std::string>{"Shown"});
  c.cullingMask = 1u << 8;
  // Swapping the mask brings in only the object on layer 8; the other reasons still hold, and
  // Shown drops out because its layer is no longer drawn.
  EXPECT_EQ(Names(Plan(c).opaque), std::vector<std::string>{"OtherLayer"});
}

TEST_F(RenderFramePlan, SeeThroughThingsGoAfterOpaqueOnesBySortingOrderThenFarToNear) {
  Camera& c = AddCamera();
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  AddMesh("Wall", {0, 0, 3});
  AddSprite("NearLow", {0, 0, -2}, 0);
  AddSprite("FarLow", {0, 0, 5}, 0);
  AddSprite("FarHigh", {0, 0, 6}, 2);
  AddSprite("NearHigh", {0, 0, 0}, 2);
  AddMesh("Glass", {0, 0, 1}, glass);
  AddSprite("Twin1", {1, 0, 1}, 1);
  AddSprite("Twin2", {-1, 0, 1}, 1);  // same depth: creation order
  const CameraPlan p = Plan(c);
  EXPECT_EQ(Names(p.opaque), std::vector<std::string>{"Wall"});
  // Sorting order decides first: order 0 runs from z = 5 over 1 to -2, then come the twins with
  // order 1, then order 2 from 6 to 0. Glass has no order set and sorts with the 0 group.
  EXPECT_EQ(Names(p.transparent),
            (std::vector<std::string>{"FarLow", "Glass", "NearLow", "Twin1", "Twin2", "FarHigh", "NearHigh"}));
  // Neighbours are compared in reverse: nothing may belong before the item ahead of it. For the
  // twins, equal in order and depth, this also has to be false, as a strict ordering demands.
  for (size_t i = 1; i < p.transparent.size(); ++i) EXPECT_FALSE(DrawsBefore(p.transparent[i], p.transparent[i - 1]));
}

TEST_F(RenderFramePlan, EachSubmeshWithAMaterialIsItsOwnItem) {
  Camera& c = AddCamera();
  MeshRenderer& r = AddMesh("Split", {0, 0, 0});
  auto mesh = MakeBox();
  const uint32_t half = static_cast<uint32_t>(mesh->indices.size() / 2);
  // Each pair is the first index and the index count, so the two halves cover the box without
  // overlap.
  mesh->submeshes = {{0, half}, {half, half}};
  r.mesh = mesh;
  auto a = std::make_shared<Material>(), b = std::make_shared<Material>();
  b->transparent = true;
  // Materials pair with submeshes by position; the opaque a and the see-through b split one
  // renderer over both lists.
  r.sharedMaterials = {a, b};
  CameraPlan p = Plan(c);
  ASSERT_EQ(p.opaque.size(), 1u);
  ASSERT_EQ(p.transparent.size(), 1u);
  EXPECT_EQ(p.opaque[0].material, a.get());
  EXPECT_EQ(p.transparent[0].submesh, 1u);
  r.sharedMaterials = {a};  // the second submesh has no material and is not drawn
  p = Plan(c);
  EXPECT_EQ(p.opaque.size(), 1u);
  EXPECT_TRUE(p.transparent.empty());
  r.sharedMaterials.clear();  // no materials at all: everything with the default
  p = Plan(c);
  EXPECT_EQ(p.opaque.size(), 2u);
  EXPECT_EQ(p.opaque[0].material, DefaultMaterial().get());
}

TEST_F(RenderFramePlan, ParticlesAndTextAreDrawnOnlyWhenThereIsSomethingToShow) {
  Camera& c = AddCamera();
  auto& fx = scene.CreateObject("Sparks");
  auto* ps = fx.AddComponent<ParticleSystem>();
  // Keeps the system empty until Emit is called.
  ps->playOnAwake = false;
  auto* label = scene.CreateObject("Label").AddComponent<TextLabel>();
  EXPECT_TRUE(Plan(c).transparent.empty());
  ps->Emit(3);
  label->text = "12/50";
  const CameraPlan p = Plan(c);
  // The three particles share one item; the label is the other.
  ASSERT_EQ(p.transparent.size(), 2u);
  const auto particles = std::find_if(p.transparent.begin(), p.transparent.end(),
                                      [](const DrawItem& i) { return i.kind == ItemKind::Particles; });
  ASSERT_NE(particles, p.transparent.end());
  EXPECT_EQ(particles->material, ParticleLooks::SoftDot().get()) << "no material named: soft dots";
}

TEST_F(RenderFramePlan, TheFirstActiveLightLightsTheFrame) {
  ScenePlan none = CollectScene(scene);
  EXPECT_GT(none.lighting.toLight.y, 0.5f) << "the default sun is above";
  auto& o = scene.CreateObject("Sun");
  o.GetTransform().SetEulerAngles({90, 0, 0});  // shining straight down
  auto* l = o.AddComponent<Light>();
  l->intensity = 2;
  l->color = {1, 0.5f, 0.25f, 1};
  const ScenePlan lit = CollectScene(scene);
  // toLight points against the light's direction: turned 90 degrees about x the light shines down,
  // so its y is 1.
  EXPECT_NEAR(lit.lighting.toLight.y, 1, 1e-5f);
  // The colour arrives already multiplied by the intensity: 2 * (1, 0.5, 0.25).
  EXPECT_EQ(lit.lighting.color, glm::vec3(2, 1, 0.5f));
}
