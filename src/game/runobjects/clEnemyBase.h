#pragma once
// Base of every pooled run object (planted trees, coins). The factory makes
// a fixed number of each kind when a run starts and parks them far away;
// the dispenser hands them out; each one returns itself with Kill().
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clEnemyDispenser;
class clEnemyFactory;
class clLevelDirector;
class clSpawnRegion;
class clEnergyBar;

class clEnemyBase : public platform::Component {
 public:
  // Parked in the pool.
  static constexpr int STATE_LIMBO = -333;

  enum class eMetaImpactMaterial : int { SOFT_BODY = 0, WOOD = 1, METAL = 2, ELECTRIC = 3 };

  int id = 0;
  int GUID = 0;
  int spawnRegionGUID = -1;
  bool isDoneWithPlayer = false;
  bool isAvailable = true;
  int currentState = STATE_LIMBO;
  bool canHurtPlayer = false;
  int factoryType = 0;
  glm::vec3 defaultFactoryPosition{0, 0, 0};
  int parentPlatformID = 0;
  int enemyDifficultyLevel = 0;
  eMetaImpactMaterial metaMaterial = eMetaImpactMaterial::SOFT_BODY;
  bool useHealthBar = false;
  platform::Handle<platform::Transform> healthBarPivot;
  platform::Handle<clEnergyBar> healthBar;
  platform::Handle<platform::Transform> pParticles;

  platform::Handle<clEnemyDispenser> enemyDispenser;
  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clLevelDirector> maestro;
  // The run's player (a clRunTarget).
  platform::Handle<platform::Component> jumper;
  platform::Handle<clSpawnRegion> spawnRegion;

  // First-frame set-up: references, pause notifications, health bar.
  void Start() override;

  virtual void Finish();
  // Hand-out: a fresh run-unique id and a full health bar. The kinds then
  // mark themselves in play.
  virtual void Init();
  virtual void Process() {}
  virtual void GoUnder() {}
  virtual void StartEnemy(const glm::vec3& pos, const glm::vec3& dir, int param1, int param2) = 0;
  virtual void KillFX() = 0;
  virtual void PauseAnimations() = 0;
  virtual void UnPauseAnimations() = 0;
  virtual void Clear() {}
  virtual void Lock() {}
  virtual void NotifyPlayerContact() {}
  virtual bool IsAlive() { return false; }
  virtual float NotifyTakeDamage(float damageVal) = 0;
  virtual float GetMaxHP() = 0;
  virtual float GetCurrentHP() = 0;
  virtual float GetDamagePower() = 0;

  // Back to the pool. An instance already parked is not returned twice.
  void Kill();
  bool IsAvailable() const { return isAvailable; }
  bool IsDoneWithThePlayer() const { return isDoneWithPlayer; }
  // aLocal: under pParticles at local aPosition; else under the run
  // engine's object at world aPosition.
  void mFireParticle(std::string_view aParticle, const glm::vec3& aPosition, bool aLocal);

  // Notification handlers.
  void NTF_GLB_PAUSE_ANIMATIONS() { PauseAnimations(); }
  void NTF_GLB_UNPAUSE_ANIMATIONS() { UnPauseAnimations(); }

 private:
  bool observing_ = false;
};
