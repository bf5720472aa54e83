/*
 * Places a build target's mask on the line between two markers, according to progress, on each
 * update.
 */
#include "interactables/clBuildTarget.h"

#include <glm/common.hpp>

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clBuildTarget) {
  b.Field("ghost", &clBuildTarget::ghost);
  b.Field("obj", &clBuildTarget::obj);
  b.Field("mask", &clBuildTarget::mask);
  b.Field("maskStart", &clBuildTarget::maskStart);
  b.Field("maskEnd", &clBuildTarget::maskEnd);
  b.Field("progress", &clBuildTarget::progress);
}

void clBuildTarget::Update() {
  platform::Transform* m = mask.Get();
  const platform::Transform* from = maskStart.Get();
  const platform::Transform* to = maskEnd.Get();
  // With markers at heights 0 and 4, progress 0.25 gives height 1. mix does not clamp, so progress
  // above 1 overshoots maskEnd.
  if (m && from && to) m->SetPosition(glm::mix(from->Position(), to->Position(), progress));
}
