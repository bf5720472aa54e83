/*
 * Steps the shadow one way through its states, at most one per Update. The request flag is read
 * only when idle, so an early request waits until the fade-in has finished.
 */
#include "game/menus/clFadeShadow.h"

#include "game/menus/clMenuManager.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clFadeShadow) { b.Field("fader", &clFadeShadow::fader); }

// A missing fader counts as idle, so the states still run through to the destruction.
bool clFadeShadow::mFaderIdle() const {
  const clMenuColorFader* f = fader.Get();
  return !f || f->IsIdle();
}

void clFadeShadow::Start() {
  if (clMenuManager* manager = clMenuManager::GetInstance()) GetTransform().SetParent(&manager->GetTransform());
  currentState = STATE_FADE_IN;
  if (clMenuColorFader* f = fader.Get()) f->FadeIn(false);
}

void clFadeShadow::Update() {
  switch (currentState) {
    case STATE_FADE_IN:
      if (mFaderIdle()) currentState = STATE_IDLE;
      break;
    case STATE_IDLE:
      if (fadeOutWasRequested) {
        if (clMenuColorFader* f = fader.Get()) f->FadeOut(false);
        currentState = STATE_FADE_OUT;
      }
      break;
    case STATE_FADE_OUT:
      if (mFaderIdle()) {
        // Leaving STATE_FADE_OUT keeps Destroy from being called again during the delay.
        currentState = STATE_WAIT_DIE;
        GetScene().Destroy(&GetObject(), cDESTROY_DELAY);
      }
      break;
    default:
      break;
  }
}
