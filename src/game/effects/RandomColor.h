#pragma once
// Gives each direct child that has a mesh renderer a random opaque colour,
// for that renderer only (the shared material stays as it is).
#include "platform/scene/component.h"

class RandomColor : public platform::Component {
 public:
  void Start() override;
};
