#pragma once
// A smoothed frame-time read-out, drawn as a label in the debug GUI.
#include <string>

#include "platform/scene/component.h"

class clFPS : public platform::Component {
 public:
  float deltaTime = 0;  // smoothed frame time, seconds

  void Update() override;
  void OnGUI() override;

  // "16.7 ms (60 fps)" for the smoothed frame time.
  static std::string FormatReadout(float aDeltaTime);
};
