// The world and its locations: switching the active location, start points
// and references that outlive what they point at.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/flow_test_util.h"
#include "game/world/clCityManager.h"
#include "game/world/clMarket.h"
#include "game/world/clShelter.h"
#include "game/world/clWorld.h"
#include "platform/log/log.h"
#include "platform/templates/template.h"

namespace {

using Loc = clWorld::eWorldLocation;

// Tests rely on the order in worldLocations: Shelter is entry 0, City 1, Market 2. Each start
// point has its own x (1 and 2 in the shelter, 10 to 12 in the city), so a position alone tells
// which one was returned. Market lists none, and Water starts inactive so that a test can see it
// switched on.
constexpr const char* kWorld = R"({"name": "World",
  "components": [{"type": "clWorld", "worldLocations": ["Shelter", "City", "Market"], "water": "Water"}],
  "children": [
    {"name": "Shelter", "components": [{"type": "clShelter", "shelterRoots": ["ShelterRoot"],
      "playerStartLocations": ["Shelter/S0", "Shelter/S1"]}],
     "children": [{"name": "S0", "position": [1, 0, 0]}, {"name": "S1", "position": [2, 0, 0]}]},
    {"name": "City", "components": [{"type": "clCityManager", "cityRoots": ["CityRoot"],
      "playerStartLocations": ["City/C0", "City/C1", "City/C2"]}],
     "children": [{"name": "C0", "position": [10, 0, 0]}, {"name": "C1", "position": [11, 0, 0]},
                  {"name": "C2", "position": [12, 0, 0]}]},
    {"name": "Market", "components": [{"type": "clMarket", "marketRoots": ["MarketRoot"]}]},
    {"name": "ShelterRoot"}, {"name": "CityRoot"}, {"name": "MarketRoot"},
    {"name": "Water", "active": false}
  ]})";

class WorldLocations : public ::testing::Test {
 protected:
  // The world registers itself in a static, so process state is reset before each test and again
  // in TearDown, which gtest runs while the scene member still exists. A failed ASSERT here skips
  // the test body, so tests may use root and world unchecked.
  void SetUp() override {
    game_test::ResetProcessState();
    auto t = platform::templates::Parse(kWorld, "Test/World");
    ASSERT_TRUE(t);
    root = platform::templates::Instantiate(scene, t);
    ASSERT_NE(root, nullptr);
    world = root->GetComponent<clWorld>();
    ASSERT_NE(world, nullptr);
  }
  void TearDown() override { game_test::ResetProcessState(); }

  // The lookup is used unchecked, so the name must belong to a child that still exists.
  bool On(const char* name) const { return root->FindChild(name)->ActiveSelf(); }
  // Which of the three locations (and their roots) are on, as "SCM" letters.
  std::string Shown() const {
    // A letter needs both the location and its root on. A half-switched pair yields no letter, so
    // an empty result does not prove that the roots are off; AnyRootOn covers that.
    std::string s;
    if (On("Shelter") && On("ShelterRoot")) s += 'S';
    if (On("City") && On("CityRoot")) s += 'C';
    if (On("Market") && On("MarketRoot")) s += 'M';
    return s;
  }
  bool AnyRootOn() const { return On("ShelterRoot") || On("CityRoot") || On("MarketRoot"); }

  platform::Scene scene;
  // Both point into objects the scene holds and must not be used once root is destroyed.
  platform::Object* root = nullptr;
  clWorld* world = nullptr;
};

// No frame is run and nothing is activated first: instantiating alone must switch off the
// locations, which the template leaves on.
TEST_F(WorldLocations, StartsWithEveryLocationOffAndTheWaterOn) {
  EXPECT_EQ(clWorld::instance.Get(), world);
  EXPECT_EQ(world->activeLocation, Loc::NONE);
  EXPECT_EQ(world->previousLocation, Loc::NONE);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(AnyRootOn());
  EXPECT_TRUE(On("Water"));
}

TEST_F(WorldLocations, ActivatingSwitchesOneLocationAtATime) {
  // Rows build on each other, so their order matters. The previous location is whatever was active
  // before the call, even when nothing changes: City after City gives City as previous.
  const struct {
    Loc to;
    Loc active, previous;
    const char* shown;
  } steps[] = {
      {Loc::cLOCATION_CITY, Loc::cLOCATION_CITY, Loc::NONE, "C"},
      {Loc::cLOCATION_CITY, Loc::cLOCATION_CITY, Loc::cLOCATION_CITY, "C"},
      {Loc::cLOCATION_SHELTER, Loc::cLOCATION_SHELTER, Loc::cLOCATION_CITY, "S"},
      {Loc::cLOCATION_MARKET, Loc::cLOCATION_MARKET, Loc::cLOCATION_SHELTER, "M"},
      // NONE switches the active one off and shows nothing.
      {Loc::NONE, Loc::NONE, Loc::cLOCATION_MARKET, ""},
      {Loc::NONE, Loc::NONE, Loc::NONE, ""},
      {Loc::cLOCATION_SHELTER, Loc::cLOCATION_SHELTER, Loc::NONE, "S"},
  };
  int i = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(i++);
    world->ActivateWorld(s.to);
    EXPECT_EQ(world->activeLocation, s.active);
    EXPECT_EQ(world->previousLocation, s.previous);
    EXPECT_EQ(Shown(), s.shown);
    if (std::string(s.shown).empty()) {
      EXPECT_FALSE(AnyRootOn());
    }
  }
}

TEST_F(WorldLocations, LocationOutsideTheListIsRefused) {
  world->ActivateWorld(Loc::cLOCATION_CITY);
  platform::log::Capture log;
  // The list has three entries, so 5 is out of range. City is activated first to show that a
  // refused call leaves the active location alone.
  world->ActivateWorld(static_cast<Loc>(5));
  EXPECT_TRUE(log.Contains("ERROR: world has no location 5"));
  EXPECT_EQ(world->activeLocation, Loc::cLOCATION_CITY);
  EXPECT_EQ(Shown(), "C");
}

TEST_F(WorldLocations, StartPointsComeFromTheActiveLocation) {
  // No active location: the world's own transform, whatever is asked.
  EXPECT_EQ(world->GetPlayerStartPosition(1), &root->GetTransform());
  world->ActivateWorld(Loc::cLOCATION_CITY);
  EXPECT_EQ(world->GetPlayerStartPosition(1)->Position(), glm::vec3(11, 0, 0));
  // With -1 the location picks the point itself, so repeated calls check only that the result is
  // one of the city's three.
  for (int i = 0; i < 30; ++i) {
    const float x = world->GetPlayerStartPosition(-1)->Position().x;
    EXPECT_TRUE(x == 10 || x == 11 || x == 12) << x;
  }
  // A start point that does not exist falls back to the world.
  EXPECT_EQ(world->GetPlayerStartPosition(7), &root->GetTransform());
  auto* city = root->FindChild("City")->GetComponent<clCityManager>();
  // The override beats the index asked for: 0 would give x = 10, but C2 at x = 12 comes back.
  city->DEBUG_StartLoc = 2;
  platform::log::Capture log;
  EXPECT_EQ(world->GetPlayerStartPosition(0)->Position(), glm::vec3(12, 0, 0));
  EXPECT_TRUE(log.Contains("WARINING: Starting location with hardcoded location index."));
  // A location without start points.
  world->ActivateWorld(Loc::cLOCATION_MARKET);
  EXPECT_EQ(world->GetPlayerStartPosition(-1), &root->GetTransform());
}

TEST_F(WorldLocations, ReferencesToDestroyedPartsAreEmptyNotDangling) {
  world->ActivateWorld(Loc::cLOCATION_CITY);
  // The destroyed city leaves an empty entry in the list rather than shortening it, so Shelter
  // keeps its index.
  scene.DestroyImmediate(root->FindChild("City"));
  scene.DestroyImmediate(root->FindChild("ShelterRoot"));
  EXPECT_FALSE(world->worldLocations[1]);
  EXPECT_EQ(world->GetLocation(Loc::cLOCATION_CITY), nullptr);
  EXPECT_EQ(world->GetPlayerStartPosition(0), &root->GetTransform());
  // Neither call has an expectation; they must simply return although the active location is gone.
  world->SpawnScavengers();
  world->TerminateScavengers();
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  EXPECT_EQ(world->activeLocation, Loc::cLOCATION_SHELTER);
  // Shown() would look up the destroyed ShelterRoot, so only the location itself is asked about.
  EXPECT_TRUE(On("Shelter"));
  scene.DestroyImmediate(root);
  // The world component went with root, so only statics are checked from here on.
  EXPECT_EQ(clWorld::instance.Get(), nullptr);
  EXPECT_FALSE(clWorld::mIsActiveLocation(Loc::cLOCATION_SHELTER));
}

TEST_F(WorldLocations, ShelterAndMarketStopWaitingOnceTheProfileExists) {
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  auto* shelter = root->FindChild("Shelter")->GetComponent<clShelter>();
  // Without a profile manager, frames pass and the shelter goes on waiting; one frame after the
  // handle is set it must stop.
  scene.Frame(flow_test::kFrame);
  scene.Frame(flow_test::kFrame);
  EXPECT_TRUE(shelter->waitProfilesAvailableAndLoad);
  flow_test::Resources res;
  auto* profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
  clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  scene.Frame(flow_test::kFrame);
  EXPECT_FALSE(shelter->waitProfilesAvailableAndLoad);
  // The market is off, so it does not step.
  EXPECT_TRUE(root->FindChild("Market")->GetComponent<clMarket>()->waitProfilesAvailableAndLoad);
}

}  // namespace
