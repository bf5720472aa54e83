#pragma once
// The developer switch --location: once each world is built it activates a
// location through the world and, when the player has been placed, moves
// the player to the location's start point. The first world gets the
// location asked for; each later one the place the last run ended up
// going to (a travel point's destination, or the shelter after a knock-out
// in the city), so the travel points lead from location to location.
// Without the switch nothing of this runs and the world keeps no active
// location.
#include <optional>
#include <string_view>

#include "game/world/clWorld.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"

namespace app {

// "shelter", "city" or "market"; nothing for any other word.
std::optional<clWorld::eWorldLocation> LocationFromName(std::string_view aName);

class LocationSwitch : public platform::SceneSystem {
 public:
  explicit LocationSwitch(clWorld::eWorldLocation aLocation) : location_(aLocation) {}

  // After the frame's own work, so a world built this frame is complete.
  void EndFrame(platform::Scene& scene) override;

 private:
  clWorld::eWorldLocation location_;
  platform::Handle<clWorld> world_;
  bool playerMoved_ = false;
  bool sawPlayerInit_ = false;
  int worldsActivated_ = 0;
};

}  // namespace app
