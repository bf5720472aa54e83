/*
 * Declares the colour fader, whose state says which fade is running and whose style says what
 * follows when it ends.
 */
#pragma once
// Fades a sprite's or a text label's colour between a faded-out and a
// faded-in colour: once, looping in and out, or there and back once.
#include <glm/vec4.hpp>

#include "game/core/clInterpolator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clMenuColorFader : public platform::Component {
 public:
  enum class STATE : int { STATE_FADE_IN = 0, STATE_IDLE = 1, STATE_FADE_OUT = 2 };
  enum class STYLE : int { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2 };

  STATE initialState = STATE::STATE_IDLE;
  STATE currentState = STATE::STATE_IDLE;
  // After a default or loop-once fade has ended, holds the direction that finished; plain looping
  // does not update it.
  STATE previousState = STATE::STATE_IDLE;
  STYLE style = STYLE::STYLE_DEFAULT;
  platform::Handle<platform::SpriteRenderer> fadeSprite;
  platform::Handle<platform::TextLabel> textObject;
  glm::vec4 fadedOutColor{1, 1, 1, 0};
  glm::vec4 fadedInColor{1, 1, 1, 1};
  // When false, a fade changes alpha only and keeps the red, green and blue of fadedInColor.
  bool lerpRgb = false;
  float interpolationTime = 1;
  clInterpolator interpolator;
  // Completed fades since the last reset, used by STYLE_LOOP_ONCE to tell the way there from the
  // way back.
  int loopCount = 0;
  bool targetIsSprite = false;
  bool DEBUG_FADE_OUT_REQUEST = false;
  bool DEBUG_FADE_IN_REQUEST = false;

  void Awake() override;
  void Update() override;

  void FadeIn(bool bypassLoopCountReset);
  void FadeOut(bool bypassLoopCountReset);
  void SetFadedIn();
  void SetFadedOut();
  // A looping fader never reports idle, even before its first fade, so waiting on this would not
  // end.
  bool IsIdle() const { return style != STYLE::STYLE_LOOP && currentState == STATE::STATE_IDLE; }
  void UpdateInterpolationTime(float t);

 private:
  void mApply(const glm::vec4& c);
  void mOnFadeComplete();
};
