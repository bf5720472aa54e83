/*
 * Advances a sweep between 0 and 1 by frame time and supplies the curves and lerps that shape such
 * a value. process() is a state machine over waveState in which one call can run from the start
 * delay into the sweep, or from the sweep into the hold. The setters and reset() write the fields
 * process() reads, so they take effect at its next call. The curves and lerps keep no state and
 * work on whatever parameter they are given.
 */
#include "game/core/clInterpolator.h"

#include <algorithm>
#include <cmath>

#include "game/core/clEngineStatics.h"
#include "platform/scene/scene.h"

namespace {

// While the game is frozen (time scale 0) interpolated menus still move.
constexpr float cFROZEN_STEP = 0.016f;

// Seconds to advance this frame. Without a current scene it is 0, so nothing moves. The frozen
// step is returned before the scroll factor is applied, so that factor cannot alter it.
float FrameStep(bool useScrollFactor) {
  const platform::Scene* scene = platform::Scene::Current();
  if (!scene) return 0;
  const platform::Time& time = scene->GetTime();
  if (time.timeScale == 0) return cFROZEN_STEP;
  float step = time.deltaTime;
  if (useScrollFactor) step *= clEngineStatics::scrollFactor;
  return step;
}

float ClampedLerp(float a, float b, float t) { return clInterpolator::LerpEx(a, b, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace

clInterpolator::clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_,
                               bool useEngineScrollFactor)
    : interpolationTime(interpolationTime_),
      waveDelay(waveDelay_),
      waveStartDelay(waveStartDelay_),
      usingEngineScrollFactor(useEngineScrollFactor) {}

int clInterpolator::process() {
  // Returns before any time is counted, so start() resumes in the middle of a delay, sweep or
  // hold.
  if (currentState == STATE_PAUSED) return INTERPOLATING;
  const float step = FrameStep(usingEngineScrollFactor);
  int result = INTERPOLATING;

  if (waveState == 0) {
    currentIntepolationValue = 0;
    waveElapsedTime += step;
    if (waveElapsedTime < waveStartDelay) return INTERPOLATING;
    // Falls through into the sweep in this same call, so a start delay of 0 costs no frame.
    waveState = 1;
    waveElapsedTime = 0;
  }

  if (waveState == 1) {
    // With interpolationTime 0.5 and a step of 0.1 the value moves 0.2 per call. It may overshoot,
    // say to 1.1; the published value is pinned to 1, but the return sweep starts from 1.1.
    internalInterpolationCurrentValue += step / interpolationTime * waveDirection;
    if (waveDirection > 0 && internalInterpolationCurrentValue >= 1) {
      currentIntepolationValue = 1;
      waveState = 2;
      result = DIR_CHANGED;
    } else if (waveDirection < 0 && internalInterpolationCurrentValue <= 0) {
      currentIntepolationValue = 0;
      waveState = 2;
      result = COMPLETED;
    } else {
      currentIntepolationValue = internalInterpolationCurrentValue;
      return INTERPOLATING;
    }
  }

  // Holding at an end; the arrival frame already counts toward the hold.
  currentIntepolationValue = waveDirection > 0 ? 1.0f : 0.0f;
  waveElapsedTime += step;
  // With a waveDelay of 0 the direction turns in the arrival call itself. The arrival result is
  // returned just that once; later calls in the hold give INTERPOLATING.
  if (waveElapsedTime >= waveDelay) {
    waveState = 1;
    waveElapsedTime = 0;
    waveDirection = -waveDirection;
  }
  return result;
}

// Back to the start delay, heading upward. currentState is untouched, so a paused interpolator
// stays paused.
void clInterpolator::reset() {
  internalInterpolationCurrentValue = 0;
  waveState = 0;
  waveElapsedTime = 0;
  currentIntepolationValue = 0;
  waveDirection = 1;
}

// Also restarts the cycle, dropping the progress made under the old timings.
void clInterpolator::updateParameters(float aInterpolationTime, float aWaveDelay, float aWaveStartDelay) {
  interpolationTime = aInterpolationTime;
  waveDelay = aWaveDelay;
  waveStartDelay = aWaveStartDelay;
  reset();
}

// A parabola through 0, 1, 0 that peaks at x = 0.5; x = 0.25 gives d = -0.5 and a result of 0.75.
float clInterpolator::LinearToSquareInterpolation(float x) {
  const float d = 2 * x - 1;
  return 1 - d * d;
}

float clInterpolator::LinearToSquareInvertedInterpolation(float x) {
  const float d = 2 * x - 1;
  return d * d;
}

float clInterpolator::LinearToCosInterpolation(float x) { return 0.5f - 0.5f * std::cos(cPI_APPROX * x); }

float clInterpolator::LinearToCosInvertedInterpolation(float x) { return 0.5f + 0.5f * std::cos(cPI_APPROX * x); }

// A full cosine cycle: up to about 1 at x = 0.5 and back to about 0 at x = 1.
float clInterpolator::LinearToCosDoubleCycleInterpolation(float x) {
  return 0.5f - 0.5f * std::cos(2 * cPI_APPROX * x);
}

float clInterpolator::LerpEx(float a, float b, float t) { return a * (1 - t) + b * t; }

glm::vec3 clInterpolator::LerpEx(const glm::vec3& a, const glm::vec3& b, float t) { return a * (1 - t) + b * t; }

glm::vec3 clInterpolator::Lerp2DEx(const glm::vec3& a, const glm::vec3& b, float t) {
  return {LerpEx(a.x, b.x, t), LerpEx(a.y, b.y, t), 0};
}

// From 0 to 10, t = 0.75 maps to 2 - 1.5 = 0.5 and gives 5. A t outside 0 ... 1 clamps to a.
float clInterpolator::LerpParabola(float a, float b, float t) {
  return t <= 0.5f ? ClampedLerp(a, b, 2 * t) : ClampedLerp(a, b, 2 - 2 * t);
}

glm::vec3 clInterpolator::LerpParabola(const glm::vec3& a, const glm::vec3& b, float t) {
  return {LerpParabola(a.x, b.x, t), LerpParabola(a.y, b.y, t), LerpParabola(a.z, b.z, t)};
}

// For 2 ... 6, v = 5 gives 0.75. A v outside the range gives a result outside 0 ... 1.
float clInterpolator::GetInterpolationParameterForValue(float min, float max, float v) {
  if (max == min) return 0;
  return (v - min) / (max - min);
}
