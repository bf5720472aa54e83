/*
 * Switches one renderer on and off on a timer. Start finds the renderer, puts it in the mode's
 * first state and may begin the run; Blink begins or restarts one, and Update flips the state each
 * time a period has passed. The three mode tests decide how a run starts, whether it counts, and
 * in which state it may stop.
 */
#include "game/menus/clMenuBlink.h"

#include "game/menus/clMenuTime.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

// Registers the settings only; the running state is left out because Start and Blink set it up.
PLATFORM_COMPONENT(clMenuBlink) {
  b.Field("blinkMode", &clMenuBlink::blinkMode);
  b.Field("targetType", &clMenuBlink::targetType);
  b.Field("srTarget", &clMenuBlink::srTarget);
  b.Field("textMeshTarget", &clMenuBlink::textMeshTarget);
  b.Field("meshTarget", &clMenuBlink::meshTarget);
  b.Field("textMeshProTarget", &clMenuBlink::textMeshProTarget);
  b.Field("targetBlinkCount", &clMenuBlink::targetBlinkCount);
  b.Field("frequency", &clMenuBlink::frequency);
  b.Field("autoStart", &clMenuBlink::autoStart);
}

bool clMenuBlink::mStartsActive() const {
  return blinkMode == eBlinkMode::ENDLESS_START_ACTIVE || blinkMode == eBlinkMode::COUNT_START_ACTIVE_END_ACTIVE ||
         blinkMode == eBlinkMode::COUNT_START_ACTIVE_END_INACTIVE;
}

// Defined by exclusion, so a new endless mode must be added here or it will stop after
// targetBlinkCount.
bool clMenuBlink::mIsCounting() const {
  return blinkMode != eBlinkMode::ENDLESS_START_ACTIVE && blinkMode != eBlinkMode::ENDLESS_START_INACTIVE;
}

bool clMenuBlink::mEndsActive() const {
  return blinkMode == eBlinkMode::COUNT_START_ACTIVE_END_ACTIVE ||
         blinkMode == eBlinkMode::COUNT_START_INACTIVE_END_ACTIVE;
}

// A target set explicitly wins over a component on the same object. If neither exists the error is
// logged and the timer can still run, with nothing to show for it.
void clMenuBlink::Start() {
  const std::string& name = GetObject().Name();
  switch (targetType) {
    case eTargetType::SPRITE_RENDERER:
      renderer_ = srTarget ? srTarget.Get() : GetObject().GetComponent<platform::SpriteRenderer>();
      if (!renderer_) platform::log::Error("No sprite renderer set or available on gameobject: " + name);
      break;
    case eTargetType::TEXT_MESH:
      renderer_ = textMeshTarget ? textMeshTarget.Get() : GetObject().GetComponent<platform::TextLabel>();
      if (!renderer_) platform::log::Error("No meshRenderer found on textMesh target or the object: " + name);
      break;
    case eTargetType::MESH:
      renderer_ = meshTarget ? meshTarget.Get() : GetObject().GetComponent<platform::MeshRenderer>();
      if (!renderer_) platform::log::Error("No meshRenderer found on target or the object: " + name);
      break;
    case eTargetType::TEXT_MESH_PRO:
      renderer_ = textMeshProTarget ? textMeshProTarget.Get() : GetObject().GetComponent<platform::TextLabel>();
      if (!renderer_)
        platform::log::Error("No meshRenderer found on textMeshPro target or the object: " + name);
      break;
  }
  // Done even without autoStart, so a mode that starts inactive hides its target until Blink is
  // called.
  SetTargetState(mStartsActive());
  if (autoStart) Blink();
}

void clMenuBlink::SetTargetState(bool theState) {
  isShowing = theState;
  if (platform::Drawable* r = renderer_.Get()) r->SetEnabled(theState);
}

void clMenuBlink::Blink() {
  SetTargetState(mStartsActive());
  elapsedTime = 0;
  blinkCount = 0;
  currentState = eBlinkState::BLINKING;
}

void clMenuBlink::Update() {
  if (currentState != eBlinkState::BLINKING) return;
  elapsedTime += menu_time::FrameTime(*this);
  if (elapsedTime < frequency) return;
  // Keeps the remainder so the rhythm does not drift: with a period of 1, 1.25 leaves 0.25. There
  // is one flip per frame at most, so a long frame is caught up over the next ones.
  elapsedTime -= frequency;
  SetTargetState(!isShowing);
  if (!mIsCounting()) return;
  ++blinkCount;
  // Counts flips, not on-off pairs, and may add one to reach the right end state. Starting shown
  // with a target of 5, flip 5 hides: a mode ending inactive stops there, one ending active stops
  // at flip 6.
  if (blinkCount >= targetBlinkCount && isShowing == mEndsActive()) currentState = eBlinkState::IDLE;
}
