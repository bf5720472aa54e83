/*
 * Passes animation events from the model's object on to the player, which does the actual work.
 * The component registers its link and four handlers by name, fills an empty link from its parents
 * in Awake, and then forwards each event unchanged.
 */
#include "game/player/clJumperAnimationEventsRelay.h"

#include "game/player/clJumper.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clJumperAnimationEventsRelay) {
  b.Field("jumper", &clJumperAnimationEventsRelay::jumper);
  // The names are matched as text, so they must stay equal to the event names stored in the clips.
  b.Handler("ANIM_EV_AXE_HARVEST_HIT", &clJumperAnimationEventsRelay::ANIM_EV_AXE_HARVEST_HIT);
  b.Handler("ANIM_EV_HAMMER_BUILD_HIT", &clJumperAnimationEventsRelay::ANIM_EV_HAMMER_BUILD_HIT);
  b.Handler("ANIM_EV_ANIM_STARTED", &clJumperAnimationEventsRelay::ANIM_EV_ANIM_STARTED);
  b.Handler("ANIM_EV_ANIM_ENDED", &clJumperAnimationEventsRelay::ANIM_EV_ANIM_ENDED);
}

void clJumperAnimationEventsRelay::Awake() {
  // A model placed without a link belongs to the player above it.
  if (!jumper) jumper = platform::Handle<clJumper>(GetObject().GetComponentInParent<clJumper>());
}

void clJumperAnimationEventsRelay::ANIM_EV_AXE_HARVEST_HIT() {
  // An event that arrives without a live player is dropped.
  if (clJumper* p = jumper.Get()) p->ANIM_EV_AXE_HARVEST_HIT();
}

void clJumperAnimationEventsRelay::ANIM_EV_HAMMER_BUILD_HIT() {
  if (clJumper* p = jumper.Get()) p->ANIM_EV_HAMMER_BUILD_HIT();
}

void clJumperAnimationEventsRelay::ANIM_EV_ANIM_STARTED() {
  if (clJumper* p = jumper.Get()) p->ANIM_EV_ANIM_STARTED();
}

void clJumperAnimationEventsRelay::ANIM_EV_ANIM_ENDED() {
  if (clJumper* p = jumper.Get()) p->ANIM_EV_ANIM_ENDED();
}
