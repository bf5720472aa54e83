#pragma once
// What the city spawns at its spawn points, reports on and removes again:
// the scavengers (runobjects/clScavengerAI derive from it).
//
//   clCityCharacter* c = clCityCharacter::mSpawn(scene, "Game/Scavengers/Scavenger_0", *spawnPoint, parent);
// builds the template at the spawn point's position, with no rotation,
// under `parent` (null: the run engine's object, else a root). It returns
// null when the template does not load, or has no character: that copy is
// removed again and "ERROR: Scavenger AI prefab with no script" logged.
// Keep what it returns as a platform::Handle: the characters go with the
// world that owns them, and
//   clCityCharacter::mTerminate(list);
// destroys the ones still there, last first, and empties the list.
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace platform {
class Transform;
}

class clCityCharacter : public platform::Component {
 public:
  // Its navigation agent has a path to walk.
  virtual bool mHasPath() const = 0;

  static clCityCharacter* mSpawn(platform::Scene& scene, std::string_view templatePath,
                                 const platform::Transform& spawnPoint, platform::Transform* parent = nullptr);
  template <class T>
  static void mTerminate(std::vector<platform::Handle<T>>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      // One that went with its world is already gone.
      if (T* c = it->Get()) c->GetScene().Destroy(&c->GetObject());
    list.clear();
  }
};
