#pragma once
// Shared base of the game's scene components, with the particle helpers:
// firing an effect by name and killing it again by name.
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clMonoBase : public platform::Component {
 public:
  enum class enBehavior : int { Null = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };
  enum class enDirection : int { Null = 0, Left = 1, Right = 2 };
  struct stActive {
    bool pEnabled = false;
    float pDistance = 0;
  };
  struct stSettings {
    float pDistActive = 0;
    float pTargetPosY = 0;
  };

  bool pEnabled = false;
  bool pWarmUp = false;
  platform::Handle<platform::Transform> pTransform;
  glm::vec3 pPosition{0, 0, 0};
  float pDeltaTime = 0;
  int pLayerMask = 0;
  stActive pActive;
  int pID = 0;
  int pType = 0;
  // Local particles are placed under this anchor (set on the template).
  platform::Handle<platform::Transform> pParticles;
  enBehavior pBehavior = enBehavior::Null;
  enDirection pDirection = enDirection::Null;
  stSettings pSettings;

  // False until boot has finished warming up.
  static inline bool pWarmUpDone = false;

  virtual void mDefaults(int aType, int aID, const glm::vec3& aPosition);
  virtual void mDefaults(int aType, int aID, const glm::vec3& aPosition, enBehavior aBehavior,
                         enDirection aDirection, const stSettings& aSettings);
  virtual void mReset();
  // Takes the own transform; components deriving from this call it first.
  void Awake() override;

  void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
  // Parks the object until boot is over (once per component).
  void mWarmUp();

  // Fires the particle named aParticle: at world position aPosition under
  // the playfield's particle folder, or (aLocal) at local position
  // aPosition under this component's pParticles anchor. Returns the effect,
  // or null when the name is empty or the template cannot be made.
  platform::Handle<platform::Object> mFireParticle(std::string_view aParticle, const glm::vec3& aPosition,
                                                   bool aLocal = false);
  // Ends every effect named aParticle under the pParticles anchor: at once,
  // or by letting it die out when it can.
  void mKillParticle(std::string_view aParticle, bool aImmediately);

  // The firing steps for every caller, component or not (boot loader,
  // player, screens). mSpawnParticle makes the named effect where the
  // template puts it; mFireParticleInWorld also parents it under the
  // playfield's particle folder (when there is a playfield) and moves it to
  // aPosition.
  static platform::Handle<platform::Object> mSpawnParticle(platform::Scene& aScene, std::string_view aParticle);
  static platform::Handle<platform::Object> mFireParticleInWorld(platform::Scene& aScene, std::string_view aParticle,
                                                                 const glm::vec3& aPosition);
};
