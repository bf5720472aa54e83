#pragma once
// Sits on the player's animated model: the model's clips raise their events
// here, on the animator's object, and this hands them to the player.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clJumper;

class clJumperAnimationEventsRelay : public platform::Component {
 public:
  platform::Handle<clJumper> jumper;

  void Awake() override;

  void ANIM_EV_AXE_HARVEST_HIT();
  void ANIM_EV_HAMMER_BUILD_HIT();
  void ANIM_EV_ANIM_STARTED();
  void ANIM_EV_ANIM_ENDED();
};
