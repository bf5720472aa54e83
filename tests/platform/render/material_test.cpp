/*
 * Checks how a mesh renderer settles its colour and texture, and how JSON templates become
 * cameras, labels, sprites, lines and meshes with materials. The first tests build everything in
 * memory and read the result back through the renderer or material. The template tests write a
 * small resource folder, point the global resource root at it, then parse a template, instantiate
 * it in a scene and look at the components found by child name. The resource root and the caches
 * outlive a test, so the fixture must reset them on both sides of each one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

using namespace platform;
using namespace platform::render;

// Two renderers share one blue material, and each is then changed in a different way: a by a
// property block, b by a copy of its own. After each step the other renderer or the shared
// material is read again to show that the change did not leak.
TEST(RenderMaterial, OverridesAndOwnCopiesLeaveTheSharedMaterialAlone) {
  Scene s;
  auto shared = std::make_shared<Material>(glm::vec4(0, 0, 1, 1));
  shared->name = "Wall";
  auto* a = s.CreateObject("A").AddComponent<MeshRenderer>();
  auto* b = s.CreateObject("B").AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // The block lies over the material for renderer a alone. Red wins over the material's blue
  // there, while b still resolves to blue and to no texture, since the material has none.
  PropertyBlock block;
  block.SetColor("_Color", {1, 0, 0, 1});
  auto tex = std::make_shared<Texture>(2, 2);
  block.SetTexture("_MainTex", tex);
  a->SetPropertyBlock(block);
  EXPECT_EQ(a->ResolvedColor(0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(a->ResolvedTexture(0), tex.get());
  EXPECT_EQ(b->ResolvedColor(0), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(b->ResolvedTexture(0), nullptr);
  EXPECT_EQ(shared->color, glm::vec4(0, 0, 1, 1));

  // An own copy: made once, changes only this renderer.
  MaterialPtr own = b->UniqueMaterial();
  // The second call must return the same copy. Were a new one made per call, the green set through
  // own would be lost at the next call.
  EXPECT_NE(own, shared);
  EXPECT_EQ(b->UniqueMaterial(), own);
  own->color = {0, 1, 0, 1};
  EXPECT_EQ(b->ResolvedColor(0), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(shared->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(own->name, "Wall (Instance)");
  // Given a shared material again, a later copy is a fresh one of that.
  b->SetSharedMaterial(shared);
  // Needs the SetSharedMaterial call before it, which makes b drop its green copy and start from
  // the shared material again.
  EXPECT_NE(b->UniqueMaterial(), shared);

  // Changing the shared material reaches every renderer without an override.
  shared->color = {1, 1, 0, 1};
  // With the block gone nothing hides the material any more, so a shows the yellow just set, not
  // the blue it was first given.
  a->ClearPropertyBlock();
  EXPECT_EQ(a->ResolvedColor(0), glm::vec4(1, 1, 0, 1));
}

// A colour name that stands for the main colour writes the color field itself; other names are
// stored beside it and leave it untouched.
TEST(RenderMaterial, NamedPropertiesReachTheMainColourAndTextureOrAreKeptAside) {
  Material m;
  m.SetColor("_MainColor", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(m.color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  // The spelling is part of the key: the value is found again only because the same letters are
  // used to read it.
  m.SetColor("_AmbinetColor", {0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(m.color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(m.HasColor("_AmbinetColor"));
  EXPECT_EQ(m.GetColor("_AmbinetColor"), glm::vec4(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FALSE(m.HasColor("_Nothing"));
  auto t = std::make_shared<Texture>(1, 1);
  m.SetTexture("_MainTex", t);
  EXPECT_EQ(m.texture, t);
  EXPECT_EQ(m.GetTexture("_MainTex"), t);
  // A texture name that was not set reads back as null, just as a slot set to none would.
  EXPECT_EQ(m.GetTexture("_Other"), nullptr);

  PropertyBlock b;
  EXPECT_TRUE(b.Empty());
  b.SetTexture("_MainTex", nullptr);  // set to none: draws white, not the material's texture
  // There are two levels of emptiness here: no value means the block says nothing about the
  // texture, a value holding null means it asks for none. The assert must come first, because the
  // next line dereferences the optional.
  ASSERT_TRUE(b.MainTexture().has_value());
  EXPECT_EQ(*b.MainTexture(), nullptr);
}

// Gives each test a fresh resource folder with one good material, one broken one and a grey
// texture, and puts the former resource root back afterwards.
class RenderTemplates : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("emberfall_render_templates_" + std::to_string(::getpid()));
  // Read while the fixture is constructed, which is before SetUp changes the root, so TearDown has
  // the former value to restore.
  std::filesystem::path saved = ResourceRoot();
  void SetUp() override {
    // An earlier run that was killed may have left files under the same process id.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Materials");
    std::ofstream(root / "Materials" / "Glass.json") << R"({"color": [0.5, 0.5, 1, 0.25], "transparent": true})";
    // Well-formed JSON with a wrong type: the colour is a word where numbers are wanted, so the
    // fault shows up when the value is read, not when the text is parsed.
    std::ofstream(root / "Materials" / "Broken.json") << R"({"color": "blue"})";
    std::filesystem::create_directories(root / "Textures");
    Image grey;
    grey.width = grey.height = 2;
    // 2 x 2 pixels of four bytes make 16, so alpha is 128 as well.
    grey.rgba.assign(16, 128);
    SavePng(grey, root / "Textures" / "Grey.png");
    SetResourceRoot(root);
    // Cleared after the root has changed, so that nothing loaded from the former folder is handed
    // out for the same name.
    ClearMaterialCache();
    templates::ClearCache();
  }
  // Runs even when an assertion in the test has failed, so the next test does not inherit a root
  // that points at a deleted folder.
  void TearDown() override {
    SetResourceRoot(saved);
    ClearMaterialCache();
    templates::ClearCache();
    std::filesystem::remove_all(root);
  }
};

// Covers the ways a material can be given: by path, as an object written in place, and as a list
// of such objects.
TEST_F(RenderTemplates, ComponentsAndTheirAssetsComeFromTemplates) {
  auto t = templates::Parse(R"({
    "name": "Root",
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5.6, "depth": 1,
                      "clearFlags": 1, "cullingLayers": ["UI"], "backgroundColor": [0, 0, 0] } ],
    "children": [
      { "name": "Window", "components": [ { "type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Glass" } ] },
      { "name": "Pane", "components": [ { "type": "MeshRenderer", "mesh": "Quad", "material": "Materials/Glass" } ] },
      { "name": "Red", "components": [ { "type": "MeshRenderer", "mesh": "Sphere",
                                          "materials": [ { "color": [1, 0, 0], "lit": false } ] } ] },
      { "name": "Score", "components": [ { "type": "TextLabel", "text": "SCORE", "anchor": 4, "alignment": 1,
                                            "characterSize": 0.1, "color": [1, 1, 0, 1], "sortingOrder": 3 } ] },
      { "name": "Icon", "components": [ { "type": "SpriteRenderer", "color": [1, 1, 1, 0.5], "flipX": true } ] },
      { "name": "Line", "components": [ { "type": "LineRenderer", "positions": [[0,0,0],[1,1,1]],
                                           "colorGradient": [[1,0,0,1],[0,1,0,1],[0,0,1,1]] } ] },
      { "name": "Ground", "components": [ { "type": "MeshRenderer", "mesh": "Plane", "castShadows": false,
          "material": { "color": [0.4, 0.6, 0.3], "detail": "Textures/Grey", "detailScale": 2.5,
                        "detailStrength": 0.3 } } ] }
    ]
  })",
                            "Test/RenderTemplate");
  ASSERT_TRUE(t);
  Scene s;
  log::Capture logs;
  // This root is the created object; within the test it hides the fixture's folder of the same
  // name.
  Object* root = templates::Instantiate(s, t);
  ASSERT_TRUE(root);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logs.Lines().empty()) << logs.Lines().front();

  auto* cam = root->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.6f);
  EXPECT_EQ(cam->clearFlags, CameraClear::DepthOnly);
  // The layer name becomes one bit: UI is layer 5, so the mask is 32 and no other layer is drawn.
  EXPECT_EQ(cam->cullingMask, 1u << 5);

  auto* window = root->FindChild("Window")->GetComponent<MeshRenderer>();
  auto* pane = root->FindChild("Pane")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(window->SharedMaterial());
  EXPECT_EQ(window->SharedMaterial(), pane->SharedMaterial()) << "a material file is one shared asset";
  EXPECT_TRUE(window->SharedMaterial()->transparent);
  EXPECT_EQ(window->mesh, LoadMesh("Cube"));
  auto* red = root->FindChild("Red")->GetComponent<MeshRenderer>();
  // The template gives three numbers; the missing alpha is filled in as 1.
  EXPECT_EQ(red->SharedMaterial()->color, glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(red->SharedMaterial()->lit);

  auto* score = root->FindChild("Score")->GetComponent<TextLabel>();
  EXPECT_EQ(score->text, "SCORE");
  // Enumerations are written as plain numbers in the template: anchor 4 is the middle centre, and
  // alignment 1 below is centred.
  EXPECT_EQ(score->anchor, TextAnchor::MiddleCenter);
  EXPECT_EQ(score->alignment, TextAlignment::Center);
  EXPECT_EQ(score->sortingOrder, 3);
  auto* icon = root->FindChild("Icon")->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(icon->flipX);
  EXPECT_EQ(icon->color.a, 0.5f);
  auto* line = root->FindChild("Line")->GetComponent<LineRenderer>();
  EXPECT_EQ(line->positions.size(), 2u);
  // Three colours are spread evenly over 0 to 1, at 0, 0.5 and 1, so the midpoint is exactly the
  // second one, green.
  EXPECT_EQ(line->colorGradient.Evaluate(0.5f), glm::vec4(0, 1, 0, 1));
  auto* ground = root->FindChild("Ground")->GetComponent<MeshRenderer>();
  EXPECT_FALSE(ground->castShadows);
  const Material& soil = *ground->SharedMaterial();
  ASSERT_TRUE(soil.detail);
  EXPECT_EQ(soil.detail->Wrap(), WrapMode::Repeat) << "a detail texture tiles";
  EXPECT_TRUE(soil.detail->Mipmaps()) << "and is filtered far away";
  EXPECT_FLOAT_EQ(soil.detailScale, 2.5f);
  EXPECT_FLOAT_EQ(soil.detailStrength, 0.3f);
}

// A bad value costs only its own field: the objects and components are still made, and the field
// keeps what it had.
TEST_F(RenderTemplates, BadAssetValuesAreReportedAndLeaveTheField) {
  auto t = templates::Parse(R"({ "name": "Root", "components": [
      { "type": "MeshRenderer", "mesh": "NoSuchMesh", "material": "Materials/Broken" },
      { "type": "Camera", "cullingLayers": ["NoSuchLayer"] } ] })",
                            "Test/BadRender");
  ASSERT_TRUE(t);
  Scene s;
  log::Capture logs;
  Object* root = templates::Instantiate(s, t);
  ASSERT_TRUE(root);
  EXPECT_TRUE(logs.Contains("WARNING: mesh NoSuchMesh not found"));
  EXPECT_TRUE(logs.Contains("WARNING: material Materials/Broken is not valid"));
  EXPECT_TRUE(logs.Contains("WARNING: bad value for material color in Materials/Broken"));
  // The broken material is reported at two levels, by the material file and by the component field
  // that wanted it. Each field may be named only once.
  for (const char* field : {"MeshRenderer.mesh", "MeshRenderer.material", "Camera.cullingLayers"})
    EXPECT_EQ(logs.Count(std::string("WARNING: bad value for ") + field), 1u) << field;
  EXPECT_FALSE(root->GetComponent<MeshRenderer>()->mesh);
  // A mask with all bits set is the untouched default, so the camera still sees all layers.
  EXPECT_EQ(root->GetComponent<Camera>()->cullingMask, 0xFFFFFFFFu);
}
