/*
 * Registers the fields shared by the locations and switches a location's own object together with
 * a list of separate root objects.
 */
#include "game/world/clWorldLocation.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clWorldLocation) {
  b.Field("DEBUG_StartLoc", &clWorldLocation::DEBUG_StartLoc);
  b.Field("playerStartLocations", &clWorldLocation::playerStartLocations);
}

void clWorldLocation::mShowWithRoots(const std::vector<platform::Handle<platform::Object>>& aRoots) {
  GetObject().SetActive(true);
  // A root whose object no longer exists, or an unset handle, is skipped and the rest are still
  // switched.
  for (const auto& h : aRoots)
    if (platform::Object* root = h.Get()) root->SetActive(true);
}

void clWorldLocation::mHideWithRoots(const std::vector<platform::Handle<platform::Object>>& aRoots) {
  for (const auto& h : aRoots)
    if (platform::Object* root = h.Get()) root->SetActive(false);
  GetObject().SetActive(false);
}
