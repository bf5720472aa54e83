/*
 * Aims its object each frame at a point one unit further along the flattened direction from the
 * camera.
 */
#include "game/economy/clTutorialLookAtPlayer.h"

#include <glm/geometric.hpp>

#include "game/core/clGameRefs.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clTutorialLookAtPlayer) {}

void clTutorialLookAtPlayer::Update() {
  if (!cam) cam = clGameRefs::pMainCamera.pTransform;
  const platform::Transform* camera = cam.Get();
  if (!camera) return;
  glm::vec3 dir = GetTransform().Position() - camera->Position();
  dir.y = 0;
  // Straight above or below the camera, normalizing would divide by zero.
  if (glm::length(dir) < 1e-5f) return;
  GetTransform().LookAt(GetTransform().Position() + glm::normalize(dir));
}
