#pragma once
// Asks for 60 frames per second on its first frame, in the scene's frame
// time (platform::Time::targetFrameRate) where the frame loop reads it.
#include "platform/scene/component.h"

class FrameRate : public platform::Component {
 public:
  static constexpr int cTARGET_FRAME_RATE = 60;

  void Start() override;
};
