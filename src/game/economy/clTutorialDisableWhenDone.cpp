/*
 * Polls its targets each frame and returns at the first one still active.
 */
#include "game/economy/clTutorialDisableWhenDone.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clTutorialDisableWhenDone) {
  b.Field("disableWhenTargetsDisabled", &clTutorialDisableWhenDone::disableWhenTargetsDisabled);
  b.Field("disableTargets", &clTutorialDisableWhenDone::disableTargets);
}

void clTutorialDisableWhenDone::Update() {
  if (!disableWhenTargetsDisabled) return;
  // An empty list has nothing to hold the object on, so it goes off at once.
  for (const auto& t : disableTargets)
    if (const platform::Object* o = t.Get(); o && o->ActiveInHierarchy()) return;
  GetObject().SetActive(false);
}
