// Whole frames through the GL renderer on the offscreen driver, checked
// pixel by pixel where each thing must (and must not) appear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <epoxy/gl.h>

#include "platform/gui/gui.h"
#include "platform/particles/particle_system.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/layers.h"
#include "render_harness.h"

using namespace platform;
using render_test::ColorAt;
using render_test::GlHarness;
using render_test::Near;
using render_test::PixelOf;

namespace {

const glm::vec4 kBackground{0.1f, 0.2f, 0.3f, 1};

// Draws a rect with the GUI at a depth, in OnGUI.
class GuiRect : public Component {
 public:
  gui::Rect rect;
  glm::vec4 color{1, 1, 1, 1};
  int depth = 0;
  const render::Texture* texture = nullptr;
  void OnGUI() override {
    gui::SetDepth(depth);
    gui::SetColor(color);
    gui::DrawTexture(rect, texture);
    gui::SetColor({1, 1, 1, 1});
  }
};

// Unlit, so the pixel on screen is the colour itself and tests can compare it without working out
// any light.
render::MaterialPtr Flat(const glm::vec4& c, bool transparent = false) {
  auto m = std::make_shared<render::Material>(c);
  m->lit = false;
  m->transparent = transparent;
  return m;
}

render::TexturePtr Solid(const glm::vec4& c, render::TextureFormat f = render::TextureFormat::RGBA8) {
  auto t = std::make_shared<render::Texture>(4, 4, f);
  t->Fill(c);
  return t;
}

MeshRenderer& AddMesh(Scene& s, const char* mesh, const glm::vec3& at, render::MaterialPtr m) {
  auto& o = s.CreateObject(mesh);
  o.GetTransform().SetPosition(at);
  auto* r = o.AddComponent<MeshRenderer>();
  r->mesh = render::LoadMesh(mesh);
  r->SetSharedMaterial(std::move(m));
  return *r;
}

SpriteRenderer& AddSprite(Scene& s, const glm::vec3& at, render::TexturePtr tex, const glm::vec4& tint = {1, 1, 1, 1}) {
  auto& o = s.CreateObject("Sprite");
  o.GetTransform().SetPosition(at);
  auto* r = o.AddComponent<SpriteRenderer>();
  r->sprite = render::MakeSprite(std::move(tex), 4);  // 4 px at 4 px per unit: one unit across
  r->color = tint;
  return *r;
}

// Expected result of blending top over an opaque under by top's alpha. Yellow at 0.5 over
// kBackground gives (0.55, 0.6, 0.15).
glm::vec4 Over(const glm::vec4& top, const glm::vec4& under) {
  return glm::vec4(glm::vec3(top) * top.a + glm::vec3(under) * (1 - top.a), 1);
}

class RenderGlScene : public ::testing::TestWithParam<window::GlApi> {};

}  // namespace

// One frame with a lit mesh, a sprite, a text label, a particle billboard
// and a GUI tint, on both context kinds the game can get.
TEST_P(RenderGlScene, EachKindOfThingAppearsWhereItStands) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  Scene& s = *h.scene;
  Camera& cam = h.AddCamera(kBackground);

  // Light straight along the view: faces towards the camera get ambient + light.
  auto& sun = s.CreateObject("Sun");
  auto* light = sun.AddComponent<Light>();
  light->color = {0.6f, 0.6f, 0.6f, 1};
  auto* around = sun.AddComponent<Environment>();
  around->ambientSkyColor = around->ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};

  const glm::vec4 albedo{0.8f, 0.2f, 0.2f, 1};
  AddMesh(s, "Cube", {-2, 2, 0}, std::make_shared<render::Material>(albedo));
  AddMesh(s, "Sphere", {2, 2, 0}, std::make_shared<render::Material>(glm::vec4(1)));
  AddSprite(s, {-2, -2, 0}, Solid({0, 0, 1, 1}));

  auto& label = s.CreateObject("Label");
  label.GetTransform().SetPosition({2, -2, 0});
  auto* text = label.AddComponent<TextLabel>();
  text->text = "\u2588";  // a full block: solid where the glyph is
  text->color = {0, 1, 0, 1};
  text->characterSize = 1.5f;
  text->anchor = render::TextAnchor::MiddleCenter;

  auto& sparks = s.CreateObject("Sparks");
  sparks.GetTransform().SetPosition({0, -3.5f, 0});
  auto* ps = sparks.AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->shape = particles::ShapeType::Point;
  ps->startSpeed = 0;
  ps->startSize = 1.2f;
  ps->startColor = {1, 0, 1, 1};
  ps->simulationSpace = particles::SimulationSpace::World;
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 1);

  auto* tint = s.CreateObject("Tint").AddComponent<GuiRect>();
  tint->rect = {0, 0, 100, 100};
  tint->color = {1, 1, 0, 0.5f};

  const render::Image img = h.Frame();
  ASSERT_EQ(img.width, 768);
  ASSERT_EQ(img.height, 1024);

  // The cube's front face gets ambient plus the full light.
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-2, 2, -0.5f})), albedo * 0.8f, 0.03f));
  // The sphere is brightest facing the light and darker towards its rim.
  const glm::vec4 centre = ColorAt(img, PixelOf(cam, {2, 2, -0.5f}));
  const glm::vec4 rim = ColorAt(img, PixelOf(cam, {2.45f, 2, 0}));
  EXPECT_TRUE(Near(centre, glm::vec4(0.8f), 0.03f));
  EXPECT_LT(rim.r, centre.r - 0.2f);
  EXPECT_GT(rim.r, 0.15f);  // still lit by the ambient, not background
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-2, -2, 0})), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {2, -2, 0})), {0, 1, 0, 1}));
  const glm::vec4 spark = ColorAt(img, PixelOf(cam, {0, -3.5f, 0}));
  EXPECT_GT(spark.r, 0.9f);
  EXPECT_LT(spark.g, 0.15f);
  EXPECT_GT(spark.b, 0.9f);
  EXPECT_TRUE(Near(ColorAt(img, {50, 50}), Over({1, 1, 0, 0.5f}, kBackground)));

  // Background between and around them.
  for (glm::vec3 empty : {glm::vec3(0, 0, 0), glm::vec3(0, 2, 0), glm::vec3(-2, 0, 0), glm::vec3(3.5f, 4.5f, 0)})
    EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, empty)), kBackground)) << empty.x << ", " << empty.y;
  EXPECT_TRUE(Near(ColorAt(img, {150, 50}), kBackground));
}

// A mask volume leaves out what lies in its box (a mesh cut open shows its
// inside, in shade), or with maskKeepsInside all but that; a box squashed
// flat holds nothing.
TEST_P(RenderGlScene, AMaskVolumeHidesOrKeepsWhatLiesInItsBox) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  const glm::vec4 red{1, 0, 0, 1};
  MeshRenderer& cube = AddMesh(*h.scene, "Cube", {0, 0, 0}, Flat(red));
  auto& box = h.scene->CreateObject("Mask");
  cube.maskVolume = Handle<Transform>(&box.GetTransform());
  const glm::vec3 upper{0, 0.25f, -0.5f}, lower{0, -0.25f, -0.5f};
  const glm::vec4 inside = red * 0.6f;
  const struct {
    const char* name;
    glm::vec3 at, scale;
    bool keepsInside;
    glm::vec4 upper, lower;
  } cases[] = {
      {"upper half hidden", {0, 0.5f, 0}, {2, 1, 2}, false, kBackground, red},
      {"upper half kept", {0, 0.5f, 0}, {2, 1, 2}, true, red, kBackground},
      {"front face cut away", {0, 0, -0.5f}, {2, 2, 0.2f}, false, inside, inside},
      {"flat box hides nothing", {0, 0.5f, 0}, {2, 0, 2}, false, red, red},
      {"flat box keeps nothing", {0, 0.5f, 0}, {2, 0, 2}, true, kBackground, kBackground},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.GetTransform().SetPosition(c.at);
    box.GetTransform().SetLocalScale(c.scale);
    cube.maskKeepsInside = c.keepsInside;
    const render::Image img = h.Frame();
    EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, upper)), c.upper, 0.03f)) << "upper";
    EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, lower)), c.lower, 0.03f)) << "lower";
  }
}

INSTANTIATE_TEST_SUITE_P(RenderContexts, RenderGlScene, ::testing::Values(window::GlApi::Core33, window::GlApi::Gles30),
                         [](const auto& info) { return info.param == window::GlApi::Core33 ? "Core33" : "Gles30"; });

TEST(RenderGl, CameraSkipsLayersOutsideItsCullingMask) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  cam.cullingMask = ~(1u << 8);
  AddMesh(*h.scene, "Cube", {0, 0, 0}, Flat({1, 0, 0, 1}));
  // Nearer and in front, but on a layer the camera does not draw.
  MeshRenderer& hidden = AddMesh(*h.scene, "Cube", {0, 0, -2}, Flat({0, 1, 0, 1}));
  hidden.GetObject().SetLayer(8);
  // This second hidden cube has nothing behind it, so the background must show there; the first
  // would cover the red cube if it were drawn.
  MeshRenderer& aside = AddMesh(*h.scene, "Cube", {2, 0, 0}, Flat({0, 1, 0, 1}));
  aside.GetObject().SetLayer(8);

  const render::Image img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {0, 0, -0.5f})), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {2, 0, 0})), kBackground));

  // With all layers on, both green cubes appear, which shows that the mask alone had hidden them.
  // The first is read at z = -2.5, its near face.
  cam.cullingMask = 0xFFFFFFFFu;
  const render::Image all = h.Frame();
  EXPECT_TRUE(Near(ColorAt(all, PixelOf(cam, {0, 0, -2.5f})), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(all, PixelOf(cam, {2, 0, -0.5f})), {0, 1, 0, 1}));
}

TEST(RenderGl, ColourOverrideChangesOneRendererAndLeavesTheSharedMaterial) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  auto shared = Flat({0, 0, 1, 1});
  MeshRenderer& a = AddMesh(*h.scene, "Cube", {-1.5f, 0, 0}, shared);
  AddMesh(*h.scene, "Cube", {1.5f, 0, 0}, shared);
  render::PropertyBlock block;
  // The block's colour takes the place of the material's for this renderer only; the material
  // object stays shared and unchanged.
  block.SetColor("_MainColor", {1, 0, 0, 1});
  a.SetPropertyBlock(block);

  const render::Image img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-1.5f, 0, -0.5f})), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {1.5f, 0, -0.5f})), {0, 0, 1, 1}));
  EXPECT_EQ(shared->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(a.SharedMaterial(), shared);

  a.ClearPropertyBlock();
  EXPECT_TRUE(Near(ColorAt(h.Frame(), PixelOf(cam, {-1.5f, 0, -0.5f})), {0, 0, 1, 1}));
}

TEST(RenderGl, SeeThroughThingsBlendFarToNearAndBySortingOrder) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  const glm::vec4 red{1, 0, 0, 0.5f}, green{0, 1, 0, 0.5f};
  // Made nearest first, so creation order alone would blend them wrongly.
  AddMesh(*h.scene, "Quad", {-1, 0, 0}, Flat(green, true)).GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  AddMesh(*h.scene, "Quad", {-1, 0, 1}, Flat(red, true)).GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  // Sprites: the farther one has the higher sorting order and so goes on top.
  AddSprite(*h.scene, {1.5f, 0, 1}, Solid({1, 1, 1, 1}), green).sortingOrder = 1;
  // The nearer sprite is drawn first here, so it must not write depth that would keep the farther
  // one from being drawn over it.
  AddSprite(*h.scene, {1.5f, 0, 0}, Solid({1, 1, 1, 1}), red).sortingOrder = 0;

  const render::Image img = h.Frame();
  // Red first gives (0.55, 0.1, 0.15), then green (0.275, 0.55, 0.075). The wrong order would give
  // (0.525, 0.3, 0.075), far outside the tolerance of 0.03.
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-1, 0, 0})), Over(green, Over(red, kBackground)), 0.03f));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {1.5f, 0, 0})), Over(green, Over(red, kBackground)), 0.03f));
}

TEST(RenderGl, MenuCameraDrawsOverTheGameCameraAfterClearingDepthOnly) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& game = h.AddCamera(kBackground, 0);
  game.cullingMask = ~(1u << 5);  // "UI"
  AddMesh(*h.scene, "Cube", {0, 0, 0}, Flat({1, 0, 0, 1})).GetTransform().SetLocalScale({4, 4, 4});

  // The menu camera stands at x = 100, away from the cube, and the layer masks split the two sets
  // as well: each camera draws its own part of the scene into the same frame.
  auto& menuObj = h.scene->CreateObject("MenuCamera");
  menuObj.GetTransform().SetPosition({100, 0, -50});
  auto* menu = menuObj.AddComponent<Camera>();
  menu->orthographic = true;
  menu->orthographicSize = 5;
  menu->depth = 1;
  menu->clearFlags = CameraClear::DepthOnly;
  menu->cullingMask = 1u << 5;
  // Far behind in z from the menu camera, yet drawn over the cube: depth was cleared.
  SpriteRenderer& button = AddSprite(*h.scene, {100, 0, 40}, Solid({0, 1, 0, 1}));
  button.GetObject().SetLayer(5);

  const render::Image img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(*menu, {100, 0, 40})), {0, 1, 0, 1}));
  // A colour clear by the second camera would have wiped the game camera's cube and background.
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(game, {1.5f, 1.5f, -2})), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, {20, 20}), kBackground));
  // One unit of the menu camera is 1024 / 10 pixels tall.
  const glm::ivec2 c = PixelOf(*menu, {100, 0, 40});
  // One unit is 102.4 pixels, so the sprite reaches 51.2 from its centre: 45 is still on it, and
  // 58 shows the red cube below.
  EXPECT_TRUE(Near(ColorAt(img, c + glm::ivec2(0, 45)), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, c + glm::ivec2(0, 58)), {1, 0, 0, 1}));
}

TEST(RenderGl, LowerGuiDepthIsDrawnOnTop) {
  GlHarness h;
  ASSERT_GL_READY(h);
  h.AddCamera(kBackground);
  // The fader's overlay (depth -10) is queued first and must still cover the later one.
  auto* fader = h.scene->CreateObject("Fader").AddComponent<GuiRect>();
  fader->rect = {0, 0, 768, 1024};
  fader->color = {0, 0, 0, 1};
  fader->depth = -10;
  auto* panel = h.scene->CreateObject("Panel").AddComponent<GuiRect>();
  panel->rect = {100, 100, 200, 200};
  panel->color = {1, 0, 0, 1};
  panel->depth = 0;

  render::Image img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, {150, 150}), {0, 0, 0, 1}));
  fader->color = {0, 0, 0, 0.5f};
  img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, {150, 150}), {0.5f, 0, 0, 1}));
  // The point (500, 500) is outside the panel, which spans 100 to 300, so the half-black overlay
  // only halves the background.
  EXPECT_TRUE(Near(ColorAt(img, {500, 500}), kBackground * 0.5f));
}

// A picture that covers the whole screen and lets nothing through (the
// title at boot) hides the world: the cameras are not drawn under it, and
// what the GUI draws over it still shows. Anything see-through, or short
// of an edge, and the world is drawn as ever.
TEST(RenderGl, AnOpaquePictureOverTheWholeScreenSparesDrawingTheWorldUnderIt) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  AddMesh(*h.scene, "Cube", {0, 0, 0}, Flat({1, 0, 0, 1}));
  auto picture = std::make_shared<render::Texture>(2, 2);
  picture->Fill({0, 1, 0, 1});
  auto* title = h.scene->CreateObject("Title").AddComponent<GuiRect>();
  title->rect = {-4, 0, 776, 1024};
  title->texture = picture.get();
  title->depth = 0;
  auto* bar = h.scene->CreateObject("Bar").AddComponent<GuiRect>();
  bar->rect = {100, 900, 200, 20};
  bar->color = {0, 0, 1, 1};
  bar->depth = -1;

  render::Image img = h.Frame();
  EXPECT_EQ(h.renderer->Stats().cameras, 0);
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {0, 0, -0.5f})), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, {150, 910}), {0, 0, 1, 1})) << "drawn over the picture";

  const struct {
    const char* name;
    std::function<void()> change, undo;
  } seeThrough[] = {
      {"a clear pixel", [&] { picture->SetPixel(1, 1, {0, 1, 0, 0}); }, [&] { picture->SetPixel(1, 1, {0, 1, 0, 1}); }},
      {"a faded colour", [&] { title->color.a = 0.99f; }, [&] { title->color.a = 1; }},
      {"short of the bottom", [&] { title->rect.height = 1023; }, [&] { title->rect.height = 1024; }},
  };
  for (const auto& c : seeThrough) {
    SCOPED_TRACE(c.name);
    c.change();
    h.Frame();
    EXPECT_EQ(h.renderer->Stats().cameras, 1);
    c.undo();
  }
  title->color.a = 0.5f;
  img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {0, 0, -0.5f})), {0.5f, 0.5f, 0, 1})) << "the box shows through";
}

TEST(RenderGl, OnlyTheScreenAreaIsDrawnAndTheRestOfTheFrameIsBlack) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  AddMesh(*h.scene, "Cube", {0, 0, 0}, Flat({1, 0, 0, 1}));
  // A GUI rect drawn well past the screen's edges, as a full-screen tint would be.
  auto* tint = h.scene->CreateObject("Tint").AddComponent<GuiRect>();
  tint->rect = {-500, -500, 3000, 3000};
  tint->color = {0, 1, 0, 0.5f};
  h.Frame();  // a whole-frame picture first: none of it may stay around the area

  const glm::ivec4 area{100, 200, 300, 400};  // from the bottom-left
  h.renderer->SetScreenArea(area);
  const render::Image img = h.Frame();
  EXPECT_EQ(h.renderer->ScreenSize(), glm::ivec2(300, 400));
  EXPECT_EQ(cam.ScreenSize(), glm::ivec2(300, 400));
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.75f);
  EXPECT_EQ(gui::ScreenSize(), glm::vec2(300, 400));
  const int top = img.height - (area.y + area.w);  // the area's first row in the picture
  for (glm::ivec2 out : {glm::ivec2(50, 50), glm::ivec2(99, top + 10), glm::ivec2(400, top + 10),
                         glm::ivec2(200, top - 1), glm::ivec2(200, top + area.w), glm::ivec2(700, 1000)})
    EXPECT_TRUE(Near(ColorAt(img, out), {0, 0, 0, 1})) << out.x << "," << out.y;
  EXPECT_TRUE(Near(ColorAt(img, {area.x + 5, top + 5}), Over(tint->color, kBackground)));
  // The camera's picture is the area's: the cube sits in the area's middle.
  const glm::vec3 s = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 150, 1);
  EXPECT_NEAR(s.y, 200, 1);
  EXPECT_TRUE(Near(ColorAt(img, {area.x + 150, top + 200}), Over(tint->color, {1, 0, 0, 1})));
}

TEST(RenderGl, BackFacesAreCulledAndMirroredObjectsStillShowTheirFront) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  AddMesh(*h.scene, "Quad", {-2, 0, 0}, Flat({1, 0, 0, 1}));
  // Turned by 180 degrees about y, the quad shows the camera its back, which must be culled.
  AddMesh(*h.scene, "Quad", {0, 0, 0}, Flat({0, 1, 0, 1})).GetTransform().SetEulerAngles({0, 180, 0});
  // A scale of -1 flips the winding of the triangles, so without a correction the front would be
  // culled as a back face.
  AddMesh(*h.scene, "Quad", {2, 0, 0}, Flat({0, 0, 1, 1})).GetTransform().SetLocalScale({-1, 1, 1});

  const render::Image img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-2, 0, 0})), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {0, 0, 0})), kBackground));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {2, 0, 0})), {0, 0, 1, 1}));
}

TEST(RenderGl, TexturesMadeAtRunTimeShowTheirPixelsIncludingRgb565AndLaterEdits) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  // Pure green is exact in RGB565, so the lower precision costs nothing here.
  auto rgb565 = Solid({0, 1, 0, 1}, render::TextureFormat::RGB565);
  AddSprite(*h.scene, {-1.5f, 0, 0}, rgb565);
  auto rgba = Solid({1, 0, 0, 1});
  // Point filtering keeps texel edges sharp, so the one texel edited later does not blend with its
  // neighbours.
  rgba->SetFilter(render::FilterMode::Point);
  AddSprite(*h.scene, {1.5f, 0, 0}, rgba);

  render::Image img = h.Frame();
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-1.5f, 0, 0})), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {1.5f, 0, 0})), {1, 0, 0, 1}));
  // Bottom-left texel turns blue: the sprite's lower-left quarter follows.
  rgba->SetPixel(0, 0, {0, 0, 1, 1});
  // Both textures have been drawn once by now, so the edits only show if the renderer uploads them
  // again.
  rgb565->Fill({1, 0, 1, 1});
  img = h.Frame();
  // A texel is 0.25 wide on the sprite, so texel (0, 0) spans -0.5 to -0.25 from the centre on
  // each axis and holds the point at -0.4. The point at 0.4 is in the opposite corner and stays
  // red.
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {1.5f - 0.4f, -0.4f, 0})), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {1.5f + 0.4f, 0.4f, 0})), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {-1.5f, 0, 0})), {1, 0, 1, 1}));
}

TEST(RenderGl, ScreenshotIsTheLastFrameAsPng) {
  GlHarness h;
  ASSERT_GL_READY(h);
  EXPECT_TRUE(h.renderer->ReadPixels().Empty()) << "nothing drawn yet";
  h.AddCamera(kBackground);
  auto* panel = h.scene->CreateObject("Panel").AddComponent<GuiRect>();
  panel->rect = {0, 0, 10, 10};
  panel->color = {1, 1, 1, 1};
  const render::Image frame = h.Frame();

  // The process id keeps test runs at the same time from sharing the file; a leftover is removed
  // first so that it can't pass for the new screenshot.
  const auto path = std::filesystem::temp_directory_path() / ("emberfall_render_shot_" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(path);
  ASSERT_TRUE(h.renderer->SaveScreenshot(path));
  const render::Image file = render::LoadImage(path);
  // Removed before the checks on its contents, since a failed ASSERT leaves the test at once.
  std::filesystem::remove(path);
  ASSERT_EQ(file.width, 768);
  ASSERT_EQ(file.height, 1024);
  EXPECT_EQ(file.rgba, frame.rgba);
  EXPECT_EQ(file.At(5, 5), glm::u8vec4(255, 255, 255, 255));  // the GUI is in it, top-left
  // Row 1018 is 5 up from the bottom row, so together with the white corner at the top a flipped
  // image would show.
  EXPECT_EQ(file.At(5, 1018), frame.At(5, 1018));
}

// The window shows the frame the renderer drew, pixel for pixel (the
// offscreen driver's window keeps its picture after it is shown).
TEST_P(RenderGlScene, TheWindowShowsTheFrameAsDrawn) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  h.AddCamera(kBackground);
  AddMesh(*h.scene, "Sphere", {-1, 0, 0}, Flat({0.9f, 0.5f, 0.1f, 1}));
  auto* panel = h.scene->CreateObject("Panel").AddComponent<GuiRect>();
  panel->rect = {20, 30, 40, 10};
  const render::Image frame = h.Frame();
  ASSERT_FALSE(frame.Empty());
  h.window->MakeCurrent();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::vector<uint8_t> shown(frame.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
  int differing = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p = &shown[(static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4];
      if (glm::u8vec3(p[0], p[1], p[2]) != glm::u8vec3(frame.At(x, y))) ++differing;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(frame.At(25, 35), glm::u8vec4(255, 255, 255, 255)) << "the panel, top-left";
}

namespace {

// A camera above and in front, looking down at a ground plane, with a sun
// from straight above-ish so a box's shadow falls beside it on the ground.
struct SunlitYard {
  explicit SunlitYard(GlHarness& h) {
    Scene& s = *h.scene;
    cam = &h.AddCamera({0, 0, 0, 1});
    cam->GetTransform().SetPosition({0, 8, -10});
    cam->GetTransform().SetEulerAngles({40, 0, 0});
    auto& sunObj = s.CreateObject("Sun");
    sunObj.GetTransform().SetEulerAngles({60, 180, 0});  // down and towards the camera
    sun = sunObj.AddComponent<Light>();
    sun->shadowStrength = 1;
    auto* around = sunObj.AddComponent<Environment>();
    around->ambientSkyColor = around->ambientGroundColor = {0.3f, 0.3f, 0.3f, 1};
    ground = &AddMesh(s, "Plane", {0, 0, 0}, std::make_shared<render::Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1)));
    ground->GetTransform().SetLocalScale({3, 1, 3});
    ground->castShadows = false;
    box = &AddMesh(s, "Cube", {0, 1, 0}, std::make_shared<render::Material>(glm::vec4(0.8f, 0.3f, 0.2f, 1)));
    box->GetTransform().SetLocalScale({2, 2, 2});
  }
  // The sun comes down at 60 degrees towards the camera: the box's shadow
  // lies on this side of it, a unit past its front face.
  glm::vec3 shaded{0, 0, -1.5f};
  glm::vec3 open{-3, 0, -1.5f};
  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* ground = nullptr;
  MeshRenderer* box = nullptr;
};

float Luma(const glm::vec4& c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

// The shadow pass: the ground behind a lit box (from the sun) is darker
// than open ground; at Low quality, or where the ground takes no shadows,
// or the box casts none, it is not.
TEST_P(RenderGlScene, ABoxShadowsTheGroundUnlessShadowsAreOff) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  SunlitYard yard(h);
  auto shadedVsOpen = [&] {
    const render::Image img = h.Frame();
    return glm::vec2(Luma(ColorAt(img, PixelOf(*yard.cam, yard.shaded))), Luma(ColorAt(img, PixelOf(*yard.cam, yard.open))));
  };
  const glm::vec2 on = shadedVsOpen();
  EXPECT_LT(on.x, on.y * 0.6f) << "in the box's shadow the ground keeps only the ambient";
  EXPECT_GT(h.renderer->Stats().shadowCasters, 0);

  const struct {
    const char* name;
    std::function<void()> change, undo;
  } offs[] = {
      {"quality low", [&] { h.renderer->SetQuality(render::Quality::Low); },
       [&] { h.renderer->SetQuality(render::Quality::High); }},
      {"light without shadows", [&] { yard.sun->shadows = false; }, [&] { yard.sun->shadows = true; }},
      {"ground receives none", [&] { yard.ground->receiveShadows = false; }, [&] { yard.ground->receiveShadows = true; }},
      {"box casts none", [&] { yard.box->castShadows = false; }, [&] { yard.box->castShadows = true; }},
  };
  for (const auto& off : offs) {
    SCOPED_TRACE(off.name);
    off.change();
    const glm::vec2 lit = shadedVsOpen();
    EXPECT_NEAR(lit.x, lit.y, 0.03f);
    EXPECT_GT(lit.x, on.x + 0.1f);
    off.undo();
  }
  // A sprite standing where the box was casts nothing.
  yard.box->SetEnabled(false);
  AddSprite(*h.scene, {0, 1, 0}, Solid({1, 1, 1, 1})).GetTransform().SetLocalScale({8, 8, 1});
  const glm::vec2 sprite = shadedVsOpen();
  EXPECT_NEAR(sprite.x, sprite.y, 0.03f);
}

// The shadow's edge is soft: across the box's side the ground goes from
// shaded to lit through several shades on neighbouring pixels, not in one
// step; and the shade is the same wherever the camera stands a little
// aside (the light's box moves in whole texels of its map).
TEST_P(RenderGlScene, AShadowsEdgeIsSoftAndStaysPutAsTheCameraMoves) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  SunlitYard yard(h);
  // Along the ground from under the box's shadow (x = -0.6) out past its
  // side (x = -1) into the open, in steps finer than a pixel.
  auto edge = [&] {
    const render::Image img = h.Frame();
    std::vector<float> lumas;
    glm::ivec2 last{-1};
    for (float x = -0.6f; x >= -1.6f; x -= 0.004f) {
      const glm::ivec2 px = PixelOf(*yard.cam, {x, 0, yard.shaded.z});
      if (px == last) continue;
      last = px;
      lumas.push_back(Luma(ColorAt(img, px)));
    }
    return lumas;
  };
  const std::vector<float> first = edge();
  ASSERT_GT(first.size(), 20u);
  const float dark = first.front(), lit = first.back();
  ASSERT_LT(dark, lit * 0.6f);
  int between = 0;
  for (const float l : first)
    if (l > dark + 0.1f * (lit - dark) && l < lit - 0.1f * (lit - dark)) ++between;
  EXPECT_GE(between, 3) << "a soft edge has shades between shadow and light";

  // Where along the ground the edge lies (the first point past half way
  // from shade to light), in world units: the same before and after the
  // camera slides by less than a texel of the map and by a few.
  auto edgeAt = [&] {
    const render::Image img = h.Frame();
    for (float x = -0.6f; x >= -1.6f; x -= 0.002f)
      if (Luma(ColorAt(img, PixelOf(*yard.cam, {x, 0, yard.shaded.z}))) > (dark + lit) / 2) return x;
    return 0.0f;
  };
  const float still = edgeAt();
  ASSERT_LT(still, -0.8f);
  for (const glm::vec3 step : {glm::vec3(0.011f, 0, 0), glm::vec3(0.037f, 0.02f, 0.05f), glm::vec3(0.31f, 0, -0.2f)}) {
    SCOPED_TRACE(step.x);
    yard.cam->GetTransform().SetPosition(yard.cam->GetTransform().Position() + step);
    EXPECT_NEAR(edgeAt(), still, 0.012f) << "the edge crawls as the camera moves";
    yard.cam->GetTransform().SetPosition(yard.cam->GetTransform().Position() - step);
  }
}

// What stands still is drawn once into a kept map; what moves is drawn
// over a copy of it each frame. A box that moves after standing still
// takes its shadow along at once (none stays behind), while the shadow of
// a box that never moved stays, both while the first one moves and after
// it has come to rest again.
TEST_P(RenderGlScene, AShadowFollowsABoxThatMovesAfterStandingStillAndTheOthersStay) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  SunlitYard yard(h);
  auto& still = AddMesh(*h.scene, "Cube", {3, 1, 0}, std::make_shared<render::Material>(glm::vec4(0.3f, 0.8f, 0.2f, 1)));
  still.GetTransform().SetLocalScale({2, 2, 2});
  const glm::vec3 stillShade{3, 0, -1.5f}, oldShade = yard.shaded, newShade{-3, 0, -1.5f};
  auto dark = [&](const render::Image& img, glm::vec3 at) {
    return Luma(ColorAt(img, PixelOf(*yard.cam, at))) < 0.6f * Luma(ColorAt(img, PixelOf(*yard.cam, {-1.5f, 0, -4})));
  };
  auto expect = [&](const char* when, bool oldDark, bool newDark) {
    SCOPED_TRACE(when);
    const render::Image img = h.Frame();
    EXPECT_EQ(dark(img, oldShade), oldDark);
    EXPECT_EQ(dark(img, newShade), newDark);
    EXPECT_TRUE(dark(img, stillShade)) << "the box that never moved keeps its shadow";
  };
  h.Frame(40);  // both at rest: in the kept map
  expect("at rest", true, false);
  yard.box->GetTransform().SetPosition({-3, 1, 0});
  expect("moved", false, true);
  for (int i = 0; i < 5; ++i) {
    yard.box->GetTransform().SetPosition({-3, 1.0f + 0.01f * static_cast<float>(i), 0});
    expect("moving", false, true);
  }
  h.Frame(40);
  expect("at rest again", false, true);
  yard.box->SetEnabled(false);
  expect("gone", false, false);
}

// A camera clearing to sky draws the environment's gradient where nothing
// stands, horizon colour at eye level, the sky's above and the haze's
// below, and fogs far meshes into the sky behind them.
TEST_P(RenderGlScene, TheSkyFillsWhatNothingCoversAndFogMeltsFarThingsIntoIt) {
  GlHarness h(GetParam());
  ASSERT_GL_READY(h);
  Scene& s = *h.scene;
  Camera& cam = h.AddCamera({1, 0, 1, 1});  // magenta: must never show
  cam.clearFlags = CameraClear::Sky;
  cam.fieldOfView = 90;
  auto* around = s.CreateObject("Environment").AddComponent<Environment>();
  around->skyColor = {0, 0, 1, 1};
  around->horizonColor = {1, 1, 1, 1};
  around->groundColor = {0, 1, 0, 1};
  around->fogStart = 20;
  around->fogEnd = 40;
  const glm::vec4 red{1, 0, 0, 1};
  AddMesh(s, "Cube", {0, 0, 0}, Flat(red));                         // 10 units away: clear
  AddMesh(s, "Cube", {6, 0, 60}, Flat(red)).GetTransform().SetLocalScale({6, 6, 6});  // past the fog's end

  const render::Image img = h.Frame();
  const int w = img.width, hgt = img.height;
  // The view looks level: the middle row is the horizon.
  EXPECT_TRUE(Near(ColorAt(img, {20, hgt / 2}), {1, 1, 1, 1}, 0.05f));
  EXPECT_TRUE(Near(ColorAt(img, {20, 2}), {0, 0, 1, 1}, 0.1f)) << "45 degrees up: the sky's own colour";
  EXPECT_TRUE(Near(ColorAt(img, {20, hgt - 3}), {0, 1, 0, 1}, 0.1f)) << "45 degrees down: the haze";
  const glm::vec4 between = ColorAt(img, {20, hgt / 4});
  EXPECT_GT(between.r, 0.05f);
  EXPECT_LT(between.r, 0.95f) << "a gradient, not a band";
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, {0, 0, -0.5f})), red)) << "near things stand out of it";
  const glm::vec4 far = ColorAt(img, PixelOf(cam, {6, 0, 57}));
  EXPECT_GT(far.g, 0.9f) << "far things take the sky's colour behind them";
  for (int y = 0; y < hgt; y += 97)
    for (int x = 0; x < w; x += 89) {
      const glm::vec4 c = ColorAt(img, {x, y});
      EXPECT_FALSE(c.r > 0.9f && c.g < 0.1f && c.b > 0.9f) << "the background colour showed at " << x << ", " << y;
    }
}

// A detail texture laid over from above varies a flat colour: lighter
// where it is light, darker where dark, the colour itself in between.
TEST(RenderGl, ADetailTextureVariesAFlatSurfaceAroundItsColour) {
  GlHarness h;
  ASSERT_GL_READY(h);
  Camera& cam = h.AddCamera(kBackground);
  cam.GetTransform().SetPosition({0, 10, 0});
  cam.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  auto detail = std::make_shared<render::Texture>(2, 2);
  detail->SetWrap(render::WrapMode::Repeat);
  detail->SetFilter(render::FilterMode::Point);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) detail->SetPixel(x, y, glm::vec4(glm::vec3((x + y) % 2 ? 1.0f : 0.0f), 1));
  auto m = Flat({0.4f, 0.4f, 0.4f, 1});
  m->detail = detail;
  m->detailScale = 4;  // one 2 x 2 repeat over four world units: checks two units wide
  m->detailStrength = 0.5f;
  AddMesh(*h.scene, "Plane", {0, 0, 0}, m);
  const render::Image img = h.Frame();
  const glm::vec4 light = ColorAt(img, PixelOf(cam, {3, 0, 1}));
  const glm::vec4 dark = ColorAt(img, PixelOf(cam, {1, 0, 1}));
  EXPECT_TRUE(Near(light, glm::vec4(0.6f), 0.03f));
  EXPECT_TRUE(Near(dark, glm::vec4(0.2f), 0.03f));
  m->detailStrength = 0;
  EXPECT_TRUE(Near(ColorAt(h.Frame(), PixelOf(cam, {1, 0, 1})), glm::vec4(0.4f), 0.02f)) << "strength 0: the colour";
}
