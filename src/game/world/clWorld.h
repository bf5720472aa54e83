#pragma once
// The world and its three locations. At most one location is active; when
// the world is made every location is off and none is active.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clWorldLocation;

class clWorld : public platform::Component {
 public:
  enum class eWorldLocation : int {
    NONE = -1,
    cLOCATION_SHELTER = 0,
    cLOCATION_CITY = 1,
    cLOCATION_MARKET = 2,
  };

  // Indexed by eWorldLocation: shelter, city, market.
  std::vector<platform::Handle<clWorldLocation>> worldLocations;
  static inline platform::Handle<clWorld> instance;
  eWorldLocation activeLocation = eWorldLocation::NONE;
  eWorldLocation previousLocation = eWorldLocation::NONE;
  platform::Handle<platform::Object> water;

  void Awake() override;

  void ActivateWorld(eWorldLocation loc);
  // The start point for the player: with no active location the world's own
  // transform; else the active location's point aForceLocationIndex, or a
  // random one for -1.
  virtual platform::Transform* GetPlayerStartPosition(int aForceLocationIndex);
  void SpawnScavengers();
  void TerminateScavengers();

  // The location of an index, or null when there is none (NONE included).
  clWorldLocation* GetLocation(eWorldLocation loc) const;
  // True when the world exists and loc is its active location.
  static bool mIsActiveLocation(eWorldLocation loc);
};
