/*
 * Computes a yaw from the camera and object positions each frame and sets it as the whole world
 * rotation, which drops any pitch or roll.
 */
#include "game/effects/clFaceCamera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/effects/clEffectsCommon.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

PLATFORM_COMPONENT(clFaceCamera) {}

void clFaceCamera::LateUpdate() {
  const platform::Transform* camera = effects::MainCameraTransform(GetScene());
  if (!camera) return;
  platform::Transform& t = GetTransform();
  // Looking from the camera, along the ground.
  const glm::vec3 away = t.Position() - camera->Position();
  // The negated comparison also returns on NaN, besides a camera straight above or below.
  if (!(away.x * away.x + away.z * away.z > 1e-6f)) return;
  const float yaw = glm::degrees(std::atan2(away.x, away.z));
  t.SetRotation(platform::EulerToQuat({0, yaw, 0}));
}
