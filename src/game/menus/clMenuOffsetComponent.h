#pragma once
// Nudges an object out of the way of a notched screen's cut-out, once, on
// its first frame.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class clMenuOffsetComponent : public platform::Component {
 public:
  glm::vec3 iPhoneX{0, 0, 0};

  void Start() override;
};
