#pragma once
// The run's HUD from its template under the engine, with the bag it reads,
// for tests that drive it over the economy scene.
#include <gtest/gtest.h>

#include "game/economy/idle_test_util.h"
#include "game/screens/clInterface.h"
#include "game/things/clInventorySourceBag.h"

namespace hud_test {

class HudOverEconomy : public idle_test::EconomyScene {
 protected:
  // After MakeWorld: the bag, then the HUD as the engine's interface, and one frame.
  void MakeHud() {
    bag = scene.CreateObject("Bag").AddComponent<clInventorySourceBag>();
    bag->inventoryName = clInventorySourceBase::cINVENTORY_BAG;
    platform::Object* o = scene.Instantiate("Game/HUD", &engine->GetTransform());
    ASSERT_NE(o, nullptr);
    hud = o->GetComponent<clInterface>();
    ASSERT_NE(hud, nullptr);
    engine->theInterface = platform::Handle<platform::Component>(hud);
    Frames(1);
  }
  void TearDown() override {
    if (bag) bag->DestroyInventory();
  }

  clInventorySourceBag* bag = nullptr;
  clInterface* hud = nullptr;
};

}  // namespace hud_test
