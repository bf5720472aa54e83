/*
 * Judges one tap against the moment of impact of a swing. The animation side calls OnSwingStarted,
 * OnImpact and OnSwingEnded, while Step runs each frame as a small state machine over the flags
 * they set. The tap and the impact may come in either order, and the level is returned by a later
 * Step than the one that saw the tap.
 */
#include "game/player/clJumperTapBonus.h"

#include <cmath>

namespace {
// Bonus windows around the impact, seconds.
constexpr float kBonusWindowLv2 = 0.03f;
constexpr float kBonusWindowLv1 = 0.08f;
constexpr float kBonusWindowLv0 = 0.2f;
}  // namespace

// Each bound is exclusive. A tap at 10.00 s with the impact at 10.05 s differs by 0.05 and earns
// level 1.
int clJumperTapBonus::GetHitBonusLevelFromTimeDelta(float delta) {
  if (delta < kBonusWindowLv2) return 2;
  if (delta < kBonusWindowLv1) return 1;
  if (delta < kBonusWindowLv0) return 0;
  return -1;
}

void clJumperTapBonus::OnSwingStarted() {
  tapBonusPlayerHasTapped = false;
  tapBonusTapState = 0;
  tapBonusEvaluateFlag = false;
  tapBonusPlayerTapTime = -1;
  tapBonusIntervalValid = true;
  tapBonusAnimationHitTime = -10000;
}

void clJumperTapBonus::OnSwingEnded() {
  // A tap still waiting for its evaluation is lost: the next Step finds the interval closed and
  // moves to state -1.
  tapBonusIntervalValid = false;
  tapBonusEvaluateFlag = false;
  tapBonusAnimationHitTime = -10000;
}

void clJumperTapBonus::OnImpact(float now) {
  tapBonusEvaluateFlag = true;
  tapBonusAnimationHitTime = now;
}

int clJumperTapBonus::Step(bool fingerDown, float now) {
  switch (tapBonusTapState) {
    case 0:
      // A tap must start from a released finger.
      if (!fingerDown) tapBonusTapState = 1;
      return -1;
    case 1:
      // A finger still down from before the swing cannot get here, since state 0 needs one frame
      // with it lifted.
      if (tapBonusIntervalValid && !tapBonusPlayerHasTapped && fingerDown) {
        tapBonusPlayerHasTapped = true;
        tapBonusPlayerTapTime = now;
        tapBonusTapState = 2;
      }
      return -1;
    case 2: {
      if (!tapBonusIntervalValid) {
        tapBonusTapState = -1;
        return -1;
      }
      // An impact before the tap leaves this flag set, so the wait ends on the first Step after
      // the tap.
      if (!tapBonusEvaluateFlag) return -1;
      tapBonusEvaluateFlag = false;
      tapBonusTapState = 3;
      return GetHitBonusLevelFromTimeDelta(std::fabs(tapBonusPlayerTapTime - tapBonusAnimationHitTime));
    }
    default:
      return -1;
  }
}
