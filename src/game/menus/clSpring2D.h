#pragma once
// A 2D damped spring pulling a moving point p1 towards a rest point (the
// anchor p0 plus restDist). Its owner steps it once per frame.
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

class clSpring2D : public platform::Component {
 public:
  enum class SPRING_STATE : int { STATE_IDLE = 0, STATE_MOVING = 1 };

  // Frames longer than this are stepped as this, so a hitch cannot fling
  // the spring past its target.
  static constexpr float cMAX_STEP = 0.1f;

  SPRING_STATE currentState = SPRING_STATE::STATE_IDLE;
  glm::vec2 p0{0, 0};
  glm::vec2 p1{0, 0};
  float dampFactor = 0.8f;
  float springForce = 2;
  float nearRadius = 0.2f;
  glm::vec2 restDist{0, 0};
  glm::vec2 pTarget{0, 0};
  glm::vec2 energy{0, 0};
  float tolerance = 0.01f;
  bool isNearRadius = false;

  void Awake() override;

  void SetP0(const glm::vec2& p);
  void SetP1(const glm::vec2& p);
  void SetParams(const glm::vec2& p0_, const glm::vec2& p1_, const glm::vec2& restDist_, float dampFactor_,
                 float springForce_, float tolerance_);
  void Process();
  bool IsIdle() const { return currentState == SPRING_STATE::STATE_IDLE; }
  bool IsInsideNearRadius() const { return isNearRadius; }

 private:
  // Set by the first SetP0 / SetP1 / SetParams: an owner woken before the
  // spring may already have placed it.
  bool placed_ = false;
};
