/*
 * Registers three animation events as message handlers and sends each on to the listener under the
 * same name. They share Relay, whose flag drops any event that arrives while a send is still
 * running.
 */
#include "game/effects/clAnimationEventRelay.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clAnimationEventRelay) {
  b.Field("listenerObj", &clAnimationEventRelay::listenerObj);
  b.Handler("ANIM_EV_ANIMATION_ENDED", &clAnimationEventRelay::ANIM_EV_ANIMATION_ENDED);
  b.Handler("ANIM_EV_ANIMATION_STAGE", &clAnimationEventRelay::ANIM_EV_ANIMATION_STAGE);
  b.Handler("ANIM_EV_ANIMATION_FIRE", &clAnimationEventRelay::ANIM_EV_ANIMATION_FIRE);
}

void clAnimationEventRelay::ANIM_EV_ANIMATION_ENDED() { Relay("ANIM_EV_ANIMATION_ENDED"); }
void clAnimationEventRelay::ANIM_EV_ANIMATION_STAGE() { Relay("ANIM_EV_ANIMATION_STAGE"); }
void clAnimationEventRelay::ANIM_EV_ANIMATION_FIRE() { Relay("ANIM_EV_ANIMATION_FIRE"); }

void clAnimationEventRelay::Relay(std::string_view aEvent) {
  platform::Object* listener = listenerObj.Get();
  if (!listener || relaying) return;
  relaying = true;
  // The listener may destroy this component while it handles the message, so the flag is written
  // afterwards only if the handle still resolves.
  platform::Handle<platform::Component> self(this);
  listener->SendMessage(aEvent);
  if (self) relaying = false;
}
