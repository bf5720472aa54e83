#include "game/core/clGameDefs.h"

#include <iterator>

#include "platform/scene/layers.h"

void clGameDefs::mRegisterLayerNames() {
  const std::string* const names[] = {
      &cLAYERMASK_MENU_CAMERA,
      &cLAYERMASK_BULLET,
      &cLAYERMASK_PLAYER,
      &cLAYERMASK_SCAVENGER_AI,
      &cLAYERMASK_COLLISION,
      &cLAYERMASK_PICKUP,
      &cLAYERMASK_GROUND,
      &cLAYERMASK_PICKUP_SOLID,
      &cLAYERMASK_SWIPE_CONTROL,
      &cLAYERMASK_PLAYER_TRIGGER,
      &cLAYERMASK_SCANNER,
      &cLAYERMASK_ENEMY_BULLET,
      &cLAYERMASK_INTERACTABLE_TRIGGER,
      &cLAYERMASK_BRICKWALL,
      &cLAYERMASK_MARKER,
      &cLAYERMASK_PLAYER_MELEE_WEAPON,
      &CLAYERMASK_PLATFORM_VISUAL,
      &cLAYERMASK_SCAVENGER_AI_MELEE_WEAPON,
      &cLAYERMASK_WALLS,
      &cLAYERMASK_NON_INTERACTIVE_COLLISION,
      &cLAYERMASK_ENEMY,
  };
  static_assert(cFIRST_GAME_LAYER + static_cast<int>(std::size(names)) <= platform::kLayerCount);
  int layer = cFIRST_GAME_LAYER;
  for (const std::string* name : names) platform::SetLayerName(layer++, *name);
}

namespace {
// Templates name layers as text, so the names must be known before the
// first template is read: do it while the program loads.
[[maybe_unused]] const bool gLayerNamesRegistered = (clGameDefs::mRegisterLayerNames(), true);
}  // namespace
