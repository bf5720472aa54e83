#pragma once
// Steering the player under the finger: the finger's offset from where it
// went down becomes a turn and a forward speed each frame, the turn is
// applied at once and the forward motion in each physics step.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Rigidbody;
class Transform;
}  // namespace platform

class clJumperSteering {
 public:
  float desiredVelX = 0;  // turn input of this frame
  float desiredVelZ = 0;  // forward speed of this frame
  bool canMove = false;   // input may steer the player
  // The turn away from the bike (never entered).
  float turnAwayFromBikeLerpVal = 0;
  glm::vec3 turnAwayStartRotation{0, 0, 0};
  int turnAwayState = 0;

  // From a finger offset in screen fractions; fills desiredVelX/Z.
  void SteerFromScreenDelta(const glm::vec2& delta);
  void Stop();
  bool HasWantedMotion() const { return desiredVelX != 0 || desiredVelZ != 0; }
  // Turns by desiredVelX × 6 degrees when there is any wanted motion; the
  // turn input is used up.
  void ApplyTurn(platform::Transform& transform);
  // One physics step while playing: forward by desiredVelZ, or standing
  // still (keeping the fall); never below height 0.
  void PhysicsStep(platform::Transform& transform, platform::Rigidbody* body) const;
  // What the animator's speed shows: the larger of the two inputs.
  float AnimatorVelocity() const;
};
