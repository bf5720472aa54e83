#pragma once
// Turns an object at a constant rate. The angle is a function of the game
// time since start, not summed per frame, so it does not drift.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class clRotateOverTime : public platform::Component {
 public:
  glm::vec3 rotationVector{0, 0, 0};  // degrees per second about x, y, z
  bool randomDirection = false;
  bool local = false;
  bool generateRandomRotationVector = false;
  float generatedRandomForce = 5;

  // Working values.
  glm::vec3 initialRotation{0, 0, 0};
  float rotationDirection = 1;

  void Start() override;
  void Update() override;
};
