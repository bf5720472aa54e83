/*
 * Rotates one bone at a time through its world rotation. AimBone swings a local axis toward a
 * point, while TurnBone blends toward a given rotation. Both start from the bone's current
 * rotation, so a second call builds on the first.
 */
#include "platform/anim/ik.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/scene/transform.h"

namespace platform::anim {

void AimBone(Transform& bone, const glm::vec3& localAxis, const glm::vec3& target, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0 || glm::dot(localAxis, localAxis) < 1e-12f) return;
  glm::vec3 toTarget = target - bone.Position();
  if (glm::dot(toTarget, toTarget) < 1e-12f) return;  // no direction to aim at
  const glm::quat world = bone.Rotation();
  const glm::vec3 from = glm::normalize(world * localAxis);
  const glm::vec3 to = glm::normalize(toTarget);
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  if (cosine > 1 - 1e-6f) return;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::dot(axis, axis) < 1e-12f) {
    // Pointing straight away: any axis across the bone will do.
    axis = glm::cross(from, std::fabs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  }
  // The weight scales the angle, so a 90 degree gap at weight 0.5 turns 45. The turn multiplies
  // from the left because its axis is in world space.
  const glm::quat turn = glm::angleAxis(std::acos(cosine) * weight, glm::normalize(axis));
  bone.SetRotation(turn * world);
}

void TurnBone(Transform& bone, const glm::quat& rotation, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0) return;
  bone.SetRotation(glm::slerp(bone.Rotation(), glm::normalize(rotation), weight));
}

}  // namespace platform::anim
