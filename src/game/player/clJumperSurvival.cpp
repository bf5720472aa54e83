/*
 * Keeps health and radiation exposure as plain numbers that the caller advances with damage and
 * frame times. AdvanceRadiation fills the exposure, while RadiationDamageDue runs a separate timer
 * that only paces the blows. Checking the limit and passing the damage to Hurt is left to the
 * caller.
 */
#include "game/player/clJumperSurvival.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRadiationDamageInterval = 0.75f;
}  // namespace

void clJumperSurvival::ResetHealth() {
  hp = cBASE_HP;
  maxHp = cBASE_HP;
}

float clJumperSurvival::Hurt(float damageVal) {
  if (externalGameoverRequest) return 0;
  const float before = hp;
  hp -= damageVal;
  if (hp <= 0) {
    hp = 0;
    externalGameoverRequest = true;
  }
  // With 10 health left, a blow of 25 returns 10.
  return std::min(damageVal, before);
}

float clJumperSurvival::RadiationMaxTimeFor(int perkExtraSeconds, bool tutorial) {
  return cBASE_RADIATION_MAX_SECONDS + static_cast<float>(std::max(0, perkExtraSeconds)) +
         (tutorial ? cTUTORIAL_RADIATION_EXTRA_SECONDS : 0.0f);
}

void clJumperSurvival::AdvanceRadiation(float dt) {
  // The negated test also refuses NaN, which would otherwise stay in the elapsed time for good.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  radiationElapsedTime += dt;
  // An allowance of zero or less counts as fully exposed instead of being divided by.
  radiationLerpVal = radiationMaxTime > 0 ? std::clamp(radiationElapsedTime / radiationMaxTime, 0.0f, 1.0f) : 1.0f;
}

bool clJumperSurvival::TakeRadiationWarning() {
  if (didRadiationWarning) return false;
  didRadiationWarning = true;
  return true;
}

bool clJumperSurvival::RadiationDamageDue(float dt) {
  radiationDamageHitElapsedTime += dt;
  if (radiationDamageHitElapsedTime <= kRadiationDamageInterval) return false;
  // Time beyond the interval is dropped, not carried over, so blows are always more than 0.75 s
  // apart.
  radiationDamageHitElapsedTime = 0;
  return true;
}
