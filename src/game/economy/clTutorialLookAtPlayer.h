#pragma once
// Keeps a tutorial decoration readable: it faces along the horizontal
// direction from the main camera to itself.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clTutorialLookAtPlayer : public platform::Component {
 public:
  platform::Handle<platform::Transform> cam;
  void Update() override;
};
