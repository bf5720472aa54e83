// The main camera: rest position for a new world, following the player's
// pivots, the win orbit around the last built target, the death view,
// shaking, camera modes and the menu layer left to the menu camera.
#include <cmath>

#include <glm/geometric.hpp>

#include "game/core/clNotificationCenter.h"
#include "game/interactables/clBuildTarget.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "game/player/player_test_util.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "game/world/clMenuCamera.h"
#include "game/world/clOccluderFader.h"

// Hears the main screen being told to slide in.
struct SlideListener : platform::Component {
  int slides = 0;
  void NTF_SPRING_IN_SUB_MAIN() { ++slides; }
};
// The name given to Handler must be the same string a test passes to AddObserver, since the
// notification reaches the method by that name.
PLATFORM_COMPONENT(SlideListener) { b.Handler("NTF_SPRING_IN_SUB_MAIN", &SlideListener::NTF_SPRING_IN_SUB_MAIN); }

namespace {

using player_test::PlayerWorld;

// Adds a main camera to the player's world. Both components sit on one object, and
// clMainCamera::pCamera must come to point at a Camera, which the first test checks.
class CameraWorld : public PlayerWorld {
 protected:
  CameraWorld() {
    platform::Object& o = scene.CreateObject("MainCamera");
    o.AddComponent<platform::Camera>();
    camera = o.AddComponent<clMainCamera>();
  }

  // NaN or infinity in a single component fails the check. A direction made by normalising a
  // zero-length vector would show up this way.
  bool Finite(const glm::vec3& v) const { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  clMainCamera* camera = nullptr;
};

TEST_F(CameraWorld, RegistersAndLeavesTheMenuLayerOut) {
  EXPECT_EQ(clGameRefs::pMainCamera.pScript.Get(), camera);
  const int menuLayer = platform::LayerFromName("MenuCamera");
  // Stops here on a negative index, as the DrawsLayer check below means nothing without a real
  // layer.
  ASSERT_GE(menuLayer, 0);
  const platform::Camera* gl = camera->pCamera.Get();
  ASSERT_NE(gl, nullptr);
  EXPECT_FALSE(gl->DrawsLayer(menuLayer));
  // Without this, a camera that draws no layer at all would pass the check above.
  EXPECT_TRUE(gl->DrawsLayer(platform::LayerFromName("Default")));
}

TEST_F(CameraWorld, RestsUntilThePlayerIsPlacedThenFollows) {
  // Moved away first, so that standing at cDEFAULT_POS later has to come from the reset.
  camera->GetTransform().SetPosition({9, 9, 9});
  camera->ResetForNewRound();
  // The player moves while the camera is IDLE, and three frames must not draw the camera along.
  player->GetTransform().SetPosition({4, 0, 6});
  Frames(3);
  EXPECT_EQ(camera->GetTransform().Position(), clMainCamera::cDEFAULT_POS);
  EXPECT_EQ(camera->currentState, clMainCamera::eState::IDLE);

  SlideListener* listener = scene.CreateObject("Listener").AddComponent<SlideListener>();
  // Observed only after the reset, so the one slide counted below comes from SkipInitialFlyBy,
  // which must send it at once, without waiting for a frame.
  clNotificationCenter::AddObserver(listener, "NTF_SPRING_IN_SUB_MAIN");
  camera->SkipInitialFlyBy();
  EXPECT_EQ(listener->slides, 1);
  EXPECT_EQ(camera->currentState, clMainCamera::eState::FOLLOW_PLAYER);
  Frames(1);
  EXPECT_NE(camera->GetTransform().Position(), clMainCamera::cDEFAULT_POS);
}

struct FollowCase {
  const char* name;
  glm::vec3 offsets;  // x, y, z
  // When set, the y offset is the goal's whole height and the pivot's own height is left out.
  bool fixedY;
};

TEST_F(CameraWorld, FollowsThePositionPivotAndLooksAtTheLookPivot) {
  const FollowCase cases[] = {
      {"offsets zeroed by the director but x", {2, 0, 0}, false},
      {"raised and behind", {-1, 10, 15}, false},
      {"fixed height", {0, 5, 20}, true},
  };
  camera->SkipInitialFlyBy();
  player->GetTransform().SetPosition({3, 0.5f, -2});
  // The cases share one camera with no reset between them. That works because the expected place
  // is built from the pivot and the offsets alone, not from where the last case left the camera.
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    camera->playerOffsetX = c.offsets.x;
    camera->playerOffsetY = c.offsets.y;
    camera->playerOffsetZ = c.offsets.z;
    camera->fixedY = c.fixedY;
    Frames(1);
    const glm::vec3 p = player->cameraPosPivot->Position();
    // The z offset is subtracted, so a positive one puts the camera on the lower-z side. For
    // offsets {-1, 10, 15} the goal is p + (-1, 10, -15), and the camera belongs 99% of the way
    // there from the pivot, at p + (-0.99, 9.9, -14.85). With the fixed height of 5 the goal's y
    // is 5 whatever p.y is, so expected.y is 4.95 + 0.01 * p.y.
    const glm::vec3 goal{p.x + c.offsets.x, c.offsets.y + (c.fixedY ? 0 : p.y), p.z - c.offsets.z};
    const glm::vec3 expected = p + (goal - p) * 0.99f;
    const glm::vec3 at = camera->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
    const glm::vec3 toLook = glm::normalize(player->cameraLookPivot->Position() - at);
    // The dot product of two unit vectors is the cosine between them, so 0.9999 allows about 0.8
    // degrees.
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toLook), 0.9999f);
  }
}

TEST_F(CameraWorld, FollowingKeepsUpWithAWalkingPlayer) {
  camera->SkipInitialFlyBy();
  // With no offsets the goal is the pivot itself, so the camera must move exactly as far as the
  // player. Easing 99% of the way from its old place would give 4.95 instead of 5 and fail.
  camera->playerOffsetX = 0;
  camera->playerOffsetY = 0;
  camera->playerOffsetZ = 0;
  Frames(1);
  const glm::vec3 before = camera->GetTransform().Position();
  player->GetTransform().Translate({0, 0, 5});
  Frames(1);
  EXPECT_NEAR(camera->GetTransform().Position().z - before.z, 5.0f, 1e-4f);
}

TEST_F(CameraWorld, DeathViewSitsOnTheHead) {
  platform::Object& head = scene.CreateObject("Head", &player->GetTransform());
  // The head is shifted and turned within the player, so the camera matches only by taking its
  // world position and rotation, not the local ones.
  head.GetTransform().SetLocalPosition({0, 1.7f, 0.2f});
  head.GetTransform().SetLocalEulerAngles({10, 30, 0});
  player->playerVirtualHead = platform::Handle<platform::Transform>(&head.GetTransform());
  StartPlaying();
  player->TerminateThePlayerAndGameOver();
  EXPECT_EQ(camera->currentState, clMainCamera::eState::SET_AT_OBJ_POS_AND_ROTATION);
  Frames(1);
  EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), head.GetTransform().Position()), 0.0f, 1e-5f);
  // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of half
  // the angle between the two, so 0.9999 allows about 1.6 degrees.
  EXPECT_GT(std::fabs(glm::dot(camera->GetTransform().Rotation(), head.GetTransform().Rotation())), 0.9999f);
}

class AdmireWorld : public CameraWorld {
 protected:
  AdmireWorld() {
    platform::Object& site = scene.CreateObject("Site");
    site.GetTransform().SetPosition({0, 0, 14});
    target = site.AddComponent<clBuildTarget>();
    platform::Object& start = scene.CreateObject("MaskStart", &site.GetTransform());
    start.GetTransform().SetLocalPosition({0, 1.25f, 0});
    platform::Object& end = scene.CreateObject("MaskEnd", &site.GetTransform());
    end.GetTransform().SetLocalPosition({0, 3.9f, 0});
    target->maskStart = platform::Handle<platform::Transform>(&start.GetTransform());
    target->maskEnd = platform::Handle<platform::Transform>(&end.GetTransform());
    // The tests never hand the camera a target. They rely on this static handle, which has to be
    // set before the win.
    clBuildTarget::lastBuiltTarget = platform::Handle<clBuildTarget>(target);
  }
  clBuildTarget* target = nullptr;
};

TEST_F(AdmireWorld, WinningCirclesTheLastBuiltTarget) {
  StartPlaying();
  player->ActivateWinCondition();
  ASSERT_EQ(camera->currentState, clMainCamera::eState::ADMIRE_TREE);
  EXPECT_FLOAT_EQ(camera->admireAngle, 0.0f);
  // 40 degrees in 60 frames is two thirds of a degree a frame. The 540 frames further down make
  // 600 in all, or about 400 degrees, so the angle has to wrap to stay within 360.
  Frames(60);
  EXPECT_NEAR(camera->admireAngle, 40.0f, 0.5f);
  // Always turned to the building.
  const glm::vec3 at = camera->GetTransform().Position();
  const glm::vec3 toSite = glm::normalize(target->GetTransform().Position() - at);
  EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toSite), 0.9999f);
  Frames(60 * 9);
  EXPECT_GE(camera->admireAngle, 0.0f);
  EXPECT_LE(camera->admireAngle, 360.0f);
}

TEST_F(AdmireWorld, ATargetGoneWithItsWorldStopsTheOrbit) {
  StartPlaying();
  player->ActivateWinCondition();
  Frames(2);
  const glm::vec3 before = camera->GetTransform().Position();
  // The raw target pointer dangles from here on, so the rest looks only at the camera. The exact
  // comparison below allows no drift.
  scene.DestroyImmediate(&target->GetObject());
  Frames(5);
  EXPECT_EQ(camera->GetTransform().Position(), before);
  EXPECT_TRUE(Finite(camera->GetTransform().Forward()));
}

TEST_F(AdmireWorld, AShakeDuringTheOrbitShakesAroundIt) {
  StartPlaying();
  player->ActivateWinCondition();
  camera->Shake(0.5f, 0.1f);
  // Shake raises this flag at once, and it must drop within the ten frames. The state has to stay
  // ADMIRE_TREE, so a shake is tracked beside the state and does not replace it.
  EXPECT_TRUE(camera->isShaking);
  Frames(10);
  EXPECT_FALSE(camera->isShaking);
  EXPECT_EQ(camera->currentState, clMainCamera::eState::ADMIRE_TREE);
  // Still within reach of the orbit.
  EXPECT_LT(glm::distance(camera->GetTransform().Position(), target->GetTransform().Position()), 40.0f);
}

// Winning beside a finished house, or even stepped into its walls: the
// player stays seen, outside the house and turned to the camera, and the
// win view keeps the house from ever standing between them.
class WinBesideTheHouse : public AdmireWorld {
 protected:
  WinBesideTheHouse() {
    platform::Object& walls = scene.CreateObject("Walls", &target->GetTransform());
    // The offset of 1.25 is half the height of 2.5, so a unit cube centred on its origin stands on
    // the ground. With the site at z 14 it then spans x -1.5 to 1.5 and z 12.5 to 15.5.
    walls.GetTransform().SetLocalPosition({0, 1.25f, 0});
    walls.GetTransform().SetLocalScale({3, 2.5f, 3});
    wallsRenderer = walls.AddComponent<platform::MeshRenderer>();
    wallsRenderer->mesh = platform::render::LoadMesh("Cube");
    target->obj = walls.GetHandle();
    platform::Object& model = scene.CreateObject("Model", &player->GetTransform());
    player->theMesh = model.GetHandle();
  }
  platform::MeshRenderer* wallsRenderer = nullptr;
};

TEST_F(WinBesideTheHouse, ThePlayerIsSeenBesideTheHouseThroughoutTheWin) {
  const struct {
    const char* name;
    glm::vec3 at;
    float heading;  // degrees about y; 0 faces +z
  } cases[] = {
      {"building at the front door", {0.3f, 0, 11.6f}, 0},
      {"beside its side wall", {2.3f, 0, 14.5f}, -90},
      {"stepped into the walls", {1.0f, 0, 14.2f}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->GetTransform().SetPosition(c.at);
    player->GetTransform().SetLocalEulerAngles({0, c.heading, 0});
    // The cases run in one world, so the player's flag and model are put back by hand in case the
    // previous win changed them.
    player->willDie = false;
    player->theMesh->SetActive(true);
    StartPlaying();
    camera->SkipInitialFlyBy();
    Frames(5);  // the camera follows
    player->ActivateWinCondition();
    ASSERT_EQ(player->currentState, clJumper::ePlayerState::WIN);
    EXPECT_TRUE(player->theMesh->ActiveInHierarchy());

    // Read after the win, which may move the player. The third case starts at x 1.0, z 14.2,
    // inside the walls, and passes only if the win puts the player outside.
    const glm::vec3 p = player->GetTransform().Position();
    glm::vec3 lo, hi;
    ASSERT_TRUE(target->mStructureBounds(lo, hi));
    // The footprint is grown by 0.35 on each side and height is ignored. For walls 1.5 to either
    // side of x 0 that bars x from -1.85 to 1.85, which the side wall case at 2.3 clears.
    EXPECT_FALSE(p.x > lo.x - 0.35f && p.x < hi.x + 0.35f && p.z > lo.z - 0.35f && p.z < hi.z + 0.35f)
        << "stands in the house at " << p.x << ", " << p.z;
    // Turned away from the house.
    const glm::vec3 fromHouse = glm::normalize(glm::vec3(p.x, 0, p.z - 14));
    EXPECT_GT(glm::dot(player->GetTransform().Forward(), fromHouse), 0.99f);

    const platform::Camera* view = camera->pCamera.Get();
    const glm::vec3 chest = p + glm::vec3(0, 1, 0);
    // Gives thirty samples, each taken after its ten frames have run, so "frame 0" in a message
    // means ten frames after the win.
    for (int frame = 0; frame < 300; frame += 10) {
      Frames(10);
      const glm::vec3 eye = camera->GetTransform().Position();
      const glm::vec3 onScreen = view->WorldToViewportPoint(chest);
      // Depth is asserted first, because x and y on the screen say nothing useful about a point
      // behind the camera.
      ASSERT_GT(onScreen.z, 1.0f) << "frame " << frame;
      EXPECT_TRUE(onScreen.x > 0.05f && onScreen.x < 0.95f && onScreen.y > 0.05f && onScreen.y < 0.95f)
          << "frame " << frame << ": the player is off the picture at " << onScreen.x << ", " << onScreen.y;
      EXPECT_FALSE(clOccluderFader::mBlocksSight(*wallsRenderer, eye, chest, 0.3f)) << "frame " << frame;
    }
  }
}

TEST_F(CameraWorld, LookingAtItsOwnPositionKeepsAValidHeading) {
  camera->GetTransform().SetPosition({1, 2, 3});
  // Target and position are equal, so the direction between them has zero length and normalising
  // it would give NaN.
  camera->LookAtVector3({1, 2, 3});
  Frames(2);
  EXPECT_TRUE(Finite(camera->GetTransform().Forward()));
  EXPECT_NEAR(glm::length(camera->GetTransform().Forward()), 1.0f, 1e-4f);
}

TEST_F(CameraWorld, CameraModesSetTheirOffsets) {
  const struct {
    int mode;
    float x, y, z;
    bool dynamic;
  } cases[] = {
      {0, 0, 0, 0, false}, {3, 0, 0, 0, false}, {1, -1, 10, 15, false},
      {2, 0, 15, 30, false}, {4, 0, 5, 20, true}, {100, -2.7f, 4.5f, 20.54f, false},
  };
  // The modes run on one camera in table order, so leftovers show: mode 2 must clear the x of -1
  // set by mode 1, and mode 100 must switch off the dynamic flag set by mode 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    camera->SetCameraMode(c.mode);
    EXPECT_FLOAT_EQ(camera->playerOffsetX, c.x);
    EXPECT_FLOAT_EQ(camera->playerOffsetY, c.y);
    EXPECT_FLOAT_EQ(camera->playerOffsetZ, c.z);
    EXPECT_EQ(camera->dynamicOffsetZ, c.dynamic);
  }
}

TEST(CameraMath, RotateAroundPointTurnsAboutThePivot) {
  // The point lies (1, 0, 0) from the pivot, and a quarter turn about y takes that to one unit
  // along z. Adding the pivot back gives y 5. The absolute value leaves the turning direction
  // open.
  const glm::vec3 p = clMainCamera::RotateAroundPoint({1, 5, 0}, {0, 5, 0}, {0, 90, 0});
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 5.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(p.z), 1.0f, 1e-5f);
}

}  // namespace

namespace {

TEST(MenuCamera, TallPhonesWidenTheMenuView) {
  const struct {
    float mainAspect;
    bool tall;
    float size;
  } cases[] = {{0.45f, false, 5.0f}, {0.4615f, true, 5.6f}, {0.5f, true, 5.6f}, {0.75f, false, 5.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mainAspect);
    // isIphoneX and the clGameRefs entries are static and outlive each case's scene, so every case
    // starts from a reset.
    game_test::ResetProcessState();
    platform::Scene scene;
    platform::Object& mainObject = scene.CreateObject("MainCamera");
    mainObject.AddComponent<platform::Camera>()->aspect = c.mainAspect;
    mainObject.AddComponent<clMainCamera>();
    platform::Object& menuObject = scene.CreateObject("MenuCamera");
    platform::Camera* menu = menuObject.AddComponent<platform::Camera>();
    menu->orthographic = true;
    menu->orthographicSize = 5.0f;
    // The menu camera's own aspect is the same in all cases, so the differing results must come
    // from the main camera's aspect.
    menu->aspect = 0.75f;
    menuObject.AddComponent<clMenuCamera>();
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(clMenuCamera::isIphoneX, c.tall);
    EXPECT_FLOAT_EQ(menu->orthographicSize, c.size);
    EXPECT_NE(clGameRefs::pMenuCamera.pScript.Get(), nullptr);
    // The reference is static, so it is dropped before the scene holding the menu camera ends with
    // the loop body.
    clGameRefs::pMenuCamera.mClear();
  }
  game_test::ResetProcessState();
}

}  // namespace
