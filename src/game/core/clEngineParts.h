#pragma once
// One world's parts as its run engine holds them (flow/clEngine is the
// engine), for the game below flow/: the player, the level director, the
// pool of run objects and its dispenser, and the HUD; and the engine's own
// transform, under which what the world spawns is placed.
#include "platform/scene/component.h"

class clEnemyDispenser;
class clEnemyFactory;
class clLevelDirector;
namespace platform {
class Transform;
}

class clEngineParts : public platform::Component {
 public:
  // The run's player (player/clJumper). A folder below player/ reaches it
  // through an interface of its own that the player implements.
  virtual platform::Component* mPlayer() const = 0;
  template <class T>
  T* mPlayerAs() const {
    return dynamic_cast<T*>(mPlayer());
  }
  virtual clLevelDirector* mDirector() const = 0;
  virtual clEnemyFactory* mPool() const = 0;
  virtual clEnemyDispenser* mDispenser() const = 0;
  // The transform the pool's objects stand under; null without a pool.
  virtual const platform::Transform* mPoolRoot() const = 0;
  // The HUD (screens/clInterface).
  virtual platform::Component* mHud() const = 0;

  // The engine of the world a component lives in: the nearest one above
  // it, else the current world's.
  static clEngineParts* mFind(const platform::Component& aFrom);
  // The current world's engine (clGameRefs.pEngine); null between worlds.
  static clEngineParts* mCurrent();
};
