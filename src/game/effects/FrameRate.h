#pragma once
// Asks for 60 frames per second on its first frame. The request is kept
// here for the frame loop to read (RequestedFrameRate), 0 while none has
// been made.
#include "platform/scene/component.h"

class FrameRate : public platform::Component {
 public:
  static constexpr int cTARGET_FRAME_RATE = 60;

  void Start() override;

  static int RequestedFrameRate() { return requestedFrameRate; }
  static void ClearRequest() { requestedFrameRate = 0; }

 private:
  static inline int requestedFrameRate = 0;
};
