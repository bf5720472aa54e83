/*
 * Measures elapsed time on a monotonic clock and works out how long a loop waits.
 */
#include "platform/time/time.h"

#include <algorithm>
#include <chrono>

namespace platform {

double RealtimeSinceStartup() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SecondsBeforeNextFrame(double lastFrameStart, double now, int targetFrameRate) {
  if (targetFrameRate <= 0) return 0;
  // At 50 frames per second, a frame begun at 10.0 leaves 0.005 s at 10.015; a late frame gives 0.
  return std::max(lastFrameStart + 1.0 / targetFrameRate - now, 0.0);
}

}  // namespace platform
