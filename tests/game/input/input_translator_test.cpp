// The input translator: the finger's offset from where it went down, through
// the touch phases a frame can show; the offset in screen fractions; and
// the "no input" question the popups and the player ask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/core/clAuxFunctions.h"
#include "game/game_test_fixture.h"
#include "game/input/clInputTranslator.h"
#include "game/menus/clMenuHooks.h"
#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

using platform::input::MouseButton;
using platform::input::TouchAction;

using game_test::kFrame;

// Drives the translator with injected touches and mouse events and checks what it reports. The
// base fixture supplies the scene and the input; each test injects events, calls Step, then reads
// the translator's public fields. Step is the link between them: the frame takes in the events and
// ProcessInput turns them into flags and an offset. The static questions, TranslateDelta and
// VerifyNoInput, are asked without ProcessInput.
class InputTranslator : public game_test::GameScene {
 protected:
  InputTranslator() {
    translator = scene.CreateObject("InputTranslator").AddComponent<clInputTranslator>();
    scene.Frame(kFrame);  // its first frame
  }

  // One frame, then the player's read of the finger.
  void Step() {
    // The order matters: ProcessInput reads the touch state that this frame has just brought up to
    // date.
    scene.Frame(kFrame);
    translator->ProcessInput();
  }
  // These helpers drive finger 0; a test that needs a second finger injects it directly.
  void Press(glm::vec2 at) { input.InjectTouch(0, TouchAction::Press, at); }
  void Move(glm::vec2 to) { input.InjectTouch(0, TouchAction::Move, to); }
  void Release() { input.InjectTouch(0, TouchAction::Release); }

  clInputTranslator* translator = nullptr;
};

struct Expect {
  bool hasInput;
  // True only on the step in which the touch begins, so later rows of the same drag expect false.
  bool acquired;
  glm::vec2 delta;
};

void Check(const clInputTranslator& t, const Expect& e) {
  EXPECT_EQ(t.hasInput, e.hasInput);
  EXPECT_EQ(t.inputAquiredThisFrame, e.acquired);
  EXPECT_FLOAT_EQ(t.touchDelta.x, e.delta.x);
  EXPECT_FLOAT_EQ(t.touchDelta.y, e.delta.y);
}

TEST_F(InputTranslator, FirstFrameMeasuresTheScreenAndStartsEmpty) {
  EXPECT_EQ(clInputTranslator::instance.Get(), translator);
  EXPECT_FLOAT_EQ(translator->ratio, 0.75f);
  EXPECT_FALSE(translator->isPhone);  // 3:4 is not phone-shaped
  EXPECT_FALSE(translator->hasInput);
  EXPECT_FALSE(translator->hadInputLastFrame);
  EXPECT_EQ(translator->touchDelta, glm::vec2(0, 0));
  // Later tests lean on these defaults: 1.5 turns a tablet's half screen into 0.75, and 0.2 is the
  // fifth by which a held offset fades.
  EXPECT_FLOAT_EQ(translator->tabletTranslationFactor, 1.5f);
  EXPECT_FLOAT_EQ(translator->fadeDeltaFactor, 0.2f);
  EXPECT_FALSE(translator->fadeDeltaToZero);
  EXPECT_FALSE(translator->absolutePositioningOnly);
}

TEST_F(InputTranslator, TheOffsetRunsFromWhereTheFingerWentDown) {
  // Began, Moved, Stationary, Moved, Ended, then no touch.
  Press({100, 200});
  Step();
  Check(*translator, {true, true, {0, 0}});
  EXPECT_EQ(translator->touchDownPos, glm::vec2(100, 200));
  Move({130, 260});
  Step();
  Check(*translator, {true, false, {30, 60}});
  // Nothing is injected before this step, so the finger rests. The offset stays at {30, 60}
  // because it is measured from the down point, not from the last frame.
  Step();
  Check(*translator, {true, false, {30, 60}});
  Move({90, 150});
  Step();
  Check(*translator, {true, false, {-10, -50}});
  Release();
  Step();  // the lifted finger still shows this frame
  Check(*translator, {true, false, {-10, -50}});
  Step();
  Check(*translator, {false, false, {0, 0}});
  // This flag is already false on the first empty step, although the step before it still had
  // input.
  EXPECT_FALSE(translator->hadInputLastFrame);

  // The next touch starts from its own down point.
  Press({400, 400});
  Step();
  Check(*translator, {true, true, {0, 0}});
  Move({410, 380});
  Step();
  // {410, 380} less {400, 400}. A down point left over from the first touch, {100, 200}, would
  // give {310, 180} instead.
  Check(*translator, {true, false, {10, -20}});
}

TEST_F(InputTranslator, ATapWithinOneFrameGivesNoOffset) {
  Press({300, 300});
  Release();
  // Press and release arrive before the same frame. The loop does not fix on which step the touch
  // shows or ends, only that no step has an offset and the last has no input.
  for (int i = 0; i < 4; ++i) {
    Step();
    EXPECT_EQ(translator->touchDelta, glm::vec2(0, 0)) << "frame " << i;
  }
  EXPECT_FALSE(translator->hasInput);
}

TEST_F(InputTranslator, ACancelledTouchEndsTheOffsetLikeARelease) {
  Press({100, 100});
  Step();
  Move({150, 100});
  Step();
  input.InjectTouch(0, TouchAction::Cancel);
  Step();
  // As after a release, the finger may still show on the first step, so only the second is
  // checked.
  Step();
  Check(*translator, {false, false, {0, 0}});
}

TEST_F(InputTranslator, AbsolutePositioningGivesTheMotionSinceTheLastFrame) {
  translator->absolutePositioningOnly = true;
  Press({100, 100});
  Step();
  const glm::vec2 path[] = {{110, 100}, {130, 90}, {130, 90}, {125, 140}};
  // Each entry is a point less the one before it: {130, 90} less {110, 100} is {20, -10}. The
  // repeated point gives zero, where an offset from the down point would still be {30, -10}.
  const glm::vec2 motion[] = {{10, 0}, {20, -10}, {0, 0}, {-5, 50}};
  for (int i = 0; i < 4; ++i) {
    Move(path[i]);
    Step();
    EXPECT_EQ(translator->touchDelta, motion[i]) << "step " << i;
  }
}

TEST_F(InputTranslator, FadingLetsAHeldOffsetDieAway) {
  translator->fadeDeltaToZero = true;
  Press({0, 0});
  Step();
  Move({100, 0});
  // The down point closes a fifth of the gap every frame.
  const float expected[] = {100, 80, 64, 51.2f, 40.96f};
  // The finger is not moved again. The first read is the full 100, so the fade shows from the next
  // step on: 100 x 0.8 = 80, then 64.
  for (float e : expected) {
    Step();
    EXPECT_NEAR(translator->touchDelta.x, e, 1e-3f);
    EXPECT_FLOAT_EQ(translator->touchDelta.y, 0);
  }
}

TEST_F(InputTranslator, TheFirstTouchSteers) {
  Press({100, 100});
  input.InjectTouch(1, TouchAction::Press, {700, 900});
  Step();
  EXPECT_EQ(translator->touchDownPos, glm::vec2(100, 100));
  input.InjectTouch(1, TouchAction::Move, {600, 800});
  Move({120, 100});
  Step();
  // Finger 1 moved by {-100, -100} in the same frame, and none of it shows in the offset.
  EXPECT_EQ(translator->touchDelta, glm::vec2(20, 0));
}

TEST_F(InputTranslator, OnADesktopTheHeldMouseSteers) {
  if (clAuxFunctions::mIsMobile()) GTEST_SKIP() << "desktop only";
  // With this off, the mouse does not arrive as a touch, so the translator has to read the button
  // itself.
  input.SetMouseActsAsTouch(false);
  input.InjectMouseButton(MouseButton::Left, true, {50, 60});
  Step();
  Check(*translator, {true, true, {0, 0}});
  input.InjectMouseMove({80, 20});
  Step();
  Check(*translator, {true, false, {30, -40}});
  input.InjectMouseButton(MouseButton::Left, false, {80, 20});
  Step();
  // Unlike a lifted finger, a released button leaves no last frame of input: the flags and the
  // offset clear at once.
  Check(*translator, {false, false, {0, 0}});
  // Moving the mouse with no button held is not input.
  input.InjectMouseMove({300, 300});
  Step();
  EXPECT_FALSE(translator->hasInput);
}

// Pixels are divided by the screen size, and on a screen that is not a phone multiplied by the
// tablet factor: 384 / 768 = 0.5, times 1.5 is 0.75. A phone has width / height strictly under
// 0.75.
TEST_F(InputTranslator, TranslateDeltaGivesScreenFractionsScaledOnWideScreens) {
  const struct {
    int width, height;
    glm::vec2 pixels;
    glm::vec2 fractions;
    bool phone;
  } cases[] = {
      {1080, 1920, {540, 960}, {0.5f, 0.5f}, true},
      {1080, 2400, {108, -240}, {0.1f, -0.1f}, true},
      {768, 1024, {384, 512}, {0.75f, 0.75f}, false},    // exactly 3:4
      {1536, 2048, {153.6f, 0}, {0.15f, 0}, false},
      {1024, 768, {512, 384}, {0.75f, 0.75f}, false},    // landscape
      {767, 1024, {767, 1024}, {1, 1}, true},            // a pixel under 3:4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    input.SetScreenSize(c.width, c.height);
    // No frame runs after the resize, so this static call must itself refresh ratio and isPhone on
    // the living translator.
    const glm::vec2 out = clInputTranslator::TranslateDelta(c.pixels.x, c.pixels.y);
    EXPECT_FLOAT_EQ(out.x, c.fractions.x);
    EXPECT_FLOAT_EQ(out.y, c.fractions.y);
    EXPECT_EQ(translator->isPhone, c.phone);
    EXPECT_FLOAT_EQ(translator->ratio, static_cast<float>(c.width) / static_cast<float>(c.height));
  }
}

TEST_F(InputTranslator, TranslateDeltaUsesTheScenesFactorAndWorksWithoutATranslator) {
  input.SetScreenSize(768, 1024);
  translator->tabletTranslationFactor = 2;
  EXPECT_FLOAT_EQ(clInputTranslator::TranslateDelta(76.8f, 0).x, 0.2f);
  // From here on the fixture's translator pointer dangles. With no instance the factor falls back
  // to 1.5, so 0.1 of the width gives 0.15 and not 0.2.
  scene.DestroyImmediate(&translator->GetObject());
  EXPECT_EQ(clInputTranslator::instance.Get(), nullptr);
  EXPECT_FLOAT_EQ(clInputTranslator::TranslateDelta(76.8f, 0).x, 0.15f);
}

TEST_F(InputTranslator, VerifyNoInputWatchesFingersAndTheMouse) {
  EXPECT_TRUE(clInputTranslator::VerifyNoInput());
  Press({10, 10});
  // Only the frame runs, without ProcessInput: the answer does not depend on the player reading
  // the finger.
  scene.Frame(kFrame);
  EXPECT_FALSE(clInputTranslator::VerifyNoInput());
  Release();
  scene.Frame(kFrame);
  EXPECT_FALSE(clInputTranslator::VerifyNoInput());  // the lifting frame still shows the finger
  scene.Frame(kFrame);
  EXPECT_TRUE(clInputTranslator::VerifyNoInput());

  if (!clAuxFunctions::mIsMobile()) {
    input.SetMouseActsAsTouch(false);
    input.InjectMouseButton(MouseButton::Left, true, {5, 5});
    scene.Frame(kFrame);
    EXPECT_FALSE(clInputTranslator::VerifyNoInput());
    input.InjectMouseButton(MouseButton::Left, false, {5, 5});
    scene.Frame(kFrame);
    EXPECT_TRUE(clInputTranslator::VerifyNoInput());
  }
}

TEST_F(InputTranslator, ThePopupsAskTheTranslatorWhileItLives) {
  ASSERT_TRUE(clMenuHooks::pVerifyNoInput);
  Press({10, 10});
  scene.Frame(kFrame);
  EXPECT_FALSE(clMenuHooks::mVerifyNoInput());
  // The finger is still down, so it is the translator's end that clears the hook, not a lift.
  // Callers have to test pVerifyNoInput before they call through it.
  scene.DestroyImmediate(&translator->GetObject());
  EXPECT_FALSE(clMenuHooks::pVerifyNoInput);
}

}  // namespace
