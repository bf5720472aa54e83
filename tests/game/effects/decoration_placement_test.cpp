// Decorations coloured, scattered and switched at random, objects that
// switch themselves off, and the animation-event relay.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/clGameRefs.h"
#include "game/effects/RandomColor.h"
#include "game/effects/clAnimationEventRelay.h"
#include "game/effects/clBackgroundRandomizer.h"
#include "game/effects/clDEBUG_DisableOnAwake.h"
#include "game/effects/clRandomStartActivation.h"
#include "game/effects/effects_test_util.h"
#include "game/game_test_fixture.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// Small scenes are built in code or from a template, the components run when they are created,
// started or sent a message, and the resulting objects are read back. Where exact random values
// matter, the shared generator is seeded just before the frame and a private generator with the
// same seed repeats the draws in the component's order. The activation tests instead run many
// seeds and check the bounds and the spread of the results. Seeding changes process-wide state, so
// a SavedRandom has to be alive around it.
constexpr float kStep = 0.125f;

// Random colour.

TEST(EffectsRandomColor, EachDirectChildWithAMeshGetsItsOwnOpaqueColourAsOverrides) {
  effects_test::SavedRandom savedRandom;
  platform::Scene scene;
  platform::Object& root = scene.CreateObject("Houses");
  root.AddComponent<RandomColor>();
  auto shared = std::make_shared<platform::render::Material>(glm::vec4(0.5f, 0.5f, 0.5f, 1));
  auto* a = scene.CreateObject("A", &root.GetTransform()).AddComponent<platform::MeshRenderer>();
  a->SetSharedMaterial(shared);
  // Set before the component runs, to show that the colours are added to an existing block and do
  // not replace it.
  platform::render::PropertyBlock kept;
  kept.SetColor("_Other", {0, 1, 0, 1});
  a->SetPropertyBlock(kept);
  // B has no renderer. It must use up no random draws, or C's colour would no longer be draws four
  // to six.
  platform::Object& b = scene.CreateObject("B", &root.GetTransform());
  auto* c = scene.CreateObject("C", &root.GetTransform()).AddComponent<platform::MeshRenderer>();
  c->SetSharedMaterial(shared);
  // A child of A and so two levels below the root: it has a renderer but must stay without
  // overrides.
  auto* grandchild = scene.CreateObject("A1", &a->GetTransform()).AddComponent<platform::MeshRenderer>();

  // Seeded as the last step before the frame, so the component's first draw is also the first one
  // of the replay.
  platform::random().Seed(31);
  platform::Random replay(31);
  scene.Frame(kStep);

  for (auto* renderer : {a, c}) {
    SCOPED_TRACE(renderer->GetObject().Name());
    // Initialisers in one declaration run from left to right, so red, green and blue are drawn in
    // that order. As arguments of the vec4 constructor their order would be unspecified.
    const float r = replay.Value(), g = replay.Value(), bl = replay.Value();
    const platform::render::PropertyBlock& block = renderer->GetPropertyBlock();
    ASSERT_TRUE(block.FindColor("_MainColor"));
    EXPECT_EQ(*block.FindColor("_MainColor"), glm::vec4(r, g, bl, 1));
    EXPECT_EQ(block.FindColor("_AmbinetColor"), block.FindColor("_MainColor"));
    EXPECT_EQ(renderer->ResolvedColor(0), glm::vec4(r, g, bl, 1));
  }
  EXPECT_EQ(a->GetPropertyBlock().FindColor("_Other"), glm::vec4(0, 1, 0, 1));
  // Both renderers share this material, so writing the colour into it would have tinted A and C
  // alike. It has to keep its grey.
  EXPECT_EQ(shared->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(grandchild->GetPropertyBlock().Empty());
  EXPECT_TRUE(b.Components().empty());
}

// Background field.

class EffectsBackground : public ::testing::Test {
 protected:
  // The tiles have different names so that a copy tells which template it came from, and a
  // rotation other than identity so that a copy keeping it would be noticed.
  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      resources.Write("Effects/BgTile" + std::to_string(i),
                      R"({ "name": "Tile)" + std::to_string(i) + R"(", "rotation": [10, 20, 30] })");
    folder.FixClock(scene);
    profiles = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    // The randomizer is handed no profile manager by the tests, so the level has to be reachable
    // through this global reference before the first frame.
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profiles);
  }
  // Adds a randomizer whose list holds tiles 0 to tiles - 1. No frame runs here, so the caller can
  // still change the grid before the component starts. SetUp writes three tiles, so a larger count
  // would name templates that do not exist.
  clBackgroundRandomizer& Randomizer(int tiles) {
    platform::Object& o = scene.CreateObject("Background");
    o.GetTransform().SetPosition({1000, 0, 0});  // the copies keep their world placement
    auto& r = *o.AddComponent<clBackgroundRandomizer>();
    for (int i = 0; i < tiles; ++i) r.prefabs.push_back({"Effects/BgTile" + std::to_string(i)});
    return r;
  }
  // Members are destroyed in reverse order: the scene goes first, while the generator copy, the
  // profile folder and the resource folder still exist, and this reset goes last.
  game_test::ProcessStateReset reset;
  effects_test::TempResources resources;
  profile_test::ProfileFolder folder;
  effects_test::SavedRandom savedRandom;
  platform::Scene scene;
  // Belongs to its object in the scene, so the fixture never deletes it.
  clProfileManager* profiles = nullptr;
};

TEST_F(EffectsBackground, TheLevelPicksTheTemplateAndThreeCellsInFourGetACopy) {
  profiles->mSetLevel(7);  // 7 mod 3 = 1
  clBackgroundRandomizer& r = Randomizer(3);
  r.rowCount = 4;
  r.columnCount = 5;
  r.rowSpace = 3;
  r.columnSpace = 2;
  // The instance is already set when the component has been added, before any frame has run.
  EXPECT_EQ(clBackgroundRandomizer::instance.Get(), &r);

  platform::random().Seed(5);
  platform::Random replay(5);
  scene.Frame(kStep);

  // Repeats the component's draws cell by cell, rows outside and columns inside. A cell that draws
  // 0 out of 0 to 3 stays empty and uses one draw; a filled cell uses a second one for its height.
  // Changing the loop order or drawing a height for empty cells would shift all later values. Row
  // 2, column 3 lies at x + 6 and z + 6.
  std::vector<glm::vec3> expected;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j)
      if (replay.Range(0, 4) != 0)
        expected.push_back(r.matrixOrig + glm::vec3(3.0f * i, replay.Range(-100.0f, 50.0f), 2.0f * j));
  // The grid has 4 * 5 = 20 cells. These two checks make sure the seed gives both filled and empty
  // ones, otherwise the comparison below would not test the skipping.
  ASSERT_GT(expected.size(), 0u);
  ASSERT_LT(expected.size(), 20u);

  const auto& copies = r.GetTransform().Children();
  ASSERT_EQ(copies.size(), expected.size());
  for (size_t k = 0; k < copies.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(copies[k]->GetObject().Name(), "Tile1");
    EXPECT_LT(glm::length(copies[k]->Position() - expected[k]), 1e-3f);
    // Identity, although the template is turned by 10, 20 and 30 degrees: a copy does not take
    // over the template's rotation.
    EXPECT_TRUE(effects_test::SameRotation(copies[k]->Rotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_GE(copies[k]->Position().y, r.matrixOrig.y - 100);
    EXPECT_LE(copies[k]->Position().y, r.matrixOrig.y + 50);
  }
}

// PrefabForLevel is called directly, so no frame is needed. Negative levels are the special case:
// in C++ -1 % 3 is -1 and -5 % 3 is -2, and the expected indices 2 and 1 are those remainders plus
// 3.
TEST_F(EffectsBackground, TheLevelIndexWrapsOntoTheTemplateList) {
  clBackgroundRandomizer& r = Randomizer(3);
  const struct {
    int level;
    const char* path;
  } cases[] = {{0, "Effects/BgTile0"}, {2, "Effects/BgTile2"}, {3, "Effects/BgTile0"},
               {7, "Effects/BgTile1"}, {-1, "Effects/BgTile2"}, {-5, "Effects/BgTile1"}};
  for (const auto& c : cases) {
    const platform::TemplateRef* t = r.PrefabForLevel(c.level);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->path, c.path) << c.level;
  }
}

TEST_F(EffectsBackground, NoTemplatesOrNoRowsPlaceNothing) {
  profiles->mSetLevel(4);
  clBackgroundRandomizer& empty = Randomizer(0);
  EXPECT_EQ(empty.PrefabForLevel(4), nullptr);
  clBackgroundRandomizer& noRows = Randomizer(2);
  noRows.rowCount = 0;
  // With one entry in the list level 4 wraps to index 0, so the path without a file is really the
  // one picked and its failed load must leave no child.
  clBackgroundRandomizer& missing = Randomizer(0);
  missing.prefabs.push_back({"Effects/NoSuchTile"});
  scene.Frame(kStep);
  EXPECT_EQ(empty.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(noRows.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(missing.GetTransform().ChildCount(), 0u);
  // The frame covered the pass made at start; this direct call covers the same empty list when
  // placement is asked for again.
  empty.RandomizeBg();
  EXPECT_EQ(empty.GetTransform().ChildCount(), 0u);
}

// Random activation.

using Mode = clRandomStartActivation::eActivationMode;

// Start builds a new scene for every call, so runs share nothing but the generator, which is
// seeded anew each time.
class EffectsActivation : public ::testing::Test {
 protected:
  // States are kept in list order, and active is the number of true entries among them. Plain
  // values are stored because the objects are gone when Start returns.
  struct Run {
    int active = 0;
    std::vector<bool> states;
  };
  // One start of the component over `count` objects with the given seed.
  Run Start(Mode mode, int count, uint64_t seed, int maxCap = 3) {
    platform::Scene scene;
    auto& a = *scene.CreateObject("Activator").AddComponent<clRandomStartActivation>();
    a.mode = mode;
    a.maxCap = maxCap;
    std::vector<platform::Object*> objects;
    for (int i = 0; i < count; ++i) {
      objects.push_back(&scene.CreateObject("Deco" + std::to_string(i)));
      // Start from the opposite of what a pass sets, so every result is the component's.
      objects.back()->SetActive(i % 2 == 0);
      a.objectsToActivate.emplace_back(objects.back());
    }
    platform::random().Seed(seed);
    scene.Frame(kStep);
    // The component switches itself off after its single pass, so later frames do not roll again.
    EXPECT_FALSE(a.Enabled());
    Run run;
    for (platform::Object* o : objects) {
      run.states.push_back(o->ActiveSelf());
      run.active += o->ActiveSelf() ? 1 : 0;
    }
    return run;
  }
  effects_test::SavedRandom savedRandom;
};

// Runs 60 seeds over six objects in each mode. The set of counts shows whether the number of
// active objects varies, the set of patterns whether the choice of objects does. For ALL_RANDOM
// the ends 0 and 6 are allowed but not demanded, since these seeds may miss them. The cap of 3
// comes from Start's default argument.
TEST_F(EffectsActivation, EachModeKeepsItsCountOverManyStarts) {
  const struct {
    Mode mode;
    int min;
    int max;
    bool varies;       // the count differs between starts
    bool reachesMin;   // likely enough to be seen in these starts
    bool reachesMax;
  } cases[] = {
      {Mode::ALL, 6, 6, false, true, true},
      {Mode::ALL_BUT_ONE, 5, 5, false, true, true},
      {Mode::JUST_ONE, 1, 1, false, true, true},
      {Mode::JUST_ONE_OR_NONE, 0, 1, true, true, true},
      {Mode::ALL_RANDOM, 0, 6, true, false, false},
      {Mode::ALL_RANDOM_MAX_CAP, 0, 3, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::set<int> counts;
    std::set<std::vector<bool>> patterns;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      const Run run = Start(c.mode, 6, seed);
      ASSERT_GE(run.active, c.min) << seed;
      ASSERT_LE(run.active, c.max) << seed;
      counts.insert(run.active);
      patterns.insert(run.states);
    }
    EXPECT_EQ(counts.size() > 1, c.varies);
    if (c.reachesMin) {
      EXPECT_TRUE(counts.count(c.min));
    }
    if (c.reachesMax) {
      EXPECT_TRUE(counts.count(c.max));
    }
    // Which objects is random in every mode but ALL.
    EXPECT_EQ(patterns.size() > 1, c.mode != Mode::ALL);
  }
}

// Twelve objects are more than the largest cap, so even 10 is a real limit, and a cap of 0 must
// leave everything off.
TEST_F(EffectsActivation, MaxCapHoldsWhateverTheCap) {
  for (int cap : {0, 1, 3, 10}) {
    for (uint64_t seed = 1; seed <= 30; ++seed) EXPECT_LE(Start(Mode::ALL_RANDOM_MAX_CAP, 12, seed, cap).active, cap);
  }
}

// Walks the mode values 0 to 5 by cast. Modes that single out one object, such as JUST_ONE and
// ALL_BUT_ONE, must cope with having no index to choose.
TEST_F(EffectsActivation, AnEmptyListDoesNothingInEveryMode) {
  for (int m = 0; m <= 5; ++m) EXPECT_EQ(Start(static_cast<Mode>(m), 0, 9).active, 0);
}

TEST_F(EffectsActivation, ObjectsThatAreGoneAreSkippedAndRotationsStayInRange) {
  platform::Scene scene;
  auto& a = *scene.CreateObject("Activator").AddComponent<clRandomStartActivation>();
  a.mode = Mode::ALL;
  a.randomizeRotation = true;
  a.rotationRange = {0, 90, 0};
  platform::Object& gone = scene.CreateObject("Gone");
  a.objectsToActivate.emplace_back(&gone);
  std::vector<platform::Object*> kept;
  for (int i = 0; i < 5; ++i) {
    kept.push_back(&scene.CreateObject("Rock" + std::to_string(i)));
    a.objectsToActivate.emplace_back(kept.back());
  }
  // Destroyed after it was listed and before the first frame, so the component meets a dead handle
  // at the front of its list and must still reach the five rocks behind it.
  scene.DestroyImmediate(&gone);
  scene.Frame(kStep);
  // Angles cut to whole degrees. More than one distinct value shows that the rocks do not all
  // share a single roll.
  std::set<int> angles;
  for (platform::Object* o : kept) {
    EXPECT_TRUE(o->ActiveSelf());
    const glm::vec3 e = o->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_GE(e.y, -1e-3f);
    EXPECT_LE(e.y, 90 + 1e-3f);
    angles.insert(static_cast<int>(e.y));
  }
  EXPECT_GT(angles.size(), 1u);
}

// Switched off when created.

TEST(EffectsDisableOnAwake, TheMarkedObjectAndItsChildrenAreOffOnceBuilt) {
  // No frame is run in this test: the switching off happens while the template is built. Gizmo is
  // off only through its parent, hence the check in the hierarchy, and Ground shows that siblings
  // are left alone.
  platform::Scene scene;
  auto t = platform::templates::Parse(R"({ "name": "Level", "children": [
      { "name": "Helper", "components": [ { "type": "clDEBUG_DisableOnAwake" } ],
        "children": [ { "name": "Gizmo" } ] },
      { "name": "Ground" } ] })",
                                      "Test/Level");
  ASSERT_TRUE(t);
  platform::Object* level = platform::templates::Instantiate(scene, t);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->FindChild("Helper")->ActiveSelf());
  EXPECT_FALSE(level->FindChild("Helper/Gizmo")->ActiveInHierarchy());
  EXPECT_TRUE(level->FindChild("Ground")->ActiveInHierarchy());

  // On an object that already exists, adding the component is enough to switch it off.
  platform::Object& loose = scene.CreateObject("Loose");
  loose.AddComponent<clDEBUG_DisableOnAwake>();
  EXPECT_FALSE(loose.ActiveSelf());
}

// Animation-event relay.

class EffectsTestRelayProbe : public platform::Component {
 public:
  // Event names in order of arrival, so tests can check order and repeats as well as delivery.
  std::vector<std::string> heard;
  void ANIM_EV_ANIMATION_ENDED() { heard.push_back("ENDED"); }
  void ANIM_EV_ANIMATION_FIRE() { heard.push_back("FIRE"); }
};
// Binds the message names to the methods; without this SendMessage could not find them by name.
// STAGE is left out on purpose of the test below, which needs an event the probe does not handle.
PLATFORM_COMPONENT(EffectsTestRelayProbe) {
  b.Handler("ANIM_EV_ANIMATION_ENDED", &EffectsTestRelayProbe::ANIM_EV_ANIMATION_ENDED);
  b.Handler("ANIM_EV_ANIMATION_FIRE", &EffectsTestRelayProbe::ANIM_EV_ANIMATION_FIRE);
}

// The message goes to Model, where the relay passes it on to the listener; "." resolves to the
// template's root, Character. The expected return value of 1 counts the relay alone and not the
// two probes it reaches.
TEST(EffectsRelay, AnimationEventsReachEveryScriptOfTheListenerThatHandlesThem) {
  platform::Scene scene;
  auto t = platform::templates::Parse(R"({ "name": "Character", "components": [ { "type": "EffectsTestRelayProbe" },
        { "type": "EffectsTestRelayProbe" } ],
      "children": [ { "name": "Model", "components": [
        { "type": "clAnimationEventRelay", "listenerObj": "." } ] } ] })",
                                      "Test/Character");
  ASSERT_TRUE(t);
  platform::Object* character = platform::templates::Instantiate(scene, t);
  ASSERT_NE(character, nullptr);
  platform::Object* model = character->FindChild("Model");
  // As the animation system delivers them: by name on the model's object.
  EXPECT_EQ(model->SendMessage("ANIM_EV_ANIMATION_FIRE"), 1);
  EXPECT_EQ(model->SendMessage("ANIM_EV_ANIMATION_STAGE"), 1);  // nobody listens: fine
  EXPECT_EQ(model->SendMessage("ANIM_EV_ANIMATION_ENDED"), 1);
  for (auto* probe : character->GetComponents<EffectsTestRelayProbe>())
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"FIRE", "ENDED"}));

  // Without a listener nothing happens.
  model->GetComponent<clAnimationEventRelay>()->listenerObj.Reset();
  // Both probes heard two events before, so a size still at 2 means that this one was dropped.
  model->SendMessage("ANIM_EV_ANIMATION_FIRE");
  EXPECT_EQ(character->GetComponent<EffectsTestRelayProbe>()->heard.size(), 2u);
}

TEST(EffectsRelay, ARelayThatListensToItsOwnObjectDoesNotLoopForever) {
  platform::Scene scene;
  platform::Object& o = scene.CreateObject("Self");
  auto* relay = o.AddComponent<clAnimationEventRelay>();
  auto* probe = o.AddComponent<EffectsTestRelayProbe>();
  // The relay is now among the receivers of what it sends, so without its guard it would call
  // itself again and again.
  relay->listenerObj = o.GetHandle();
  o.SendMessage("ANIM_EV_ANIMATION_FIRE");
  // Once straight from the event, once through the relay.
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"FIRE", "FIRE"}));
  // The guard is released for the next event.
  relay->ANIM_EV_ANIMATION_ENDED();
  // The relay's method was called directly and not through SendMessage, so the probe can have
  // heard this only by way of the relay. A guard still held from the first event would leave
  // "FIRE" at the end.
  EXPECT_EQ(probe->heard.back(), "ENDED");
}

}  // namespace
