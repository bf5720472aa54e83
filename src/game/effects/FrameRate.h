#pragma once
// Asks for 60 frames per second on its first frame, in the scene's frame
// time (platform::Time::targetFrameRate): a windowed loop without vsync
// keeps to it; with vsync the display paces the frames.
#include "platform/scene/component.h"

class FrameRate : public platform::Component {
 public:
  static constexpr int cTARGET_FRAME_RATE = 60;

  void Start() override;
};
