#pragma once
// What the scanner shows an action's progress on: a gauge of a 0-to-1
// value (the HUD's bar gauges, screens/clMenuGaugeBase, derive from it).
#include "platform/scene/component.h"

class clActionGauge : public platform::Component {
 public:
  // Clamped to 0 … 1.
  virtual void SetValue(float val) = 0;
};
