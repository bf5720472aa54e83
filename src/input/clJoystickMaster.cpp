/*
 * Switches the base and dot pictures on or off through the registered instance, skipping either
 * one that is missing.
 */
#include "input/clJoystickMaster.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clJoystickMaster) {
  b.Field("renderBase", &clJoystickMaster::renderBase);
  b.Field("renderDot", &clJoystickMaster::renderDot);
}

void clJoystickMaster::mSetVisible(bool visible) {
  clJoystickMaster* self = instance.Get();
  if (!self) return;
  if (clJoystickImage* base = self->renderBase.Get()) base->SetEnabled(visible);
  if (clJoystickImage* dot = self->renderDot.Get()) dot->SetEnabled(visible);
}
