#pragma once
// Spins an object about its own up axis.
#include "platform/scene/component.h"

class SimpleRotator : public platform::Component {
 public:
  float speed = 10;  // degrees per second

  void Update() override;
};
