// The playfield's folders, the holder, and firing and killing particles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/clGameDefs.h"
#include "game/core/clGameRefs.h"
#include "game/core/clGenericHolder.h"
#include "game/core/clMonoBase.h"
#include "game/core/clParticleLoopControl.h"
#include "game/core/clPlayfield.h"
#include "game/game_test_fixture.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

namespace {

// Checks where the playfield keeps its objects, how a holder follows an object's life, and how
// clMonoBase fires, kills and warms up. Effects fired into the world land in the playfield's
// particle folder, found through a global reference, while local ones hang under their owner's
// anchor, and killing searches that anchor by name. The particle fixture loads the playfield from
// the game's resources first and only then switches the resource root to a temporary folder with
// two small templates. Handles that turn false show which objects are gone.
std::vector<std::string> ChildNames(const platform::Transform* t) {
  std::vector<std::string> out;
  for (const platform::Transform* c : t->Children()) out.push_back(c->GetObject().Name());
  return out;
}

class GameFramePlayfield : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Object* o = scene.Instantiate(clGameDefs::cPREFAB_PLAYFIELD_PATH);
    ASSERT_NE(o, nullptr);
    playfield = o->GetComponent<clPlayfield>();
    ASSERT_NE(playfield, nullptr);
  }
  platform::Scene scene;
  clPlayfield* playfield = nullptr;
};

TEST_F(GameFramePlayfield, EachElementIdHasItsFolderAndOtherIdsNone) {
  const struct {
    int id;
    const char* folder;  // null: none
  } cases[] = {
      {clGameDefs::cGAME_ELEMENT_PLAYER, "Players"},       {clGameDefs::cGAME_ELEMENT_PLATFORM, "Platforms"},
      {clGameDefs::cGAME_ELEMENT_ITEM, "Items"},           {clGameDefs::cGAME_ELEMENT_BARRIER, "Barriers"},
      {clGameDefs::cGAME_ELEMENT_HAZARD, "Hazards"},       {clGameDefs::cGAME_ELEMENT_ENEMY, "Enemies"},
      {clGameDefs::cGAME_ELEMENT_PROP, "Props"},           {clGameDefs::cGAME_ELEMENT_PROJECTILE, "Projectiles"},
      {clGameDefs::cGAME_ELEMENT_PARTICLE, "Particles"},   {7, nullptr},
      {clGameDefs::cGAME_ELEMENT_NULL, nullptr},          {99, nullptr},
      {102, nullptr},
  };
  for (const auto& c : cases) {
    platform::Transform* folder = playfield->mGetParentFolder(c.id);
    if (!c.folder) {
      EXPECT_EQ(folder, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(folder, nullptr) << c.id;
    EXPECT_EQ(folder->GetObject().Name(), c.folder);
    EXPECT_EQ(folder->Parent(), &playfield->GetTransform());
  }
  EXPECT_EQ(playfield->pTransform.Get(), &playfield->GetTransform());
}

TEST_F(GameFramePlayfield, ResetEmptiesOnlyProjectilesAndParticles) {
  // Props are the control: mReset must leave that folder's children alone.
  for (int id : {clGameDefs::cGAME_ELEMENT_PROJECTILE, clGameDefs::cGAME_ELEMENT_PARTICLE,
                 clGameDefs::cGAME_ELEMENT_PROP}) {
    scene.CreateObject("a", playfield->mGetParentFolder(id));
    scene.CreateObject("b", playfield->mGetParentFolder(id));
  }
  playfield->mReset();
  // The counts are taken after a frame, so the test does not promise that the children are gone as
  // soon as mReset returns.
  scene.Frame(0.016f);
  EXPECT_EQ(playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PROJECTILE)->ChildCount(), 0u);
  EXPECT_EQ(playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE)->ChildCount(), 0u);
  EXPECT_EQ(ChildNames(playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PROP)),
            (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameFramePlayfield, EnabledSwitchesTheWholeObject) {
  playfield->mEnabled(false);
  EXPECT_FALSE(playfield->GetObject().ActiveSelf());
  EXPECT_FALSE(playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_ITEM)->GetObject().ActiveInHierarchy());
  playfield->mEnabled(true);
  EXPECT_TRUE(playfield->GetObject().ActiveSelf());
}

TEST_F(GameFramePlayfield, HolderFindsTheScriptAndLetsGoWhenTheObjectDies) {
  clGenericHolder<clPlayfield> holder;
  EXPECT_FALSE(holder.mIsSet());
  // One call fills the object, transform and script handles; parts the object does not have, such
  // as a mesh renderer, stay null.
  holder.mAssign(playfield->GetObject());
  EXPECT_TRUE(holder.mIsSet());
  EXPECT_EQ(holder.pObject.Get(), &playfield->GetObject());
  EXPECT_EQ(holder.pTransform.Get(), &playfield->GetTransform());
  EXPECT_EQ(holder.pScript.Get(), playfield);
  EXPECT_EQ(holder.pMeshRender.Get(), nullptr);  // the playfield draws nothing
  EXPECT_EQ(holder.pAnimation.Get(), nullptr);

  // Nothing is called on the holder here: its handles follow the object and read as null once it
  // is destroyed, so mIsSet turns false without a reset.
  scene.DestroyImmediate(&playfield->GetObject());
  EXPECT_FALSE(holder.mIsSet());
  EXPECT_EQ(holder.pScript.Get(), nullptr);
  EXPECT_EQ(holder.pTransform.Get(), nullptr);
}

// Stands in for an effect's life-time keeper.
class FrameTestLoopKeeper : public platform::Component, public clParticleLoopControl {
 public:
  int killLoops = 0;
  // Counts the request and does not destroy the object, which lets the test see that the kill
  // itself left the effect alive.
  void KillLoop() override { ++killLoops; }
};

// Registering the type is what lets the JSON template below create it by name.
PLATFORM_COMPONENT(FrameTestLoopKeeper) {}

// Particle templates are read by resource path, so the tests write two tiny
// ones into a resource folder of their own.
class GameFrameParticles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The playfield comes from the game's own resources, before switching.
    platform::Object* pf = scene.Instantiate(clGameDefs::cPREFAB_PLAYFIELD_PATH);
    ASSERT_NE(pf, nullptr);
    playfield = pf->GetComponent<clPlayfield>();
    // World fires look up the particle folder through this global, not through the fixture's own
    // pointer.
    clGameRefs::pPlayfield = platform::Handle<clPlayfield>(playfield);

    savedRoot = platform::ResourceRoot();
    // The process id keeps test processes that run at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() /
           ("emberfall-frame-particles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Particles");
    // An effect fired as FrameTestSpark is read from Particles/PAR_FrameTestSpark.json. The name
    // and position in the template differ from what the tests ask for, so a check can tell whether
    // firing replaced them.
    Write("PAR_FrameTestSpark", R"({ "name": "SparkTemplate", "position": [1, 2, 3] })");
    Write("PAR_FrameTestLooping", R"({ "name": "LoopTemplate", "components": [ { "type": "FrameTestLoopKeeper" } ] })");
    platform::SetResourceRoot(root);

    owner = scene.CreateObject("Owner").AddComponent<clMonoBase>();
    anchor = &scene.CreateObject("Anchor", &owner->GetTransform()).GetTransform();
    anchor->SetPosition({100, 0, 0});
    owner->pParticles = anchor->GetHandle();
  }
  void TearDown() override {
    // The resource root outlives the fixture, so it is put back before the folder goes. The
    // error_code overload keeps a failed delete from throwing.
    platform::SetResourceRoot(savedRoot);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Write(const std::string& name, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // fire reads it.
    std::ofstream(root / "Particles" / (name + ".json")) << json;
  }
  platform::Transform* ParticleFolder() { return playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE); }

  game_test::ProcessStateReset reset;
  platform::Scene scene;
  clPlayfield* playfield = nullptr;
  clMonoBase* owner = nullptr;
  platform::Transform* anchor = nullptr;
  std::filesystem::path savedRoot;
  std::filesystem::path root;
};

TEST_F(GameFrameParticles, EmptyNameOrMissingTemplateCreatesNothingAndSaysNothing) {
  platform::log::Capture log;
  const size_t before = scene.ObjectCount();
  EXPECT_FALSE(owner->mFireParticle(clGameDefs::cPARTICLE_NULL, {0, 0, 0}));
  EXPECT_FALSE(owner->mFireParticle("", {0, 0, 0}, true));
  EXPECT_FALSE(owner->mFireParticle("FrameTestNoSuchEffect", {0, 0, 0}));
  EXPECT_FALSE(clMonoBase::mFireParticleInWorld(scene, "", {0, 0, 0}));
  EXPECT_EQ(scene.ObjectCount(), before);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameFrameParticles, WorldFireGoesUnderThePlayfieldsParticleFolderAtTheWorldPosition) {
  platform::Handle<platform::Object> fx = owner->mFireParticle("FrameTestSpark", {50, 0, -50});
  ASSERT_TRUE(fx);
  // The effect takes the name it was fired under, not SparkTemplate; mKillParticle later finds
  // effects by that name.
  EXPECT_EQ(fx->Name(), "FrameTestSpark");
  EXPECT_EQ(fx->GetTransform().Parent(), ParticleFolder());
  EXPECT_EQ(fx->GetTransform().Position(), glm::vec3(50, 0, -50));
}

TEST_F(GameFrameParticles, WorldFireBeforeThereIsAPlayfieldStaysARoot) {
  clGameRefs::pPlayfield.Reset();
  platform::Handle<platform::Object> fx = clMonoBase::mFireParticleInWorld(scene, "FrameTestSpark", {5, 6, 7});
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->GetTransform().Parent(), nullptr);
  EXPECT_EQ(fx->GetTransform().Position(), glm::vec3(5, 6, 7));
}

TEST_F(GameFrameParticles, LocalFireGoesUnderTheAnchorOrStaysWhereItWasMade) {
  platform::Handle<platform::Object> fx = owner->mFireParticle("FrameTestSpark", {0, 1, 0}, true);
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->GetTransform().Parent(), anchor);
  EXPECT_EQ(fx->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
  // The anchor stands at (100, 0, 0), so the local offset (0, 1, 0) gives this world position.
  EXPECT_EQ(fx->GetTransform().Position(), glm::vec3(100, 1, 0));

  owner->pParticles.Reset();
  // Without an anchor the requested offset is not applied either, so the effect keeps the
  // template's own position.
  platform::Handle<platform::Object> loose = owner->mFireParticle("FrameTestSpark", {0, 1, 0}, true);
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
  EXPECT_EQ(loose->GetTransform().Position(), glm::vec3(1, 2, 3));  // as the template made it
}

TEST_F(GameFrameParticles, KillImmediatelyDestroysEveryEffectOfThatNameUnderTheAnchor) {
  auto a = owner->mFireParticle("FrameTestSpark", {}, true);
  auto b = owner->mFireParticle("FrameTestLooping", {}, true);
  auto c = owner->mFireParticle("FrameTestSpark", {}, true);
  // This one has the same name but hangs under the playfield, so a kill that works under the
  // anchor must leave it alone.
  auto elsewhere = owner->mFireParticle("FrameTestSpark", {});  // in the world folder
  owner->mKillParticle("FrameTestSpark", true);
  scene.Frame(0.016f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(c);
  EXPECT_TRUE(b);
  EXPECT_TRUE(elsewhere);
  EXPECT_EQ(ChildNames(anchor), (std::vector<std::string>{"FrameTestLooping"}));

  owner->mKillParticle("FrameTestLooping", true);
  scene.Frame(0.016f);
  EXPECT_FALSE(b);
}

TEST_F(GameFrameParticles, KillLetsAKeptEffectDieOutAndDestroysOneWithoutAKeeper) {
  auto looping = owner->mFireParticle("FrameTestLooping", {}, true);
  auto plain = owner->mFireParticle("FrameTestSpark", {}, true);
  ASSERT_TRUE(looping);
  // With false, an effect that has a keeper gets KillLoop once and stays to end by itself; one
  // without a keeper has nothing to end it and is destroyed.
  owner->mKillParticle("FrameTestLooping", false);
  owner->mKillParticle("FrameTestSpark", false);
  scene.Frame(0.016f);
  ASSERT_TRUE(looping);
  EXPECT_EQ(looping->GetComponent<FrameTestLoopKeeper>()->killLoops, 1);
  EXPECT_FALSE(plain);
}

TEST_F(GameFrameParticles, KillWithoutAnAnchorDoesNothing) {
  // The effect stays a child of the anchor; only the owner loses its link to it below, so
  // mKillParticle has nowhere to search.
  auto fx = owner->mFireParticle("FrameTestSpark", {}, true);
  owner->pParticles.Reset();
  owner->mKillParticle("FrameTestSpark", true);
  scene.Frame(0.016f);
  EXPECT_TRUE(fx);
}

TEST(GameFrameMonoBase, WarmUpParksTheObjectOnceAndNotAfterBoot) {
  platform::Scene scene;
  auto* first = scene.CreateObject("First").AddComponent<clMonoBase>();
  EXPECT_EQ(first->pTransform.Get(), &first->GetTransform());
  first->mWarmUp();
  EXPECT_TRUE(first->pWarmUp);
  EXPECT_FALSE(first->GetObject().ActiveSelf());
  // Switched on again by hand, so that a second mWarmUp would show if it parked the object once
  // more.
  first->GetObject().SetActive(true);
  first->mWarmUp();  // already warmed up
  EXPECT_TRUE(first->GetObject().ActiveSelf());

  // pWarmUpDone is a static shared by all clMonoBase objects: once it is set, mWarmUp neither
  // parks the object nor sets its pWarmUp.
  clMonoBase::pWarmUpDone = true;
  auto* late = scene.CreateObject("Late").AddComponent<clMonoBase>();
  late->mWarmUp();
  EXPECT_FALSE(late->pWarmUp);
  EXPECT_TRUE(late->GetObject().ActiveSelf());
  // No fixture restores this static here, and a true value left behind would turn mWarmUp off for
  // later tests.
  clMonoBase::pWarmUpDone = false;
}

}  // namespace
