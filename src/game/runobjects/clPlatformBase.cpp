/*
 * Serves the level flow with what belongs to one map: it switches on a look, places enemies at
 * randomly chosen spawn nodes, reports whether the build targets are finished and spawns
 * particles. Enemies are not created here; SpawnEnemies picks node indices and hands the positions
 * to the level director. Most calls stand alone and tolerate empty handles, which the lists may
 * contain.
 */
#include "game/runobjects/clPlatformBase.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/core/clEngineParts.h"
#include "game/core/clLevelDirector.h"
#include "game/core/clMonoBase.h"
#include "game/interactables/clBuildTarget.h"
#include "game/menus/clThemeManager.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock.h"

PLATFORM_COMPONENT(clPlatformBase) {
  b.Field("platformType", &clPlatformBase::platformType);
  b.Field("connectorEntry", &clPlatformBase::connectorEntry);
  b.Field("connectorExit", &clPlatformBase::connectorExit);
  b.Field("enemySpawnNodes", &clPlatformBase::enemySpawnNodes);
  b.Field("props", &clPlatformBase::props);
  b.Field("tutorialRoot", &clPlatformBase::tutorialRoot);
  b.Field("buildTargetsArray", &clPlatformBase::buildTargetsArray);
  b.Field("platformID", &clPlatformBase::platformID);
  b.Field("playerStartPos", &clPlatformBase::playerStartPos);
  b.Field("playerExitPos", &clPlatformBase::playerExitPos);
  b.Field("available", &clPlatformBase::available);
  b.Field("cameraIndex", &clPlatformBase::cameraIndex);
  b.Field("visualRoots", &clPlatformBase::visualRoots);
}

// The engine's director wins; the stored handle is only a fallback, and the result can still be
// null.
clLevelDirector* clPlatformBase::mGetMaestro() const {
  if (clEngineParts* engine = clEngineParts::mFind(*this))
    if (clLevelDirector* director = engine->mDirector()) return director;
  return maestro.Get();
}

void clPlatformBase::InitTutorial() {
  if (platform::Object* root = tutorialRoot.Get()) root->SetActive(true);
}

void clPlatformBase::SpawnEnemies(int targetCount) {
  const int nodes = static_cast<int>(enemySpawnNodes.size());
  if (targetCount == 0 || nodes == 0) return;
  if (targetCount == -1) {
    targetCount = nodes;
  } else if (nodes < targetCount) {
    // Asking for more than there are nodes places none at all, not as many as would fit. This also
    // keeps the index generator from widening its pool past the end of enemySpawnNodes.
    platform::log::Error("attempting to generate more enemies at platform than available spawn nodes: " +
                         GetObject().Name());
    return;
  }
  if (targetCount < 0) return;
  std::vector<int> picked;
  GenerateRandomSpawnListIndexes(targetCount, nodes, picked);
  clLevelDirector* director = mGetMaestro();
  if (!director) return;
  for (int index : picked) {
    const platform::Transform* node = enemySpawnNodes[index].Get();
    // An empty node uses up its pick, so fewer enemies than asked for can appear.
    if (!node) continue;
    const glm::vec3 p = node->Position();
    // Only x and z come from the node; the height is the director's constant for all spawns.
    director->PlaceEnemyAt({p.x, clLevelDirector::cSPAWN_HEIGHT, p.z});
  }
}

// Draws without replacement. For 2 out of 5 the candidates are 0 1 2 3 4; pick 3 takes value 3 and
// leaves 0 1 2 4, so a second pick of 3 takes value 4.
void clPlatformBase::GenerateRandomSpawnListIndexes(int aFinalArraySize, int aIndexPoolMax,
                                                    std::vector<int>& aRefPatternArray) {
  if (aIndexPoolMax < aFinalArraySize) {
    platform::log::Error("index pool is smaller than the final array size. Fixing pool max to array size");
    aIndexPoolMax = aFinalArraySize;
  }
  // The output is resized before the size check, so the caller gets an empty list, not old
  // contents, when nothing is asked for.
  aRefPatternArray.assign(static_cast<size_t>(std::max(aFinalArraySize, 0)), 0);
  if (aFinalArraySize <= 0) {
    platform::log::Error("final array Size < 1");
    return;
  }
  platform::Random& rng = platform::random();
  // This reseeds the generator that platform::random() returns, so later draws from it also follow
  // from the clock value used here.
  rng.ReseedFromClock(static_cast<uint32_t>(platform::CurrentServices().clock->NowLocalTicks()));
  std::vector<int> candidates(static_cast<size_t>(aIndexPoolMax));
  for (int i = 0; i < aIndexPoolMax; ++i) candidates[i] = i;
  for (int n = 0; n < aFinalArraySize; ++n) {
    const int pick = rng.Range(0, static_cast<int>(candidates.size()));
    aRefPatternArray[n] = candidates[pick];
    // Removing the drawn entry is what keeps the indices distinct; the next Range shrinks with the
    // list.
    candidates.erase(candidates.begin() + pick);
  }
}

void clPlatformBase::StartPlatformGameInit() {
  if (visualRoots.empty()) return;
  // The theme manager's platform-visuals index when it is in the list,
  // else the first look.
  size_t index = 0;
  if (const clThemeManager* themes = clThemeManager::GetInstance()) {
    const int wanted = themes->platformVisualsIdx;
    if (wanted >= 0 && wanted < static_cast<int>(visualRoots.size())) index = static_cast<size_t>(wanted);
  }
  // Only the chosen look is switched on and no other is switched off, so the rest have to be
  // inactive beforehand.
  if (platform::Object* look = visualRoots[index].Get()) look->SetActive(true);
}

bool clPlatformBase::AllTargetsBuilt() const {
  // Progress of 1 or more counts as built, and empty entries do not hold the level back.
  for (const auto& h : buildTargetsArray)
    if (const clBuildTarget* target = h.Get(); target && target->progress < 1.0f) return false;
  return true;
}

int clPlatformBase::mCountBuildTargets() const {
  return static_cast<int>(std::count_if(buildTargetsArray.begin(), buildTargetsArray.end(),
                                        [](const auto& h) { return static_cast<bool>(h); }));
}

platform::Handle<platform::Object> clPlatformBase::mFireParticle(std::string_view aParticle,
                                                                 const glm::vec3& aPosition) {
  platform::Handle<platform::Object> effect = clMonoBase::mSpawnParticle(GetScene(), aParticle);
  platform::Object* o = effect.Get();
  if (!o) return effect;
  if (clEngineParts* engine = clEngineParts::mFind(*this)) o->GetTransform().SetParent(&engine->GetTransform());
  // Set after parenting and in world space, so the engine's own transform does not shift the
  // effect.
  o->GetTransform().SetPosition(aPosition);
  return effect;
}

void clPlatformBase::SetupPlaformsInitialization(clLevelDirector* aMaestro) {
  maestro = platform::Handle<clLevelDirector>(aMaestro);
  // All props go off first, even without a director, so at most one is showing afterwards.
  for (const auto& h : props)
    if (platform::Object* prop = h.Get()) prop->SetActive(false);
  if (!aMaestro || props.empty()) return;
  const int level = aMaestro->mCurrentLevel();
  // Levels 8, 10, 12 and so on show one prop; level 6 and the odd levels show none.
  if (level > 6 && level % 2 == 0) {
    const int pick = platform::random().Range(0, static_cast<int>(props.size()));
    if (platform::Object* prop = props[pick].Get()) prop->SetActive(true);
  }
}
