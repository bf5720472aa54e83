#pragma once
// Switches its object off once every target is gone or inactive.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clTutorialDisableWhenDone : public platform::Component {
 public:
  bool disableWhenTargetsDisabled = false;
  std::vector<platform::Handle<platform::Object>> disableTargets;
  void Update() override;
};
