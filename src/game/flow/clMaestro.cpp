/*
 * Picks the level, loads its map and steps through one run. Init has to come first: it takes its
 * handles from the engine, turns the saved level into a map and sets STATE_INIT. Process then
 * places the enemies, reports once to the game manager that the engine is ready, and follows the
 * jumper's death to STATE_GAME_OVER. The win and loss events adjust the difficulty level and end
 * the game through the engine. Enemies and coins placed singly share mPlace, which needs both the
 * dispenser and the factory.
 */
#include "game/flow/clMaestro.h"

#include <string>

#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/clGameManager.h"
#include "game/flow/clLevelDataContainer.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clJumper.h"
#include "game/runobjects/clEnemyBase.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clEnemyFactory.h"
#include "game/runobjects/clPlatformBase.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clMaestro) {
  b.Field("DEBUG_DumpDifficultyData", &clMaestro::DEBUG_DumpDifficultyData);
  b.Field("DEBUG_TargetLevel", &clMaestro::DEBUG_TargetLevel);
  b.Field("prefHardcodedLevels", &clMaestro::prefHardcodedLevels);
  b.Field("root", &clMaestro::root);
}

// Past the end the list starts over: with 10 levels, 12 plays 2. A negative level gives 0, and an
// empty list gives -1, which Init takes as having no level to play.
int clMaestro::mWrapLevelIndex(int aLevel, int aCount) {
  if (aCount <= 0) return -1;
  if (aLevel < 0) return 0;
  return aLevel >= aCount ? aLevel % aCount : aLevel;
}

clPlatformBase* clMaestro::GetPlatform() const {
  // Null before a map is loaded and also after a failed load, which leaves an empty handle in the
  // slot, so callers have to test the result.
  return platformsArray.empty() ? nullptr : platformsArray.front().Get();
}

const platform::Transform* clMaestro::mMapRoot() const {
  const clPlatformBase* map = GetPlatform();
  return map ? &map->GetTransform() : nullptr;
}

void clMaestro::Init() {
  if (clEngine* engine = clEngine::mFind(*this)) {
    enemyFactory = engine->enemyFactory;
    jumper = engine->jumper;
    enemyDispenser = engine->enemyDispenser;
  }
  int level = 0;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) level = profile->mGetLevel();
  // -1 switches the override off; another value replaces the profile's level and is wrapped just
  // the same.
  if (DEBUG_TargetLevel != -1) level = DEBUG_TargetLevel;

  const clLevelDataContainer* levels = clLevelDataContainer::instance.Get();
  const int count = levels ? static_cast<int>(levels->levelDefinitions.size()) : 0;
  if (level < 0) platform::log::Warning("negative level index " + std::to_string(level) + ", playing level 0");
  currentLevel = mWrapLevelIndex(level, count);
  // A missing container counts as an empty list and ends up here, which is why the next branch can
  // use levels without a test.
  if (currentLevel < 0) {
    platform::log::Error("no level definitions; there is no level to play");
    // Back to a valid number, since the build cost below is worked out from it.
    currentLevel = 0;
  } else if (levels->levelDefinitions[currentLevel].levelType == clLevelDataContainer::eLevelType::HARDCODED) {
    levelMode = MODE_HARDCODED_LEVELS;
    // Fills platformsArray, from which the build cost below takes its target, so it has to run
    // before that.
    mLoadHardcodedLevel(levels->levelDefinitions[currentLevel].hardcodedLevelIndex);
  }

  if (clEngine* engine = clEngine::mFind(*this))
    if (platform::Component* hud = engine->theInterface.Get()) hud->Call("SetupForCurrentWorldLocation");

  // Outside the tutorial the building site of the first target costs
  // currentLevel * 10 + baseHitHarvestValue * 100 + 40 resource units.
  if (!clEngine::tutorialModeActive)
    if (const clPlatformBase* platform = GetPlatform(); platform && !platform->buildTargetsArray.empty())
      if (const clBuildTarget* target = platform->buildTargetsArray.front().Get())
        if (clInteractableBuild* site = target->interactable.Get()) {
          // Without a jumper the harvest share is 0. At level 3 with a harvest value of 2 the site
          // costs 30 + 200 + 40 = 270.
          const clJumper* player = jumper.Get();
          const int harvest = player ? player->baseHitHarvestValue : 0;
          site->SetBuildCost(static_cast<float>(currentLevel * 10 + harvest * 100 + 40));
        }

  currentState = STATE_INIT;
}

void clMaestro::mLoadHardcodedLevel(int aIndex) {
  // Drops the handles of an earlier map and leaves one empty slot. The early returns below keep it
  // empty, and loops over the array skip it.
  platformsArray.assign(1, {});
  platform::Object* map = nullptr;
  if (aIndex >= 0 && aIndex < static_cast<int>(prefHardcodedLevels.size()) && !prefHardcodedLevels[aIndex].Empty()) {
    map = GetScene().Instantiate(prefHardcodedLevels[aIndex].path, root.Get());
    if (map) {
      map->GetTransform().SetLocalPosition({0, 0, 0});
      // The quaternion is given w first, so this is no rotation: the map lies exactly on the root
      // whatever placement its template holds.
      map->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
  }
  if (!map) {
    platform::log::Error("Unable to instantiate Hardcoded level with index: " + std::to_string(currentLevel));
    return;
  }
  clPlatformBase* platform = map->GetComponent<clPlatformBase>();
  if (!platform) {
    platform::log::Error("Unable to retrieve hardcoded level platform script with index: " +
                         std::to_string(currentLevel));
    return;
  }
  platformsArray[0] = platform::Handle<clPlatformBase>(platform);
  platform::log::Info("MAESTRO: level " + std::to_string(currentLevel) + " plays map " + std::to_string(aIndex));
  platform->platformID = 0;
  playerStartPos = platform->playerStartPos;
  playerExitPos = platform->playerExitPos;
  // Only logged; the level is played all the same.
  if (platform->mCountBuildTargets() == 0)
    platform::log::Error("LEVEL " + std::to_string(aIndex) + " has no build target assigned");
}

void clMaestro::Process() {
  switch (currentState) {
    case STATE_INIT:
      // Done whole in one call; the idle checks start with the next one.
      elapsedTime = 0;
      if (levelMode == MODE_HARDCODED_LEVELS) GenerateEnemiesOnLevelMap();
      for (const auto& h : platformsArray)
        if (clPlatformBase* platform = h.Get()) platform->StartPlatformGameInit();
      currentState = STATE_IDLE;
      break;
    case STATE_IDLE: {
      clJumper* player = jumper.Get();
      // Tested before the ready report, so a jumper already about to die stops the dispenser and
      // the report is not sent in that call.
      if (player && player->willDie) {
        if (clEnemyDispenser* dispenser = enemyDispenser.Get()) dispenser->Halt();
        currentState = STATE_WAIT_PLAYER_GONE;
        break;
      }
      // Without this flag the camera offsets would be reset and the game manager called on every
      // idle step.
      if (!hasRequestedFadeIn) {
        hasRequestedFadeIn = true;
        if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) {
          camera->dynamicOffsetZ = false;
          camera->playerOffsetY = 0;
          camera->playerOffsetZ = 0;
        }
        if (clGameManager* manager = clGameRefs::pGameManager.Get()) manager->mEventEngineReady();
      }
      break;
    }
    // willDie began the wait; only the DEAD state ends it, so the game is not over before the
    // jumper has reached that state.
    case STATE_WAIT_PLAYER_GONE:
      if (const clJumper* player = jumper.Get(); player && player->currentState == clJumper::ePlayerState::DEAD)
        currentState = STATE_GAME_OVER;
      break;
    case STATE_WAIT_ENEMIES_GONE:
      if (const clEnemyDispenser* dispenser = enemyDispenser.Get(); dispenser && dispenser->waveIsCleared)
        currentState = STATE_GAME_OVER;
      break;
    default:
      break;
  }
}

void clMaestro::EventGameBegin() {
  if (levelMode != MODE_HARDCODED_LEVELS) return;
  if (clPlatformBase* platform = GetPlatform()) platform->InitTutorial();
}

void clMaestro::mLogDifficulty() const {
  if (DEBUG_DumpDifficultyData)
    platform::log::Info("Difficulty system: currentDifficultyAdjustmentLevel: " +
                        std::to_string(currentDifficultyAdjustmentLevel));
}

void clMaestro::EventPlayerWin() {
  playerHasLostLastGame = false;
  // A win takes one off and a loss adds one, held between 0 and cMAX_DIFFICULTY_ADJUSTMENT.
  if (currentDifficultyAdjustmentLevel > 0) --currentDifficultyAdjustmentLevel;
  mLogDifficulty();
  // Called last, so whatever the end of the game sets off finds the result and the difficulty
  // level up to date.
  if (clEngine* engine = clEngine::mFind(*this)) engine->mGameEnd();
}

// The argument is unnamed and changes nothing: every loss counts the same.
void clMaestro::EventPlayerLost(bool) {
  playerHasLostLastGame = true;
  if (currentDifficultyAdjustmentLevel < cMAX_DIFFICULTY_ADJUSTMENT) ++currentDifficultyAdjustmentLevel;
  mLogDifficulty();
  if (clEngine* engine = clEngine::mFind(*this)) engine->mGameEnd();
}

// The dispenser gives an index for the kind, or -1 for none, and the factory turns the index into
// the enemy to start. If either is missing or there is no index, nothing is placed and the caller
// is not told.
void clMaestro::mPlace(int aKind, const glm::vec3& aPos, const glm::vec3& aDir, int aParam1) {
  clEnemyDispenser* dispenser = enemyDispenser.Get();
  clEnemyFactory* factory = enemyFactory.Get();
  if (!dispenser || !factory) return;
  const int index = dispenser->SpawnEnemy(aKind);
  if (index == -1) return;
  if (clEnemyBase* enemy = factory->GetEnemy(index)) enemy->StartEnemy(aPos, aDir, aParam1, -1);
}

void clMaestro::PlaceEnemyAt(const glm::vec3& pos) { mPlace(clEnemyFactory::cENEMY_A, pos, {0, 0, 0}, -1); }

void clMaestro::PlaceCoinAtPos(const glm::vec3& pos, const glm::vec3& dir, bool doArch) {
  // The arch choice travels as aParam1: 1 with an arch, -1 without, the same -1 that PlaceEnemyAt
  // passes.
  mPlace(clEnemyFactory::cENEMY_COIN, pos, dir, doArch ? 1 : -1);
}

// Called from STATE_INIT, before the platforms' own start-up; a slot whose map failed to load is
// passed over.
void clMaestro::GenerateEnemiesOnLevelMap() {
  for (const auto& h : platformsArray)
    if (clPlatformBase* platform = h.Get()) platform->SpawnEnemies(-1);
}
