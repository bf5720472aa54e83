// The city: which renderers its culling leaves on (distance limits per
// list, the near ring, the view cone), the order the lists are culled in,
// and the scavengers it spawns at its points and removes again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/flow_test_util.h"
#include "game/runobjects/clScavengerAI.h"
#include "game/world/clCityManager.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

using Step = clCityManager::enPrgCtrl;

constexpr float kPi = 3.14159265f;

// A city made in code, with a camera registered as the main camera.
class CityCulling : public ::testing::Test {
 protected:
  CityCulling() {
    game_test::ResetProcessState();
    platform::Object& cam = scene.CreateObject("MainCamera");
    cam.GetTransform().SetPosition({0, 12, 0});
    clGameRefs::pMainCamera.mAssign(cam);
    camera = &cam.GetTransform();
    cityObject = &scene.CreateObject("City");
    city = cityObject->AddComponent<clCityManager>();
    for (const char* name : {"Ground", "Buildings", "Terrain", "Trees", "Vehicles", "Props", "Interactables"})
      scene.CreateObject(name, &cityObject->GetTransform());
  }
  ~CityCulling() override { game_test::ResetProcessState(); }

  // A renderer below the city child `list`, `distance` away from the
  // camera's foot at `degrees` from its view (0 ahead, 180 behind).
  platform::MeshRenderer* Place(const char* list, float distance, float degrees, const char* tag = nullptr) {
    const float a = degrees * kPi / 180.0f;
    platform::Object& o = scene.CreateObject("R", &cityObject->FindChild(list)->GetTransform());
    // Height must not count: only the ground distance does.
    o.GetTransform().SetPosition({distance * std::sin(a), 3.0f, distance * std::cos(a)});
    if (tag) o.SetTag(tag);
    return o.AddComponent<platform::MeshRenderer>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(flow_test::kFrame);
  }

  platform::log::Capture log;
  platform::Scene scene;
  platform::Transform* camera = nullptr;
  platform::Object* cityObject = nullptr;
  clCityManager* city = nullptr;
};

TEST_F(CityCulling, CullingBordersPerList) {
  const struct {
    const char* list;
    float distance, degrees;
    bool on;
    const char* tag;
  } cases[] = {
      {"Trees", 30, 180, false, nullptr},
      {"Trees", 20, 180, true, nullptr},
      {"Trees", 25, 180, true, nullptr},  // the near ring includes 25
      {"Ground", 30, 180, true, nullptr},
      {"Buildings", 30, 180, true, nullptr},
      {"Buildings", 199, 180, true, nullptr},
      {"Ground", 200, 0, false, nullptr},
      {"Trees", 199, 0, true, nullptr},
      {"Trees", 200, 0, false, nullptr},
      {"Trees", 30, 55, true, nullptr},   // cos 55° = 0.57
      {"Trees", 30, 65, false, nullptr},  // cos 65° = 0.42
      {"Terrain", 30, 180, false, nullptr},
      {"Vehicles", 30, 90, false, nullptr},
      {"Vehicles", 150, 10, true, nullptr},
      {"Props", 149, 0, true, nullptr},
      {"Props", 150, 0, false, nullptr},
      {"Interactables", 49, 0, true, nullptr},
      {"Interactables", 50, 0, false, nullptr},
      {"Interactables", 30, 180, false, nullptr},
      // Interior props have the short limit and the view cone; the
      // building around them keeps the long one and no cone.
      {"Buildings", 49, 0, true, "BuildingInteriorProp"},
      {"Buildings", 51, 0, false, "BuildingInteriorProp"},
      {"Buildings", 30, 180, false, "BuildingInteriorProp"},
      {"Buildings", 51, 0, true, nullptr},
  };
  std::vector<platform::MeshRenderer*> renderers;
  for (const auto& c : cases) {
    renderers.push_back(Place(c.list, c.distance, c.degrees, c.tag));
    // Start each the wrong way round, so every case shows a switch.
    renderers.back()->SetEnabled(!c.on);
  }
  // Frame 1 collects and culls the ground; eight frames make a whole cycle.
  Frames(8);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(renderers[i]->Enabled(), c.on)
        << c.list << (c.tag ? " (interior)" : "") << " at " << c.distance << " units, " << c.degrees << " degrees";
    EXPECT_FALSE(renderers[i]->castShadows);
    EXPECT_FALSE(renderers[i]->receiveShadows);
  }
}

TEST_F(CityCulling, LimitsAreReadWhenCulling) {
  // The quality controller lowers the limits while the city runs.
  platform::MeshRenderer* prop = Place("Props", 120, 0);
  platform::MeshRenderer* tree = Place("Trees", 120, 0);
  Frames(8);
  EXPECT_TRUE(prop->Enabled());
  clCityManager::cMAX_PROPS_DISTANCE = 100;
  clCityManager::cMAX_DEFAULT_DISTANCE = 100;
  Frames(8);
  EXPECT_FALSE(prop->Enabled());
  EXPECT_FALSE(tree->Enabled());
}

TEST_F(CityCulling, CullsOneListPerFrameInItsCycle) {
  Place("Trees", 5, 0);
  EXPECT_EQ(city->pPrgCtrl, Step::Null);
  const Step expected[] = {Step::Buildings, Step::Terrain,       Step::Trees,       Step::Vehicles, Step::Props,
                           Step::Interactables, Step::InBuildings, Step::Ground, Step::Buildings};
  for (Step s : expected) {
    Frames(1);
    EXPECT_EQ(city->pPrgCtrl, s);
  }
  // A renderer is only touched when its own list comes round.
  platform::Drawable* tree = city->pTrees.front().pRenderer.Get();
  ASSERT_NE(tree, nullptr);
  camera->SetEulerAngles({0, 180, 0});  // now the tree is 5 behind: still on
  tree->SetEnabled(false);
  Frames(2);  // buildings, terrain
  EXPECT_EQ(city->pPrgCtrl, Step::Trees);
  EXPECT_FALSE(tree->Enabled());
  Frames(1);
  EXPECT_TRUE(tree->Enabled());
}

TEST_F(CityCulling, CollectsEachChildOnceAndLogsTheCount) {
  Place("Trees", 5, 0);
  Place("Trees", 6, 0);
  Place("Buildings", 7, 0);
  Place("Buildings", 8, 0, "BuildingInteriorProp");
  // Renderers below switched-off objects count too (a building's loot).
  platform::MeshRenderer* hidden = Place("Props", 9, 0);
  hidden->GetObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(city->pTrees.size(), 2u);
  EXPECT_EQ(city->pBuildings.size(), 1u);
  EXPECT_EQ(city->pInBuildings.size(), 1u);
  EXPECT_EQ(city->pProps.size(), 1u);
  EXPECT_TRUE(log.Contains("Trees: Added -> 2"));
  EXPECT_TRUE(log.Contains("Buildings: Added -> 1"));
  EXPECT_TRUE(log.Contains("Vehicles: Added -> 0"));
  // Entries sit at height 0.
  EXPECT_FLOAT_EQ(city->pTrees.front().pPosition.y, 0);
  Frames(20);
  EXPECT_EQ(city->pTrees.size(), 2u);
  EXPECT_EQ(log.Count("Trees: Added -> "), 1u);
}

TEST_F(CityCulling, DestroyedRenderersAndAMissingCameraAreSkipped) {
  platform::MeshRenderer* tree = Place("Trees", 30, 180);
  clGameRefs::pMainCamera.mClear();
  Frames(10);
  // No camera: nothing is culled.
  EXPECT_TRUE(tree->Enabled());
  EXPECT_EQ(city->pPrgCtrl, Step::Ground);
  platform::Object& cam = scene.CreateObject("LateCamera");
  clGameRefs::pMainCamera.mAssign(cam);
  scene.DestroyImmediate(&tree->GetObject());
  Frames(8);
  EXPECT_EQ(city->pTrees.size(), 1u);
  EXPECT_FALSE(city->pTrees.front().pRenderer);
}

// --- scavengers --------------------------------------------------------------

class CityScavengers : public ::testing::Test {
 protected:
  CityScavengers() {
    game_test::ResetProcessState();
    for (const char* kind : {"ScavA", "ScavB", "ScavC"})
      res.Write(std::string("Test/") + kind,
                std::string(R"({"name": ")") + kind + R"(", "components": [{"type": "clScavengerAI"}, {"type": "NavAgent"}]})");
    res.Write("Test/NoScript", R"({"name": "NoScript", "children": [{"name": "Model"}]})");
    platform::Object& root = scene.CreateObject("Engine");
    engine = root.AddComponent<clEngine>();
    engine->SetEnabled(false);
    clGameRefs::pEngine.mAssign(root);
    // The city stands outside the engine here, so the engine can go first.
    platform::Object& cityObject = scene.CreateObject("City");
    city = cityObject.AddComponent<clCityManager>();
    city->scavengerAIPrefabs = {"Test/ScavA", "Test/ScavB", "Test/ScavC"};
  }
  ~CityScavengers() override { game_test::ResetProcessState(); }

  void Points(int n) {
    for (int i = 0; i < n; ++i) {
      std::string name = "P";
      name += std::to_string(i);
      platform::Object& p = scene.CreateObject(name);
      p.GetTransform().SetPosition({10.0f * i, 0, 3});
      p.GetTransform().SetEulerAngles({0, 37.0f * i, 0});
      city->scavengerAISpawnPoints.emplace_back(&p.GetTransform());
    }
  }

  // (point, kind) pairs the rule gives from the generator's present state.
  std::vector<std::pair<int, int>> Predict() const {
    platform::Random copy = platform::random();
    const int kinds = static_cast<int>(city->scavengerAIPrefabs.size());
    int kind = copy.Range(0, kinds);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < static_cast<int>(city->scavengerAISpawnPoints.size()); ++i)
      if (copy.Range(0, 100) < clCityManager::cSPAWN_CHANCE) {
        out.emplace_back(i, kind);
        kind = (kind + 1) % kinds;
      }
    return out;
  }

  std::vector<platform::Object*> Spawned() const {
    std::vector<platform::Object*> out;
    if (city->scavengerAIList)
      for (const auto& s : *city->scavengerAIList) out.push_back(s ? &s->GetObject() : nullptr);
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(flow_test::kFrame);
  }

  flow_test::Resources res;
  platform::log::Capture log;
  platform::Scene scene;
  clEngine* engine = nullptr;
  clCityManager* city = nullptr;
};

TEST_F(CityScavengers, KindsTakeTurnsFromARandomStartAtEveryPointThatWins) {
  Points(4);
  const char* names[] = {"ScavA", "ScavB", "ScavC"};
  // Seeds where all four points win, and some where a few lose: losers
  // do not move the turn on.
  int allWon = 0, someLost = 0;
  for (uint64_t seed = 1; seed < 400 && (allWon < 3 || someLost < 3); ++seed) {
    platform::random().Seed(seed);
    const auto expected = Predict();
    int& tally = expected.size() == 4 ? allWon : someLost;
    if (tally >= 3) continue;
    ++tally;
    platform::random().Seed(seed);
    city->SpawnScavengerAI();
    const auto got = Spawned();
    ASSERT_EQ(got.size(), expected.size()) << "seed " << seed;
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", copy " << i);
      ASSERT_NE(got[i], nullptr);
      EXPECT_EQ(got[i]->Name(), names[expected[i].second]);
      EXPECT_EQ(got[i]->GetTransform().Position(), glm::vec3(10.0f * expected[i].first, 0, 3));
      // Placed upright whatever way the point turns, under the engine.
      const glm::quat r = got[i]->GetTransform().Rotation();
      EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
      EXPECT_EQ(got[i]->GetTransform().Parent(), &engine->GetTransform());
      EXPECT_TRUE(got[i]->ActiveInHierarchy());
    }
    city->TerminateScavengerAI();
    Frames(1);
  }
  EXPECT_EQ(allWon, 3);
  EXPECT_EQ(someLost, 3);
}

TEST_F(CityScavengers, TerminateRemovesEveryCopyAndDropsTheList) {
  Points(8);
  platform::random().Seed(11);
  city->SpawnScavengerAI();
  const auto first = Spawned();
  ASSERT_FALSE(first.empty());
  const size_t objects = scene.ObjectCount();
  city->TerminateScavengerAI();
  EXPECT_FALSE(city->scavengerAIList.has_value());
  Frames(1);
  EXPECT_EQ(scene.ObjectCount(), objects - first.size());
  // Twice, or before any spawn, is harmless.
  city->TerminateScavengerAI();
  EXPECT_FALSE(city->scavengerAIList.has_value());
}

TEST_F(CityScavengers, SpawningAgainReplacesTheFirstLot) {
  Points(8);
  platform::random().Seed(5);
  city->SpawnScavengerAI();
  std::vector<platform::Handle<platform::Object>> first;
  for (platform::Object* o : Spawned()) first.emplace_back(o);
  ASSERT_FALSE(first.empty());
  city->SpawnScavengerAI();
  Frames(1);
  for (const auto& h : first) EXPECT_FALSE(h) << "a first-lot scavenger was left behind";
  EXPECT_FALSE(Spawned().empty());
}

TEST_F(CityScavengers, LeavingTheCityTakesItsScavengers) {
  Points(8);
  platform::random().Seed(9);
  city->SpawnScavengerAI();
  std::vector<platform::Handle<platform::Object>> spawned;
  for (platform::Object* o : Spawned()) spawned.emplace_back(o);
  ASSERT_FALSE(spawned.empty());
  city->Hide();
  Frames(1);
  EXPECT_FALSE(city->scavengerAIList.has_value());
  for (const auto& h : spawned) EXPECT_FALSE(h);
  EXPECT_FALSE(city->GetObject().ActiveSelf());
}

TEST_F(CityScavengers, ListOutlivingItsWorldIsSafe) {
  Points(8);
  platform::random().Seed(3);
  city->SpawnScavengerAI();
  ASSERT_FALSE(Spawned().empty());
  // The world goes, and its scavengers with it; the city is still asked.
  scene.DestroyImmediate(&engine->GetObject());
  EXPECT_TRUE(city->mScavengers().empty());
  for (platform::Object* o : Spawned()) EXPECT_EQ(o, nullptr);
  city->TerminateScavengerAI();
  Frames(1);
  EXPECT_FALSE(city->scavengerAIList.has_value());
}

TEST_F(CityScavengers, BadPrefabsAreLoggedAndLeaveNothingBehind) {
  Points(8);
  const size_t objects = scene.ObjectCount();
  // A kind without its script between two good ones: its turns are
  // logged and skipped, the others still take theirs.
  city->scavengerAIPrefabs = {"Test/ScavA", "Test/NoScript", "Test/ScavB"};
  platform::random().Seed(2);
  const auto expected = Predict();
  size_t scriptless = 0;
  for (const auto& [point, kind] : expected) scriptless += kind == 1;
  ASSERT_GT(scriptless, 0u);
  city->SpawnScavengerAI();
  EXPECT_EQ(log.Count("ERROR: Scavenger AI prefab with no script"), scriptless);
  EXPECT_EQ(Spawned().size(), expected.size() - scriptless);
  EXPECT_EQ(city->mScavengers().size(), expected.size() - scriptless);
  city->TerminateScavengerAI();
  Frames(1);
  EXPECT_EQ(scene.ObjectCount(), objects);

  city->scavengerAIPrefabs = {"Test/Missing"};
  city->SpawnScavengerAI();
  EXPECT_TRUE(log.Contains("ERROR: Scavenger AI prefab not found: Test/Missing"));
  EXPECT_TRUE(Spawned().empty());

  city->scavengerAIPrefabs.clear();
  city->SpawnScavengerAI();
  EXPECT_TRUE(log.Contains("WARNING: City has no scavenger AI prefabs"));
  ASSERT_TRUE(city->scavengerAIList.has_value());
  EXPECT_TRUE(city->scavengerAIList->empty());
  Frames(1);
  // No stand-in objects are left from spawning.
  EXPECT_EQ(scene.ObjectCount(), objects);
}

}  // namespace
