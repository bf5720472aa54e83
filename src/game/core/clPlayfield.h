#pragma once
// The folders that spawned objects are parented under, one per kind of
// element. Lives from boot to quit; made from the template "Playfield".
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clPlayfield : public platform::Component {
 public:
  struct clTransform {
    platform::Handle<platform::Transform> pPlayers;
    platform::Handle<platform::Transform> pPlatforms;
    platform::Handle<platform::Transform> pItems;
    platform::Handle<platform::Transform> pBarriers;
    platform::Handle<platform::Transform> pHazards;
    platform::Handle<platform::Transform> pEnemies;
    platform::Handle<platform::Transform> pProps;
    platform::Handle<platform::Transform> pProjectiles;
    platform::Handle<platform::Transform> pParticles;
  };

  platform::Handle<platform::Transform> pTransform;
  clTransform pFolder;

  void Awake() override;

  // The folder for an element id (clGameDefs.cGAME_ELEMENT_*); null for any
  // other id, and callers then leave their object unparented.
  platform::Transform* mGetParentFolder(int aType) const;
  // Empties the projectile folder, then the particle folder (at the end of
  // the frame, like every destroy).
  void mReset();
  void mEnabled(bool aEnabled);
};
