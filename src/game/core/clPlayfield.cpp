/*
 * Maps an element id to the folder its spawned objects belong under, and clears the short-lived
 * ones. The folder handles are registered under dotted names, through accessors because they sit
 * inside the nested pFolder struct. Lookup and reset both read those handles, so a folder that was
 * not bound, or is gone, yields null and is passed over.
 */
#include "game/core/clPlayfield.h"

#include <vector>

#include "game/core/clGameDefs.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clPlayfield) {
  b.Field("pFolder.pPlayers", [](clPlayfield& p) -> auto& { return p.pFolder.pPlayers; });
  b.Field("pFolder.pPlatforms", [](clPlayfield& p) -> auto& { return p.pFolder.pPlatforms; });
  b.Field("pFolder.pItems", [](clPlayfield& p) -> auto& { return p.pFolder.pItems; });
  b.Field("pFolder.pBarriers", [](clPlayfield& p) -> auto& { return p.pFolder.pBarriers; });
  b.Field("pFolder.pHazards", [](clPlayfield& p) -> auto& { return p.pFolder.pHazards; });
  b.Field("pFolder.pEnemies", [](clPlayfield& p) -> auto& { return p.pFolder.pEnemies; });
  b.Field("pFolder.pProps", [](clPlayfield& p) -> auto& { return p.pFolder.pProps; });
  b.Field("pFolder.pProjectiles", [](clPlayfield& p) -> auto& { return p.pFolder.pProjectiles; });
  b.Field("pFolder.pParticles", [](clPlayfield& p) -> auto& { return p.pFolder.pParticles; });
}

namespace {

// Destroys the objects directly under the folder but keeps the folder itself, so later spawns can
// still be parented there. A null folder is ignored.
void DestroyChildren(platform::Transform* folder) {
  if (!folder) return;
  // Copy first: the list is the folder's own.
  std::vector<platform::Transform*> children = folder->Children();
  for (platform::Transform* child : children) folder->GetObject().GetScene().Destroy(&child->GetObject());
}

}  // namespace

void clPlayfield::Awake() { pTransform = platform::Handle<platform::Transform>(&GetTransform()); }

// Null can also mean that the id is known but its folder handle is empty, so callers must check
// the result even for a valid id.
platform::Transform* clPlayfield::mGetParentFolder(int aType) const {
  switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLAYER: return pFolder.pPlayers.Get();
    case clGameDefs::cGAME_ELEMENT_PLATFORM: return pFolder.pPlatforms.Get();
    case clGameDefs::cGAME_ELEMENT_ITEM: return pFolder.pItems.Get();
    case clGameDefs::cGAME_ELEMENT_BARRIER: return pFolder.pBarriers.Get();
    case clGameDefs::cGAME_ELEMENT_HAZARD: return pFolder.pHazards.Get();
    case clGameDefs::cGAME_ELEMENT_ENEMY: return pFolder.pEnemies.Get();
    case clGameDefs::cGAME_ELEMENT_PROP: return pFolder.pProps.Get();
    case clGameDefs::cGAME_ELEMENT_PROJECTILE: return pFolder.pProjectiles.Get();
    case clGameDefs::cGAME_ELEMENT_PARTICLE: return pFolder.pParticles.Get();
    default: return nullptr;
  }
}

// Only projectiles and particles are cleared; the objects in the other seven folders stay as they
// are.
void clPlayfield::mReset() {
  DestroyChildren(pFolder.pProjectiles.Get());
  DestroyChildren(pFolder.pParticles.Get());
}

void clPlayfield::mEnabled(bool aEnabled) { GetObject().SetActive(aEnabled); }
