/*
 * Runs a countdown that fires a list of actions once or in a loop. Start chooses the first state,
 * skipping delays that are zero; Update adds menu time and moves from the delay to the burn to
 * ExecuteAction, and mAfterFiring then ends the fuse or sets up the next round. All of them share
 * currentState, elapsedTime and targetTime, where targetTime is the length of the current state
 * only.
 */
#include "game/menus/clMenuFuse.h"

#include "game/menus/clMenuTime.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clMenuFuse) {
  b.Field("particle", &clMenuFuse::particle);
  b.Field("emmitCount", &clMenuFuse::emmitCount);
  b.Field("scalerComponent", &clMenuFuse::scalerComponent);
  b.Field("fuseAction", &clMenuFuse::fuseAction);
  b.Field("startDelay", &clMenuFuse::startDelay);
  b.Field("fuseDelay", &clMenuFuse::fuseDelay);
  b.Field("loopDelay", &clMenuFuse::loopDelay);
  b.Field("randomDelayRange", &clMenuFuse::randomDelayRange);
  b.Field("loop", &clMenuFuse::loop);
  b.Field("isPaused", &clMenuFuse::isPaused);
}

// Drawn anew for each round: loopDelay 1 with a range of 0.5 waits between 1 and 1.5.
float clMenuFuse::mLoopWait() const {
  return loopDelay + (randomDelayRange != 0 ? platform::random().Range(0.0f, randomDelayRange) : 0.0f);
}

void clMenuFuse::Start() {
  if (fuseAction.empty())
    platform::log::Error("Fuse action list length is zero on object: " + GetObject().Name());
  elapsedTime = 0;
  if (startDelay != 0) {
    currentState = eSTATE::STATE_DELAY;
    targetTime = startDelay;
  } else if (fuseDelay != 0) {
    currentState = eSTATE::STATE_FUSE_BURN;
    targetTime = fuseDelay;
  } else {
    // With neither delay set it fires right here, before any Update.
    ExecuteAction();
    if (loop) {
      currentState = eSTATE::STATE_DELAY;
      targetTime = mLoopWait();
    } else {
      currentState = eSTATE::STATE_DEAD;
      SetEnabled(false);
    }
  }
}

// Actions run in list order, repeats included; one whose target is gone is skipped.
void clMenuFuse::ExecuteAction() {
  for (eACTION a : fuseAction) {
    switch (a) {
      case eACTION::EMIT_PARTICLE:
        if (platform::ParticleSystem* p = particle.Get()) p->Emit(emmitCount);
        break;
      case eACTION::SCALE_IN_TRIGGER:
        if (clMenuScaler* s = scalerComponent.Get()) s->ScaleIn(false);
        break;
    }
  }
}

void clMenuFuse::mAfterFiring() {
  if (!loop) {
    currentState = eSTATE::STATE_DEAD;
    SetEnabled(false);
    return;
  }
  // Keeps the overshoot so that loops don't drift: a burn of 1 that ends at 1.25 starts the next
  // wait at 0.25. With no loop wait the state stays STATE_FUSE_BURN.
  elapsedTime -= targetTime;
  if (loopDelay != 0 || randomDelayRange != 0) {
    currentState = eSTATE::STATE_DELAY;
    targetTime = mLoopWait();
  } else {
    targetTime = fuseDelay;
  }
}

// At most one state change per call, so after a long frame the time left over is tested on the
// next one.
void clMenuFuse::Update() {
  if (isPaused) return;
  elapsedTime += menu_time::FrameTime(*this);
  switch (currentState) {
    case eSTATE::STATE_DELAY:
      if (elapsedTime >= targetTime) {
        elapsedTime -= targetTime;
        targetTime = fuseDelay;
        currentState = eSTATE::STATE_FUSE_BURN;
      }
      break;
    case eSTATE::STATE_FUSE_BURN:
      if (elapsedTime >= targetTime) {
        ExecuteAction();
        mAfterFiring();
      }
      break;
    case eSTATE::STATE_DEAD:
      break;
  }
}
