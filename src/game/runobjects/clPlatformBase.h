#pragma once
// The component on each level map: ground, trees to plant at the spawn
// nodes, the build targets that win the level, the player's start point and
// the map's alternative looks.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clBuildTarget;
class clLevelDirector;

class clPlatformBase : public platform::Component {
 public:
  enum class ePlatformType : int { START = 0, LINK = 1, HUB = 2, END = 3, HARDCODED = 4, ON_THE_FLY = 5 };

  ePlatformType platformType = ePlatformType::HARDCODED;
  std::vector<platform::Handle<platform::Object>> connectorEntry;
  std::vector<platform::Handle<platform::Object>> connectorExit;
  std::vector<platform::Handle<platform::Transform>> enemySpawnNodes;
  std::vector<platform::Handle<platform::Object>> props;
  platform::Handle<platform::Object> tutorialRoot;
  std::vector<platform::Handle<clBuildTarget>> buildTargetsArray;
  int platformID = 0;
  platform::Handle<platform::Transform> playerStartPos;
  platform::Handle<platform::Transform> playerExitPos;
  bool available = true;
  int cameraIndex = 0;
  std::vector<platform::Handle<platform::Object>> visualRoots;
  // Only set by SetupPlaformsInitialization, which the flow does not call;
  // everything else reaches the director through the engine.
  platform::Handle<clLevelDirector> maestro;

  void InitTutorial();
  // -1: one enemy per spawn node.
  void SpawnEnemies(int targetCount);
  // aFinalArraySize distinct indices drawn from 0 … aIndexPoolMax - 1.
  static void GenerateRandomSpawnListIndexes(int aFinalArraySize, int aIndexPoolMax,
                                             std::vector<int>& aRefPatternArray);
  void StartPlatformGameInit();
  // A platform without build targets counts as all built.
  bool AllTargetsBuilt() const;
  // Parented under the run engine's object, at world position aPosition.
  platform::Handle<platform::Object> mFireParticle(std::string_view aParticle, const glm::vec3& aPosition);
  void SetupPlaformsInitialization(clLevelDirector* aMaestro);
  // Build targets that are still set (the list may hold empty entries).
  int mCountBuildTargets() const;

 private:
  clLevelDirector* mGetMaestro() const;
};
