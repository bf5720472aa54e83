// Level props: the obstacle mover's paths and the level randomizer's
// shared draws.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/flow/flow_test_util.h"
#include "game/runobjects/clLevelColliderRandomizer.h"
#include "game/runobjects/clObstacleInterpolator.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/templates/template.h"

namespace {

using Mode = clLevelColliderRandomizer::eActivationMode;

// Gives null when the JSON does not parse, so a mistake in a hand-built string shows up as a
// missing root.
platform::Object* Build(platform::Scene& scene, const std::string& json) {
  auto t = platform::templates::Parse(json, "Test/Props");
  return t ? platform::templates::Instantiate(scene, t) : nullptr;
}

// Makes a root with the mover and its nodes as siblings. The nodes are named from A on and stand
// 10 apart along x, so three nodes are A at 0, B at 10 and C at 20. Because they are not children
// of the mover, they stay put while it travels.
std::string MoverJson(bool backForth, float speed, int nodes) {
  std::ostringstream refs, objs, out;
  for (int i = 0; i < nodes; ++i) {
    const char name = static_cast<char>('A' + i);
    refs << (i ? ", " : "") << "\"" << name << "\"";
    // Each node starts with a comma because the mover always comes before it in the children list.
    objs << ", {\"name\": \"" << name << "\", \"position\": [" << i * 10 << ", 0, 0]}";
  }
  out << R"({"name": "Root", "children": [{"name": "Mover", "components": [{"type": "clObstacleInterpolator",
    "isMover": true, "isMoveBackForth": )"
      << (backForth ? "true" : "false") << R"(, "moveSpeed": )" << speed << R"(, "moveNodeArray": [)" << refs.str()
      << "]}]}" << objs.str() << "]}";
  return out.str();
}

TEST(RunObjectsLevelProps, MoverTravelsItsNodesBackAndForthOrRound) {
  const struct {
    bool backForth;
    std::vector<int> arrivals;  // node reached at the end of each leg
  } cases[] = {
      {true, {1, 2, 1, 0, 1, 2, 1}},
      {false, {1, 2, 0, 1, 2, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backForth);
    platform::Scene scene;
    platform::Object* root = Build(scene, MoverJson(c.backForth, 1, 3));
    ASSERT_NE(root, nullptr);
    auto* mover = root->FindChild("Mover")->GetComponent<clObstacleInterpolator>();
    std::vector<int> arrivals;
    // At speed 1 a leg takes one second, so 0.25 s covers a quarter of the 10 units from A to B: x
    // is 2.5.
    scene.Frame(0.25f);  // first frame: set up and a quarter of the first leg
    EXPECT_NEAR(mover->GetTransform().LocalPosition().x, 2.5f, 1e-4);
    for (size_t leg = 0; leg < c.arrivals.size(); ++leg) {
      // Four quarters make one leg. Thanks to the extra quarter above, each check falls well
      // inside a leg and not on the node itself, where rounding could decide which index is
      // current.
      for (int q = 0; q < 4; ++q) scene.Frame(0.25f);
      arrivals.push_back(mover->moveCurrentIndex);
      // A leg starts where the last one ended, a quarter of the way on.
      const float from = mover->moveNodeArray[mover->moveCurrentIndex]->LocalPosition().x;
      const float to = mover->moveNodeArray[mover->moveTargetIndex]->LocalPosition().x;
      // The sign of the leg takes care of the way back: going round from C to A gives 20 + (0 -
      // 20) * 0.25 = 15.
      EXPECT_NEAR(mover->GetTransform().LocalPosition().x, from + (to - from) * 0.25f, 1e-3);
    }
    EXPECT_EQ(arrivals, c.arrivals);
  }
}

TEST(RunObjectsLevelProps, MoverSpeedIsLegsPerSecond) {
  platform::Scene scene;
  platform::Object* root = Build(scene, MoverJson(true, 0.5f, 2));
  auto* mover = root->FindChild("Mover")->GetComponent<clObstacleInterpolator>();
  // Each frame adds 0.25 * 0.5 = 0.125 of a leg, so seven give 0.875 and the eighth reaches
  // exactly 1. Steps of 0.125 are exact in binary, so no rounding delays the arrival.
  for (int i = 0; i < 7; ++i) scene.Frame(0.25f);
  EXPECT_EQ(mover->moveCurrentIndex, 0);
  EXPECT_NEAR(mover->moveInterpolationValue, 0.875f, 1e-5);
  scene.Frame(0.25f);
  EXPECT_EQ(mover->moveCurrentIndex, 1);
}

TEST(RunObjectsLevelProps, MoverWithTooFewNodesSwitchesItselfOff) {
  platform::Scene scene;
  platform::log::Capture log;
  // The capture is already in place here, so the message is caught whether it comes from the build
  // or from a frame.
  platform::Object* root = Build(scene, MoverJson(false, 1, 1));
  auto* mover = root->FindChild("Mover")->GetComponent<clObstacleInterpolator>();
  scene.Frame(0.25f);
  scene.Frame(0.25f);
  EXPECT_TRUE(log.Contains(
      "ERROR: Obstacle interpolator configured as mover but the pivot array is less than 2. Disabling script!"));
  EXPECT_FALSE(mover->Enabled());
  EXPECT_EQ(mover->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
}

// Randomizers over `n` children each, all in the same template.
std::string RandomizersJson(const std::vector<std::pair<Mode, int>>& randomizers, bool rotate = false) {
  // Each pair becomes a child R0, R1 and so on, holding as many objects O0, O1 and so on as its
  // count says. A count of 0 gives an empty list and no children.
  std::ostringstream out;
  out << R"({"name": "Root", "children": [)";
  for (size_t r = 0; r < randomizers.size(); ++r) {
    std::ostringstream refs, kids;
    for (int i = 0; i < randomizers[r].second; ++i) {
      // References are paths from the template's root, such as R1/O2, since the object names
      // repeat under every randomizer.
      refs << (i ? ", " : "") << "\"R" << r << "/O" << i << "\"";
      kids << (i ? ", " : "") << "{\"name\": \"O" << i << "\"}";
    }
    // The mode is written as the number of its enumerator, so the component has to read it with
    // the same numbering.
    out << (r ? ", " : "") << "{\"name\": \"R" << r
        << R"(", "components": [{"type": "clLevelColliderRandomizer", "mode": )"
        << static_cast<int>(randomizers[r].first) << R"(, "randomizeRotation": )" << (rotate ? "true" : "false")
        << R"(, "objectsToActivate": [)" << refs.str() << R"(]}], "children": [)" << kids.str() << "]}";
  }
  out << "]}";
  return out.str();
}

// Reads the objects' own active flags in list order. The count must not exceed what the randomizer
// has, because the found child is used without a null check.
std::vector<bool> Pattern(platform::Object* root, int r, int n) {
  std::vector<bool> out;
  for (int i = 0; i < n; ++i)
  {
    std::ostringstream path;
    path << "R" << r << "/O" << i;
    out.push_back(root->FindChild(path.str())->ActiveSelf());
  }
  return out;
}

// The draws live in static members of the randomizer and outlast a scene, so the process state is
// reset both before and after each test.
class RunObjectsRandomizer : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::ResetProcessState();
    // A fixed seed keeps the draws the same from run to run.
    platform::random().Seed(77);
    profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  }
  void TearDown() override { game_test::ResetProcessState(); }
  // The level has to be set before the frame in which the new randomizers draw. Earlier roots stay
  // in the scene, but their randomizers have switched themselves off and keep their pattern.
  platform::Object* Level(int level, const std::vector<std::pair<Mode, int>>& randomizers, bool rotate = false) {
    profile->mSetLevel(level);
    platform::Object* root = Build(scene, RandomizersJson(randomizers, rotate));
    scene.Frame(flow_test::kFrame);
    return root;
  }
  flow_test::Resources res;
  platform::Scene scene;
  clProfileManager* profile = nullptr;
};

TEST_F(RunObjectsRandomizer, RandomizersOfOneLevelShareTheirPatternUntilTheLevelChanges) {
  platform::Object* a = Level(4, {{Mode::ALL_RANDOM, 20}, {Mode::ALL_RANDOM, 12}});
  const std::vector<bool> first = Pattern(a, 0, 20);
  // Flags are taken by position, so the list of 12 matches the first 12 of the list of 20.
  EXPECT_EQ(Pattern(a, 1, 12), std::vector<bool>(first.begin(), first.begin() + 12));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], clLevelColliderRandomizer::randomArray[i]);
  // With all flags alike the comparisons above would say little, so both values must occur.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
  // Another world of the same level: the same pattern.
  platform::Object* same = Level(4, {{Mode::ALL_RANDOM, 20}});
  EXPECT_EQ(Pattern(same, 0, 20), first);
  // A new level draws again.
  bool changed = false;
  // A fresh draw could repeat the old pattern by chance, so up to five levels are tried and one
  // difference is enough.
  for (int level = 5; level < 10 && !changed; ++level) changed = Pattern(Level(level, {{Mode::ALL_RANDOM, 20}}), 0, 20) != first;
  EXPECT_TRUE(changed);
  EXPECT_FALSE(a->FindChild("R0")->GetComponent<clLevelColliderRandomizer>()->Enabled());
}

TEST_F(RunObjectsRandomizer, PickedOutIndexIsSharedAndMayFallOutsideAShortList) {
  // The list of six comes first and sets the range of the shared index, 0 to 5. The empty JUST_ONE
  // list at the end must do no harm.
  platform::Object* root = Level(3, {{Mode::JUST_ONE, 6}, {Mode::ALL_BUT_ONE, 6}, {Mode::ALL, 4}, {Mode::JUST_ONE, 0}});
  const int picked = clLevelColliderRandomizer::randomPickedOutIndex;
  ASSERT_GE(picked, 0);
  ASSERT_LT(picked, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Pattern(root, 0, 6)[i], i == picked) << i;
    EXPECT_EQ(Pattern(root, 1, 6)[i], i != picked) << i;
  }
  EXPECT_EQ(Pattern(root, 2, 4), std::vector<bool>(4, true));
  // A JUST_ONE list without the picked index shows none of its objects.
  platform::Object* shortList = Level(3, {{Mode::JUST_ONE, picked}, {Mode::ALL_BUT_ONE, picked}});
  EXPECT_EQ(Pattern(shortList, 0, picked), std::vector<bool>(picked, false));
  EXPECT_EQ(Pattern(shortList, 1, picked), std::vector<bool>(picked, true));
}

// The first randomizer of a level draws the shared index from its own list:
// an empty list has nothing to draw from, so nothing is picked.
TEST_F(RunObjectsRandomizer, EmptyListPicksNothing) {
  // The empty list is first, so it settles the index at -1 for the two lists of three as well:
  // JUST_ONE matches nothing and ALL_BUT_ONE leaves nothing out.
  platform::Object* root = Level(8, {{Mode::JUST_ONE, 0}, {Mode::JUST_ONE, 3}, {Mode::ALL_BUT_ONE, 3}});
  EXPECT_EQ(clLevelColliderRandomizer::randomPickedOutIndex, -1);
  EXPECT_EQ(Pattern(root, 1, 3), std::vector<bool>(3, false));
  EXPECT_EQ(Pattern(root, 2, 3), std::vector<bool>(3, true));
}

TEST_F(RunObjectsRandomizer, ObjectsPastTheSharedFlagsStayOff) {
  platform::log::Capture log;
  // Three more than the 50 flags, so the objects at 50, 51 and 52 have none to go by.
  platform::Object* root = Level(2, {{Mode::ALL_RANDOM, 53}});
  EXPECT_TRUE(log.Contains("ERROR: objects to activate array is longer than the random array memory buffer. Out of "
                           "range objects will be disabled!"));
  const std::vector<bool> p = Pattern(root, 0, 53);
  for (int i = 50; i < 53; ++i) EXPECT_FALSE(p[i]) << i;
}

TEST_F(RunObjectsRandomizer, RotationsStayWithinTheirRange) {
  platform::Object* root = Level(1, {{Mode::ALL, 10}}, true);
  bool turned = false;
  for (int i = 0; i < 10; ++i) {
    const glm::quat q = root->FindChild("R0/O" + std::to_string(i))->GetTransform().LocalRotation();
    // Only about the vertical axis with the default range (0, 360, 0).
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    // A turn about the vertical leaves the up vector alone; any tilt would bring its y below 1.
    EXPECT_NEAR(up.y, 1, 1e-4);
    // w is the cosine of half the angle, so below 0.999 means a turn of more than about 5 degrees.
    // The absolute value is taken because q and -q are the same rotation. One turned object of the
    // ten is enough.
    turned |= std::abs(q.w) < 0.999f;
  }
  EXPECT_TRUE(turned);
}

}  // namespace
