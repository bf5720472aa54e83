/*
 * Moves p1 towards pTarget a step at a time and goes idle once it has settled there. The setters
 * place the points and set the state to moving; Process then does the work on each call until the
 * spring is at rest, and returns at once while idle.
 */
#include "game/menus/clSpring2D.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/menus/clMenuTime.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clSpring2D) {
  b.Field("p0", &clSpring2D::p0);
  b.Field("p1", &clSpring2D::p1);
  b.Field("dampFactor", &clSpring2D::dampFactor);
  b.Field("springForce", &clSpring2D::springForce);
  b.Field("nearRadius", &clSpring2D::nearRadius);
}

void clSpring2D::Awake() {
  if (placed_) return;
  currentState = SPRING_STATE::STATE_IDLE;
  pTarget = p0;
  restDist = {0, 0};
  energy = {0, 0};
  tolerance = 0.01f;
}

void clSpring2D::SetP0(const glm::vec2& p) {
  placed_ = true;
  p0 = p;
  pTarget = p + restDist;
  energy = {0, 0};
  currentState = SPRING_STATE::STATE_MOVING;
}

void clSpring2D::SetP1(const glm::vec2& p) {
  placed_ = true;
  p1 = p;
  energy = {0, 0};
  currentState = SPRING_STATE::STATE_MOVING;
}

void clSpring2D::SetParams(const glm::vec2& p0_, const glm::vec2& p1_, const glm::vec2& restDist_,
                           float dampFactor_, float springForce_, float tolerance_) {
  placed_ = true;
  p0 = p0_;
  p1 = p1_;
  restDist = restDist_;
  dampFactor = dampFactor_;
  springForce = springForce_;
  tolerance = tolerance_;
  pTarget = p0 + restDist;
  currentState = SPRING_STATE::STATE_MOVING;
}

void clSpring2D::Process() {
  if (IsIdle()) return;
  const float dt = std::min(menu_time::FrameTime(*this), cMAX_STEP);
  const glm::vec2 force = (pTarget - p1) * springForce;
  const glm::vec2 v = energy + force * dampFactor;
  // With the defaults, a target 1 away, no energy and dt 0.1: force is 2, v is 1.6, p1 moves 0.36
  // and energy becomes 1.28.
  p1 += (force + v) * dt;
  energy = v * dampFactor;
  const float d = glm::distance(pTarget, p1);
  isNearRadius = d < nearRadius;
  // Both tests are needed, because a spring can cross its target at speed. The energy test is
  // strict, so tolerance must be above 0 for it to settle.
  if (d <= tolerance && std::abs(energy.x) < tolerance && std::abs(energy.y) < tolerance) {
    p1 = pTarget;
    energy = {0, 0};
    currentState = SPRING_STATE::STATE_IDLE;
  }
}
