/*
 * Measures elapsed seconds on a monotonic clock, counted from the first call made.
 */
#include "platform/time/time.h"

#include <chrono>

namespace platform {

double RealtimeSinceStartup() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace platform
