#pragma once
// The player's position, apart from the player component, so that the
// folders below player/ can read it (one copy, reached there as
// clJumper::staticPlayerPosition).
#include <glm/vec3.hpp>

struct clJumperStatics {
  // Refreshed every processed frame.
  static inline glm::vec3 staticPlayerPosition{0, 0, 0};
};
