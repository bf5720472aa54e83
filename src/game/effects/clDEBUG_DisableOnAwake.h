#pragma once
// Marks scene objects that are only wanted while authoring: switches its
// own object off as soon as it is created.
#include "platform/scene/component.h"

class clDEBUG_DisableOnAwake : public platform::Component {
 public:
  void Awake() override;
};
