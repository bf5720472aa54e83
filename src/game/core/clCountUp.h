#pragma once
// A number on screen that runs to its value instead of jumping: eased out
// over a fixed time, whatever the gap, so a big payout counts as fast as a
// small one and always lands on the value itself.
#include <cstdint>

class clCountUp {
 public:
  static constexpr float cRUN_TIME = 0.7f;

  // Shown as it is from now on, without a count (a screen's first frame).
  void mSnap(int64_t value);
  // One frame toward `target`: a new target restarts the run from the
  // number shown now. Returns the number to show.
  int64_t mStep(int64_t target, float dt);
  int64_t mShown() const { return pShown; }
  bool mRunning() const { return pShown != pTo; }

 private:
  int64_t pShown = 0;
  int64_t pFrom = 0;
  int64_t pTo = 0;
  float pElapsed = 0;
};
