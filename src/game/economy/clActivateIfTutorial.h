#pragma once
// A decoration shown only in the tutorial run: once the run's player
// exists, it switches its object off unless the tutorial is on.
#include "platform/scene/component.h"

class clActivateIfTutorial : public platform::Component {
 public:
  int activeState = -1;
  void Update() override;
};
