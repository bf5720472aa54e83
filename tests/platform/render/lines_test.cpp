/*
 * Checks the geometry that gradients, trails, lines, sprites and text labels produce, by
 * inspecting vertices rather than rendered pixels. Most tests put a component on an object in a
 * fresh scene, set its fields, have an Append function write into a DynamicMesh, then compare
 * positions, widths and colours with hand-worked values. Vertex order matters throughout: ribbons
 * store a pair of vertices per point, starting from the head, and text stores its rim before its
 * glyphs.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/dynamic_geometry.h"
#include "platform/render/gradient.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene.h"

using namespace platform;
using namespace platform::render;

TEST(RenderGradient, EvaluatesBetweenKeysAndHoldsOutsideThem) {
  // Time 0.25 lies halfway between the keys at 0 and 0.5, so red and green mix equally; that holds
  // only if the keys are ordered by time first. Alpha is blended as well, hence 0.5 at time 0.75.
  const Gradient g({{0.5f, {0, 1, 0, 1}}, {0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}});  // unsorted on purpose
  struct Case {
    float t;
    glm::vec4 want;
  };
  const Case cases[] = {
      {-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}},       {0.25f, {0.5f, 0.5f, 0, 1}},
      {0.5f, {0, 1, 0, 1}}, {0.75f, {0, 0.5f, 0.5f, 0.5f}}, {1, {0, 0, 1, 0}}, {7, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec4 got = g.Evaluate(c.t);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.want[k], 1e-5f) << "t = " << c.t;
  }
  EXPECT_EQ(Gradient(std::vector<GradientKey>{}).Evaluate(0.3f), glm::vec4(1)) << "no keys: white";
}

TEST(RenderTrail, PointsAreDroppedAsItMovesAndExpireAfterTheTrailTime) {
  Scene s;
  auto& o = s.CreateObject("Spark");
  auto* trail = o.AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->minVertexDistance = 0.5f;
  trail->Sample(0);
  o.GetTransform().SetPosition({0.2f, 0, 0});
  trail->Sample(0.1);  // too close to the last point
  EXPECT_EQ(trail->Points().size(), 1u);
  o.GetTransform().SetPosition({1, 0, 0});
  trail->Sample(0.5);
  ASSERT_EQ(trail->Points().size(), 2u);
  // The points date from 0 and 0.5, so their ages are now 1.2 and 0.7 against a limit of 1. The
  // object has not moved since, so no new point replaces the expired one.
  trail->Sample(1.2);  // the first point is older than a second
  ASSERT_EQ(trail->Points().size(), 1u);
  EXPECT_EQ(trail->Points().front().position, glm::vec3(1, 0, 0));

  trail->emitting = false;
  // A move of 4 units far exceeds the 0.5 spacing, so only the emitting flag holds back a new
  // point. The existing one, aged 0.8, lives on.
  o.GetTransform().SetPosition({5, 0, 0});
  trail->Sample(1.3);
  EXPECT_EQ(trail->Points().size(), 1u);
  trail->time = 0;  // a zero trail time hides it at once
  trail->Sample(1.31);
  EXPECT_TRUE(trail->Points().empty());
}

TEST(RenderTrail, RibbonRunsFromTheObjectToTheOldestPointNarrowingAndFading) {
  Scene s;
  auto& o = s.CreateObject("Spark");
  auto* trail = o.AddComponent<TrailRenderer>();
  trail->time = 2;
  trail->startWidth = 1;
  trail->endWidth = 0;
  trail->colorGradient = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
  trail->Sample(0);
  o.GetTransform().SetPosition({2, 0, 0});
  trail->Sample(1);
  DynamicMesh mesh;
  ViewInfo view;  // looking along +z from the origin
  view.eye = {0, 0, -10};
  // The oldest point is 1 second into a 2 second life, so width and alpha are both halfway to
  // zero: 0.5 units and about 128.
  AppendTrail(mesh, *trail, 1.0, view);
  ASSERT_EQ(mesh.vertices.size(), 4u);  // the object (also the newest point) and the oldest point
  EXPECT_NEAR(glm::distance(mesh.vertices[0].position, mesh.vertices[1].position), 1, 1e-4f);  // head: full width
  EXPECT_EQ(mesh.vertices[0].color.a, 255);
  EXPECT_NEAR(glm::distance(mesh.vertices[2].position, mesh.vertices[3].position), 0.5f, 1e-4f);  // one second old
  EXPECT_NEAR(mesh.vertices[2].color.a, 128, 1);
}

TEST(RenderLine, RibbonFacesTheViewerAndSpansTheWidthAcrossTheLine) {
  Scene s;
  auto& o = s.CreateObject("Line");
  o.GetTransform().SetPosition({0, 10, 0});
  auto* line = o.AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {4, 0, 0}};
  line->SetWidth(0.5f, 0.5f);
  line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  DynamicMesh mesh;
  ViewInfo view;
  view.eye = {2, 0, -10};
  AppendLine(mesh, *line, view);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  ASSERT_EQ(mesh.indices.size(), 6u);
  // Across the line, seen from the front: the offset is along y, not z.
  const glm::vec3 across = mesh.vertices[1].position - mesh.vertices[0].position;
  // The line runs along x and is viewed along z, which leaves y as the direction to widen in.
  EXPECT_NEAR(std::abs(across.y), 0.5f, 1e-4f);
  EXPECT_NEAR(across.z, 0, 1e-4f);
  EXPECT_EQ(mesh.vertices[0].color, glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(mesh.vertices[3].color, glm::u8vec4(0, 0, 255, 255));

  line->useWorldSpace = false;  // now in the object's space, 10 units up
  // Appending keeps what the mesh already holds, so without clearing, vertex 0 would still belong
  // to the world-space line.
  mesh.Clear();
  AppendLine(mesh, *line, view);
  // Averaging the pair cancels the width and gives the centre line.
  EXPECT_NEAR((mesh.vertices[0].position.y + mesh.vertices[1].position.y) * 0.5f, 10, 1e-4f);

  line->loop = true;
  line->positions.push_back({4, 4, 0});
  EXPECT_EQ(line->WorldPoints().size(), 4u) << "a loop closes back to the first point";
}

TEST(RenderSprite, QuadFollowsPivotFlipTintAndScale) {
  Scene s;
  auto& o = s.CreateObject("Sprite");
  o.GetTransform().SetPosition({1, 1, 0});
  o.GetTransform().SetLocalScale({2, 2, 1});
  auto* sr = o.AddComponent<SpriteRenderer>();
  auto tex = std::make_shared<Texture>(200, 100);
  sr->sprite = MakeSprite(tex, 100);  // 2 x 1 units
  // The 2 x 1 sprite doubles to 4 x 2 and extends from its pivot at (1, 1) to (5, 3). Flipping
  // mirrors the texture coordinates and leaves these bounds alone.
  sr->sprite->pivot = {0, 0};
  sr->color = {1, 0.5f, 0, 0.5f};
  sr->flipX = true;
  DynamicMesh mesh;
  AppendSprite(mesh, *sr);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // Inverted limits let the first vertex replace both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : mesh.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  EXPECT_EQ(lo, glm::vec3(1, 1, 0));  // the pivot corner sits on the object
  EXPECT_EQ(hi, glm::vec3(5, 3, 0));
  EXPECT_EQ(mesh.vertices[0].uv.x, 1.0f) << "flipped";
  EXPECT_EQ(mesh.vertices[0].color, glm::u8vec4(255, 128, 0, 128));
}

TEST(RenderText, OutlineStampsTheGlyphsAroundFirstFadingWithTheLabel) {
  Scene s;
  auto* label = s.CreateObject("Text").AddComponent<TextLabel>();
  label->text = "Ab";
  label->color = {1, 1, 0, 0.5f};
  // Both meshes must use the same page, or their vertex counts could not be compared.
  const int page = label->Layout().quads.at(0).page;
  DynamicMesh plain;
  AppendText(plain, *label, page);
  ASSERT_FALSE(plain.vertices.empty());

  label->outlineColor = {0, 0, 0, 1};
  label->outlineWidth = 0.1f;
  DynamicMesh rimmed;
  AppendText(rimmed, *label, page);
  const size_t n = plain.vertices.size();
  ASSERT_GT(rimmed.vertices.size(), n * 4) << "the rim is stamped in several directions";
  // A whole multiple means every stamp repeats the complete set of glyphs.
  ASSERT_EQ(rimmed.vertices.size() % n, 0u);
  // The text itself comes last, so it is drawn over its rim, unchanged.
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(rimmed.vertices[rimmed.vertices.size() - n + i].position, plain.vertices[i].position);
    EXPECT_EQ(rimmed.vertices[rimmed.vertices.size() - n + i].color, plain.vertices[i].color);
  }
  // The rim's alpha is multiplied by the label's: 1 x 0.5 gives 128.
  EXPECT_EQ(rimmed.vertices[0].color, glm::u8vec4(0, 0, 0, 128)) << "a fading label fades its rim";
  EXPECT_NE(rimmed.vertices[0].position, plain.vertices[0].position);
}
