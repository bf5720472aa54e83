/*
 * Switches the world between its locations and passes player placement and scavenger calls on to
 * the active one. Everything goes through GetLocation, whose null covers NONE, an index out of
 * range and an empty handle alike, so callers need a single test. Awake has to run before
 * mIsActiveLocation can answer true, as it sets the shared instance.
 */
#include "game/world/clWorld.h"

#include <string>

#include "game/world/clWorldLocation.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clWorld) {
  b.Field("worldLocations", &clWorld::worldLocations);
  b.Field("water", &clWorld::water);
}

void clWorld::Awake() {
  instance = platform::Handle<clWorld>(this);
  for (const auto& h : worldLocations)
    if (clWorldLocation* location = h.Get()) location->Hide();
  if (platform::Object* w = water.Get()) w->SetActive(true);
}

clWorldLocation* clWorld::GetLocation(eWorldLocation loc) const {
  const int index = static_cast<int>(loc);
  if (index < 0 || index >= static_cast<int>(worldLocations.size())) return nullptr;
  return worldLocations[index].Get();
}

bool clWorld::mIsActiveLocation(eWorldLocation loc) {
  const clWorld* world = instance.Get();
  return world && world->activeLocation == loc;
}

void clWorld::ActivateWorld(eWorldLocation loc) {
  previousLocation = activeLocation;
  if (loc == activeLocation) return;
  // Checked before anything is hidden, so a request for an absent location leaves the current one
  // showing.
  if (loc != eWorldLocation::NONE && !GetLocation(loc)) {
    platform::log::Error("world has no location " + std::to_string(static_cast<int>(loc)));
    return;
  }
  // Hide runs while activeLocation still names the old location, and Show runs once it names the
  // new one.
  if (clWorldLocation* active = GetLocation(activeLocation)) active->Hide();
  activeLocation = loc;
  // NONE leaves every location off.
  if (clWorldLocation* next = GetLocation(activeLocation)) next->Show();
}

platform::Transform* clWorld::GetPlayerStartPosition(int aForceLocationIndex) {
  clWorldLocation* location = GetLocation(activeLocation);
  if (!location) return &GetTransform();
  const auto& points = location->playerStartLocations;
  const int count = static_cast<int>(points.size());
  int index = aForceLocationIndex;
  // The location's own debug index wins over the argument, random choice included.
  if (location->DEBUG_StartLoc != -1) {
    platform::log::Warning("WARINING: Starting location with hardcoded location index.");
    index = location->DEBUG_StartLoc;
  } else if (index == -1) {
    index = platform::random().Range(0, count);
  }
  // Covers both a bad index and an empty list: with no points count is 0, so no index passes and
  // the world's own transform is returned. With 3 points, index 3 falls back the same way.
  if (index < 0 || index >= count) return &GetTransform();
  platform::Transform* point = points[index].Get();
  return point ? point : &GetTransform();
}

void clWorld::SpawnScavengers() {
  if (clWorldLocation* location = GetLocation(activeLocation)) location->SpawnScavengerAI();
}

void clWorld::TerminateScavengers() {
  if (clWorldLocation* location = GetLocation(activeLocation)) location->TerminateScavengerAI();
}
