/*
 * Keeps the authored sizes, timing and style next to the run-time state that the scaling methods
 * share, with currentState giving the direction of the running pass.
 */
#pragma once
// Scales an object between a scaled-out and a scaled-in size over time,
// once, looping, there and back once, or with an overshoot.
#include <glm/vec3.hpp>

#include "game/core/clInterpolator.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clMenuScaler : public platform::Component {
 public:
  enum class STATE : int {
    STATE_SCALE_IN = 0,
    STATE_IDLE = 1,
    STATE_SCALE_OUT = 2,
    STATE_OVERSHOT_IN = 3,
    STATE_OVERSHOT_OUT = 4,
  };
  enum class STYLE : int { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2, STYLE_OVERSHOT = 3 };

  STATE initialState = STATE::STATE_IDLE;
  STATE currentState = STATE::STATE_IDLE;
  STYLE style = STYLE::STYLE_DEFAULT;
  platform::Handle<platform::Transform> scaleSprite;
  glm::vec3 scaledOutScale{0, 0, 0};
  glm::vec3 scaledInScale{1, 1, 1};
  float overshot = 0;
  bool proportionalOvershotTime = false;
  float interpolationTime = 1;
  float interpolationLoopDelay = 0;
  clInterpolator interpolator;
  // In the two-pass styles, 0 marks the first pass and 1 the second; a call that passes false for
  // bypassLoopCountReset starts again from 0.
  int loopCount = 0;
  bool DEBUG_SCALE_IN_REQUEST = false;
  bool DEBUG_SCALE_OUT_REQUEST = false;

  void Awake() override;
  void Update() override;

  void ScaleIn(bool bypassLoopCountReset);
  void ScaleOut(bool bypassLoopCountReset);
  void SetScaledIn();
  void SetScaledOut();
  // A looping scaler never counts as idle, even after SetScaledIn or SetScaledOut has stopped it,
  // so only the other styles can be waited on this way.
  bool IsIdle() const { return style != STYLE::STYLE_LOOP && currentState == STATE::STATE_IDLE; }

 private:
  platform::Transform& mTarget();
  void mOnPassComplete();
};
