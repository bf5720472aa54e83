#pragma once
// Moves an object at a constant world velocity.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class Movement : public platform::Component {
 public:
  glm::vec3 movementVector{0, 0, 0};  // units per second

  void Update() override;
};
