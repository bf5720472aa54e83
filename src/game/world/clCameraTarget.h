#pragma once
// What the main camera asks of the player it follows (player/clJumper
// implements it next to platform::Component): the point it stands on and
// the point it looks at. Either may be missing; the camera then takes the
// player's own position.
namespace platform {
class Transform;
}

class clCameraTarget {
 public:
  virtual ~clCameraTarget() = default;
  virtual const platform::Transform* mCameraPosPivot() const = 0;
  virtual const platform::Transform* mCameraLookPivot() const = 0;
};
