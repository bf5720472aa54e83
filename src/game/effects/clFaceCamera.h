#pragma once
// Keeps a sign or a panel readable from wherever the camera looks at it:
// every frame it turns its object about the up axis so that its front (the
// side text reads correctly from, the side its forward points away from)
// faces the main camera. Without it a sign reads mirrored from behind.
#include "platform/scene/component.h"

class clFaceCamera : public platform::Component {
 public:
  // After the cameras of this frame have moved.
  void LateUpdate() override;
};
