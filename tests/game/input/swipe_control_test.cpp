// The swipe strip driven by fingers on a menu camera: the layout limits,
// snapping, flings, the over-swipe cap, block scales, the input lock the
// menu buttons read, and a strip with no blocks at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/input/clSwipeControl.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/menus_test_util.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

namespace {

using platform::input::TouchAction;

// Drives a swipe strip with injected fingers and checks where its cursor comes to rest. Under an
// orthographic camera the strip turns a drag into cursor travel and momentum; after the lift it
// glides to a block, and Settle waits for that. The cursor runs against the blocks: with blocks 2
// units wide, block k is centred at -2k on a horizontal strip and at +2k on a vertical one. This
// probe records notifications in order, so the lock test can tell whether the strip or a button
// answered a finger.
class SwipeProbe : public platform::Component {
 public:
  std::vector<std::string> got;
  void NTF_SWIPE_DOWN() { got.push_back("down"); }
  void NTF_SWIPE_UP() { got.push_back("up"); }
  void NTF_BUTTON() { got.push_back("button"); }
};

// The names bound here must match the strings the lock test gives to AddObserver and to the
// notification fields of the strip and the button.
PLATFORM_COMPONENT(SwipeProbe) {
  b.Handler("NTF_SWIPE_DOWN", &SwipeProbe::NTF_SWIPE_DOWN);
  b.Handler("NTF_SWIPE_UP", &SwipeProbe::NTF_SWIPE_UP);
  b.Handler("NTF_BUTTON", &SwipeProbe::NTF_BUTTON);
}

// 768 x 1024 pixels over a 7.5 x 10 unit view: 102.4 pixels to the unit.
constexpr float kPixelsPerUnit = 102.4f;
// The camera stands at x = 0, y = 0, so this pixel is the world's origin and the middle of the
// strip.
constexpr glm::vec2 kCentre{384, 512};

class SwipeControl : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    platform::Object& cam = scene.CreateObject("MenuCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    camera = cam.AddComponent<platform::Camera>();
    camera->orthographic = true;
    // Half the height of the view: 10 units over 1024 pixels.
    camera->orthographicSize = 5;
  }

  // A strip of `n` blocks of width 2 (or height 2), its collider 10 x 4.
  clSwipeControl* MakeStrip(int n, bool vertical = false) {
    platform::Object& o = scene.CreateObject("Swipe");
    auto* box = o.AddComponent<platform::BoxCollider2D>();
    box->size = vertical ? glm::vec2(4, 10) : glm::vec2(10, 4);
    auto* strip = o.AddComponent<clSwipeControl>();
    strip->pCamera = camera;
    strip->verticalControl = vertical;
    // Direction and block size are set before the blocks are appended, because an appended block
    // is placed by them.
    strip->blockSize = {2, 2};
    for (int i = 0; i < n; ++i) EXPECT_NE(strip->AppendBlock(), nullptr);
    return strip;
  }
  float CursorAxis(const clSwipeControl& s) const {
    const glm::vec3 p = s.cursor->GetTransform().LocalPosition();
    return s.verticalControl ? p.y : p.x;
  }
  // Drags from `from` (the centre) by `step` pixels a frame for `frames` frames,
  // then lifts the finger.
  void Drag(glm::vec2 step, int frames, glm::vec2 from = kCentre) {
    glm::vec2 at = from;
    input.InjectTouch(0, TouchAction::Press, at);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      at += step;
      // One move a frame keeps the finger's speed even, and that speed is what the strip's
      // momentum comes from.
      input.InjectTouch(0, TouchAction::Move, at);
      Frames(1);
    }
    input.InjectTouch(0, TouchAction::Release, at);
    Frames(1);
  }
  // Frames until the strip rests (at most ten seconds).
  void Settle(const clSwipeControl& s) {
    // Both flags are needed: the strip moves the cursor itself and has come to rest. Running out
    // of frames is no failure here; the caller's check of the position has to catch it.
    for (int i = 0; i < 600 && !(s.cursorAutoControl && s.isIdle); ++i) Frames(1);
  }

  platform::Camera* camera = nullptr;
};

TEST_F(SwipeControl, LayoutPlacesBlocksInARowAndTheHintsLimitTheTravel) {
  const struct {
    bool vertical;
    int hintMin, hintMax;
    float cursorMax, cursorMin;
  } cases[] = {
      {false, 0, 0, 0, -8},  {false, 1, 0, -2, -8}, {false, 9, 0, -8, -8}, {false, 0, 2, 0, -4},
      {false, 0, 4, 0, 0},   {false, 0, 9, 0, 0},   {true, 0, 0, 0, 8},    {true, 1, 2, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << " " << c.hintMin << " " << c.hintMax);
    clSwipeControl* s = MakeStrip(5, c.vertical);
    s->hintMinIndex = c.hintMin;
    s->hintMaxIndex = c.hintMax;
    // The limits follow the hints only after this call. The blocks' own positions do not depend on
    // the hints.
    s->UpdateBlockOffsets();
    EXPECT_FLOAT_EQ(s->cursorMax, c.cursorMax);
    EXPECT_FLOAT_EQ(s->cursorMin, c.cursorMin);
    for (int k = 0; k < 5; ++k) {
      const glm::vec3 p = s->blocks[k]->originalPosition;
      // Later blocks lie to the right on a horizontal strip and downwards on a vertical one, the
      // opposite way to the cursor.
      EXPECT_FLOAT_EQ(c.vertical ? p.y : p.x, (c.vertical ? -2.0f : 2.0f) * k);
      EXPECT_EQ(s->blocks[k]->index, k);
      EXPECT_EQ(s->blocks[k]->GetObject().Name(), "SwipeBlock" + std::to_string(k));
    }
    scene.DestroyImmediate(&s->GetObject());
  }
}

TEST_F(SwipeControl, SnapAndTravelCentreABlockAndAHintClampsTheTarget) {
  clSwipeControl* s = MakeStrip(5);
  s->SnapToBlockIndex(3);
  // Snapping acts at once, with no frame in between; travelling needs frames, hence the Settle
  // calls below.
  EXPECT_FLOAT_EQ(CursorAxis(*s), -6);
  EXPECT_EQ(s->GetNearestIndex(), 3);
  s->TravelToBlockIndex(1);
  Settle(*s);
  EXPECT_FLOAT_EQ(CursorAxis(*s), -2);
  EXPECT_EQ(s->GetActiveIndex(), 1);
  s->TravelToBlockIndex(7);  // outside the list: nothing
  EXPECT_TRUE(s->isIdle);
  s->hintMinIndex = 2;
  s->UpdateBlockOffsets();
  s->TravelToBlockIndex(0);
  Settle(*s);
  // With hintMinIndex 2 the cursor may go no higher than -4, so a trip to block 0 ends on block 2,
  // and the active index names the block reached, not the one asked for.
  EXPECT_FLOAT_EQ(CursorAxis(*s), -4);
  EXPECT_EQ(s->GetActiveIndex(), 2);
}

TEST_F(SwipeControl, ASlowDragReleasedBetweenBlocksGlidesToTheNearerOne) {
  const struct {
    float pixelsPerFrame;
    int frames;
    int block;
  } cases[] = {{-5, 30, 1}, {-5, 12, 0}, {-4, 120, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    clSwipeControl* s = MakeStrip(5);
    Frames(30);
    Drag({c.pixelsPerFrame, 0}, c.frames);
    // A fling goes |momentum| x 2 blocks, rounded, so anything under 0.5 adds none.
    EXPECT_LT(std::abs(s->momentum) * 2, 0.5f);  // too slow to fling
    Settle(*s);
    EXPECT_NEAR(CursorAxis(*s), -2.0f * c.block, 0.008f);
    EXPECT_EQ(s->GetActiveIndex(), c.block);
    scene.DestroyImmediate(&s->GetObject());
  }
}

TEST_F(SwipeControl, AFastSwipeFlingsOnByTwiceTheMomentumClampedToTheLastBlock) {
  const struct {
    float pixelsPerFrame;
    int frames;
  } cases[] = {{-40, 4}, {-60, 5}, {-90, 6}, {40, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelsPerFrame);
    clSwipeControl* s = MakeStrip(8);
    s->overSwipeTolerance = 100;  // no cap: the fling is what is measured
    // Starting at block 2 leaves room for the last case, which swipes back towards block 0.
    s->SnapToBlockIndex(2);
    Frames(1);
    Drag({c.pixelsPerFrame, 0}, c.frames);
    // The frame after the lift chose the block; the release took the
    // momentum of the drag with it.
    const float m = s->momentum;
    // Above 0.25 the doubled momentum rounds to at least one block. Exactly 0.25 would not do, as
    // nearbyint takes 0.5 to the even 0 in the default rounding mode.
    EXPECT_GT(std::abs(m), 0.25f);
    // Read before Settle, because the glide moves the cursor and with it the nearest block.
    const int nearest = s->GetNearestIndex();
    const int n = static_cast<int>(std::nearbyint(std::abs(m) * 2));
    // Negative momentum moves the cursor towards later blocks, so the count is added. With nearest
    // 3 and momentum -0.8, 1.6 rounds to 2 and the target is 5.
    const int expected = std::clamp(nearest + (m < 0 ? n : -n), 0, 7);
    // Keeps the clamp from hiding the fling: a case whose nearest block was already the end would
    // prove nothing.
    EXPECT_NE(expected, nearest);
    Settle(*s);
    EXPECT_EQ(s->GetActiveIndex(), expected);
    EXPECT_NEAR(CursorAxis(*s), -2.0f * expected, 0.008f);
    scene.DestroyImmediate(&s->GetObject());
  }
  // Hard enough to go past the end: the last block.
  clSwipeControl* s = MakeStrip(5);
  s->overSwipeTolerance = 100;
  // 960 pixels are about 9.4 units, beyond the last block at -8 even before the fling is added.
  Drag({-120, 0}, 8);
  Settle(*s);
  EXPECT_EQ(s->GetActiveIndex(), 4);
}

TEST_F(SwipeControl, DraggingPastAnEndStopsAtTheToleranceAndLosesTheMomentum) {
  clSwipeControl* s = MakeStrip(3);
  Frames(30);
  // Starting near the left edge leaves room for 600 pixels to the right, about 5.9 units, with the
  // finger still on the screen at x = 700.
  glm::vec2 at{100, 512};
  input.InjectTouch(0, TouchAction::Press, at);
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    at.x += 30;
    input.InjectTouch(0, TouchAction::Move, at);
    Frames(1);
  }
  EXPECT_FLOAT_EQ(CursorAxis(*s), s->cursorMax + s->overSwipeTolerance);
  // With the momentum gone, the lift cannot fling the strip, and it only glides back to block 0.
  EXPECT_EQ(s->momentum, 0);
  input.InjectTouch(0, TouchAction::Release, at);
  Frames(2);
  Settle(*s);
  EXPECT_EQ(s->GetActiveIndex(), 0);
  EXPECT_FLOAT_EQ(CursorAxis(*s), 0);
}

TEST_F(SwipeControl, BlockScalesShrinkWithDistanceAndVanishPastFiveUnits) {
  const struct {
    clSwipeControl::SCALE_MODE mode;
    std::vector<float> scales;  // blocks at 0, 1.5, 3, 4.5, 6 units; -1 inactive
  } cases[] = {
      {clSwipeControl::SCALE_MODE::SCALE_DEFAULT, {1, 0.8125f, 0.625f, 0.25f, -1}},
      {clSwipeControl::SCALE_MODE::SCALE_BORDER, {1, 1, 1, 0.5f, -1}},
      {clSwipeControl::SCALE_MODE::SCALE_NONE, {1, 1, 1, 1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    clSwipeControl* s = MakeStrip(0);
    // Set while the strip is still empty, so that the blocks appended next stand 1.5 apart and
    // reach the distances in the table.
    s->blockSize = {1.5f, 1.5f};
    for (int i = 0; i < 5; ++i) s->AppendBlock();
    s->scaleMode = c.mode;
    s->SnapToBlockIndex(0);
    // No frame runs in this test, so the scales are brought up to date by hand after each snap.
    s->UpdateBlockScales();
    for (size_t k = 0; k < c.scales.size(); ++k) {
      SCOPED_TRACE(k);
      platform::Object& b = s->blocks[k]->GetObject();
      if (c.scales[k] < 0) {
        EXPECT_FALSE(b.ActiveSelf());
      } else {
        EXPECT_TRUE(b.ActiveSelf());
        EXPECT_NEAR(b.GetTransform().LocalScale().x, c.scales[k], 1e-5f);
      }
    }
    // Back in range, a block is active again.
    s->SnapToBlockIndex(4);
    s->UpdateBlockScales();
    EXPECT_TRUE(s->blocks[4]->GetObject().ActiveSelf());
    // The distances are now reversed: block 0 is the one 6 units away.
    EXPECT_FALSE(s->blocks[0]->GetObject().ActiveSelf());
    scene.DestroyImmediate(&s->GetObject());
  }
}

TEST_F(SwipeControl, WhileAFingerHoldsTheStripMenuButtonsIgnoreItAndTheLockEndsWithTheControl) {
  clSwipeControl* s = MakeStrip(5);
  s->touchEventsEnabled = true;
  s->touchDownNotification = "NTF_SWIPE_DOWN";
  s->touchUpNotification = "NTF_SWIPE_UP";
  // A button over the right part of the strip, in front of it.
  platform::Object& b = scene.CreateObject("Button");
  b.GetTransform().SetPosition({2.5f, 0, -1});
  // The button covers x from 1.75 to 3.25, inside the strip's collider, so a finger there is over
  // both.
  b.AddComponent<platform::BoxCollider2D>()->size = {1.5f, 1.5f};
  auto* button = b.AddComponent<clMenuTouchComponent>();
  button->pCamera = camera;
  button->touchUpNotification = "NTF_BUTTON";
  button->touchDownNotification = "NTF_BUTTON";
  auto* probe = scene.CreateObject("Probe").AddComponent<SwipeProbe>();
  for (const char* n : {"NTF_SWIPE_DOWN", "NTF_SWIPE_UP", "NTF_BUTTON"}) clNotificationCenter::AddObserver(probe, n);
  Frames(30);
  // The hook has to be set before mSwipeControlHasInputLock is called through it.
  ASSERT_TRUE(clMenuHooks::pSwipeControlHasInputLock);
  EXPECT_FALSE(clMenuHooks::mSwipeControlHasInputLock());

  // Press on the strip left of the button, slide onto the button, lift there.
  glm::vec2 at = kCentre - glm::vec2(2 * kPixelsPerUnit, 0);
  input.InjectTouch(0, TouchAction::Press, at);
  Frames(1);
  EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
  EXPECT_TRUE(clMenuHooks::mSwipeControlHasInputLock());
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 0.45 units carry the finger from x = -2 to 2.5, the middle of the button.
    at.x += 0.45f * kPixelsPerUnit;
    input.InjectTouch(0, TouchAction::Move, at);
    Frames(1);
    EXPECT_TRUE(clMenuHooks::mSwipeControlHasInputLock());
  }
  input.InjectTouch(0, TouchAction::Release, at);
  Frames(1);
  // No "button" entry: the button ignored the finger on the lifting frame too. The lock is
  // expected to be free only one frame later.
  EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(1, 1, 1));
  Frames(1);
  EXPECT_FALSE(clMenuHooks::mSwipeControlHasInputLock());

  // The same button, tapped away from any strip, answers.
  s->isInputEnabled = false;
  probe->got.clear();
  const glm::vec2 onButton = kCentre + glm::vec2(2.5f * kPixelsPerUnit, 0);
  input.InjectTouch(0, TouchAction::Press, onButton);
  Frames(1);
  input.InjectTouch(0, TouchAction::Release, onButton);
  Frames(1);
  // The button sends the same notification for the press and for the lift, hence two entries.
  EXPECT_EQ(probe->got, (std::vector<std::string>{"button", "button"}));
  s->isInputEnabled = true;
  Frames(2);

  // Held, then destroyed: the lock is gone with it.
  input.InjectTouch(0, TouchAction::Press, kCentre);
  Frames(1);
  ASSERT_TRUE(clMenuHooks::mSwipeControlHasInputLock());
  scene.DestroyImmediate(&s->GetObject());
  EXPECT_FALSE(clMenuHooks::mSwipeControlHasInputLock());
  // The grip is static and would outlive the strip. The finger is still down here, so destroying
  // the strip must clear it, or menu buttons would go on ignoring touches.
  EXPECT_FALSE(clSwipeControl::swipeControlHasGrip);
}

TEST_F(SwipeControl, AStripWithNoBlocksCanBeDraggedAndComesBackToRest) {
  clSwipeControl* s = MakeStrip(0);
  // Hints larger than an empty list must not push the limits away from 0.
  s->hintMinIndex = 3;
  s->hintMaxIndex = 2;
  s->UpdateBlockOffsets();
  EXPECT_EQ(s->cursorMax, 0);
  EXPECT_EQ(s->cursorMin, 0);
  EXPECT_EQ(s->GetNearestIndex(), -1);
  Frames(30);
  Drag({-40, 0}, 10);
  // The drag covers 400 pixels, about 3.9 units, but the over-swipe tolerance holds the cursor.
  EXPECT_GE(CursorAxis(*s), -s->overSwipeTolerance);
  Settle(*s);
  EXPECT_FLOAT_EQ(CursorAxis(*s), 0);
  // On an empty strip the active index is 0 while the nearest is -1, so neither may be used to
  // index blocks without checking the list first.
  EXPECT_EQ(s->GetActiveIndex(), 0);
  s->TravelToBlockIndex(0);
  s->SnapToBlockIndex(0);
  s->UpdateBlockScales();
  // The three calls above have no block to work on and must do nothing without a message; a logged
  // line fails the test and is shown.
  for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(SwipeControl, AVerticalStripFlingsByItsOwnMultiplier) {
  // Dragging up moves the strip up and brings later blocks to the centre;
  // the vertical fling counts |momentum| x 10 x the multiplier, which at
  // its default of 0.005 carries no further than the nearest block.
  const struct {
    float multiplier;
    bool flings;
  } cases[] = {{0.005f, false}, {0.2f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplier);
    clSwipeControl* s = MakeStrip(8, true);
    s->overSwipeTolerance = 100;
    s->momentumIndexFlingMultiplier = c.multiplier;
    Frames(30);
    // The finger starts low, at y = 200, to have room for 300 pixels upwards.
    Drag({0, 60}, 5, {384, 200});
    const int nearest = s->GetNearestIndex();
    EXPECT_EQ(nearest, 1);  // 300 pixels: 2.25 units
    // Makes both cases certain: above 0.5, a multiplier of 0.2 gives 0.5 x 10 x 0.2 = 1 block or
    // more, while 0.005 gives 0.025 at that momentum and would need a momentum near 10 to reach
    // half a block.
    EXPECT_GT(s->momentum, 0.5f);
    Settle(*s);
    if (c.flings)
      EXPECT_GT(s->GetActiveIndex(), nearest);
    else
      EXPECT_EQ(s->GetActiveIndex(), nearest);
    EXPECT_NEAR(CursorAxis(*s), 2.0f * s->GetActiveIndex(), 0.008f);
    scene.DestroyImmediate(&s->GetObject());
  }
}

TEST_F(SwipeControl, CustomBlocksNeedTheirScript) {
  clSwipeControl* s = MakeStrip(1);
  EXPECT_EQ(s->AppendCustomBlock(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("ERROR: Cannot add a null object to the swipe control!"));
  platform::Object& bare = scene.CreateObject("Bare");
  EXPECT_EQ(s->AppendCustomBlock(&bare), nullptr);
  EXPECT_TRUE(log.Contains("ERROR: Unable to get swipe control block script from object: Bare"));
  platform::Object& custom = scene.CreateObject("Custom");
  // The script has to be on the object before it is handed over; the strip does not add it.
  custom.AddComponent<clSwipeControlBlock>();
  clSwipeControlBlock* block = s->AppendCustomBlock(&custom);
  ASSERT_NE(block, nullptr);
  // The two refused calls above left nothing in the list, so this block comes right after the one
  // from MakeStrip.
  EXPECT_EQ(block->index, 1);
  EXPECT_EQ(block->blockSize, s->blockSize);
  // Being a child of the cursor is what makes the block move with the strip.
  EXPECT_EQ(custom.GetTransform().Parent(), &s->cursor->GetTransform());
  EXPECT_FLOAT_EQ(block->originalPosition.x, 2);
}

}  // namespace
