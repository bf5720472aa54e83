#pragma once
// One block of a swipe strip (clSwipeControl): its place in the strip,
// its size, and where the strip's layout put it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class clSwipeControlBlock : public platform::Component {
 public:
  int index = 0;
  glm::vec2 blockSize{1, 1};
  glm::vec3 originalPosition{0, 0, 0};
};
