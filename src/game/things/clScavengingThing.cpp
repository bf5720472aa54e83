#include "game/things/clScavengingThing.h"

#include "platform/random/random.h"

using eThing = clScavengingThing::eThing;

clScavengingThing::stLootDef clScavengingThing::GenerateRandomLoot() {
  return LootForRoll(platform::random().Range(0, 100));
}

clScavengingThing::stLootDef clScavengingThing::LootForRoll(int r) {
  // The lowest band holds 21 values: nails are a point likelier than wood
  // or metal, and tools a point rarer than the other small resources.
  if (r >= 91) return {eThing::RES_TOOL, 1, 3};
  if (r >= 81) return {eThing::RES_BATTERY, 1, 3};
  if (r >= 71) return {eThing::RES_CHEM, 1, 3};
  if (r >= 61) return {eThing::RES_FUEL, 1, 3};
  if (r >= 41) return {eThing::RES_METAL, 2, 6};
  if (r >= 21) return {eThing::RES_WOOD, 2, 6};
  return {eThing::RES_NAILS, 2, 6};
}
