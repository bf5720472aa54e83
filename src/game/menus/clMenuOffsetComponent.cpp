/*
 * Adds iPhoneX, turned by the object's rotation, to its position in Start, so the offset follows
 * the object's own axes.
 */
#include "game/menus/clMenuOffsetComponent.h"

#include "game/menus/clMenuHooks.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clMenuOffsetComponent) { b.Field("iPhoneX", &clMenuOffsetComponent::iPhoneX); }

void clMenuOffsetComponent::Start() {
  if (!clMenuHooks::mIsNotchedScreen()) return;
  platform::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Rotation() * iPhoneX);
}
