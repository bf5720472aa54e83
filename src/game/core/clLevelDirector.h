#pragma once
// The level director as the game below flow/ sees it (flow/clMaestro is the
// director): the run objects ask it to place what a map spawns and tell it
// what was killed; the player reads the level's start point, whether the
// level is ready and which level it is, and reports how the run ended; the
// others find the loaded map through it.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class clPlatformBase;
namespace platform {
class Transform;
}

class clLevelDirector : public platform::Component {
 public:
  // Trees are planted this high above the spawn node.
  static constexpr float cSPAWN_HEIGHT = 0.3f;
  // The last run ended in a loss; the main screen's greeting reads it.
  static inline bool playerHasLostLastGame = false;

  // The map is built and the player may take its start point.
  virtual bool mIsLevelReady() const = 0;
  // The index of the level being played.
  virtual int mCurrentLevel() const = 0;
  // The map's start point for the player, or null without a map.
  virtual platform::Transform* mPlayerStartPos() const = 0;
  // The loaded map's platform, or null (no map, or it failed to load).
  virtual clPlatformBase* GetPlatform() const = 0;
  // The loaded map's own transform, under which all it built stands; null
  // without a map.
  virtual const platform::Transform* mMapRoot() const = 0;

  virtual void PlaceEnemyAt(const glm::vec3& pos) = 0;
  virtual void NotifyEnemyHasBeenKilled(int enemyID) = 0;
  virtual void EventPlayerWin() = 0;
  virtual void EventPlayerLost(bool lostByRetryRequest) = 0;
};
