// The ping-pong interpolator's frame step, and the easing and lerp helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/clEngineStatics.h"
#include "game/core/clInterpolator.h"
#include "platform/scene/scene.h"

namespace {

// Steps an interpolator through chosen frame lengths and compares its value, direction and result
// code after each step, then checks the static easing and lerp helpers on their own. The fixture's
// scene supplies the clock: a step first advances it, then calls process(), which takes no
// argument and works from the frame just begun. Lengths such as 0.25 and 0.125 add up exactly, so
// arrivals fall on a known frame.
class GameFrameInterpolator : public ::testing::Test {
 protected:
  // The factor is a static that outlives the scene, so a changed value would carry over into later
  // tests.
  void TearDown() override { clEngineStatics::scrollFactor = 1; }
  // One frame of dt seconds, then one step of the interpolator.
  int Step(clInterpolator& in, float dt) {
    scene.AdvanceTime(dt);
    return in.process();
  }
  platform::Scene scene;
};

struct Frame {
  int result;
  float value;
};

TEST_F(GameFrameInterpolator, SweepsUpHoldsAndSweepsBackInOneSecondEach) {
  // The arguments are the seconds of one sweep, the hold at the end and the start delay.
  clInterpolator in(1, 0, 0);
  // With a 1 s sweep each 0.25 s frame moves the value by 0.25. Frame 4 reaches 1 and reports
  // DIR_CHANGED, frame 8 is back at 0 and reports COMPLETED, and frame 9 shows that COMPLETED does
  // not stop the cycle.
  const std::vector<Frame> expected = {
      {clInterpolator::INTERPOLATING, 0.25f}, {clInterpolator::INTERPOLATING, 0.5f},
      {clInterpolator::INTERPOLATING, 0.75f}, {clInterpolator::DIR_CHANGED, 1.0f},
      {clInterpolator::INTERPOLATING, 0.75f}, {clInterpolator::INTERPOLATING, 0.5f},
      {clInterpolator::INTERPOLATING, 0.25f}, {clInterpolator::COMPLETED, 0.0f},
      // and round again
      {clInterpolator::INTERPOLATING, 0.25f},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Step(in, 0.25f), expected[i].result);
    EXPECT_FLOAT_EQ(in.currentIntepolationValue, expected[i].value);
  }
}

TEST_F(GameFrameInterpolator, ArrivesAfterAboutOneSecondAtSixtyFramesASecond) {
  clInterpolator in(1, 0, 0);
  float t = 0;
  int result = clInterpolator::INTERPOLATING;
  // 0.016 does not divide 1 evenly: 62 frames give 0.992 s and frame 63 gives 1.008 s, within the
  // tolerance below. The 5 s limit ends the loop if the sweep does not arrive.
  while (result == clInterpolator::INTERPOLATING && t < 5) {
    result = Step(in, 0.016f);
    t += 0.016f;
  }
  EXPECT_EQ(result, clInterpolator::DIR_CHANGED);
  EXPECT_NEAR(t, 1.0f, 0.017f);
  EXPECT_EQ(in.currentIntepolationValue, 1.0f);
  const float arrivedAt = t;
  result = clInterpolator::INTERPOLATING;
  while (result == clInterpolator::INTERPOLATING && t < 5) {
    result = Step(in, 0.016f);
    t += 0.016f;
  }
  EXPECT_EQ(result, clInterpolator::COMPLETED);
  EXPECT_NEAR(t - arrivedAt, 1.0f, 0.033f);
  EXPECT_EQ(in.currentIntepolationValue, 0.0f);
}

TEST_F(GameFrameInterpolator, StartDelayKeepsTheValueAtZero) {
  clInterpolator in(1, 0, 0.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Step(in, 0.125f), clInterpolator::INTERPOLATING);
    EXPECT_EQ(in.currentIntepolationValue, 0.0f) << "at " << 0.125f * (i + 1) << " s";
  }
  // At 0.5 s the delay is over and the sweep runs in the same step.
  Step(in, 0.125f);
  // The frame that ends the delay counts in full toward the sweep: 0.125 s of 1 s.
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.125f);
  EXPECT_EQ(in.waveState, 1);
}

TEST_F(GameFrameInterpolator, HoldsAtTheEndForTheWaveDelay) {
  clInterpolator in(0.5f, 0.5f, 0);
  EXPECT_EQ(Step(in, 0.25f), clInterpolator::INTERPOLATING);
  EXPECT_EQ(Step(in, 0.25f), clInterpolator::DIR_CHANGED);  // the arrival counts toward the hold
  // The arrival frame and this one fill the 0.5 s hold, 0.25 + 0.25, yet the value still reads 1.
  // The next frame moves it down by 0.25 / 0.5 to 0.5.
  EXPECT_EQ(Step(in, 0.25f), clInterpolator::INTERPOLATING);
  EXPECT_EQ(in.currentIntepolationValue, 1.0f);
  EXPECT_EQ(in.waveDirection, -1.0f);
  Step(in, 0.25f);
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.5f);
}

TEST_F(GameFrameInterpolator, FrozenGameStillAdvancesByAFixedStep) {
  scene.GetTime().timeScale = 0;
  clInterpolator in(1, 0, 0);
  // With the time scale at 0 the length passed in does not matter: 0.1 s and 0.5 s each add 0.016.
  Step(in, 0.1f);
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.016f);
  Step(in, 0.5f);
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.032f);
}

TEST_F(GameFrameInterpolator, ScrollFactorScalesOnlyInterpolatorsThatAskForIt) {
  clEngineStatics::scrollFactor = 2;
  clInterpolator scaled(1, 0, 0, true);
  clInterpolator plain(1, 0, 0, false);
  // The clock advances once for both interpolators; calling Step for each would give the second
  // one a later frame.
  scene.AdvanceTime(0.125f);
  scaled.process();
  plain.process();
  EXPECT_FLOAT_EQ(scaled.currentIntepolationValue, 0.25f);
  EXPECT_FLOAT_EQ(plain.currentIntepolationValue, 0.125f);
}

TEST_F(GameFrameInterpolator, PausedChangesNothingUntilStarted) {
  clInterpolator in(1, 0, 0);
  Step(in, 0.25f);
  in.pause();
  EXPECT_EQ(Step(in, 0.25f), clInterpolator::INTERPOLATING);
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.25f);
  in.start();
  Step(in, 0.25f);
  // The frame that passed during the pause is not made up: 0.25 + 0.25 gives 0.5, not 0.75.
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.5f);
}

TEST_F(GameFrameInterpolator, ResetRestartsButKeepsTheRunState) {
  clInterpolator in(1, 0, 0);
  for (int i = 0; i < 5; ++i) Step(in, 0.25f);  // on the way back
  in.pause();
  in.reset();
  EXPECT_EQ(in.currentState, clInterpolator::STATE_PAUSED);
  EXPECT_EQ(in.currentIntepolationValue, 0.0f);
  EXPECT_EQ(in.waveDirection, 1.0f);
  EXPECT_EQ(in.waveState, 0);
  // reset left the interpolator paused, so it needs start before it moves. The new 0.5 s sweep
  // then makes a 0.25 s frame worth 0.25 / 0.5 = 0.5.
  in.start();
  in.updateParameters(0.5f, 0, 0);
  Step(in, 0.25f);
  EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.5f);
}

using Ease = float (*)(float);
struct EaseCase {
  const char* name;
  Ease fn;
  float x;
  float expected;
};

TEST(GameFrameEasing, CurvesAtTheirKeyPoints) {
  const float cosEnd = 0.5f - 0.5f * std::cos(3.14f);
  const EaseCase cases[] = {
      {"square 0", clInterpolator::LinearToSquareInterpolation, 0, 0},
      {"square mid", clInterpolator::LinearToSquareInterpolation, 0.5f, 1},
      {"square 1", clInterpolator::LinearToSquareInterpolation, 1, 0},
      {"square quarter", clInterpolator::LinearToSquareInterpolation, 0.25f, 0.75f},
      {"square inv 0", clInterpolator::LinearToSquareInvertedInterpolation, 0, 1},
      {"square inv mid", clInterpolator::LinearToSquareInvertedInterpolation, 0.5f, 0},
      {"cos 0", clInterpolator::LinearToCosInterpolation, 0, 0},
      {"cos mid", clInterpolator::LinearToCosInterpolation, 0.5f, 0.5f - 0.5f * std::cos(1.57f)},
      {"cos 1", clInterpolator::LinearToCosInterpolation, 1, cosEnd},
      {"cos inv 0", clInterpolator::LinearToCosInvertedInterpolation, 0, 1},
      {"cos inv 1", clInterpolator::LinearToCosInvertedInterpolation, 1, 1 - cosEnd},
      {"cos double mid", clInterpolator::LinearToCosDoubleCycleInterpolation, 0.5f, cosEnd},
      {"cos double 1", clInterpolator::LinearToCosDoubleCycleInterpolation, 1, 0.5f - 0.5f * std::cos(6.28f)},
  };
  // The tolerance of 1e-6 is wider than the gap between cosEnd, about 0.9999994, and 1, so this
  // loop cannot tell them apart; the strict comparison below does.
  for (const auto& c : cases) EXPECT_NEAR(c.fn(c.x), c.expected, 1e-6f) << c.name;
  // 3.14 rather than pi: the cosine curve stops just short of 1.
  EXPECT_LT(clInterpolator::LinearToCosInterpolation(1), 1.0f);
}

TEST(GameFrameEasing, LerpsClampOnlyWhereTheySayTheyDo) {
  EXPECT_FLOAT_EQ(clInterpolator::LerpEx(2.0f, 4.0f, 2.0f), 6.0f);
  EXPECT_FLOAT_EQ(clInterpolator::LerpEx(2.0f, 4.0f, -1.0f), 0.0f);
  const glm::vec3 v = clInterpolator::LerpEx(glm::vec3(0, 0, 0), glm::vec3(2, 4, 6), 1.5f);
  EXPECT_EQ(v, glm::vec3(3, 6, 9));
  // Lerp2DEx leaves z at 0 instead of blending 5 and 9 to 7.
  EXPECT_EQ(clInterpolator::Lerp2DEx(glm::vec3(0, 0, 5), glm::vec3(2, 4, 9), 0.5f), glm::vec3(1, 2, 0));

  // LerpParabola rises and falls in straight lines, whatever its name says: 0.25 gives half of 10,
  // where a parabola would give 7.5. Outside 0 to 1 it returns the start value.
  const struct {
    float t;
    float expected;
  } parabola[] = {{-1, 0}, {0, 0}, {0.25f, 5}, {0.5f, 10}, {0.75f, 5}, {1, 0}, {2, 0}};
  for (const auto& p : parabola) EXPECT_FLOAT_EQ(clInterpolator::LerpParabola(0.0f, 10.0f, p.t), p.expected) << p.t;
  EXPECT_EQ(clInterpolator::LerpParabola(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f), glm::vec3(2, 4, 6));
}

TEST(GameFrameEasing, InverseInterpolationUndoesLerpAndGivesZeroForAnEmptyRange) {
  EXPECT_FLOAT_EQ(clInterpolator::GetInterpolationParameterForValue(0, 10, 5), 0.5f);
  EXPECT_FLOAT_EQ(clInterpolator::GetInterpolationParameterForValue(10, 0, 2.5f), 0.75f);
  EXPECT_FLOAT_EQ(clInterpolator::GetInterpolationParameterForValue(2, 4, 6), 2.0f);
  const float t = clInterpolator::GetInterpolationParameterForValue(-3, 7, 1.5f);
  EXPECT_FLOAT_EQ(clInterpolator::LerpEx(-3.0f, 7.0f, t), 1.5f);
  // Dividing by the empty range would give NaN for 2 and an infinity for 7 and -1; the helper
  // returns 0 for each.
  for (float v : {2.0f, 7.0f, -1.0f}) {
    const float empty = clInterpolator::GetInterpolationParameterForValue(2, 2, v);
    EXPECT_TRUE(std::isfinite(empty));
    EXPECT_EQ(empty, 0.0f) << v;
  }
}

}  // namespace
