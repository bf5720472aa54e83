// The shipped scanner as a player sees it: the action word over the
// player's head (and none over an entered construct's page), the gauge of a
// timed search filling, the greyed icon of a missing tool, and a cross
// instead of the dot while interaction is forbidden. Drawn through a world camera on the offscreen GL context.
#include <gtest/gtest.h>

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "game/core/clGameRefs.h"
#include "game/core/clMetaDataContainer.h"
#include "game/flow/clEngine.h"
#include "game/game_test_fixture.h"
#include "game/interactables/clInteractableConstruct.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/interactables/clInteractableSearch.h"
#include "game/world/clMainCamera.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_harness.h"
#include "platform/render/sprite.h"
#include "platform/scene/layers.h"

namespace {

using eAction = clInteractableBase::eAction;
using render_test::ColorAt;
using render_test::Near;
using render_test::PixelOf;

// Runs the scanner prefab through whole frames and reads the drawn pixels back. The fixture sets
// up a camera, the sprite tables and a player carrying the scanner; a test then puts a target at
// an offset from the player's feet, draws some frames, projects a point to a pixel and compares
// colours there. Two cameras matter: the spot over the head and the marker are projected with the
// main camera, the gauge and the icon with the scanner's own overlay camera. A wrong choice would
// sample an unrelated pixel.
const glm::vec4 kGround{0.2f, 0.5f, 0.3f, 1};
const glm::vec4 kPlate{28 / 255.0f, 24 / 255.0f, 30 / 255.0f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kFill{0.98f, 0.66f, 0.2f, 1};
const glm::vec4 kCrossRed{214 / 255.0f, 52 / 255.0f, 40 / 255.0f, 1};
// The player's feet, away from the world's origin where the scanner parks
// its word, gauge and icon.
const glm::vec3 kFeet{3, 0, 0};

class ScannerRender : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so the tests use world and
  // scanner without checking them for null.
  void SetUp() override {
    ASSERT_GL_READY(h);
    scene().GetServices().physics = &physics;
    scene().AddSystem(&physics);
    clEngine::gameIsLive = true;

    platform::Object& cam = scene().CreateObject("MainCamera");
    cam.GetTransform().SetPosition(kFeet + glm::vec3(0, 4, -5));
    // Turning +z about x by a positive angle lowers it (y = -sin 25°), so the camera behind and
    // above the player looks down.
    cam.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(25, 0, 0))));
    world = cam.AddComponent<platform::Camera>();
    world->backgroundColor = kGround;
    cam.AddComponent<clMainCamera>();

    auto* meta = scene().CreateObject("MetaData").AddComponent<clMetaDataContainer>();
    // Pushed in value order from 0 up to and including BUILD, so index i holds the word of action
    // i.
    for (int i = 0; i <= static_cast<int>(eAction::BUILD); ++i) {
      char path[64];
      std::snprintf(path, sizeof path, "Sprites/Scanner/Action_%d", i);
      auto sprite = platform::render::LoadSprite(path);
      ASSERT_NE(sprite, nullptr) << path;
      sprite->pixelsPerUnit = 200;
      meta->srInteractableActionsText.push_back(sprite);
    }
    for (int i = 0; i < clScavengingThing::cTHINGS_COUNT; ++i) {
      char path[64];
      std::snprintf(path, sizeof path, "Sprites/Things/Thing_%02d", i);
      meta->srThingIcons.push_back(platform::render::LoadSprite(path));
    }

    platform::Object& player = scene().CreateObject("Player");
    player.GetTransform().SetPosition(kFeet);
    platform::Object* s = scene().Instantiate("Game/Interactables/Scanner");
    ASSERT_NE(s, nullptr);
    s->GetTransform().SetParent(&player.GetTransform(), false);
    // Set after parenting, so the height counts from the player's feet, not from the world's
    // origin.
    s->GetTransform().SetLocalPosition({0, clInteractableScanner::cSCANNER_HEIGHT, 0});
    scanner = s->GetComponent<clInteractableScanner>();
    ASSERT_NE(scanner, nullptr);
  }

  platform::Scene& scene() { return *h.scene; }
  clInteractableSearch* Place(eAction action, const glm::vec3& offset, float time = 1.5f) {
    platform::Object& o = scene().CreateObject("Target");
    o.GetTransform().SetPosition(kFeet + offset);
    auto* it = o.AddComponent<clInteractableSearch>();
    it->action = action;
    it->baseActivationTime = time;
    it->requiredTool = clScavengingThing::eThing::TOOL_LOCKPICK;
    return it;
  }
  // Pixels of a box around p that are near the colour.
  static int Count(const platform::render::Image& img, glm::ivec2 p, int half, const glm::vec4& colour) {
    // The box is 2 * half + 1 pixels wide: half 24 covers 49 x 49 = 2401 pixels. Pixels outside
    // the image are skipped, so a box partly off the screen counts only its visible part.
    int n = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
      for (int x = p.x - half; x <= p.x + half; ++x)
        if (x >= 0 && y >= 0 && x < img.width && y < img.height && Near(ColorAt(img, {x, y}), colour, 0.05f))
          ++n;
    return n;
  }
  const platform::Camera* Overlay() {
    const platform::Transform* t = scanner->GetObject().GetTransform().Find("OverlayCamera");
    return t ? t->GetObject().GetComponent<platform::Camera>() : nullptr;
  }

  // Members are destroyed in reverse order: the harness and its scene go first, the state reset
  // last.
  game_test::ProcessStateReset reset;
  platform::physics::PhysicsWorld physics;  // outlives the harness's scene
  render_test::GlHarness h;
  platform::Camera* world = nullptr;
  clInteractableScanner* scanner = nullptr;
};

TEST_F(ScannerRender, TheWordShowsOverThePlayersHeadAndNotAtTheWorldsOrigin) {
  // The 100 seconds keep the search far from completing within the five frames, so its word is
  // still up.
  Place(eAction::SEARCH, {0, 1.0f, 1.5f}, 100.0f);
  const platform::render::Image img = h.Frame(5);
  // The word is parked at cACTION_POS, yet it must appear where the world camera sees the point
  // 1.25 above the scanner.
  const glm::ivec2 head = PixelOf(*world, kFeet + glm::vec3(0, clInteractableScanner::cSCANNER_HEIGHT + 1.25f, 0));
  EXPECT_GT(Count(img, head, 24, kPlate), 200) << "the word's dark plate";
  EXPECT_GT(Count(img, head, 24, kWhite), 40) << "the word's letters";
  const glm::ivec2 origin = PixelOf(*world, clInteractableScanner::cACTION_POS);
  EXPECT_EQ(Count(img, origin, 20, kPlate), 0) << "the world camera leaves the scanner's layer alone";
}

TEST_F(ScannerRender, EnteringAConstructLeavesNoWordOverItsPage) {
  platform::Object& o = scene().CreateObject("Trigger");
  o.GetTransform().SetPosition(kFeet + glm::vec3(0, 1.0f, 1.5f));
  o.AddComponent<clInteractableConstruct>()->action = eAction::CONSTRUCT_TRIGGER;
  const platform::render::Image img = h.Frame(5);
  // Proves that the scanner did take the construct; otherwise a scanner that found nothing would
  // also leave the head free of a word and pass.
  ASSERT_TRUE(scanner->lockScannerToInteractableUntilOutOfRange) << "entered";
  const glm::ivec2 head = PixelOf(*world, kFeet + glm::vec3(0, clInteractableScanner::cSCANNER_HEIGHT + 1.25f, 0));
  EXPECT_EQ(Count(img, head, 40, kPlate), 0);
}

TEST_F(ScannerRender, ATimedSearchFillsItsGaugeFromTheLeft) {
  Place(eAction::SEARCH, {0, 1.0f, 1.5f}, 1.0f);
  h.Frame(2);
  const platform::render::Image img = h.Frame(30);  // about half of the second
  const platform::Camera* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  const glm::vec3 g = clInteractableScanner::cGAUGE_POS;
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(*overlay, g + glm::vec3(-0.25f, 0, 0))), kFill, 0.05f));
  // The wide tolerance makes this check stricter: even a colour roughly like the fill fails it.
  // The next one rules out bare ground, so something must be drawn there.
  EXPECT_FALSE(Near(ColorAt(img, PixelOf(*overlay, g + glm::vec3(0.28f, 0, 0))), kFill, 0.2f));
  EXPECT_FALSE(Near(ColorAt(img, PixelOf(*overlay, g + glm::vec3(0.28f, 0, 0))), kGround, 0.05f))
      << "the empty part is the gauge's back";
}

TEST_F(ScannerRender, AMissingToolShowsItsIconHalfSeeThrough) {
  Place(eAction::REQUIRES_TOOL, {0, 1.0f, 1.5f});
  const platform::render::Image img = h.Frame(5);
  const platform::Camera* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  // The lockpick's golden ring, left of the icon's middle, over the ground.
  const float size = 0.72f * 0.45f;
  // 0.32 - 0.5 turns a fraction of the icon's width into an offset from its middle, and 0.115 more
  // goes left onto the ring: -0.295 * 0.324 is about 0.096 units to the left.
  const glm::vec3 rim = clInteractableScanner::cICON_POS + glm::vec3((0.32f - 0.5f - 0.115f) * size, 0, 0);
  const glm::vec4 gold{210 / 255.0f, 180 / 255.0f, 70 / 255.0f, 1};
  // Half opacity is the plain average of both colours: red, for example, is (0.824 + 0.2) / 2 =
  // 0.512.
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(*overlay, rim)), (gold + kGround) * 0.5f, 0.06f));
}

TEST_F(ScannerRender, TheMarkerIsADotOrACrossWhenInteractionIsForbidden) {
  clInteractableSearch* far = Place(eAction::SEARCH, {0, 1.0f, 5.0f});
  // Keeps the target, about 5 away, inside the visible range, so the marker is not faded to its
  // minimum.
  far->visibleRange = 10;
  h.Frame(3);
  const glm::vec3 marker = scanner->dotGameObj->GetTransform().Position();
  // Taken once and used for both pictures, so the cross must appear exactly where the dot was.
  const glm::ivec2 at = PixelOf(*world, marker);
  // The marker fades with distance: expect its colour over the ground.
  const float d = glm::distance(scanner->GetTransform().Position(), far->GetTransform().Position());
  // The opacity runs from 1 at fade 0 down to 0.1 at fade 1; a fade of 0.5 gives 0.55.
  const float alpha = 1.0f - 0.9f * clInteractableScanner::mDotFade(d, far->actionRange, far->visibleRange);
  const auto over = [&](const glm::vec4& c) { return c * alpha + kGround * (1.0f - alpha); };
  EXPECT_TRUE(Near(ColorAt(h.Frame(1), at), over(kWhite), 0.05f)) << "the dot's white middle";
  scanner->SetCanInteract(false);
  EXPECT_TRUE(Near(ColorAt(h.Frame(1), at), over(kCrossRed), 0.05f)) << "the cross's red middle";
}

}  // namespace
