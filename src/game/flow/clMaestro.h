#pragma once
// The level director: picks the level from the profile's level index, builds
// its map, plants its trees, tells the game manager when the world is ready
// for the main menu, and reports game over (333) once the player is gone.
// What the game below flow/ asks of it is clLevelDirector.
#include <vector>

#include <glm/vec3.hpp>

#include "game/core/clLevelDirector.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"
#include "platform/templates/field_value.h"

class clPlatformBase;
class clEnemyFactory;
class clJumper;
class clEnemyDispenser;

class clMaestro : public clLevelDirector {
 public:
  static constexpr int MODE_HARDCODED_LEVELS = 0;
  // No map has been loaded.
  static constexpr int MODE_NONE = -1;
  static constexpr int STATE_INIT = -1;
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_WAIT_PLAYER_GONE = 1;
  static constexpr int STATE_WAIT_ENEMIES_GONE = 2;
  static constexpr int STATE_GAME_OVER = 333;
  static constexpr bool keepPlayerAtLastLevelOnOverflow = false;
  static constexpr int cMAX_DIFFICULTY_ADJUSTMENT = 5;

  bool DEBUG_DumpDifficultyData = false;
  int DEBUG_TargetLevel = -1;
  int currentState = STATE_INIT;
  int levelMode = MODE_NONE;
  std::vector<platform::TemplateRef> prefHardcodedLevels;
  platform::Handle<platform::Transform> root;
  std::vector<platform::Handle<clPlatformBase>> platformsArray;
  platform::Handle<platform::Transform> playerStartPos;
  platform::Handle<platform::Transform> playerExitPos;
  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clJumper> jumper;
  platform::Handle<clEnemyDispenser> enemyDispenser;
  float elapsedTime = 0;
  int currentLevel = 0;
  bool hasRequestedFadeIn = false;

  static inline int currentDifficultyAdjustmentLevel = 0;

  void Init();
  void Process();
  void EventGameBegin();
  void EventPlayerWin() override;
  void EventPlayerLost(bool lostByRetryRequest) override;
  void NotifyPlayerIsDeadAndGone() { currentState = STATE_GAME_OVER; }
  void PlaceEnemyAt(const glm::vec3& pos) override;
  void PlaceCoinAtPos(const glm::vec3& pos, const glm::vec3& dir, bool doArch);
  void GenerateEnemiesOnLevelMap();
  void Finish() {}
  void NotifyEnemyHasBeenKilled(int /*enemyID*/) override {}
  void GenerateProps() {}

  clPlatformBase* GetPlatform() const override;
  bool mIsLevelReady() const override { return currentState == STATE_IDLE; }
  int mCurrentLevel() const override { return currentLevel; }
  platform::Transform* mPlayerStartPos() const override { return playerStartPos.Get(); }
  const platform::Transform* mMapRoot() const override;

  // The definition to play for a level index and a number of definitions:
  // past the end the levels wrap around; a negative index (a damaged
  // profile) plays definition 0. -1 when there are no definitions.
  static int mWrapLevelIndex(int aLevel, int aCount);

 private:
  void mLoadHardcodedLevel(int aIndex);
  void mPlace(int aKind, const glm::vec3& aPos, const glm::vec3& aDir, int aParam1);
  void mLogDifficulty() const;
};
