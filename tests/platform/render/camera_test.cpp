/*
 * Checks the camera's mapping between world and screen, its pixel rectangle and its layer mask,
 * with no renderer attached. The round-trip test uses a moved and turned camera, while the others
 * build a plain one at the origin so that expected pixels can be worked out by hand. Screen points
 * carry the distance along the view in z.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {

Camera& MakeCamera(Scene& s, bool ortho) {
  auto& o = s.CreateObject("Camera");
  o.GetTransform().SetPosition({1, 2, -10});
  o.GetTransform().SetEulerAngles({10, 20, 0});
  auto* c = o.AddComponent<Camera>();
  c->orthographic = ortho;
  return *c;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(RenderCamera, ScreenPointsRoundTripForBothProjections) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Scene s;
    Camera& c = MakeCamera(s, ortho);
    EXPECT_EQ(c.ScreenSize(), glm::ivec2(768, 1024));  // no renderer: the default screen
    EXPECT_FLOAT_EQ(c.Aspect(), 0.75f);
    for (glm::vec3 screen : {glm::vec3(0, 0, 5), glm::vec3(384, 512, 20), glm::vec3(700, 1000, 1)}) {
      const glm::vec3 world = c.ScreenToWorldPoint(screen);
      ExpectNear(c.WorldToScreenPoint(world), screen, 1e-2f);
      const Ray ray = c.ScreenPointToRay(glm::vec2(screen));
      const glm::vec3 along = c.WorldToScreenPoint(ray.GetPoint(7));
      EXPECT_NEAR(along.x, screen.x, 1e-2f);
      EXPECT_NEAR(along.y, screen.y, 1e-2f);
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    }
    // The screen centre lies straight ahead.
    const glm::vec3 ahead = c.GetTransform().Position() + c.GetTransform().Forward() * 9.0f;
    ExpectNear(c.WorldToScreenPoint(ahead), {384, 512, 9}, 1e-2f);
  }
}

TEST(RenderCamera, ProjectionFollowsFieldOfViewOrthographicSizeAndViewport) {
  Scene s;
  auto& o = s.CreateObject("Camera");
  auto* c = o.AddComponent<Camera>();
  c->fieldOfView = 90;  // half height at distance d is d
  // At distance 4 the half height is 4 and the half width 4 * 0.75 = 3, so both points lie on the
  // screen's edges.
  EXPECT_NEAR(c->WorldToScreenPoint({0, 4, 4}).y, 1024, 1e-2f);
  EXPECT_NEAR(c->WorldToScreenPoint({-3, 0, 4}).x, 0, 1e-2f);  // half width = d * aspect
  c->orthographic = true;
  c->orthographicSize = 5.6f;
  EXPECT_NEAR(c->WorldToScreenPoint({0, 5.6f, 40}).y, 1024, 1e-2f);
  c->aspect = 0.4615f;  // a tall phone
  EXPECT_FLOAT_EQ(c->Aspect(), 0.4615f);
  // A set aspect holds until it is reset; only then does the viewport decide it again.
  c->ResetAspect();
  c->viewport = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(c->PixelRect(), glm::ivec4(384, 0, 384, 1024));
  // The right half is 384 wide and 1024 high, so the aspect follows as 0.375, and its centre is at
  // 384 + 192.
  EXPECT_FLOAT_EQ(c->Aspect(), 0.375f);
  EXPECT_NEAR(c->WorldToScreenPoint({0, 0, 3}).x, 384 + 192, 1e-2f);
}

TEST(RenderCamera, CullingMaskSelectsLayers) {
  Scene s;
  auto* c = s.CreateObject("Camera").AddComponent<Camera>();
  EXPECT_TRUE(c->DrawsLayer(0));
  EXPECT_TRUE(c->DrawsLayer(31));
  c->SetCullingLayers({"UI"});
  EXPECT_EQ(c->cullingMask, 1u << 5);
  EXPECT_TRUE(c->DrawsLayer(5));
  EXPECT_FALSE(c->DrawsLayer(0));
  // Shifting a 32-bit mask by -1 or 32 is undefined in C++, so layers out of range need an answer
  // of their own.
  EXPECT_FALSE(c->DrawsLayer(-1));
  EXPECT_FALSE(c->DrawsLayer(32));
}
