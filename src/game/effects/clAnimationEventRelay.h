#pragma once
// Passes the animation events of a model on to the scripts of another
// object (the one that owns the behaviour), which need not handle them.
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clAnimationEventRelay : public platform::Component {
 public:
  platform::Handle<platform::Object> listenerObj;  // set on the template

  void ANIM_EV_ANIMATION_ENDED();
  void ANIM_EV_ANIMATION_STAGE();
  void ANIM_EV_ANIMATION_FIRE();

 private:
  void Relay(std::string_view aEvent);
  // A listener that relays back here would otherwise call us forever.
  bool relaying = false;
};
