/*
 * Holds the level records and publishes their component through a static handle, by which
 * clMaestro finds the list.
 */
#pragma once
// The list of levels: which prepared map each level index plays.
#include <vector>

#include "game/world/clWorld.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clLevelDataContainer : public platform::Component {
 public:
  enum class eLevelType : int { HARDCODED = 0 };

  struct stLevelDef {
    eLevelType levelType = eLevelType::HARDCODED;
    // An index into clMaestro's prefHardcodedLevels, not a level number; several levels may name
    // the same map.
    int hardcodedLevelIndex = 0;
    clWorld::eWorldLocation worldLocation = clWorld::eWorldLocation::NONE;
  };

  std::vector<stLevelDef> levelDefinitions;

  // Each Awake overwrites it, so the container that woke last is found.
  static inline platform::Handle<clLevelDataContainer> instance;

  void Awake() override { instance = platform::Handle<clLevelDataContainer>(this); }
};
