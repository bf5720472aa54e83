#pragma once
// The life-time keeper every particle effect carries: it watches the
// effect's systems and removes the effect's object once all of them have
// died, and it is what the particle helpers ask to stop looping.
#include <string>
#include <vector>

#include "game/core/clParticleLoopControl.h"
#include "game/effects/clParticleData.h"
#include "platform/scene/component.h"

class clAutoDestructParticleSystem : public platform::Component, public clParticleLoopControl {
 public:
  bool autoDestruct = true;
  // Renderers here have no sorting layers; both are kept so templates
  // that set them still load.
  bool overrideLayer = false;
  std::string sortingLayerName;
  std::vector<clParticleData> particles;

  void Awake() override;
  // After every other component's per-frame step.
  void LateUpdate() override;

  // Every system stops looping and dies out.
  void KillLoop() override;
  // Every system dies timeToLive seconds from now.
  void KillLoop(float aTimeToLive);

 private:
  float Now() const;
};
