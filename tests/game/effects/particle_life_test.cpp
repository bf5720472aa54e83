// The life-time keeper of particle effects: when an effect removes itself,
// the two kinds of kill request, and the particle helpers reaching it.
#include <gtest/gtest.h>

#include <string>

#include "game/core/clMonoBase.h"
#include "game/effects/clAutoDestructParticleSystem.h"
#include "game/effects/effects_test_util.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// Frames of an exact binary step, so the time stamps compare exactly.
constexpr float kStep = 0.125f;

// An effect of two systems: "Core" lasts 1 + 0.5 + 0.25 = 1.75 s, "Sparks"
// (a random life time up to 0.75) 0.5 + 0.75 = 1.25 s.
std::string EffectJson(bool keeperAutoDestruct, bool coreAuto, bool sparksAuto) {
  // Writes the flags as JSON literals. Both systems loop, so neither stops emitting by itself and
  // an end seen in a test comes from the keeper.
  auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
  return R"({ "name": "Burst", "components": [ { "type": "clAutoDestructParticleSystem", "autoDestruct": )" +
         b(keeperAutoDestruct) + R"(, "particles": [
             { "particleSystem": "Core", "autoDestruct": )" + b(coreAuto) + R"( },
             { "particleSystem": "Sparks", "autoDestruct": )" + b(sparksAuto) + R"( } ] } ],
    "children": [
      { "name": "Core", "components": [ { "type": "ParticleSystem", "duration": 1, "startLifetime": 0.5,
          "startDelay": 0.25, "looping": true, "rateOverTime": 20 } ] },
      { "name": "Sparks", "components": [ { "type": "ParticleSystem", "duration": 0.5,
          "startLifetime": [0.25, 0.75], "looping": true } ] } ] })";
}

class EffectsParticleLife : public ::testing::Test {
 protected:
  // Returns a handle and not a pointer, because effects remove themselves: the handle turns false
  // once the object is gone, which is how the tests see the end. A template that fails to parse or
  // build gives an empty handle.
  platform::Handle<platform::Object> Spawn(const std::string& json) {
    auto t = platform::templates::Parse(json, "Test/Effect");
    EXPECT_TRUE(t);
    platform::Object* o = t ? platform::templates::Instantiate(scene, t) : nullptr;
    return o ? o->GetHandle() : platform::Handle<platform::Object>();
  }
  // The reference is good only while the effect lives, so it is fetched again after frames have
  // run.
  static clAutoDestructParticleSystem& Keeper(platform::Object& o) {
    return *o.GetComponent<clAutoDestructParticleSystem>();
  }
  static platform::ParticleSystem& System(platform::Object& o, const char* name) {
    return *o.FindChild(name)->GetComponent<platform::ParticleSystem>();
  }
  // Runs frames until `frames` have passed since the scene started.
  void RunTo(int frames) {
    while (static_cast<int>(scene.GetTime().frameCount) < frames) scene.Frame(kStep);
  }
  platform::Scene scene;
};

// No frame has run yet: the finish times are worked out while the effect is built. For a random
// life time the upper bound counts, so Sparks gets 0.5 + 0.75 and not a value rolled between.
TEST_F(EffectsParticleLife, TheTemplateSetsTheRecordsAndTheirFinishTimes) {
  auto fx = Spawn(EffectJson(true, true, false));
  ASSERT_TRUE(fx);
  const auto& records = Keeper(*fx).particles;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].particleSystem.Get(), &System(*fx, "Core"));
  EXPECT_TRUE(records[0].autoDestruct);
  EXPECT_FALSE(records[1].autoDestruct);
  EXPECT_FLOAT_EQ(records[0].estimatedAutoDestructLifeTime, 1.75f);
  EXPECT_FLOAT_EQ(records[1].estimatedAutoDestructLifeTime, 1.25f);
  for (const auto& r : records) EXPECT_FALSE(r.isDead || r.taggedForDestruction || r.forceTimeToLive);
}

// The keeper's own autoDestruct is on here, but it only acts once every record is dead, and
// neither record may die by itself.
TEST_F(EffectsParticleLife, SystemsWithoutAutoDestructAndNoKillRequestLiveForever) {
  auto fx = Spawn(EffectJson(true, false, false));
  RunTo(400);  // 50 s
  ASSERT_TRUE(fx);
  EXPECT_TRUE(System(*fx, "Core").emissionEnabled);
}

// A record dies when the time is strictly past its finish. Frame 10 is exactly 1.25 s, so Sparks
// lives until frame 11 at 1.375 s. The effect then waits for its last record: Core reaches 1.75 s
// in frame 14 and is past it in frame 15.
TEST_F(EffectsParticleLife, AutoDestructRecordsDieAfterTheirCycleAndThenTheEffectGoes) {
  auto fx = Spawn(EffectJson(true, true, true));
  RunTo(10);  // 1.25 s: Sparks is not yet past its time
  ASSERT_TRUE(fx);
  EXPECT_FALSE(Keeper(*fx).particles[1].isDead);
  RunTo(11);
  EXPECT_TRUE(Keeper(*fx).particles[1].isDead);
  EXPECT_FALSE(System(*fx, "Sparks").emissionEnabled);
  RunTo(14);  // 1.75 s: Core's time, not past it
  ASSERT_TRUE(fx);
  RunTo(15);
  EXPECT_FALSE(fx);
}

// Frame 40 is 5 s, long past both finish times. The records are dead and emission is off, yet the
// object stays because the keeper's flag is off.
TEST_F(EffectsParticleLife, WithoutTheKeepersAutoDestructDeadSystemsOnlyStopEmitting) {
  auto fx = Spawn(EffectJson(false, true, true));
  RunTo(40);
  ASSERT_TRUE(fx);
  EXPECT_TRUE(Keeper(*fx).particles[0].isDead);
  EXPECT_FALSE(System(*fx, "Core").emissionEnabled);
}

// Neither record had autoDestruct set. KillLoop turns it on, stops looping and emission, and
// counts a full cycle from the moment of the call and not from the effect's start.
TEST_F(EffectsParticleLife, KillLoopLetsEverySystemDieOutOneCycleLater) {
  auto fx = Spawn(EffectJson(true, false, false));
  RunTo(40);  // 5 s
  ASSERT_TRUE(fx);
  Keeper(*fx).KillLoop();
  platform::ParticleSystem& core = System(*fx, "Core");
  EXPECT_FALSE(core.looping);
  EXPECT_EQ(core.rateOverTime, 0);
  EXPECT_TRUE(Keeper(*fx).particles[0].taggedForDestruction);
  EXPECT_TRUE(Keeper(*fx).particles[0].autoDestruct);
  // Core: 5 + 1.75 = 6.75 s; the effect goes in the first frame past it.
  RunTo(54);
  ASSERT_TRUE(fx);
  RunTo(55);
  EXPECT_FALSE(fx);
}

// The first call at 1 s sets Core's finish to 1 + 1.75 = 2.75 s. If the second call at 2 s counted
// again, it would be 3.75 s and the effect would still be there in frame 23.
TEST_F(EffectsParticleLife, ASecondKillLoopDoesNotPostponeTheFirst) {
  auto fx = Spawn(EffectJson(true, false, false));
  RunTo(8);  // 1 s
  Keeper(*fx).KillLoop();
  RunTo(16);  // 2 s
  Keeper(*fx).KillLoop();
  EXPECT_FLOAT_EQ(Keeper(*fx).particles[0].estimatedAutoDestructLifeTime, 2.75f);
  RunTo(23);  // 2.875 s
  EXPECT_FALSE(fx);
}

// The given time replaces the cycle of 100 + 5 s: tagged at 0.5 s with 2 s to live, the record is
// due at 2.5 s. Here reaching the time is enough, so the effect goes in frame 20 itself, whereas
// the cycle check waits for the frame after.
TEST_F(EffectsParticleLife, KillLoopWithATimeEndsTheEffectThatLongAfterWhateverItsDuration) {
  auto fx = Spawn(R"({ "name": "Long", "components": [ { "type": "clAutoDestructParticleSystem",
      "particles": [ { "particleSystem": "S", "autoDestruct": false } ] } ],
      "children": [ { "name": "S", "components": [ { "type": "ParticleSystem", "duration": 100,
          "startLifetime": 5 } ] } ] })");
  RunTo(4);  // 0.5 s
  Keeper(*fx).KillLoop(2.0f);
  const clParticleData& record = Keeper(*fx).particles[0];
  EXPECT_TRUE(record.forceTimeToLive);
  EXPECT_FLOAT_EQ(record.deathTagTimeStamp, 0.5f);
  EXPECT_FLOAT_EQ(record.lifeTime, 2.0f);
  RunTo(19);  // 2.375 s
  ASSERT_TRUE(fx);
  RunTo(20);  // 2.5 s: exactly 2 s later
  EXPECT_FALSE(fx);
}

TEST_F(EffectsParticleLife, ARecordWithoutASystemIsDeadFromTheStartAndSaysSo) {
  // Has to exist before Spawn, since the warning is written while the effect is being built.
  platform::log::Capture log;
  auto fx = Spawn(R"({ "name": "Empty", "components": [ { "type": "clAutoDestructParticleSystem",
      "particles": [ { "autoDestruct": false } ] } ] })");
  ASSERT_TRUE(fx);
  EXPECT_TRUE(log.Contains("Warning: No Particle System Attached! System Disabled."));
  EXPECT_TRUE(Keeper(*fx).particles[0].isDead);
  // Killing it is ignored; a timed kill just tags it.
  Keeper(*fx).KillLoop();
  EXPECT_FALSE(Keeper(*fx).particles[0].taggedForDestruction);
  // With its only record dead from the start, the effect goes in the very first frame.
  RunTo(1);
  EXPECT_FALSE(fx);
}

// Both records have autoDestruct off, so only the loss of their systems can end them. The keeper
// notices a loss in the next frame: Core alone still holds the effect, and once it is gone too the
// effect follows.
TEST_F(EffectsParticleLife, ASystemDestroyedFromOutsideCountsAsDead) {
  auto fx = Spawn(EffectJson(true, false, false));
  RunTo(2);
  scene.DestroyImmediate(fx->FindChild("Sparks"));
  RunTo(3);
  ASSERT_TRUE(fx);
  EXPECT_TRUE(Keeper(*fx).particles[1].isDead);
  EXPECT_FALSE(Keeper(*fx).particles[0].isDead);
  scene.DestroyImmediate(fx->FindChild("Core"));
  RunTo(4);
  EXPECT_FALSE(fx);
}

class EffectsParticleHelpers : public EffectsParticleLife {
 protected:
  // The template is stored with the PAR_ prefix while the tests fire it by the bare name, so the
  // helper adds folder and prefix. Fired effects are parented to pParticles, which is why the
  // anchor has to be set first.
  void SetUp() override {
    resources.Write("Particles/PAR_EffectsTestBurst", EffectJson(true, false, false));
    owner = scene.CreateObject("Owner").AddComponent<clMonoBase>();
    anchor = &scene.CreateObject("Anchor", &owner->GetTransform()).GetTransform();
    owner->pParticles = anchor->GetHandle();
  }
  effects_test::TempResources resources;
  clMonoBase* owner = nullptr;
  platform::Transform* anchor = nullptr;
};

TEST_F(EffectsParticleHelpers, ASoftKillByNameReachesTheKeeperAndTheEffectDiesOut) {
  auto fx = owner->mFireParticle("EffectsTestBurst", {0, 0, 0}, true);
  ASSERT_TRUE(fx);
  ASSERT_EQ(fx->GetTransform().Parent(), anchor);
  RunTo(8);  // 1 s
  owner->mKillParticle("EffectsTestBurst", false);
  ASSERT_TRUE(fx);
  EXPECT_TRUE(Keeper(*fx).particles[0].taggedForDestruction);
  EXPECT_FALSE(System(*fx, "Core").looping);
  RunTo(22);  // 2.75 s
  ASSERT_TRUE(fx);
  RunTo(23);
  EXPECT_FALSE(fx);
}

TEST_F(EffectsParticleHelpers, AnImmediateKillRemovesTheEffectAtTheEndOfTheFrame) {
  auto fx = owner->mFireParticle("EffectsTestBurst", {0, 0, 0}, true);
  ASSERT_TRUE(fx);
  // The handle is checked only after a frame, because the removal is carried out at the frame's
  // end and not inside this call.
  owner->mKillParticle("EffectsTestBurst", true);
  RunTo(1);
  EXPECT_FALSE(fx);
}

}  // namespace
