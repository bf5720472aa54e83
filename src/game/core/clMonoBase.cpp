/*
 * Shared base behaviour for game components: a cached transform, a one-time warm-up and particle
 * effects started and stopped by name. Both firing paths go through mSpawnParticle, which names
 * the effect; they differ in where it is parented. mKillParticle searches only the direct children
 * of the pParticles anchor, so an effect placed in the playfield's particle folder is not found
 * through an anchor elsewhere.
 */
#include "game/core/clMonoBase.h"

#include <string>
#include <vector>

#include "game/core/clGameDefs.h"
#include "game/core/clGameRefs.h"
#include "game/core/clParticleLoopControl.h"
#include "game/core/clPlayfield.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clMonoBase) {
  b.Field("pEnabled", &clMonoBase::pEnabled);
  b.Field("pWarmUp", &clMonoBase::pWarmUp);
  b.Field("pPosition", &clMonoBase::pPosition);
  b.Field("pDeltaTime", &clMonoBase::pDeltaTime);
  b.Field("pLayerMask", &clMonoBase::pLayerMask);
  // Members of nested structs are reached through a lambda returning a reference, since a member
  // pointer cannot name a field inside another member. The dotted string is the field's name.
  b.Field("pActive.pEnabled", [](clMonoBase& m) -> auto& { return m.pActive.pEnabled; });
  b.Field("pActive.pDistance", [](clMonoBase& m) -> auto& { return m.pActive.pDistance; });
  b.Field("pID", &clMonoBase::pID);
  b.Field("pType", &clMonoBase::pType);
  b.Field("pParticles", &clMonoBase::pParticles);
  b.Field("pBehavior", &clMonoBase::pBehavior);
  b.Field("pDirection", &clMonoBase::pDirection);
  b.Field("pSettings.pDistActive", [](clMonoBase& m) -> auto& { return m.pSettings.pDistActive; });
  b.Field("pSettings.pTargetPosY", [](clMonoBase& m) -> auto& { return m.pSettings.pTargetPosY; });
}

// The base has nothing to set up or restore, so both overloads ignore their arguments and mReset
// is empty.
void clMonoBase::mDefaults(int, int, const glm::vec3&) {}

void clMonoBase::mDefaults(int, int, const glm::vec3&, enBehavior, enDirection, const stSettings&) {}

void clMonoBase::mReset() {}

// A derived class with its own Awake has to call this one too, or pTransform is not filled here.
void clMonoBase::Awake() { pTransform = platform::Handle<platform::Transform>(&GetTransform()); }

void clMonoBase::mWarmUp() {
  // Either flag makes the call a no-op. The first call sets pWarmUp before deactivating the
  // object, so a repeated call cannot switch off an object that has since been activated again.
  if (pWarmUpDone || pWarmUp) return;
  pWarmUp = true;
  GetObject().SetActive(false);
}

// An empty name or a prefab that cannot be instantiated gives an empty handle, which is why both
// callers test the result before touching the transform.
platform::Handle<platform::Object> clMonoBase::mSpawnParticle(platform::Scene& aScene, std::string_view aParticle) {
  if (aParticle.empty()) return {};
  platform::Object* effect = aScene.Instantiate(clGameDefs::cPREFAB_PARTICLE_PATH + std::string(aParticle));
  if (!effect) return {};
  // Named after the particle so it can be found and killed by name.
  effect->SetName(std::string(aParticle));
  return effect->GetHandle();
}

platform::Handle<platform::Object> clMonoBase::mFireParticleInWorld(platform::Scene& aScene,
                                                                    std::string_view aParticle,
                                                                    const glm::vec3& aPosition) {
  platform::Handle<platform::Object> effect = mSpawnParticle(aScene, aParticle);
  if (!effect) return effect;
  // Before boot has made the playfield the effect simply stays a root.
  if (clPlayfield* playfield = clGameRefs::pPlayfield.Get())
    if (platform::Transform* folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE))
      effect->GetTransform().SetParent(folder);
  // Set after parenting and in world space, so the folder's own placement does not shift the
  // effect.
  effect->GetTransform().SetPosition(aPosition);
  return effect;
}

platform::Handle<platform::Object> clMonoBase::mFireParticle(std::string_view aParticle, const glm::vec3& aPosition,
                                                             bool aLocal) {
  if (!aLocal) return mFireParticleInWorld(GetScene(), aParticle, aPosition);
  platform::Handle<platform::Object> effect = mSpawnParticle(GetScene(), aParticle);
  if (!effect) return effect;
  // Here aPosition is an offset from the anchor. With no anchor the offset is not applied, and the
  // effect stays unparented where it was instantiated.
  if (platform::Transform* anchor = pParticles.Get()) {
    effect->GetTransform().SetParent(anchor);
    effect->GetTransform().SetLocalPosition(aPosition);
  }
  return effect;
}

// Affects every direct child of the anchor with this name, so several running copies of one effect
// all stop together.
void clMonoBase::mKillParticle(std::string_view aParticle, bool aImmediately) {
  platform::Transform* anchor = pParticles.Get();
  if (!anchor) return;
  // Killing may change the anchor's children; walk a copy.
  std::vector<platform::Handle<platform::Object>> matches;
  for (platform::Transform* child : anchor->Children())
    if (child->GetObject().Name() == aParticle) matches.push_back(child->GetObject().GetHandle());
  for (auto& h : matches) {
    platform::Object* effect = h.Get();
    // The handles are weak, so a match that has gone since the list was made is skipped.
    if (!effect) continue;
    // Unless told to act immediately, an effect with a clParticleLoopControl is handed to KillLoop
    // and not destroyed here. One without that component is destroyed either way.
    if (!aImmediately) {
      if (auto* keeper = effect->GetComponent<clParticleLoopControl>()) {
        keeper->KillLoop();
        continue;
      }
    }
    GetScene().Destroy(effect);
  }
}
