#pragma once
// A simulated body. Its colliders are the enabled non-trigger colliders on
// its object and below it (up to another Rigidbody); triggers there move
// with it too. The public fields may be changed at any time: the world
// picks the change up before its next step or query, and before any call
// below. Dynamic bodies write their pose back to the transform after each
// step; moving the transform of any body places it there (a teleport).
// Collisions between bodies use the layer of the Rigidbody's own object.
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

namespace physics {
struct BodyProxy;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags, world axes.
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;            // per second, slows the velocity
  float angularDrag = 0.05f;
  bool isKinematic = false;  // moved only by its transform and MovePosition
  bool useGravity = true;
  uint32_t constraints = kConstraintsNone;

  Rigidbody();
  ~Rigidbody() override;

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& w);

  // Forces act during the next step; a kinematic body ignores them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, fading to nothing at `radius` (0: no
  // fading). upwardsModifier lowers the apparent centre to lift the body.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves the body over the next step; a kinematic body pushes what it meets.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // Where the body is now (may be ahead of the transform until the step).
  glm::vec3 Position() const;
  glm::quat Rotation() const;

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  // Engine side: the world's record, opaque to game code.
  physics::BodyProxy* Proxy() const { return proxy_.get(); }

 private:
  std::unique_ptr<physics::BodyProxy> proxy_;
};

}  // namespace platform
