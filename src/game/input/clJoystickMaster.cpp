/*
 * Decides in each late step whether the joystick is drawn and where. Show, Hide and TeachDrag
 * record what is wanted on the single instance; LateUpdate combines that with the translator's
 * finger to carry the stick, play the drag hint or hide both pictures. Without a stick or a
 * translator, Show and Hide switch the pictures directly.
 */
#include "game/input/clJoystickMaster.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "game/input/clInputTranslator.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clJoystickMaster) {
  b.Field("renderBase", &clJoystickMaster::renderBase);
  b.Field("renderDot", &clJoystickMaster::renderDot);
  b.Field("stick", &clJoystickMaster::stick);
  b.Field("hintPeriod", &clJoystickMaster::hintPeriod);
}

void clJoystickMaster::mSetShown(bool shown) {
  clJoystickMaster* self = instance.Get();
  if (!self) return;
  self->shown_ = shown;
  if (!self->mFollowsFinger()) {
    self->mApplyVisible(shown);
    return;
  }
  // Placed by the next late step; hidden at once, so a finger lifted under
  // a prompt is never drawn.
  if (!shown) self->mApplyVisible(false);
}

void clJoystickMaster::TeachDrag() {
  clJoystickMaster* self = instance.Get();
  if (!self) return;
  self->teaching_ = true;
  self->hintElapsed_ = 0;
}

glm::vec2 clJoystickMaster::HintLean(float elapsed, float period) {
  // Written this way round so that NaN is refused along with zero and negative periods.
  if (!(period > 0)) return {0, 0};
  const float phase = std::fmod(elapsed, period) / period;
  // Starts and ends at rest: with a period of 1.4 s the lean is 0 at 0 s, 0.75 at 0.7 s and 0
  // again at 1.4 s.
  return {0, cHINT_LEAN * (0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase))};
}

bool clJoystickMaster::mFollowsFinger() const { return stick && clInputTranslator::instance; }

void clJoystickMaster::mApplyVisible(bool visible) {
  if (clJoystickImage* base = renderBase.Get()) base->SetEnabled(visible);
  if (clJoystickImage* dot = renderDot.Get()) dot->SetEnabled(visible);
}

void clJoystickMaster::LateUpdate() {
  // Late, so the player has read this frame's finger.
  if (!mFollowsFinger()) return;
  FixedJoystick* s = stick.Get();
  const clInputTranslator* steering = clInputTranslator::instance.Get();
  const bool steered = shown_ && steering->hasInput;
  if (steered) {
    s->HoldAt(steering->touchDownPos, steering->touchDownPos + steering->touchDelta);
    // Only a real finger reaches this test, so the hint's own lean of 0.75 cannot end the
    // teaching.
    if (teaching_ && glm::length(s->Direction()) >= cTAUGHT_LEAN) teaching_ = false;
  } else if (s->IsCarried()) {
    // Let go before a hint is shown, as the hint plays on the stick at rest.
    s->Release();
  }
  const bool hinting = shown_ && teaching_ && !steered;
  if (hinting) {
    hintElapsed_ += GetScene().GetTime().deltaTime;
    s->ShowLean(HintLean(hintElapsed_, hintPeriod));
  }
  mApplyVisible(steered || hinting);
}
