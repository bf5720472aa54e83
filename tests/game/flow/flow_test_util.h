#pragma once
// Shared by the flow, world and run-object tests: a resource folder of the
// test's own templates, a fresh data folder, clean globals, and a small
// world (engine, player, director, pool, dispenser, level list, maps) built
// from those templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/clMaestro.h"
#include "game/game_test_fixture.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clJumper.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clEnemyFactory.h"
#include "game/runobjects/clPlatformBase.h"
#include "platform/files/data_dir.h"
#include "platform/files/files_test_util.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace flow_test {

using game_test::kFrame;

// Templates written to a folder of their own, which is the resource root
// while this lives; the data folder is a fresh one too.
class Resources {
 public:
  Resources() : oldRoot_(platform::ResourceRoot()) {
    std::filesystem::create_directories(folder_ / "res");
    std::filesystem::create_directories(folder_ / "data");
    platform::SetResourceRoot(folder_ / "res");
    platform::SetDataDirOverride(folder_ / "data");
    platform::templates::ClearCache();
  }
  ~Resources() {
    platform::templates::ClearCache();
    platform::SetResourceRoot(oldRoot_);
    platform::SetDataDirOverride({});
  }
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // "Game/Engine" -> res/Game/Engine.json
  void Write(const std::string& resourcePath, const std::string& json) {
    const std::filesystem::path file = folder_ / "res" / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << json;
    platform::templates::ClearCache();
  }
  void Remove(const std::string& resourcePath) {
    std::filesystem::remove(folder_ / "res" / (resourcePath + ".json"));
    platform::templates::ClearCache();
  }
  std::filesystem::path DataFile(const char* name) const { return folder_ / "data" / name; }

 private:
  platform::files_test::TempFolder folder_;
  std::filesystem::path oldRoot_;
};

// A map with a start point at (x, 0, 5), `nodes` spawn nodes along x at
// z = 10, and `targets` build targets.
inline std::string MapJson(const std::string& name, float startX, int nodes, int targets) {
  std::string nodeRefs, nodeObjs, targetRefs, targetObjs;
  for (int i = 0; i < nodes; ++i) {
    const std::string n = "Node" + std::to_string(i);
    nodeRefs += std::string(i ? ", " : "") + "\"Nodes/" + n + "\"";
    nodeObjs += std::string(i ? ", " : "") + "{\"name\": \"" + n + "\", \"position\": [" + std::to_string(i * 4) +
                ", 0, 10]}";
  }
  for (int i = 0; i < targets; ++i) {
    const std::string t = "Target" + std::to_string(i);
    targetRefs += std::string(i ? ", " : "") + "\"" + t + "\"";
    targetObjs += ", {\"name\": \"" + t + "\", \"components\": [{\"type\": \"clBuildTarget\"}]}";
  }
  return R"({"name": ")" + name + R"(",
    "components": [{"type": "clPlatformBase", "playerStartPos": "Start", "enemySpawnNodes": [)" + nodeRefs +
         R"(], "buildTargetsArray": [)" + targetRefs + R"(],
      "visualRoots": ["LookA", "LookB"], "tutorialRoot": "Tutorial"}],
    "children": [
      {"name": "Start", "position": [)" + std::to_string(startX) + R"(, 0, 5], "rotation": [0, 90, 0]},
      {"name": "Nodes", "children": [)" + nodeObjs + R"(]},
      {"name": "LookA", "active": false}, {"name": "LookB", "active": false},
      {"name": "Tutorial", "active": false})" +
         targetObjs + "]}";
}

// The pieces of a test world; change them before Install().
struct WorldSetup {
  int definitions = 4;                     // definition i plays map (mapOf[i] or i % maps)
  std::vector<int> mapOf;                  // explicit map index per definition
  int maps = 4;                            // Test/Map0 … Test/Map{maps-1}
  int nodesPerMap = 3;
  int targetsPerMap = 1;
  std::vector<int> poolCounts = {2, 5};    // coins, planters
  std::vector<std::string> prefabs = {"Test/Coin", "Test/Planter"};
  std::string extraEngineChildren;         // appended to the engine's children
};

inline std::string EngineJson(const WorldSetup& setup) {
  std::string defs;
  for (int i = 0; i < setup.definitions; ++i) {
    const int map = i < static_cast<int>(setup.mapOf.size()) ? setup.mapOf[i] : (setup.maps ? i % setup.maps : 0);
    defs += std::string(i ? ", " : "") + "{\"levelType\": 0, \"hardcodedLevelIndex\": " + std::to_string(map) + "}";
  }
  std::string maps;
  for (int i = 0; i < setup.maps; ++i) maps += std::string(i ? ", " : "") + "\"Test/Map" + std::to_string(i) + "\"";
  std::string prefabs;
  for (size_t i = 0; i < setup.prefabs.size(); ++i) prefabs += std::string(i ? ", " : "") + "\"" + setup.prefabs[i] + "\"";
  std::string counts;
  for (size_t i = 0; i < setup.poolCounts.size(); ++i)
    counts += std::string(i ? ", " : "") + std::to_string(setup.poolCounts[i]);
  return R"({"name": "Engine",
    "components": [{"type": "clEngine", "enemyFactory": "EnemyFactory", "jumper": "Player",
                    "maestro": "Maestro", "enemyDispenser": "Dispenser"}],
    "children": [
      {"name": "LevelContainer", "components": [{"type": "clLevelDataContainer", "levelDefinitions": [)" +
         defs + R"(]}]},
      {"name": "EnemyFactory", "components": [{"type": "clEnemyFactory",
        "enemyPrefabs": [)" + prefabs + R"(], "enemyTypeCacheCount": [)" +
         counts + R"(]}]},
      {"name": "Player", "components": [{"type": "clJumper"}]},
      {"name": "Maestro", "components": [{"type": "clMaestro", "root": "Maestro/Root",
        "prefHardcodedLevels": [)" +
         maps + R"(]}], "children": [{"name": "Root"}]},
      {"name": "Dispenser", "components": [{"type": "clEnemyDispenser"}]})" +
         setup.extraEngineChildren + "]}";
}

inline constexpr const char* kCoinJson = R"({"name": "Coin",
  "components": [{"type": "clCoin", "coinMesh": "Mesh"}], "children": [{"name": "Mesh"}]})";
inline constexpr const char* kPlanterJson = R"({"name": "Planter",
  "components": [{"type": "clEnemy_A", "tree": "Tree"}], "children": [{"name": "Tree"}]})";
inline constexpr const char* kProfileManagerJson =
    R"({"name": "ProfileManager", "components": [{"type": "clProfileManager"}]})";

// The templates of a test world: engine, maps, pool kinds, profile manager.
inline void WriteWorldTemplates(Resources& res, const WorldSetup& setup) {
  res.Write("Test/Coin", kCoinJson);
  res.Write("Test/Planter", kPlanterJson);
  res.Write("Managers/ProfileManager", kProfileManagerJson);
  for (int i = 0; i < setup.maps; ++i)
    res.Write("Test/Map" + std::to_string(i),
              MapJson("Map" + std::to_string(i), static_cast<float>(i), setup.nodesPerMap, setup.targetsPerMap));
  res.Write("Game/Engine", EngineJson(setup));
}

// Globals cleared, templates written, a profile manager made; the world
// itself is built by Build().
class World {
 public:
  explicit World(WorldSetup setup = {}) : setup_(std::move(setup)) {
    game_test::ResetProcessState();
    WriteWorldTemplates(res, setup_);
    platform::Object* p = scene.Instantiate("Managers/ProfileManager");
    profile = p ? p->GetComponent<clProfileManager>() : nullptr;
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  }
  ~World() { game_test::ResetProcessState(); }

  // The engine template instantiated as the game manager does.
  clEngine* Build() {
    platform::Object* o = scene.Instantiate("Game/Engine");
    if (!o) return nullptr;
    clGameRefs::pEngine.mAssign(*o);
    engine = o->GetComponent<clEngine>();
    return engine;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  // Frames until pred() holds, at most `limit`; false if it never did.
  template <class Pred>
  bool RunUntil(Pred pred, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      scene.Frame(kFrame);
    }
    return pred();
  }

  clMaestro* Director() const { return engine ? engine->maestro.Get() : nullptr; }
  clJumper* Player() const { return engine ? engine->jumper.Get() : nullptr; }
  clEnemyFactory* Factory() const { return engine ? engine->enemyFactory.Get() : nullptr; }
  clEnemyDispenser* Dispenser() const { return engine ? engine->enemyDispenser.Get() : nullptr; }
  clPlatformBase* Platform() const { return Director() ? Director()->GetPlatform() : nullptr; }

  Resources res;
  platform::Scene scene;
  clProfileManager* profile = nullptr;
  clEngine* engine = nullptr;

 private:
  WorldSetup setup_;
};

#define FLOW_EXPECT_VEC3_NEAR(a, b, tol)                     \
  do {                                                       \
    const glm::vec3 flowA_ = (a), flowB_ = (b);              \
    EXPECT_NEAR(flowA_.x, flowB_.x, tol) << "x";             \
    EXPECT_NEAR(flowA_.y, flowB_.y, tol) << "y";             \
    EXPECT_NEAR(flowA_.z, flowB_.z, tol) << "z";             \
  } while (0)

// A scene over the shipped templates with a fresh data folder and clean
// globals before and after.
class ShippedResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::ResetProcessState();
    platform::SetDataDirOverride(data.path());
    platform::templates::ClearCache();
  }
  void TearDown() override {
    game_test::ResetProcessState();
    platform::SetDataDirOverride({});
  }
  platform::files_test::TempFolder data;
  platform::Scene scene;
};

}  // namespace flow_test
