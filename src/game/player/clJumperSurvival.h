#pragma once
// The player's survival values: health and the radiation allowance. The
// numbers and their rules live here; the player decides when they apply
// (only while playing) and shows what they mean.
class clJumperSurvival {
 public:
  static constexpr float cBASE_RADIATION_MAX_SECONDS = 210.0f;
  static constexpr float cBASE_HP = 100.0f;
  static constexpr float cTUTORIAL_RADIATION_EXTRA_SECONDS = 120.0f;

  float hp = cBASE_HP;
  float maxHp = cBASE_HP;
  float radiationMaxTime = cBASE_RADIATION_MAX_SECONDS;
  float radiationElapsedTime = 0;
  float radiationLerpVal = 0;  // exposure, 0 … 1 of the allowance
  float radiationDamageHitElapsedTime = 0;
  bool didRadiationWarning = false;
  bool externalGameoverRequest = false;  // health ran out

  // Full health, as at the start of a run.
  void ResetHealth();
  // Takes up to damageVal of health; returns what was taken. Health that
  // reaches 0 requests the game over; after that nothing more is taken.
  float Hurt(float damageVal);

  // The radiation allowance in seconds, from the perk's extra seconds.
  static float RadiationMaxTimeFor(int perkExtraSeconds, bool tutorial);
  // One frame of exposure in the city: 0 … 1 of the allowance.
  void AdvanceRadiation(float dt);
  bool IsOverExposed() const { return radiationLerpVal >= 1.0f; }
  // True the first time the exposure is over the limit.
  bool TakeRadiationWarning();
  // Counts the time over the limit; true each time it is due to cost health.
  bool RadiationDamageDue(float dt);
};
