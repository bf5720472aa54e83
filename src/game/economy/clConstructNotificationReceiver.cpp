/*
 * Turns button notifications into numeric codes for the construct the player is inspecting.
 * Enabling the component subscribes it to each name in cROUTES; a posted name reaches the member
 * function bound to it in the component block, which passes a fixed code to Route. Route hands
 * that code to the construct's ButtonPressReceived, where it takes on its meaning.
 */
#include "game/economy/clConstructNotificationReceiver.h"

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/economy/clConstruct.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clConstructNotificationReceiver) {
  using R = clConstructNotificationReceiver;
  // A notification needs both a binding here and a row in cROUTES: the binding picks the function,
  // the row makes OnEnable subscribe to the name.
  b.Handler(clNotificationNames::NTF_CONSTRUCT_HOME_PAGE_L, &R::NTF_CONSTRUCT_HOME_PAGE_L);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_HOME_PAGE_R, &R::NTF_CONSTRUCT_HOME_PAGE_R);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_GENERATOR_BUILD, &R::NTF_CONSTRUCT_GENERATOR_BUILD);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_GENERATOR_UPGRADE, &R::NTF_CONSTRUCT_GENERATOR_UPGRADE);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_GENERATOR_COLLECT, &R::NTF_CONSTRUCT_GENERATOR_COLLECT);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_PERK_BUILD, &R::NTF_CONSTRUCT_PERK_BUILD);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_PERK_UPGRADE, &R::NTF_CONSTRUCT_PERK_UPGRADE);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_CRAFTER_BUILD, &R::NTF_CONSTRUCT_CRAFTER_BUILD);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_CRAFTER_CRAFT, &R::NTF_CONSTRUCT_CRAFTER_CRAFT);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_CRAFTER_PAGE_L, &R::NTF_CONSTRUCT_CRAFTER_PAGE_L);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_CRAFTER_PAGE_R, &R::NTF_CONSTRUCT_CRAFTER_PAGE_R);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_TRADER_TRADE, &R::NTF_CONSTRUCT_TRADER_TRADE);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_TRADER_PAGE_L, &R::NTF_CONSTRUCT_TRADER_PAGE_L);
  b.Handler(clNotificationNames::NTF_CONSTRUCT_TRADER_PAGE_R, &R::NTF_CONSTRUCT_TRADER_PAGE_R);
}

// The array size is fixed in the header. A row removed without lowering it leaves a null name at
// the end, which the subscribe loops would pass on.
const clConstructNotificationReceiver::stRoute clConstructNotificationReceiver::cROUTES[14] = {
    {clNotificationNames::NTF_CONSTRUCT_HOME_PAGE_L, 0},
    {clNotificationNames::NTF_CONSTRUCT_HOME_PAGE_R, 1},
    {clNotificationNames::NTF_CONSTRUCT_GENERATOR_BUILD, 0},
    {clNotificationNames::NTF_CONSTRUCT_GENERATOR_UPGRADE, 1},
    {clNotificationNames::NTF_CONSTRUCT_GENERATOR_COLLECT, 2},
    {clNotificationNames::NTF_CONSTRUCT_PERK_BUILD, 0},
    {clNotificationNames::NTF_CONSTRUCT_PERK_UPGRADE, 1},
    {clNotificationNames::NTF_CONSTRUCT_CRAFTER_BUILD, 0},
    {clNotificationNames::NTF_CONSTRUCT_CRAFTER_CRAFT, 1},
    {clNotificationNames::NTF_CONSTRUCT_CRAFTER_PAGE_L, 2},
    {clNotificationNames::NTF_CONSTRUCT_CRAFTER_PAGE_R, 3},
    {clNotificationNames::NTF_CONSTRUCT_TRADER_TRADE, 0},
    {clNotificationNames::NTF_CONSTRUCT_TRADER_PAGE_L, 1},
    {clNotificationNames::NTF_CONSTRUCT_TRADER_PAGE_R, 2},
};

void clConstructNotificationReceiver::OnEnable() {
  // The flag keeps a repeated enable from subscribing twice.
  if (observing) return;
  for (const stRoute& r : cROUTES) clNotificationCenter::AddObserver(this, r.name);
  observing = true;
}

void clConstructNotificationReceiver::OnDisable() {
  if (!observing) return;
  // Cleared before the early return below, so that a later OnEnable subscribes again even if no
  // center was there to leave.
  observing = false;
  // No center left (the scene is being cleared): nothing to leave.
  if (!clNotificationCenter::pInstance) return;
  for (const stRoute& r : cROUTES) clNotificationCenter::RemoveObserver(this, r.name);
}

// Codes overlap between kinds: 0 is build for a perk but trade for a trader. The kind is not
// checked here.
void clConstructNotificationReceiver::Route(int code) {
  // Weak: a construct destroyed with its location reads as none.
  if (clConstruct* c = clConstruct::constructUnderInspection.Get()) c->ButtonPressReceived(code);
}
