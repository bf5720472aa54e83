#pragma once
// Moves an object along a list of node positions: back and forth, or round
// in a loop from the last node straight back to the first.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clObstacleInterpolator : public platform::Component {
 public:
  bool isMover = false;
  bool isMoveBackForth = false;
  float moveSpeed = 1;  // legs per second
  std::vector<platform::Handle<platform::Transform>> moveNodeArray;
  float moveInterpolationValue = 0;
  int moveCurrentIndex = 0;
  int moveTargetIndex = 1;
  int moveNodeDirection = 1;

  void Start() override;
  void Update() override;

 private:
  void mAdvanceLeg();
};
