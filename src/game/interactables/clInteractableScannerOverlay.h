#pragma once
// Shows the scanner's action word, gauge and tool icon beside the player.
// The scanner puts them at fixed spots near the world's origin, on the
// "Scanner" layer; this component's orthographic camera sees only that
// layer and is moved every frame so that the word lands over the player's
// head on screen, facing it squarely. The world camera is told not to draw
// the layer.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace platform {
class Camera;
}

class clInteractableScannerOverlay : public platform::Component {
 public:
  static inline const char* const cLAYER = "Scanner";
  static constexpr float cDISTANCE = 10.0f;

  // The point the word sits over; the parent (the scanner) when unset.
  platform::Handle<platform::Transform> anchor;
  // From the anchor to where the word shows, in world units.
  glm::vec3 anchorOffset{0, 1.25f, 0};
  // The word. Between the scanner's placements (while it is locked on a
  // construct) it rides on the player; the camera follows it there.
  platform::Handle<platform::Transform> word;

  void Start() override;
  void LateUpdate() override;

  // Where an orthographic camera must stand, keeping its depth and turn,
  // for the point `pinned` to show at screen point `screen`.
  static glm::vec3 mCameraPositionFor(const platform::Camera& camera, const glm::vec2& screen,
                                      const glm::vec3& pinned);

 private:
  platform::Camera* mCamera();
};
