#pragma once
// Bobs and tilts a prop as if it floated: the height dips up and down and
// the z angle rocks, each on its own eased ping-pong. Props far ahead of
// the main camera wait and draw fresh ranges when they come near; props
// behind it freeze.
#include "platform/scene/component.h"

class clBuoyancy : public platform::Component {
 public:
  bool axisTiltZ = false;
  float axisTiltRangeZ = 2;
  float axisTiltRandZ = 0.2f;
  bool dip = false;
  float dipRange = 0.3f;
  float dipRangeRand = 0.1f;
  float interpTime = 1;
  float interpRandRange = 0.5f;
  bool useCamRange = true;
  float camActivationRangeZ = 100;

  // Working values.
  float finalTiltRangeZ = 0;
  float finalDipRange = 0;
  float finalInterpTime = 1;
  float finalInterpTimeRot = 1;
  float elapsedTime = 0;
  float dir = 1;
  float t = 0;
  float rotElapsedTime = 0;
  float rotDir = 1;
  float rotT = 0;
  float origRotZ = 0;
  float origPosY = 0;
  bool getNewValues = false;

  void Start() override;
  void Update() override;

 private:
  void DrawRanges();
  float DrawInterpTime() const;
  void TakeOriginsAndRestart();
};
