// What each camera draws and in which order, without any graphics API.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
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

// Builds small scenes by hand and checks the plain data planned from them: which objects a camera
// draws, in which list and order, under which light, and what its shadow map covers. The helpers
// put objects into the fixture's one scene and return the component, so a test can change it
// before planning. Plan collects the scene anew on each call, so a change made between two calls
// shows in the second. Names turns draw items into object names, which lets a test state a draw
// order as a list of strings.
class RenderFramePlan : public ::testing::Test {
 protected:
  Scene scene;
  ParticleLooks looks;

  // The camera stands at z = -10 and looks along +z, so an object on its axis at world z is z + 10
  // away: 15 for one at z = 5. The distances in the tests below count from there unless the test
  // moves the camera.
  Camera& AddCamera(float depth = 0) {
    auto& o = scene.CreateObject("Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    auto* c = o.AddComponent<Camera>();
    c->depth = depth;
    return *c;
  }
  // A null material leaves the renderer with what it starts with. Such a mesh is still planned as
  // opaque and can cast a shadow; Wall and Crate below depend on that.
  MeshRenderer& AddMesh(const char* name, glm::vec3 at, MaterialPtr m = nullptr) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = LoadMesh("Cube");
    if (m) r->SetSharedMaterial(m);
    return *r;
  }
  // The sprite has no texture, yet it still gets a draw item, so sorting can be tested without
  // pixels.
  SpriteRenderer& AddSprite(const char* name, glm::vec3 at, int sorting) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(nullptr);
    r->sortingOrder = sorting;
    return *r;
  }
  CameraPlan Plan(Camera& c) { return PlanCamera(CollectScene(scene), c, looks); }
  // Keeps the items' order and gives one name per item, so a mesh drawn as two submeshes would be
  // listed twice. It reads through the source pointers, so the objects must still be in the scene.
  static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items) out.push_back(i.source->GetObject().Name());
    return out;
  }
};

}  // namespace

TEST_F(RenderFramePlan, CamerasDrawByDepthAndSkipDisabledOnes) {
  Camera& menu = AddCamera(1);
  Camera& game = AddCamera(-1);
  Camera& off = AddCamera(0);
  off.SetEnabled(false);
  Camera& inactive = AddCamera(0.5f);
  inactive.GetObject().SetActive(false);
  // The menu camera was made first, so creation order would fail here. The two left-out cameras
  // have depths 0 and 0.5, between -1 and 1, and would show up in the middle of the list.
  EXPECT_EQ(CamerasInDrawOrder(scene), (std::vector<Camera*>{&game, &menu}));
}

TEST_F(RenderFramePlan, LayersOutsideTheMaskAndSwitchedOffRenderersAreLeftOut) {
  Camera& c = AddCamera();
  c.cullingMask = ~(1u << 8);
  AddMesh("Shown", {0, 0, 0});
  AddMesh("OtherLayer", {1, 0, 0}).GetObject().SetLayer(8);
  AddMesh("Disabled", {-1, 0, 0}).SetEnabled(false);
  AddMesh("Inactive", {0, 1, 0}).GetObject().SetActive(false);
  AddMesh("NoMesh", {0, -1, 0}).mesh.reset();
  // The camera is at z = -10, so this one is 10 units behind it. The next is in front, but about
  // 84 degrees off the axis (100 aside at distance 10).
  AddMesh("Behind", {0, 0, -20});
  AddMesh("FarLeft", {-100, 0, 0});
  EXPECT_EQ(Names(Plan(c).opaque), std::vector<std::string>{"Shown"});
  // With the mask turned round, the same mesh is drawn: it was missing before because of its
  // layer, not its place.
  c.cullingMask = 1u << 8;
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
  // Glass sets no sorting order and sorts among the sprites of order 0, by distance: FarLow 15,
  // Glass 11, NearLow 8. Then come the twins of order 1, then order 2 with FarHigh at 16 before
  // NearHigh at 10.
  EXPECT_EQ(Names(p.transparent),
            (std::vector<std::string>{"FarLow", "Glass", "NearLow", "Twin1", "Twin2", "FarHigh", "NearHigh"}));
  // Asks of each neighbouring pair that the later item does not belong before the earlier one.
  // Equal items such as the twins pass, since neither goes before the other.
  for (size_t i = 1; i < p.transparent.size(); ++i) EXPECT_FALSE(DrawsBefore(p.transparent[i], p.transparent[i - 1]));
}

// Opaque things are drawn so that what hides others goes first: the
// ground before the wide water under it (the same mesh and look, one
// draw), and what stands on the ground before the ground, in whichever
// order they were made.
TEST_F(RenderFramePlan, OpaqueThingsThatHideOthersAreDrawnFirst) {
  Camera& c = AddCamera();
  c.GetTransform().SetPosition({0, 6, -12});
  c.GetTransform().SetEulerAngles({30, 0, 0});
  // Water and ground share this one material object as well as the mesh, which is what lets them
  // be drawn together.
  auto look = std::make_shared<Material>(glm::vec4(0.5f, 0.6f, 0.4f, 1));
  MeshRenderer& water = AddMesh("Water", {0, -0.05f, 2}, look);
  water.mesh = LoadMesh("Plane");
  water.GetTransform().SetLocalScale({24, 1, 24});
  MeshRenderer& ground = AddMesh("Ground", {0, 0, 6}, look);
  ground.mesh = LoadMesh("Plane");
  ground.GetTransform().SetLocalScale({4, 1, 4});
  AddMesh("Crate", {0, 0.5f, 8});
  AddMesh("NearCrate", {1, 0.5f, 0});
  const std::vector<std::string> order = Names(Plan(c).opaque);
  // Gives a name's place in the draw order. A name that is not there gives the list's size instead
  // of an error, so the size is checked before the places are compared.
  auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  ASSERT_EQ(order.size(), 4u);
  // Sorting by distance to the centres would fail here: the water's centre is about 15.3 from the
  // camera, the ground's 19.0 and the crate's 20.7, which would put water first and the crate last
  // of the three.
  EXPECT_LT(at("Ground"), at("Water"));
  EXPECT_EQ(at("Water"), at("Ground") + 1) << "one look, one mesh: drawn together";
  EXPECT_LT(at("Crate"), at("Ground"));
  EXPECT_LT(at("NearCrate"), at("Crate"));
}

TEST_F(RenderFramePlan, EachSubmeshWithAMaterialIsItsOwnItem) {
  Camera& c = AddCamera();
  MeshRenderer& r = AddMesh("Split", {0, 0, 0});
  auto mesh = MakeBox();
  const uint32_t half = static_cast<uint32_t>(mesh->indices.size() / 2);
  // Start and count in the index list: the two halves meet without overlapping, so together they
  // cover the whole box.
  mesh->submeshes = {{0, half}, {half, half}};
  r.mesh = mesh;
  auto a = std::make_shared<Material>(), b = std::make_shared<Material>();
  b->transparent = true;
  r.sharedMaterials = {a, b};
  CameraPlan p = Plan(c);
  ASSERT_EQ(p.opaque.size(), 1u);
  ASSERT_EQ(p.transparent.size(), 1u);
  EXPECT_EQ(p.opaque[0].material, a.get());
  // The item carries the submesh's index in the mesh, not its place in the transparent list, where
  // it is the first.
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
  // Without this the system could start by itself; here it must stay empty until Emit, so that the
  // first plan has nothing to show.
  ps->playOnAwake = false;
  auto* label = scene.CreateObject("Label").AddComponent<TextLabel>();
  EXPECT_TRUE(Plan(c).transparent.empty());
  ps->Emit(3);
  label->text = "12/50";
  const CameraPlan p = Plan(c);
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
  // Pitched by 90 degrees the light's forward axis points down, so the direction towards the light
  // is (0, 1, 0).
  o.GetTransform().SetEulerAngles({90, 0, 0});  // shining straight down
  auto* l = o.AddComponent<Light>();
  l->intensity = 2;
  l->color = {1, 0.5f, 0.25f, 1};
  const ScenePlan lit = CollectScene(scene);
  EXPECT_NEAR(lit.lighting.toLight.y, 1, 1e-5f);
  // Intensity is multiplied into the colour: 2 * (1, 0.5, 0.25). These values are exact in binary,
  // so an exact comparison holds.
  EXPECT_EQ(lit.lighting.color, glm::vec3(2, 1, 0.5f));
}

TEST_F(RenderFramePlan, TheHighestActiveEnvironmentSurroundsTheFrameTheLatestAmongEquals) {
  EXPECT_EQ(CollectScene(scene).atmosphere.ambientSky, AtmosphereOf(nullptr).ambientSky) << "defaults without one";
  EXPECT_FALSE(CollectScene(scene).atmosphere.HasFog());
  auto add = [&](const char* name, int priority, float fogEnd) {
    auto* e = scene.CreateObject(name).AddComponent<Environment>();
    e->priority = priority;
    e->fogStart = 10;
    e->fogEnd = fogEnd;
    return e;
  };
  // The four fog ends all differ, so the planned fogEnd alone tells which environment was chosen.
  // They are then taken away from the top down, by inactive object or by disabled component, and
  // both must count as gone.
  add("Boot", -1, 50);
  Environment* level = add("Level", 0, 60);
  Environment* later = add("LaterLevel", 0, 70);
  Environment* location = add("Location", 1, 80);
  EXPECT_EQ(CollectScene(scene).atmosphere.fogEnd, 80);
  location->GetObject().SetActive(false);
  EXPECT_EQ(CollectScene(scene).atmosphere.fogEnd, 70) << "the latest made among equals";
  later->SetEnabled(false);
  EXPECT_EQ(CollectScene(scene).atmosphere.fogEnd, 60);
  level->GetObject().SetActive(false);
  EXPECT_EQ(CollectScene(scene).atmosphere.fogEnd, 50);
  EXPECT_TRUE(CollectScene(scene).atmosphere.HasFog());
}

// The light's box moves in whole texels as the camera moves and keeps its
// size as it turns, so shadow edges do not crawl or swim.
TEST_F(RenderFramePlan, TheShadowBoxMovesInWholeTexelsAndKeepsItsSizeAsTheCameraTurns) {
  Camera& c = AddCamera();
  auto& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  constexpr int kMap = 512;
  const glm::vec3 mark(3.3f, 0.7f, 12.1f);
  auto fit = [&] {
    const ShadowPlan s = FitShadow(PlanCamera(CollectScene(scene), c, looks), CollectScene(scene).lighting, kMap);
    EXPECT_TRUE(s.enabled);
    // Where a fixed world point falls in the map, in texels.
    const glm::vec4 clip = s.viewProjection * glm::vec4(mark, 1);
    // Clip coordinates run from -1 to 1 and become 0 to 512 texels, so 0 lands at 256. There is no
    // division by w, which a box-shaped (orthographic) view leaves at 1.
    return std::make_pair(s, (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(kMap));
  };
  c.GetTransform().SetPosition({0, 10, -10});
  c.GetTransform().SetEulerAngles({40, 0, 0});
  const auto [first, at] = fit();
  EXPECT_NEAR(first.texel, 2 * first.radius / kMap, 1e-6f);
  // The steps add up, as each starts where the last one ended, but the shift is measured against
  // the first fit. The texel grid must therefore stay fixed to the world over the whole path, not
  // just from one step to the next.
  for (const glm::vec3 step : {glm::vec3(0.013f, 0, 0), glm::vec3(0.4f, 0, 0.77f), glm::vec3(-3.21f, 0.5f, 1.9f)}) {
    c.GetTransform().SetPosition(c.GetTransform().Position() + step);
    const auto [moved, now] = fit();
    const glm::vec2 shift = now - at;
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "moved by " << step.x << ", " << step.z;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f);
    // Compared exactly: a radius that varied even slightly would change the texel size, and with
    // it the grid the whole-texel moves rely on.
    EXPECT_EQ(moved.radius, first.radius);
  }
  for (const glm::vec3 turn : {glm::vec3(40, 35, 0), glm::vec3(20, -80, 0), glm::vec3(70, 170, 5)}) {
    c.GetTransform().SetEulerAngles(turn);
    EXPECT_EQ(fit().first.radius, first.radius) << "turned to " << turn.y;
  }
  c.orthographic = true;
  EXPECT_FALSE(FitShadow(PlanCamera(CollectScene(scene), c, looks), CollectScene(scene).lighting, kMap).enabled)
      << "orthographic cameras (menus) draw no shadows";
}

// For a kept map the box is wider by a step and moves only in whole steps:
// the view's own box stays inside it, and small moves leave it where it is.
TEST_F(RenderFramePlan, AKeptShadowBoxMovesInCoarseStepsAndAlwaysHoldsTheView) {
  Camera& c = AddCamera();
  auto& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  constexpr int kMap = 864;
  c.GetTransform().SetPosition({0, 10, -10});
  c.GetTransform().SetEulerAngles({40, 0, 0});
  auto fit = [&](bool kept) {
    return FitShadow(PlanCamera(CollectScene(scene), c, looks), CollectScene(scene).lighting, kMap, kept);
  };
  // The box's centre in the light's view.
  auto centre = [](const ShadowPlan& s) { return -glm::vec2(s.view[3]); };
  const ShadowPlan first = fit(true);
  ASSERT_TRUE(first.enabled);
  EXPECT_GT(first.step, 8 * first.texel);
  EXPECT_NEAR(first.step / first.texel, std::round(first.step / first.texel), 1e-3f) << "steps of whole texels";
  int moves = 0;
  for (int i = 1; i <= 40; ++i) {
    c.GetTransform().SetPosition(c.GetTransform().Position() + glm::vec3(0.13f, 0, 0.07f));
    const ShadowPlan kept = fit(true), tight = fit(false);
    const glm::vec2 offset = centre(tight) - centre(kept);
    // On each axis, the distance between the two centres plus the view box's half width must fit
    // in the kept box's half width. With half widths of, say, 20 and 21, the centres may be at
    // most 1 apart.
    EXPECT_LE(std::abs(offset.x) + tight.radius, kept.radius + 1e-3f) << "move " << i;
    EXPECT_LE(std::abs(offset.y) + tight.radius, kept.radius + 1e-3f) << "move " << i;
    // Counts the plans whose box is away from its first place, not the changes from one plan to
    // the next. A count under 40 thus means that at least one small move left the box where it
    // began.
    if (centre(kept) != centre(first)) ++moves;
  }
  EXPECT_GT(moves, 0);
  EXPECT_LT(moves, 40) << "a kept box must not move with every step of the camera";
}

TEST_F(RenderFramePlan, OnlyOpaqueLitMeshesThatCastAndCouldReachTheViewCastShadows) {
  Camera& c = AddCamera();
  auto& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  sun.AddComponent<Light>();
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  auto glow = std::make_shared<Material>();
  glow->lit = false;
  AddMesh("Crate", {0, 0, 5});
  AddMesh("Overhead", {0, 40, 5});  // outside the view, high over it: its shadow falls in
  AddMesh("FarAside", {200, 0, 5});
  AddMesh("Aside", {-14, 0, 5});          // in the light's box, but its shadow falls beside the view
  AddMesh("PastTheShadows", {0, 0, 30});  // its shadow would lie where shadows have faded out
  AddMesh("Glass", {1, 0, 5}, glass);
  AddMesh("Glow", {-1, 0, 5}, glow);
  AddMesh("NoShadow", {2, 0, 5}).castShadows = false;
  AddSprite("Sprite", {0, 1, 5}, 0);
  CameraPlan p = Plan(c);
  ASSERT_TRUE(p.shadow.enabled);
  std::vector<std::string> casters = Names(p.shadow.casters);
  std::sort(casters.begin(), casters.end());
  // Glass is transparent, Glow is unlit, NoShadow has casting switched off and Sprite is no mesh.
  // The names are sorted first because the order of casters is not part of this test.
  EXPECT_EQ(casters, (std::vector<std::string>{"Crate", "Overhead"}));

  auto& dark = scene.CreateObject("Dark");
  dark.AddComponent<Light>()->shadows = false;  // the second light is not used...
  EXPECT_TRUE(Plan(c).shadow.enabled);
  sun.SetActive(false);  // ...until the first goes
  EXPECT_FALSE(Plan(c).shadow.enabled);
  // Makes the sun the one active light again, so that in the next check only the option can be
  // what turns shadows off.
  dark.SetActive(false);
  sun.SetActive(true);
  PlanOptions low;
  low.shadows = false;
  EXPECT_FALSE(PlanCamera(CollectScene(scene), c, looks, low).shadow.enabled) << "quality Low";

  // A kept map holds everything in the box, wherever its shadow falls.
  PlanOptions kept;
  kept.keptShadows = true;
  casters = Names(PlanCamera(CollectScene(scene), c, looks, kept).shadow.casters);
  std::sort(casters.begin(), casters.end());
  // Aside and PastTheShadows join, since a kept map is used again after the camera has moved and
  // their shadows may then be in view. FarAside, 200 units off, is outside even this box, and what
  // cannot cast still stays out.
  EXPECT_EQ(casters, (std::vector<std::string>{"Aside", "Crate", "Overhead", "PastTheShadows"}));
}

// Meshes wholly past where shadows have faded need not look them up; one
// reaching back into the shadows does.
TEST_F(RenderFramePlan, MeshesWhollyPastTheShadowsAreMarkedSo) {
  Camera& c = AddCamera();
  scene.CreateObject("Sun").AddComponent<Light>()->shadowDistance = 20;
  AddMesh("Near", {0, 0, 5});
  AddMesh("Far", {0, 0, 40});
  // It reaches from 18.5 to 21.5 units away, across the shadow distance of 20. Its centre lies
  // right on the limit, so the near side must decide.
  AddMesh("Straddling", {0, 0, 10}).GetTransform().SetLocalScale({1, 1, 3});  // eye distance 20, 1.5 deep
  std::vector<std::string> past;
  for (const DrawItem& item : Plan(c).opaque)
    if (item.pastShadows) past.push_back(item.source->GetObject().Name());
  EXPECT_EQ(past, std::vector<std::string>{"Far"});
  PlanOptions low;
  low.shadows = false;
  // Far is still 50 units away, but the mark depends on there being a shadow plan, not on distance
  // alone.
  for (const DrawItem& item : PlanCamera(CollectScene(scene), c, looks, low).opaque)
    EXPECT_FALSE(item.pastShadows) << "without shadows nothing is past them";
}

TEST_F(RenderFramePlan, RoundShapesSmallOnScreenAreDrawnWithFewerSides) {
  Camera& c = AddCamera();
  MeshRenderer& nearBall = AddMesh("Near", {0, 0, -5});
  MeshRenderer& farBall = AddMesh("Far", {0, 0, 150});
  // Both renderers share one mesh, so any difference in what is drawn comes from the plan: the
  // balls are 5 and 160 units away.
  nearBall.mesh = farBall.mesh = LoadMesh("Sphere");
  ASSERT_FALSE(nearBall.mesh->lods.empty());
  const CameraPlan p = Plan(c);
  ASSERT_EQ(p.opaque.size(), 2u);
  // Finds the items by their renderer, so the test does not depend on which ball is drawn first.
  const DrawItem& n = p.opaque[0].source == &nearBall ? p.opaque[0] : p.opaque[1];
  const DrawItem& f = p.opaque[0].source == &farBall ? p.opaque[0] : p.opaque[1];
  EXPECT_EQ(n.mesh, nearBall.mesh.get());
  // The list of coarser meshes ends with the coarsest, and the mesh itself is not in it: the near
  // ball uses the full mesh directly.
  EXPECT_EQ(f.mesh, nearBall.mesh->lods.back().mesh.get());
  EXPECT_LT(f.mesh->indices.size(), n.mesh->indices.size() / 4);
  EXPECT_EQ(&LoadMesh("Cube")->ForSize(1), LoadMesh("Cube").get()) << "a box has nothing coarser";
}
