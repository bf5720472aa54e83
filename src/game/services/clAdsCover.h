#pragma once
// Keeps the banner area covered for the first second, or, on a notched
// screen, moves the cover down out of the notch's way; then it stops.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clAdsCover : public platform::Component {
 public:
  static constexpr float cNOTCH_OFFSET_Y = -0.75f;
  static constexpr float cCOVER_TIME = 1.0f;

  platform::Handle<platform::Object> adsCover;

  void Update() override;

 private:
  float elapsedTime_ = 0;
};
