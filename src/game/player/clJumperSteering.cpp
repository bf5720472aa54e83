/*
 * Turns a finger offset into a turn and a forward step, then moves the player by them.
 * SteerFromScreenDelta or Stop sets both inputs, and ApplyTurn spends the turn. PhysicsStep
 * repeats the forward input on each physics step until it is set anew.
 */
#include "game/player/clJumperSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"

namespace {
// A finger offset (screen fractions) per frame, clamped, scaled.
constexpr float kSteerStep = 0.016f;
constexpr float kSteerClamp = 0.2f;
constexpr float kSteerScale = 40.0f;
constexpr float kForwardCap = 0.25f;
constexpr float kTurnDegreesPerUnit = 6.0f;
}  // namespace

// An x offset of 0.5 gives 0.5 × 0.016 × 40 = 0.32, which ApplyTurn makes a turn of 1.92 degrees.
// On the y axis the outer cap of 0.25 is already reached at an offset of about 0.39.
void clJumperSteering::SteerFromScreenDelta(const glm::vec2& delta) {
  desiredVelX = std::clamp(delta.x * kSteerStep, -kSteerClamp, kSteerClamp) * kSteerScale;
  desiredVelZ =
      std::clamp(std::clamp(delta.y * kSteerStep, -kSteerClamp, kSteerClamp) * kSteerScale, -kForwardCap, kForwardCap);
  // A broken offset (NaN) must not reach the heading.
  if (!std::isfinite(desiredVelX)) desiredVelX = 0;
  if (!std::isfinite(desiredVelZ)) desiredVelZ = 0;
}

void clJumperSteering::Stop() {
  desiredVelX = 0;
  desiredVelZ = 0;
}

void clJumperSteering::ApplyTurn(platform::Transform& transform) {
  if (HasWantedMotion()) {
    const glm::quat turn = glm::angleAxis(glm::radians(desiredVelX * kTurnDegreesPerUnit), glm::vec3(0, 1, 0));
    transform.SetRotation(glm::normalize(transform.Rotation() * turn));
  }
  // Spent here, so a second call before new input adds no further turn.
  desiredVelX = 0;
}

void clJumperSteering::PhysicsStep(platform::Transform& transform, platform::Rigidbody* body) const {
  if (HasWantedMotion()) {
    // No frame time enters here: the input counts per physics step.
    transform.Translate(desiredVelZ * transform.Forward());
  } else if (body) {
    body->SetVelocity({0, body->Velocity().y, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  glm::vec3 p = transform.Position();
  if (p.y < 0) {
    p.y = 0;
    transform.SetPosition(p);
    if (body) {
      // The downward speed goes too, or the body would keep falling and be lifted back on each
      // step.
      const glm::vec3 v = body->Velocity();
      body->SetVelocity({v.x, 0, v.z});
    }
  }
}

float clJumperSteering::AnimatorVelocity() const {
  // The sign is kept, and equal magnitudes show the turn input.
  return std::fabs(desiredVelZ) > std::fabs(desiredVelX) ? desiredVelZ : desiredVelX;
}
