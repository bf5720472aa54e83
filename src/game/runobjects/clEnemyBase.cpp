/*
 * Gives pooled objects their shared life cycle. Start looks up the engine's parts once and hooks
 * up pause notifications and an optional health bar. After that an instance cycles between Init,
 * when it is handed out, and Kill, when it goes back, without being destroyed. Finish undoes the
 * subscriptions at the end. The derived kind must clear isAvailable after Init, because Kill
 * ignores an instance still marked free.
 */
#include "game/runobjects/clEnemyBase.h"

#include <string>

#include "game/core/clEngineParts.h"
#include "game/core/clLevelDirector.h"
#include "game/core/clMonoBase.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clEnemyFactory.h"
#include "game/runobjects/clEnergyBar.h"
#include "game/runobjects/clSpawnRegion.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

namespace {
constexpr const char* kEnergyBarPath = "Game/EnergyBar";
}  // namespace

PLATFORM_COMPONENT(clEnemyBase) {
  b.Field("parentPlatformID", &clEnemyBase::parentPlatformID);
  b.Field("enemyDifficultyLevel", &clEnemyBase::enemyDifficultyLevel);
  b.Field("metaMaterial", &clEnemyBase::metaMaterial);
  b.Field("canHurtPlayer", &clEnemyBase::canHurtPlayer);
  b.Field("useHealthBar", &clEnemyBase::useHealthBar);
  b.Field("healthBarPivot", &clEnemyBase::healthBarPivot);
  b.Field("pParticles", &clEnemyBase::pParticles);
  b.Handler(clNotificationNames::NTF_GLB_PAUSE_ANIMATIONS, &clEnemyBase::NTF_GLB_PAUSE_ANIMATIONS);
  b.Handler(clNotificationNames::NTF_GLB_UNPAUSE_ANIMATIONS, &clEnemyBase::NTF_GLB_UNPAUSE_ANIMATIONS);
}

// Without an engine the handles stay empty, and the methods that use them skip those steps.
void clEnemyBase::Start() {
  if (clEngineParts* engine = clEngineParts::mFind(*this)) {
    enemyDispenser = engine->mDispenser();
    enemyFactory = engine->mPool();
    maestro = engine->mDirector();
    jumper = engine->mPlayer();
  }
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_GLB_PAUSE_ANIMATIONS);
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_GLB_UNPAUSE_ANIMATIONS);
  // Remembered so that Finish unsubscribes once, and only if Start has run.
  observing_ = true;

  // Everything below concerns the health bar alone. Each failure is logged and leaves the object
  // usable without a bar.
  if (!useHealthBar) return;
  const std::string& name = GetObject().Name();
  if (!healthBarPivot) {
    platform::log::Error("Configured to use Helth bar, but no pivot defined: " + name);
    return;
  }
  platform::Object* barObject = GetScene().Instantiate(kEnergyBarPath);
  if (!barObject) {
    platform::log::Error("can't instantiate Health bar: " + name);
    return;
  }
  clEnergyBar* bar = barObject->GetComponent<clEnergyBar>();
  if (!bar) {
    platform::log::Error("Health bar, has no script attached: " + name);
    // A bar object without its script would stay in the scene with nothing to drive it.
    GetScene().Destroy(barObject);
    return;
  }
  healthBar = platform::Handle<clEnergyBar>(bar);
  bar->AssignEnemy(this);
}

void clEnemyBase::Finish() {
  if (observing_) {
    clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_GLB_PAUSE_ANIMATIONS);
    clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_GLB_UNPAUSE_ANIMATIONS);
    observing_ = false;
  }
  spawnRegion.Reset();
}

void clEnemyBase::Init() {
  // Each hand-out gets a new GUID, which tells apart successive uses of the same instance, while
  // id stays its fixed place in the pool. Without a factory the old GUID remains.
  if (clEnemyFactory* factory = enemyFactory.Get()) GUID = factory->GetNewGUID();
  if (useHealthBar)
    if (clEnergyBar* bar = healthBar.Get()) bar->Reset();
}

void clEnemyBase::Kill() {
  // A second return would count this instance out of play twice.
  if (isAvailable) return;
  const int poolIndex = id;
  // The counters are told while the instance is still marked in play, so a search for a free one
  // during these calls cannot pick it. Only after KillFX has run is it released.
  if (clEnemyDispenser* dispenser = enemyDispenser.Get()) dispenser->NotifyEnemyHasBeenKilled(poolIndex);
  if (clLevelDirector* director = maestro.Get()) director->NotifyEnemyHasBeenKilled(poolIndex);
  if (clSpawnRegion* region = spawnRegion.Get()) region->NotifyEnemyKilled(poolIndex);
  KillFX();
  isDoneWithPlayer = false;
  isAvailable = true;
  currentState = STATE_LIMBO;
}

// An empty name or a failed spawn is passed over quietly.
void clEnemyBase::mFireParticle(std::string_view aParticle, const glm::vec3& aPosition, bool aLocal) {
  if (aParticle.empty()) return;
  platform::Handle<platform::Object> effect = clMonoBase::mSpawnParticle(GetScene(), aParticle);
  platform::Object* o = effect.Get();
  if (!o) return;
  if (aLocal) {
    platform::Transform* anchor = pParticles.Get();
    if (!anchor) {
      platform::log::Warning(
          "Wanted local particles but no particles folder available. cretate one for object:" + GetObject().Name());
      // The effect already exists at this point, so it is destroyed rather than left without a
      // parent.
      GetScene().Destroy(o);
      return;
    }
    o->GetTransform().SetParent(anchor);
    o->GetTransform().SetLocalPosition(aPosition);
    return;
  }
  // The parent is set before the world position, so the position holds whatever the engine's own
  // transform is. Without an engine the effect is still placed, only not reparented.
  if (clEngineParts* engine = clEngineParts::mFind(*this)) o->GetTransform().SetParent(&engine->GetTransform());
  o->GetTransform().SetPosition(aPosition);
}
