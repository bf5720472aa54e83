#pragma once
// After a delay, "burns" for a while and then fires its actions (emit
// particles, start a scale-in), once or over and over.
#include <vector>

#include "game/menus/clMenuScaler.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clMenuFuse : public platform::Component {
 public:
  enum class eACTION : int { EMIT_PARTICLE = 0, SCALE_IN_TRIGGER = 1 };
  enum class eSTATE : int { STATE_DELAY = 0, STATE_FUSE_BURN = 1, STATE_DEAD = 333 };

  platform::Handle<platform::ParticleSystem> particle;
  int emmitCount = 1;
  platform::Handle<clMenuScaler> scalerComponent;
  std::vector<eACTION> fuseAction;
  float startDelay = 0;
  float fuseDelay = 1;
  float loopDelay = 1;
  float randomDelayRange = 0;
  bool loop = false;
  eSTATE currentState = eSTATE::STATE_DELAY;
  bool isPaused = false;
  float elapsedTime = 0;
  float targetTime = 0;

  void Start() override;
  void Update() override;

  void SetPause(bool value) { isPaused = value; }
  void ExecuteAction();

 private:
  void mAfterFiring();
  float mLoopWait() const;
};
