// The perk effects, read from the perks' profile slots. Kept apart from the
// building's page logic: the player and the interactables call these from
// everywhere, also while no shelter exists.
#include "game/core/clGameRefs.h"
#include "game/economy/clConstructPerk.h"
#include "game/persistence/clProfileManager.h"

namespace {

// The perk's level, or nothing while the profile store is absent.
bool PerkLevel(clConstruct::eConstructID id, int& level) {
  const clProfileManager* profiles = clGameRefs::pProfileManager.Get();
  if (!profiles) return false;
  level = profiles->mGetGameConstruct(static_cast<int>(id)).level;
  return true;
}

}  // namespace

int clConstructPerk::GetPerkRadiationExtraSeconds() {
  int level = 0;
  return PerkLevel(eConstructID::RADIATION_SUIT, level) ? cRADIATION_SECONDS_PER_LEVEL * level : 0;
}

int clConstructPerk::GetPerkStorageMaxStashValue() {
  int level = 0;
  if (!PerkLevel(eConstructID::STORAGE, level)) return cSTORAGE_BASE_MAX_STASH;
  return cSTORAGE_BASE_MAX_STASH + cSTORAGE_STASH_PER_LEVEL * level;
}

int clConstructPerk::GetPerkRadioDealBonus() {
  int level = 0;
  return PerkLevel(eConstructID::RADIO, level) ? level : 0;
}

int clConstructPerk::GetPerkLibraryBonus() {
  int level = 0;
  return PerkLevel(eConstructID::LIBRARY, level) ? level : 0;
}

int clConstructPerk::GetPerkSewingBonus() {
  int level = 0;
  return PerkLevel(eConstructID::SEWING_MACHINE, level) ? cSEWING_ITEMS_PER_LEVEL * level : 0;
}
