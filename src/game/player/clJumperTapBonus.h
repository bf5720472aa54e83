#pragma once
// The timed-tap bonus of one swing of the axe or hammer. The swing's
// animation marks its start, its impact and its end; a tap that starts from
// a lifted finger and falls close enough to the impact, before or after it,
// earns a bonus level. One bonus at most per swing.
class clJumperTapBonus {
 public:
  bool tapBonusPlayerHasTapped = false;
  float tapBonusPlayerTapTime = -1;  // seconds of game time
  bool tapBonusIntervalValid = false;  // a swing is in progress
  // 0 waiting for the finger to lift, 1 waiting for a tap, 2 tapped,
  // 3 evaluated, -1 the swing ended before its impact was evaluated.
  int tapBonusTapState = 0;
  bool tapBonusEvaluateFlag = false;  // an impact happened
  float tapBonusAnimationHitTime = -10000;

  // 2 within 0.03 s of the impact, 1 within 0.08 s, 0 within 0.2 s, else -1.
  static int GetHitBonusLevelFromTimeDelta(float delta);

  void OnSwingStarted();
  void OnSwingEnded();
  void OnImpact(float now);
  // One playing frame of a swing: the bonus level earned this frame, or -1.
  int Step(bool fingerDown, float now);
};
