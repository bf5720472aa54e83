/*
 * Shows the wood in the player's bag as a stack of log objects and tells the animator about it.
 * Each update turns the amount into a number of logs and switches the objects only when that
 * number changes, while the animator's flags are set every time. A win hides the stack without
 * touching the bag.
 */
#include "game/player/clCarriedWood.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/scene/component_type.h"
#include "game/player/clJumper.h"
#include "game/things/clInventorySourceBase.h"

PLATFORM_COMPONENT(clCarriedWood) {
  b.Field("player", &clCarriedWood::player);
  b.Field("animator", &clCarriedWood::animator);
  b.Field("stack", &clCarriedWood::stack);
  b.Field("logs", &clCarriedWood::logs);
}

int clCarriedWood::LogsFor(int wood, int capacity, int logCount) {
  if (wood <= 0 || logCount <= 0) return 0;
  // Also keeps a capacity of 0 out of the division below. With capacity 10 and 4 logs, 3 wood
  // gives (12 + 9) / 10 = 2 logs.
  if (capacity <= 0 || wood >= capacity) return logCount;
  // Rounded up, so the first piece of wood already shows.
  return std::clamp(static_cast<int>((static_cast<long long>(wood) * logCount + capacity - 1) / capacity), 1,
                    logCount);
}

void clCarriedWood::Update() {
  const clJumper* jumper = player.Get();
  if (!jumper) return;
  const clInventorySourceBase* bag = clJumperLoadout::Bag();
  const int wood = bag ? bag->GetThingAmount(clJumper::eThing::RES_WOOD) : 0;
  const bool won = jumper->currentState == clJumper::ePlayerState::WIN;
  const int count = won ? 0 : LogsFor(wood, jumper->baseWoodCarryCapacity, static_cast<int>(logs.size()));
  if (count != shown) {
    if (platform::Object* s = stack.Get()) s->SetActive(count > 0);
    for (size_t i = 0; i < logs.size(); ++i)
      if (platform::Object* log = logs[i].Get()) log->SetActive(static_cast<int>(i) < count);
    shown = count;
  }
  if (platform::anim::Animator* anim = animator.Get()) {
    // Parameters the animator lacks are skipped.
    if (anim->HasParameter(cANIM_PARAM_CARRYING)) anim->SetBool(cANIM_PARAM_CARRYING, count > 0);
    if (anim->HasParameter(cANIM_PARAM_WIN)) anim->SetBool(cANIM_PARAM_WIN, won);
  }
}
