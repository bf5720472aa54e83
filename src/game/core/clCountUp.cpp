/*
 * Moves the shown number along a cubic curve that is fast at first: halfway through the time, a
 * run from 0 to 100 shows 88.
 */
#include "game/core/clCountUp.h"

#include <algorithm>
#include <cmath>

void clCountUp::mSnap(int64_t value) {
  pShown = pFrom = pTo = value;
  pElapsed = cRUN_TIME;
}

int64_t clCountUp::mStep(int64_t target, float dt) {
  if (target != pTo) {
    pFrom = pShown;
    pTo = target;
    pElapsed = 0;
  }
  pElapsed = std::min(cRUN_TIME, pElapsed + std::max(dt, 0.0f));
  const double t = pElapsed / cRUN_TIME;
  const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
  // Taking pTo directly at the end avoids the rounding of large values in double.
  pShown = t >= 1 ? pTo : pFrom + static_cast<int64_t>(std::llround(static_cast<double>(pTo - pFrom) * eased));
  return pShown;
}
