// The shipped building site drawn through the GL renderer: the mask that
// uncovers the rising house hides the unbuilt part of the house and nothing
// else, and is never seen itself; the player beside the site stays visible.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/flow/flow_test_util.h"
#include "game/interactables/clBuildTarget.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_harness.h"
#include "platform/scene/object.h"
#include "platform/templates/template.h"

namespace {

using render_test::ColorAt;
using render_test::GlHarness;
using render_test::Near;
using render_test::PixelOf;

const glm::vec4 kSky{0.45f, 0.7f, 0.95f, 1};

class BuildSiteRender : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::ResetProcessState();
    platform::templates::ClearCache();
    ASSERT_GL_READY(gl);
    camera = &gl.AddCamera(kSky);
    camera->fieldOfView = 60;
    platform::Scene& s = *gl.scene;
    // Flat ground under everything, so a hole in the picture would show.
    platform::Object& ground = s.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.05f, 0});
    ground.GetTransform().SetLocalScale({60, 0.1f, 60});
    auto* r = ground.AddComponent<platform::MeshRenderer>();
    r->mesh = platform::render::LoadMesh("Cube");
    r->SetSharedMaterial(std::make_shared<platform::render::Material>(glm::vec4(0.45f, 0.75f, 0.35f, 1)));

    site = s.Instantiate("Game/Interactables/BuildSite");
    ASSERT_NE(site, nullptr);
    target = site->GetComponentInChildren<clBuildTarget>(true);
    ASSERT_NE(target, nullptr);
    player = s.Instantiate("Game/Players/Player_0");
    ASSERT_NE(player, nullptr);
    gl.Frame();  // first frames: the player puts itself at the origin
  }
  void TearDown() override { game_test::ResetProcessState(); }

  // The follow camera's view of a player standing at `at`, facing +z.
  void FollowPlayerAt(const glm::vec3& at) {
    player->GetTransform().SetPosition(at);
    camera->GetTransform().SetPosition(at + glm::vec3(0, 7, -7.5f));
    camera->GetTransform().LookAt(at + glm::vec3(0, 1, 2));
  }
  void LookFrom(const glm::vec3& eye, const glm::vec3& at) {
    camera->GetTransform().SetPosition(eye);
    camera->GetTransform().LookAt(at);
  }
  void SetProgress(float p) {
    target->progress = p;
    gl.Frame();  // the mask follows in the target's frame
  }
  // Frames with and without the site, from the same camera.
  platform::render::Image FrameWithSite(bool with) {
    site->SetActive(with);
    return gl.Frame();
  }
  glm::vec3 Torso() const { return player->GetTransform().Find("Model/Torso")->Position(); }

  GlHarness gl;
  platform::Camera* camera = nullptr;
  platform::Object* site = nullptr;
  clBuildTarget* target = nullptr;
  platform::Object* player = nullptr;
};

TEST_F(BuildSiteRender, ThePlayerBesideTheRisingHouseIsSeen) {
  // Beside the house's walls, inside the mask's box, as while walking round it.
  const glm::vec3 beside = target->GetTransform().Position() + glm::vec3(2.0f, 0, 0);
  FollowPlayerAt(beside);
  for (float progress : {0.0f, 0.3f, 0.8f}) {
    SCOPED_TRACE(progress);
    SetProgress(progress);
    const glm::ivec2 torso = PixelOf(*camera, Torso());
    const glm::vec4 alone = ColorAt(FrameWithSite(false), torso);
    const glm::vec4 atSite = ColorAt(FrameWithSite(true), torso);
    EXPECT_TRUE(Near(atSite, alone, 0.03f)) << "the player's torso is covered at the site";
  }
}

TEST_F(BuildSiteRender, TheMaskIsNeverSeen) {
  // The site seen from the front and from close by the mask's corner.
  const glm::vec3 house = target->GetTransform().Position();
  const struct {
    const char* name;
    glm::vec3 eye;
  } views[] = {{"front", house + glm::vec3(0, 4, -9)}, {"at the corner", house + glm::vec3(3.2f, 1.5f, -3.2f)}};
  // Inside the mask's box, outside the house and its ghost.
  const glm::vec3 maskCorner = house + glm::vec3(2.2f, 0.3f, -2.2f);
  SetProgress(0);
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    LookFrom(v.eye, maskCorner);
    const glm::ivec2 px = PixelOf(*camera, maskCorner);
    EXPECT_TRUE(Near(ColorAt(FrameWithSite(true), px), ColorAt(FrameWithSite(false), px), 0.03f));
  }
}

TEST_F(BuildSiteRender, TheHouseRisesWithTheProgress) {
  const glm::vec3 house = target->GetTransform().Position();
  const glm::vec3 wallFoot = house + glm::vec3(0.9f, 0.4f, -1.5f);
  const glm::vec3 roof = house + glm::vec3(0, 3.3f, -1.0f);
  LookFrom(house + glm::vec3(0, 3, -9), house + glm::vec3(0, 1.5f, 0));
  const glm::ivec2 footPx = PixelOf(*camera, wallFoot);
  const glm::ivec2 roofPx = PixelOf(*camera, roof);
  const glm::vec4 emptyFoot = ColorAt(FrameWithSite(false), footPx);
  const glm::vec4 emptyRoof = ColorAt(FrameWithSite(false), roofPx);

  target->CompletedEvent();
  const platform::render::Image built = FrameWithSite(true);
  const glm::vec4 builtFoot = ColorAt(built, footPx);
  const glm::vec4 builtRoof = ColorAt(built, roofPx);
  ASSERT_FALSE(Near(builtFoot, emptyFoot, 0.1f)) << "the finished walls are drawn";
  ASSERT_FALSE(Near(builtRoof, emptyRoof, 0.1f)) << "the finished roof is drawn";

  // A new site, half built: its walls' foot stands, its roof is still to come
  // (at most the faint ghost shows there). The finished house outlived its site.
  gl.scene->DestroyImmediate(&target->GetObject());
  gl.scene->DestroyImmediate(site);
  site = gl.scene->Instantiate("Game/Interactables/BuildSite");
  ASSERT_NE(site, nullptr);
  target = site->GetComponentInChildren<clBuildTarget>(true);
  gl.Frame();
  SetProgress(0.5f);
  const platform::render::Image half = FrameWithSite(true);
  EXPECT_TRUE(Near(ColorAt(half, footPx), builtFoot, 0.03f));
  EXPECT_FALSE(Near(ColorAt(half, roofPx), builtRoof, 0.1f));
  EXPECT_TRUE(Near(ColorAt(half, roofPx), emptyRoof, 0.3f)) << "only a faint ghost where the roof will be";
}

}  // namespace
