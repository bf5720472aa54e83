#pragma once
// The ping-pong interpolator behind most timed motion: after an optional
// start delay it sweeps 0 -> 1, holds, sweeps 1 -> 0, holds, and repeats
// until paused. Callers step it once per frame and read
// currentIntepolationValue. Also the easing curves and lerps the game
// shares.
#include <glm/vec3.hpp>

class clInterpolator {
 public:
  // process() results
  static constexpr int INTERPOLATING = 0;
  static constexpr int DIR_CHANGED = 1;
  static constexpr int COMPLETED = 2;
  // Run states
  static constexpr int STATE_RUNNING = 1;
  static constexpr int STATE_PAUSED = 0;

  float interpolationTime = 1;  // seconds for one sweep
  float internalInterpolationCurrentValue = 0;
  float waveDelay = 0;       // hold at each end, seconds
  float waveStartDelay = 0;  // wait before the first sweep
  int waveState = 0;         // 0 start delay, 1 sweeping, 2 holding
  float waveElapsedTime = 0;
  int currentState = STATE_RUNNING;
  float currentIntepolationValue = 0;
  float waveDirection = 1;
  bool usingEngineScrollFactor = false;

  clInterpolator() = default;
  clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_, bool useEngineScrollFactor = false);

  // One frame's step; returns INTERPOLATING, DIR_CHANGED (arrived at 1) or
  // COMPLETED (arrived back at 0).
  int process();
  void reset();
  void updateParameters(float aInterpolationTime, float aWaveDelay, float aWaveStartDelay);
  void pause() { currentState = STATE_PAUSED; }
  void start() { currentState = STATE_RUNNING; }
  void setWaveDirection(float aDirection) { waveDirection = aDirection; }
  void setElapsedTime(float aElapsed) { waveElapsedTime = aElapsed; }
  float getElapsedTime() const { return waveElapsedTime; }
  void setInterpolationValue(float aValue) { internalInterpolationCurrentValue = aValue; }

  // Easing of a linear x in 0 ... 1. The curves use 3.14, not pi, so the
  // cosine curves stop a hair short of their ends; kept for the motion the
  // game was tuned with.
  static constexpr float cPI_APPROX = 3.14f;
  static float LinearToSquareInterpolation(float x);
  static float LinearToSquareInvertedInterpolation(float x);
  static float LinearToCosInterpolation(float x);
  static float LinearToCosInvertedInterpolation(float x);
  static float LinearToCosDoubleCycleInterpolation(float x);

  // a(1 - t) + bt, t not clamped.
  static float LerpEx(float a, float b, float t);
  static glm::vec3 LerpEx(const glm::vec3& a, const glm::vec3& b, float t);
  // LerpEx on x and y; z is 0.
  static glm::vec3 Lerp2DEx(const glm::vec3& a, const glm::vec3& b, float t);
  // Out and back: a -> b over t 0 ... 0.5, b -> a over 0.5 ... 1 (clamped).
  static float LerpParabola(float a, float b, float t);
  static glm::vec3 LerpParabola(const glm::vec3& a, const glm::vec3& b, float t);
  // The t for which LerpEx(min, max, t) == v. An empty range (min == max)
  // has no such t; it gives 0 rather than dividing by zero.
  static float GetInterpolationParameterForValue(float min, float max, float v);
};
