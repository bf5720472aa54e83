/*
 * Blends the target's colour between two set colours. FadeIn and FadeOut choose the direction and
 * set up the interpolator, Update paints the blended colour each frame, and mOnFadeComplete then
 * rests, reverses or loops as the style says. Awake must run first, since it settles whether a
 * sprite or a label is painted.
 */
#include "game/menus/clMenuColorFader.h"

#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clMenuColorFader) {
  b.Field("initialState", &clMenuColorFader::initialState);
  b.Field("style", &clMenuColorFader::style);
  b.Field("fadeSprite", &clMenuColorFader::fadeSprite);
  b.Field("textObject", &clMenuColorFader::textObject);
  b.Field("fadedOutColor", &clMenuColorFader::fadedOutColor);
  b.Field("fadedInColor", &clMenuColorFader::fadedInColor);
  b.Field("lerpRgb", &clMenuColorFader::lerpRgb);
  b.Field("interpolationTime", &clMenuColorFader::interpolationTime);
  b.Field("DEBUG_FADE_OUT_REQUEST", &clMenuColorFader::DEBUG_FADE_OUT_REQUEST);
  b.Field("DEBUG_FADE_IN_REQUEST", &clMenuColorFader::DEBUG_FADE_IN_REQUEST);
}

void clMenuColorFader::Awake() {
  currentState = previousState = initialState;
  interpolator.updateParameters(interpolationTime, 0, 0);
  // A sprite on the same object wins even when textObject is set; the label is used only if no
  // sprite is found.
  if (!fadeSprite) fadeSprite = GetObject().GetComponent<platform::SpriteRenderer>();
  targetIsSprite = static_cast<bool>(fadeSprite);
  if (!targetIsSprite && !textObject) textObject = GetObject().GetComponent<platform::TextLabel>();
  if (!targetIsSprite && !textObject) platform::log::Error("No sprite or Textmesh found!");
  // Paints the colour the first fade starts from, so the target does not show its own colour
  // before the first Update. An idle start leaves that colour alone.
  if (initialState == STATE::STATE_FADE_OUT) {
    mApply(fadedInColor);
    previousState = STATE::STATE_FADE_OUT;
  } else if (initialState == STATE::STATE_FADE_IN) {
    mApply(fadedOutColor);
  }
}

void clMenuColorFader::mApply(const glm::vec4& c) {
  if (targetIsSprite) {
    if (platform::SpriteRenderer* s = fadeSprite.Get()) s->color = c;
  } else if (platform::TextLabel* t = textObject.Get()) {
    t->color = c;
  }
}

// The blend starts from fadedOutColor, not from the colour now shown, so a call in the middle of a
// fade can make the colour jump.
void clMenuColorFader::FadeIn(bool bypassLoopCountReset) {
  interpolator.updateParameters(interpolationTime, 0, 0);
  currentState = STATE::STATE_FADE_IN;
  if (!bypassLoopCountReset) loopCount = 0;
}

void clMenuColorFader::FadeOut(bool bypassLoopCountReset) {
  interpolator.updateParameters(interpolationTime, 0, 0);
  currentState = STATE::STATE_FADE_OUT;
  if (!bypassLoopCountReset) loopCount = 0;
}

// Leaves currentState alone, so a fade still running paints over this colour at its next Update.
void clMenuColorFader::SetFadedIn() {
  mApply(fadedInColor);
  previousState = STATE::STATE_FADE_IN;
}

void clMenuColorFader::SetFadedOut() {
  mApply(fadedOutColor);
  previousState = STATE::STATE_FADE_OUT;
}

void clMenuColorFader::UpdateInterpolationTime(float t) {
  interpolationTime = t;
  interpolator.updateParameters(interpolationTime, 0, 0);
}

void clMenuColorFader::Update() {
  if (DEBUG_FADE_OUT_REQUEST) {
    DEBUG_FADE_OUT_REQUEST = false;
    FadeOut(false);
  }
  // Checked second, so fading in wins when both requests are set.
  if (DEBUG_FADE_IN_REQUEST) {
    DEBUG_FADE_IN_REQUEST = false;
    FadeIn(false);
  }
  const bool in = currentState == STATE::STATE_FADE_IN;
  if (!in && currentState != STATE::STATE_FADE_OUT) return;

  const int result = interpolator.process();
  const float t = interpolator.currentIntepolationValue;
  const glm::vec4& from = in ? fadedOutColor : fadedInColor;
  const glm::vec4& to = in ? fadedInColor : fadedOutColor;
  glm::vec4 c;
  if (lerpRgb) {
    c = glm::vec4(clInterpolator::LerpEx(glm::vec3(from), glm::vec3(to), t), clInterpolator::LerpEx(from.a, to.a, t));
  } else {
    // Only alpha is blended; red, green and blue stay those of fadedInColor in both directions.
    c = glm::vec4(glm::vec3(fadedInColor), clInterpolator::LerpEx(from.a, to.a, t));
  }
  mApply(c);
  // Comes after the last colour is painted, because completion may change the direction.
  if (result == clInterpolator::DIR_CHANGED) mOnFadeComplete();
}

void clMenuColorFader::mOnFadeComplete() {
  const bool in = currentState == STATE::STATE_FADE_IN;
  switch (style) {
    case STYLE::STYLE_DEFAULT:
      previousState = currentState;
      currentState = STATE::STATE_IDLE;
      break;
    case STYLE::STYLE_LOOP:
      if (in)
        FadeOut(false);
      else
        FadeIn(false);
      break;
    // The first completion sees 0, raises the count to 1 and reverses; the second sees 1 and
    // rests. The reverse call passes true to keep the count: with false it would return to 0 and
    // the fade would never stop.
    case STYLE::STYLE_LOOP_ONCE: {
      const int done = loopCount++;
      if (done != 0) {
        previousState = currentState;
        currentState = STATE::STATE_IDLE;
      } else if (in) {
        FadeOut(true);
      } else {
        FadeIn(true);
      }
      break;
    }
  }
}
