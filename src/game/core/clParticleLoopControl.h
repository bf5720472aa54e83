#pragma once
// What a particle effect's life-time keeper offers to the particle helpers:
// stop looping and let the effect die out on its own. The keeper component
// implements it next to platform::Component, so clMonoBase can find it on
// an effect's object without knowing its concrete type.

class clParticleLoopControl {
 public:
  virtual ~clParticleLoopControl() = default;
  virtual void KillLoop() = 0;
};
