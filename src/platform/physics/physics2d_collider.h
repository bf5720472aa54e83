#pragma once
// 2D colliders for touch hit-testing of menu controls: flat shapes in their
// object's local x/y plane, found by the queries in physics2d.h while
// enabled and active.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // The outline in world space as a parallelogram: a corner and the two
  // edges leaving it. False when it has no area.
  virtual bool WorldQuad(glm::vec3& corner, glm::vec3& edgeX, glm::vec3& edgeY) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Scene* registeredIn_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 offset{0, 0};
  glm::vec2 size{1, 1};

  bool WorldQuad(glm::vec3& corner, glm::vec3& edgeX, glm::vec3& edgeY) const override;
};

}  // namespace platform
