// Keeping the player visible: the building between camera and player
// turns see-through on the check frames (the fifth, then every 30th), the
// interior shows only in an open building, the bike marker shows when
// ahead, and the hands and head follow their IK targets.
#include <gtest/gtest.h>

#include <string>

#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/flow_test_util.h"
#include "game/player/clJumper.h"
#include "game/player/player_test_util.h"
#include "game/world/clBikeParticles.h"
#include "game/world/clHideBuildingWalls.h"
#include "game/world/clIkControl.h"
#include "game/world/clMainCamera.h"
#include "game/world/clTransparentBuilding.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/physics/physics_test_util.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/layers.h"

namespace {

namespace render = platform::render;

// Camera at (0, 10, -10) and the player at the origin; buildings stand
// across the line between them.
class SeeThrough : public ::testing::Test {
 protected:
  SeeThrough() {
    game_test::ResetProcessState();
    clEngine::gameIsLive = true;
    platform::Object& cam = w.scene.CreateObject("MainCamera");
    cam.GetTransform().SetPosition({0, 10, -10});
    clGameRefs::pMainCamera.mAssign(cam);
    clJumper::staticPlayerPosition = {0, 0, 0};
    see = w.scene.CreateObject("SeeThrough").AddComponent<clTransparentBuilding>();
    glass = std::make_shared<render::Material>(glm::vec4(1, 1, 1, 0.3f));
    glass->transparent = true;
    see->transpMaterial = glass;
  }
  ~SeeThrough() override { game_test::ResetProcessState(); }

  // A building root tagged "BuildingsRoot" with its wall `depth` levels
  // below it (1: a child, 2: a grandchild), standing at z.
  platform::MeshRenderer* Building(const std::string& name, float z, int depth = 1,
                                   const char* rootTag = "BuildingsRoot") {
    platform::Object& root = w.scene.CreateObject(name);
    root.SetTag(rootTag);
    platform::Transform* parent = &root.GetTransform();
    for (int i = 1; i < depth; ++i) parent = &w.scene.CreateObject("Pivot", parent).GetTransform();
    platform::Object& wall = w.scene.CreateObject("Wall", parent);
    wall.SetLayer(platform::LayerFromName("PlayerWalls"));
    wall.GetTransform().SetPosition({0, 5, z});
    wall.AddComponent<platform::BoxCollider>()->size = {6, 10, 1};
    auto* r = wall.AddComponent<platform::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<render::Material>(glm::vec4(0.6f, 0.3f, 0.2f, 1)));
    return r;
  }

  bool Clear(const platform::MeshRenderer* r) const { return r->SharedMaterial() == glass; }

  // Frames until `r` changes its see-through state, at most `limit`.
  int FramesUntil(const platform::MeshRenderer* r, bool clear, int limit = 80) {
    for (int f = 1; f <= limit; ++f) {
      w.Step();
      if (Clear(r) == clear) return f;
    }
    return -1;
  }

  physics_test::World w;
  clTransparentBuilding* see = nullptr;
  render::MaterialPtr glass;
};

TEST_F(SeeThrough, FirstCheckOnTheFifthFrameThenEveryThirtieth) {
  platform::MeshRenderer* b = Building("B", -5);
  const render::MaterialPtr brick = b->SharedMaterial();
  EXPECT_EQ(FramesUntil(b, true), 5);
  EXPECT_EQ(see->currentRenderer.Get(), b);
  // The player walks out from behind it straight after the check: the
  // building stays clear until the next check, 30 frames later.
  clJumper::staticPlayerPosition = {20, 0, 0};
  EXPECT_EQ(FramesUntil(b, false), 30);
  EXPECT_EQ(b->SharedMaterial(), brick);
  EXPECT_FALSE(see->currentRenderer);
  clJumper::staticPlayerPosition = {0, 0, 0};
  EXPECT_EQ(FramesUntil(b, true), 30);
}

TEST_F(SeeThrough, NothingCountsWhileTheRunIsNotLive) {
  platform::MeshRenderer* b = Building("B", -5);
  clEngine::gameIsLive = false;
  w.Step(10);
  EXPECT_FALSE(Clear(b));
  EXPECT_EQ(see->frameDelay, clTransparentBuilding::cFIRST_FRAME_DELAY);
  clEngine::gameIsLive = true;
  EXPECT_EQ(FramesUntil(b, true), 5);
}

TEST_F(SeeThrough, OnlyTheFirstBuildingOnTheLineTurnsClear) {
  platform::MeshRenderer* near = Building("Near", -7);
  platform::MeshRenderer* far = Building("Far", -3, 2);
  EXPECT_EQ(FramesUntil(near, true), 5);
  EXPECT_FALSE(Clear(far));
  // The near one goes away: the far one becomes the blocker. It waits for
  // the check after the near one was given back.
  near->GetObject().GetTransform().SetPosition({30, 5, -7});
  EXPECT_EQ(FramesUntil(near, false), 30);
  EXPECT_FALSE(Clear(far));
  EXPECT_EQ(FramesUntil(far, true), 30);
}

TEST_F(SeeThrough, WallsOutsideABuildingAreIgnored) {
  // A loose wall with no parent at all, nearer than the building; one
  // whose parent is untagged and has no parent of its own; one three
  // levels down (too deep to count).
  platform::Object& loose = w.Box("Loose", {0, 5, -8}, {6, 10, 1}, platform::LayerFromName("PlayerWalls"));
  loose.AddComponent<platform::MeshRenderer>();
  platform::MeshRenderer* untagged = Building("Shed", -7, 1, "Untagged");
  platform::MeshRenderer* deep = Building("Deep", -6, 3);
  platform::MeshRenderer* b = Building("B", -4);
  EXPECT_EQ(FramesUntil(b, true), 5);
  EXPECT_FALSE(Clear(untagged));
  EXPECT_FALSE(Clear(deep));
  EXPECT_EQ(loose.GetComponent<platform::MeshRenderer>()->SharedMaterial(), nullptr);
}

TEST_F(SeeThrough, ABuildingDestroyedWhileClearIsForgotten) {
  platform::MeshRenderer* first = Building("First", -5);
  ASSERT_EQ(FramesUntil(first, true), 5);
  w.scene.DestroyImmediate(&first->GetObject().GetTransform().Parent()->GetObject());
  EXPECT_TRUE(see->currentRenderer.Lost());
  platform::MeshRenderer* second = Building("Second", -5);
  // Nothing is left to give back, so the new blocker needs no extra check.
  EXPECT_EQ(FramesUntil(second, true), 30);
}

TEST_F(SeeThrough, CameraOnThePlayerFindsNothing) {
  platform::MeshRenderer* b = Building("B", -5);
  ASSERT_EQ(FramesUntil(b, true), 5);
  clJumper::staticPlayerPosition = clGameRefs::pMainCamera.pTransform->Position();
  EXPECT_EQ(FramesUntil(b, false), 30);
  EXPECT_EQ(see->mCastForBlocking({1, 2, 3}, {1, 2, 3}), nullptr);
}

TEST_F(SeeThrough, SwitchingOffGivesTheMaterialBack) {
  platform::MeshRenderer* b = Building("B", -5);
  ASSERT_EQ(FramesUntil(b, true), 5);
  see->GetObject().SetActive(false);
  EXPECT_FALSE(Clear(b));
  EXPECT_FALSE(see->currentRenderer);
}

TEST_F(SeeThrough, WithoutAMaterialNothingChanges) {
  see->transpMaterial.reset();
  platform::MeshRenderer* b = Building("B", -5);
  const render::MaterialPtr brick = b->SharedMaterial();
  platform::log::Capture log;
  w.Step(40);
  EXPECT_EQ(b->SharedMaterial(), brick);
  EXPECT_TRUE(log.Contains("WARNING: Transparent building has no see-through material"));
}

// --- building interior -------------------------------------------------------

TEST(HideBuildingWalls, InteriorShowsOnlyInAnOpenBuilding) {
  const struct {
    const char* door;  // "none", "shut", "open"
    bool wallsInside, lootInside;
  } cases[] = {
      {"none", false, true},
      {"open", false, true},
      {"shut", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.door);
    platform::Scene scene;
    platform::Object& b = scene.CreateObject("Building");
    platform::Object& walls = scene.CreateObject("Walls", &b.GetTransform());
    platform::Object& loot = scene.CreateObject("Loot", &b.GetTransform());
    platform::Object& door = scene.CreateObject("Door", &b.GetTransform());
    auto* hide = scene.CreateObject("Trigger", &b.GetTransform()).AddComponent<clHideBuildingWalls>();
    hide->hidePivot = walls.GetHandle();
    hide->lootRoot = loot.GetHandle();
    if (std::string(c.door) != "none") hide->door = door.GetHandle();
    if (std::string(c.door) == "open") door.SetActive(false);
    scene.Frame(flow_test::kFrame);
    EXPECT_TRUE(walls.ActiveSelf());
    EXPECT_FALSE(loot.ActiveSelf());
    // Entering and leaving arrive by name, from the player.
    EXPECT_EQ(hide->GetObject().SendMessage("PlayerEnteredTrigger"), 1);
    EXPECT_EQ(walls.ActiveSelf(), c.wallsInside);
    EXPECT_EQ(loot.ActiveSelf(), c.lootInside);
    EXPECT_EQ(hide->GetObject().SendMessage("PlayerExitedTrigger"), 1);
    EXPECT_TRUE(walls.ActiveSelf());
    EXPECT_FALSE(loot.ActiveSelf());
  }
}

TEST(HideBuildingWalls, DoorOpenedWhileInsideWaitsForTheNextEntry) {
  platform::Scene scene;
  platform::Object& walls = scene.CreateObject("Walls");
  platform::Object& loot = scene.CreateObject("Loot");
  platform::Object& door = scene.CreateObject("Door");
  auto* hide = scene.CreateObject("Trigger").AddComponent<clHideBuildingWalls>();
  hide->hidePivot = walls.GetHandle();
  hide->lootRoot = loot.GetHandle();
  hide->door = door.GetHandle();
  scene.Frame(flow_test::kFrame);
  hide->PlayerEnteredTrigger();
  door.SetActive(false);
  EXPECT_TRUE(walls.ActiveSelf());
  hide->PlayerExitedTrigger();
  hide->PlayerEnteredTrigger();
  EXPECT_FALSE(walls.ActiveSelf());
  EXPECT_TRUE(loot.ActiveSelf());
  // Its parts gone, the building is left alone.
  scene.DestroyImmediate(&walls);
  scene.DestroyImmediate(&loot);
  hide->PlayerExitedTrigger();
}

// --- bike marker ---------------------------------------------------------------

class BikeMarker : public player_test::PlayerWorld {};

TEST_F(BikeMarker, ShownOnlyWhileTheBikeIsAheadOfThePlayer) {
  platform::Object& marker = scene.CreateObject("Marker");
  platform::Object& glow = scene.CreateObject("Glow", &marker.GetTransform());
  auto* label = scene.CreateObject("Label", &marker.GetTransform()).AddComponent<platform::TextLabel>();
  auto* icon = scene.CreateObject("Icon", &marker.GetTransform()).AddComponent<platform::SpriteRenderer>();
  auto* bike = marker.AddComponent<clBikeParticles>();
  bike->particles = glow.GetHandle();
  bike->txt = platform::Handle<platform::TextLabel>(label);
  bike->sr = platform::Handle<platform::SpriteRenderer>(icon);
  // The player stands at (2, 0, 2) facing +x.
  player->GetTransform().SetPosition({2, 0, 2});
  player->GetTransform().SetEulerAngles({0, 90, 0});
  const struct {
    glm::vec3 marker;
    bool shown;
  } cases[] = {
      {{7, 0, 2}, true},
      {{2.5f, 3, -4}, true},  // far off to the side but a little ahead
      {{-3, 0, 2}, false},
      {{2, 0, 9}, false},     // exactly beside: not ahead
      {{2, 0, 2}, false},     // on the player
      {{6, 0, 2}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.marker.x << ", " << c.marker.y << ", " << c.marker.z);
    marker.GetTransform().SetPosition(c.marker);
    Frames(1);
    EXPECT_EQ(glow.ActiveSelf(), c.shown);
    EXPECT_EQ(label->Enabled(), c.shown);
    EXPECT_EQ(icon->Enabled(), c.shown);
  }
}

// --- inverse kinematics --------------------------------------------------------

TEST(IkControl, HandsFollowTheirTargetsAndLetGoSlowly) {
  platform::Scene scene;
  platform::Object& model = scene.CreateObject("Model");
  auto* anim = model.AddComponent<platform::anim::Animator>();
  auto* ik = model.AddComponent<clIkControl>();
  EXPECT_EQ(ik->animator.Get(), anim);
  platform::Object& left = scene.CreateObject("Left");
  left.GetTransform().SetPosition({-1, 1, 0});
  left.GetTransform().SetLocalEulerAngles({0, 90, 0});
  platform::Object& look = scene.CreateObject("Look");
  look.GetTransform().SetPosition({0, 2, 5});
  using platform::anim::IKGoal;

  ik->ikHandsActive = true;
  ik->leftHandObj = left.GetTransform().GetHandle();
  ik->lookObj = look.GetTransform().GetHandle();
  EXPECT_EQ(model.SendMessage("OnAnimatorIK", platform::Payload::Of(0)), 1);
  EXPECT_FLOAT_EQ(anim->GetLookAtWeight(), 1);
  EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::LeftHand), 1);
  EXPECT_FLOAT_EQ(anim->GetIKRotationWeight(IKGoal::LeftHand), 1);
  EXPECT_EQ(anim->GetIKPosition(IKGoal::LeftHand), glm::vec3(-1, 1, 0));
  // The right hand has no target: it eases from 1 by 2 % a pass.
  EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::RightHand), 0.98f);
  ik->OnAnimatorIK(0);
  EXPECT_NEAR(anim->GetIKPositionWeight(IKGoal::RightHand), 0.98f * 0.98f, 1e-6f);

  // The left target goes away: it lets go the same way.
  scene.DestroyImmediate(&left);
  scene.DestroyImmediate(&look);
  ik->OnAnimatorIK(0);
  EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::LeftHand), 0.98f);
  EXPECT_FLOAT_EQ(anim->GetLookAtWeight(), 0);

  // Hands off: the right hand drops at once; the left is left as it was.
  ik->ikHandsActive = false;
  ik->OnAnimatorIK(0);
  EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::RightHand), 0);
  EXPECT_FLOAT_EQ(anim->GetIKRotationWeight(IKGoal::RightHand), 0);
  EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::LeftHand), 0.98f);
}

}  // namespace
