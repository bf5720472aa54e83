#pragma once
// The wood in the bag, seen on the player: logs on the pack frame on its
// back, more of them the fuller the load, and the animator told whether it
// carries (the heavier walk) and whether the run is won (the cheer).
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clJumper;
namespace platform::anim {
class Animator;
}

class clCarriedWood : public platform::Component {
 public:
  static constexpr const char* cANIM_PARAM_CARRYING = "paramCarrying";
  static constexpr const char* cANIM_PARAM_WIN = "paramWin";

  platform::Handle<clJumper> player;
  platform::Handle<platform::anim::Animator> animator;
  // The frame and its logs; the logs in stacking order, bottom first.
  platform::Handle<platform::Object> stack;
  std::vector<platform::Handle<platform::Object>> logs;

  void Update() override;
  // Logs on show for `wood` in a load of `capacity`: none for none, at
  // least one for any, all of them for a full load.
  static int LogsFor(int wood, int capacity, int logCount);

 private:
  int shown = -1;
};
