#pragma once
// Frame time as the game reads it. Scaled values follow timeScale; the
// unscaled ones follow the clock the loop feeds in.
#include <cstdint>

namespace platform {

struct Time {
  float deltaTime = 0;           // scaled time of this frame (fixed step inside fixed callbacks)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  double time = 0;               // scaled time since start
  double unscaledTime = 0;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  // Frames per second the game asked the loop for; 0 while it has not asked.
  int targetFrameRate = 0;
};

// Seconds from a monotonic clock since the process started.
double RealtimeSinceStartup();

// How long a loop should wait before its next frame, so that frames that
// began at `lastFrameStart` keep to `targetFrameRate` (0: no limit).
double SecondsBeforeNextFrame(double lastFrameStart, double now, int targetFrameRate);

}  // namespace platform
