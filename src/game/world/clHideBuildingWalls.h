#pragma once
// On a building's loot trigger (tagged "LootBuildingTrigger"): while the
// player is inside an open building its roof and walls hide and its loot
// shows. A building whose door still stands is shut: nothing changes.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clHideBuildingWalls : public platform::Component {
 public:
  // The closed door; while it is active the building is shut.
  platform::Handle<platform::Object> door;
  // Roof and walls.
  platform::Handle<platform::Object> hidePivot;
  // The interior's loot.
  platform::Handle<platform::Object> lootRoot;

  void Start() override;
  // Sent by the player on entering and leaving the trigger.
  void PlayerEnteredTrigger();
  void PlayerExitedTrigger();

  bool mIsShut() const;

 private:
  void mShowInside(bool inside);
};
