#pragma once
// A character standing in one place: it turns towards the player when the
// player comes close, otherwise (if so set) towards a new random direction
// every few seconds, always easing into the turn.
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/component.h"

class clStaticNPC : public platform::Component {
 public:
  static constexpr float cLOOK_AT_PLAYER_DISTANCE = 5.0f;
  static constexpr float cRANDOM_LOOK_INTERVAL = 3.0f;
  static constexpr float cTURN_FRACTION = 0.05f;

  bool looksAtPlayer = true;
  bool lookAtRandomPositionIfNotLookingAtPlayer = true;
  bool lookAtRandomPosition = false;

  void Start() override;
  void Update() override;

  float LookElapsedTime() const { return lookElapsedTime; }

 private:
  void mRandomLookStep(float dt);
  // Keeps the current target when the direction has no horizontal length.
  void mLookAlong(glm::vec3 direction);

  float lookElapsedTime = 0;
  glm::quat targetLookPosRotation{1, 0, 0, 0};
};
