/*
 * Runs a scale animation as one or more passes, each blended by the interpolator from one size to
 * another. ScaleIn and ScaleOut set the timing and put the direction in currentState; Update
 * writes the scale each frame, and when the interpolator reports DIR_CHANGED, mOnPassComplete goes
 * idle or starts the next pass through the same two methods. loopCount carries the pass number
 * across those restarts.
 */
#include "game/menus/clMenuScaler.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clMenuScaler) {
  b.Field("initialState", &clMenuScaler::initialState);
  b.Field("style", &clMenuScaler::style);
  b.Field("scaleSprite", &clMenuScaler::scaleSprite);
  b.Field("scaledOutScale", &clMenuScaler::scaledOutScale);
  b.Field("scaledInScale", &clMenuScaler::scaledInScale);
  b.Field("overshot", &clMenuScaler::overshot);
  b.Field("proportionalOvershotTime", &clMenuScaler::proportionalOvershotTime);
  b.Field("interpolationTime", &clMenuScaler::interpolationTime);
  b.Field("interpolationLoopDelay", &clMenuScaler::interpolationLoopDelay);
  b.Field("DEBUG_SCALE_IN_REQUEST", &clMenuScaler::DEBUG_SCALE_IN_REQUEST);
  b.Field("DEBUG_SCALE_OUT_REQUEST", &clMenuScaler::DEBUG_SCALE_OUT_REQUEST);
}

platform::Transform& clMenuScaler::mTarget() {
  platform::Transform* t = scaleSprite.Get();
  return t ? *t : GetTransform();
}

void clMenuScaler::Awake() {
  currentState = initialState;
  interpolator.updateParameters(interpolationTime, 0, interpolationLoopDelay);
  // The object starts at the size its first pass leaves from: scaled in before a scale-out, scaled
  // out before a scale-in. An idle start keeps the size it already has.
  if (initialState == STATE::STATE_SCALE_OUT)
    mTarget().SetLocalScale(scaledInScale);
  else if (initialState == STATE::STATE_SCALE_IN)
    mTarget().SetLocalScale(scaledOutScale);
}

void clMenuScaler::ScaleIn(bool bypassLoopCountReset) {
  if (!bypassLoopCountReset) loopCount = 0;
  interpolator.updateParameters(interpolationTime, 0, interpolationLoopDelay);
  currentState = STATE::STATE_SCALE_IN;
}

void clMenuScaler::ScaleOut(bool bypassLoopCountReset) {
  if (!bypassLoopCountReset) loopCount = 0;
  // overshot doubles as a time factor here: 0.2 with an interpolationTime of 0.5 gives passes of
  // 0.1. ScaleIn keeps the full time.
  if (style == STYLE::STYLE_OVERSHOT && proportionalOvershotTime)
    interpolator.updateParameters(overshot * interpolationTime, 0, overshot * interpolationLoopDelay);
  else
    interpolator.updateParameters(interpolationTime, 0, interpolationLoopDelay);
  currentState = STATE::STATE_SCALE_OUT;
}

void clMenuScaler::SetScaledIn() {
  mTarget().SetLocalScale(scaledInScale);
  currentState = STATE::STATE_IDLE;
}

void clMenuScaler::SetScaledOut() {
  mTarget().SetLocalScale(scaledOutScale);
  currentState = STATE::STATE_IDLE;
}

void clMenuScaler::Update() {
  if (DEBUG_SCALE_IN_REQUEST) {
    DEBUG_SCALE_IN_REQUEST = false;
    ScaleIn(false);
  }
  // Checked second, so with both flags set the scale-out is the one that runs.
  if (DEBUG_SCALE_OUT_REQUEST) {
    DEBUG_SCALE_OUT_REQUEST = false;
    ScaleOut(false);
  }
  const bool in = currentState == STATE::STATE_SCALE_IN;
  if (!in && currentState != STATE::STATE_SCALE_OUT) return;

  const int result = interpolator.process();
  const float t = interpolator.currentIntepolationValue;
  // With sizes 0 and 1 and an overshot of 0.2, a scale-in goes 0 to 1.2, then 1.2 to 1; a
  // scale-out goes 1 to 1.2, then 1.2 to 0.
  const glm::vec3 overshotScale = scaledInScale + glm::vec3(overshot);
  glm::vec3 from, to;
  if (style == STYLE::STYLE_OVERSHOT) {
    // First pass beyond the scaled-in size; the second settles: a scale-in
    // back to its scaled-in size, a scale-out on down to its scaled-out size.
    if (loopCount == 0) {
      from = in ? scaledOutScale : scaledInScale;
      to = overshotScale;
    } else {
      from = overshotScale;
      to = in ? scaledInScale : scaledOutScale;
    }
  } else {
    from = in ? scaledOutScale : scaledInScale;
    to = in ? scaledInScale : scaledOutScale;
  }
  mTarget().SetLocalScale(clInterpolator::LerpEx(from, to, t));
  if (result == clInterpolator::DIR_CHANGED) mOnPassComplete();
}

void clMenuScaler::mOnPassComplete() {
  const bool in = currentState == STATE::STATE_SCALE_IN;
  switch (style) {
    case STYLE::STYLE_DEFAULT:
      currentState = STATE::STATE_IDLE;
      break;
    case STYLE::STYLE_LOOP:
      if (in)
        ScaleIn(false);
      else
        ScaleOut(false);
      break;
    case STYLE::STYLE_LOOP_ONCE: {
      // The first pass reads 0 and turns back with the count kept at 1; the second reads 1 and
      // stops. Passing false to the calls below would reset the count, and the turning would never
      // end.
      const int done = loopCount++;
      if (done != 0) {
        currentState = STATE::STATE_IDLE;
      } else if (in) {
        ScaleOut(true);
      } else {
        ScaleIn(true);
      }
      break;
    }
    case STYLE::STYLE_OVERSHOT:
      if (loopCount == 0) {
        loopCount = 1;
        if (in)
          ScaleIn(true);
        else
          ScaleOut(true);
      } else {
        currentState = STATE::STATE_IDLE;
      }
      break;
  }
}
