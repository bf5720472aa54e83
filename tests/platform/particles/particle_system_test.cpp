// Emission, life and death of particle systems driven by scene frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/particles/particle_test_util.h"
#include "platform/particles/particle_system.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"

namespace {

using platform::ParticleSystem;
using platform::Scene;
using platform::particle_test::FramesFor;
using platform::particle_test::kFrame;
using platform::particle_test::MakeSystem;
using platform::particle_test::RunFrames;
using platform::particles::Burst;
using platform::particles::Range;
using platform::particles::SimulationSpace;
using platform::particles::StopBehavior;

// Each burst is {time within the cycle, count}, maxParticles caps the live particles, and expected
// is what should be alive once the due bursts have fired.
struct BurstCase {
  const char* name;
  std::vector<Burst> bursts;
  int maxParticles;
  int expected;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class ParticleBursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(ParticleBursts, EmitTheirCountOncePerCycle) {
  const BurstCase& c = GetParam();
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.bursts = c.bursts;
  ps.maxParticles = c.maxParticles;
  // Ten seconds outlast the 1.9 s that are run, so nothing dies and the live count equals the
  // number emitted.
  ps.startLifetime = 10;
  ps.duration = 2;
  RunFrames(scene, FramesFor(1.5f));  // every burst below is due by now
  EXPECT_EQ(ps.particleCount(), c.expected);
  EXPECT_EQ(static_cast<int>(ps.Particles().size()), c.expected);
  // 90 frames plus these 24 make 1.9 s, just short of the 2 s duration. Running past 2 s would
  // start a second cycle and add the bursts again.
  RunFrames(scene, FramesFor(0.4f));  // still the first cycle: nothing new
  EXPECT_EQ(ps.particleCount(), c.expected);
}

// "Two" has 5 due at 0 s and 7 at 1 s, so 12 by 1.5 s. A burst larger than the room left is cut,
// 30 into 10 giving 10, and a negative count emits nothing. The burst at 2.5 s lies beyond the 2 s
// cycle.
INSTANTIATE_TEST_SUITE_P(ParticleCounts, ParticleBursts,
                         ::testing::Values(BurstCase{"One", {{0, 30}}, 1000, 30},
                                           BurstCase{"Two", {{0, 5}, {1.0f, 7}}, 1000, 12},
                                           BurstCase{"CappedByMaxParticles", {{0, 30}}, 10, 10},
                                           BurstCase{"NoRoomAtAll", {{0, 30}}, 0, 0},
                                           BurstCase{"NegativeCount", {{0, -4}}, 1000, 0},
                                           BurstCase{"AfterTheCycleNeverFires", {{2.5f, 9}}, 1000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cycles start at 0, 0.5 and 1 s and the counts are read halfway through them, at 0.25, 0.75 and
// 1.25 s, so a frame of rounding at a boundary cannot change them.
TEST(ParticleSystem, LoopingRepeatsBurstsEveryCycle) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.bursts = {{0, 4}};
  ps.duration = 0.5f;
  ps.startLifetime = 10;
  RunFrames(scene, FramesFor(0.25f));
  EXPECT_EQ(ps.particleCount(), 4);
  RunFrames(scene, FramesFor(0.5f));
  EXPECT_EQ(ps.particleCount(), 8);
  RunFrames(scene, FramesFor(0.5f));
  EXPECT_EQ(ps.particleCount(), 12);
}

// The runs of 27 and 6 frames put the counts at 0.45 and 0.55 s, on either side of the 0.5 s
// lifetime. With one 3 s cycle no second burst can hide the deaths.
TEST(ParticleSystem, ParticlesDieAfterTheirLifetime) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.bursts = {{0, 5}};
  ps.startLifetime = 0.5f;
  ps.looping = false;
  ps.duration = 3;
  RunFrames(scene, FramesFor(0.45f));
  EXPECT_EQ(ps.particleCount(), 5);
  RunFrames(scene, FramesFor(0.1f));
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.Particles().empty());
}

// The runs of 11, 7 and 7 frames stop at about 0.183, 0.3 and 0.417 s: just before the shortest
// life, in the middle of the range, and just after the longest.
TEST(ParticleSystem, RandomLifetimesStayBetweenTheirBounds) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.bursts = {{0, 200}};
  ps.startLifetime = Range(0.2f, 0.4f);
  RunFrames(scene, FramesFor(0.18f));
  EXPECT_EQ(ps.particleCount(), 200);  // none shorter than 0.2 s
  RunFrames(scene, FramesFor(0.12f));
  const int midway = ps.particleCount();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 200);  // some shorter, some longer than 0.3 s
  RunFrames(scene, FramesFor(0.12f));
  EXPECT_EQ(ps.particleCount(), 0);  // none longer than 0.4 s
}

// Timings in seconds. The test takes 0.05 off delay plus duration and 0.1 off lifetime, so a row
// needs larger values than those.
struct LifeCase {
  const char* name;
  float delay, duration, lifetime;
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class ParticleNonLooping : public ::testing::TestWithParam<LifeCase> {};

// The checks sit 0.05 s on either side of the end of emission and of the last death. NoDelay stops
// emitting at 1 s, checked after 57 and 63 frames (0.95 and 1.05 s); its last particle is gone by
// 1.5 s, checked after 87 and 93 frames (1.45 and 1.55 s).
TEST_P(ParticleNonLooping, AliveUntilDelayPlusDurationPlusLifetime) {
  const LifeCase& c = GetParam();
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.looping = false;
  // One birth every 0.025 s, so the last particle is born close enough to the end of emission to
  // be alive at the check 0.05 s before the final death.
  ps.rateOverTime = 40;
  ps.startDelay = c.delay;
  ps.duration = c.duration;
  ps.startLifetime = c.lifetime;
  const float emitEnd = c.delay + c.duration;
  RunFrames(scene, FramesFor(emitEnd - 0.05f));
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_GT(ps.particleCount(), 0);
  RunFrames(scene, FramesFor(0.1f));
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());  // the last ones still fly
  RunFrames(scene, FramesFor(c.lifetime - 0.1f));
  EXPECT_TRUE(ps.IsAlive());
  RunFrames(scene, FramesFor(0.1f));
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_EQ(ps.particleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(ParticleTimings, ParticleNonLooping,
                         ::testing::Values(LifeCase{"NoDelay", 0, 1, 0.5f}, LifeCase{"Delayed", 0.5f, 1, 0.5f},
                                           LifeCase{"LongLives", 0, 0.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, StopEmittingLetsLiveParticlesFinish) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.rateOverTime = 50;
  ps.startLifetime = 1;
  RunFrames(scene, FramesFor(0.5f));
  const int before = ps.particleCount();
  EXPECT_NEAR(before, 25, 1);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  int last = before;
  // Looked at frame by frame, since a single count at the end could miss a rise in between. These
  // 27 frames bring the oldest particle to about 0.95 s, still short of its one second.
  for (int i = 0; i < FramesFor(0.45f); ++i) {
    scene.Frame(kFrame);
    EXPECT_LE(ps.particleCount(), last);  // nothing new
    last = ps.particleCount();
  }
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_TRUE(ps.IsAlive());
  // The youngest was born at the stop and lives one second.
  RunFrames(scene, FramesFor(0.6f));
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

// Play() has to begin the cycle at time 0 again. Had it gone on from where the system stopped, the
// burst at 0 would already be past and the count would stay 0.
TEST(ParticleSystem, StopAndClearEndsAtOnceAndPlayStartsOver) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.bursts = {{0, 6}};
  RunFrames(scene, 3);
  ASSERT_EQ(ps.particleCount(), 6);
  ps.Stop(StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  RunFrames(scene, 3);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  RunFrames(scene, 1);
  EXPECT_EQ(ps.particleCount(), 6);  // the burst of the new cycle
}

TEST(ParticleSystem, StartDelayHoldsTheFirstEmission) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.startDelay = 0.5f;
  ps.bursts = {{0, 10}};
  ps.startLifetime = 5;
  RunFrames(scene, FramesFor(0.45f));
  EXPECT_EQ(ps.particleCount(), 0);
  // A system waiting out its delay counts as playing and alive although it has no particles yet.
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  RunFrames(scene, FramesFor(0.1f));
  EXPECT_EQ(ps.particleCount(), 10);
  // Only the first cycle waits.
  ps.duration = 0.2f;
  // The first cycle began at 0.5 s, so with the shortened duration the second begins at 0.7 s and
  // its burst is in by 0.75 s. Had the delay applied again, the count would still be 10.
  RunFrames(scene, FramesFor(0.2f));
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST(ParticleSystem, MaxParticlesCapsRateBurstsAndEmit) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.maxParticles = 25;
  ps.rateOverTime = 1000;
  ps.bursts = {{0, 40}};
  ps.startLifetime = 10;
  // About 17 particles are due per frame on top of the burst of 40, so the cap is pressed from the
  // start and is checked after each frame, not just at the end.
  for (int i = 0; i < 30; ++i) {
    scene.Frame(kFrame);
    EXPECT_LE(ps.particleCount(), 25);
  }
  EXPECT_EQ(ps.particleCount(), 25);
  // Emit() adds at once, without a frame, and is cut to the room left: none while 25 are alive,
  // all 3 after Clear().
  ps.Emit(100);
  EXPECT_EQ(ps.particleCount(), 25);
  ps.Clear();
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST(ParticleSystem, RateOverTimeSpreadsParticlesOverTheFrames) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.rateOverTime = 30;
  ps.startLifetime = 10;
  ps.startSpeed = 1;
  ps.shape = platform::particles::ShapeType::Cone;
  // Zero angle and zero radius send the particles from one point along +z, so at speed 1 a
  // particle's distance equals its age.
  ps.shapeAngle = 0;
  ps.shapeRadius = 0;
  RunFrames(scene, 60);
  EXPECT_NEAR(ps.particleCount(), 30, 1);
  // Each particle is as old as it should be: straight along +z at speed 1,
  // no two at the same distance.
  std::vector<float> z;
  for (const auto& p : ps.Particles()) z.push_back(p.position.z);
  std::sort(z.begin(), z.end());
  // Births at 30 per second are 1/30 s apart, hence the same gap in z. The tolerance is well below
  // the 1/60 a particle covers in a frame, so an age wrong by one frame fails.
  for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], 1.0f / 30, 0.005f);
  EXPECT_LE(z.back(), 1.0f + 1e-4f);
}

TEST(ParticleSystem, ZeroDurationLoopStillAdvances) {
  // A zero-length cycle would never end the frame; cycles are at least 0.05 s.
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.duration = 0;
  ps.bursts = {{0, 1}};
  ps.startLifetime = 10;
  RunFrames(scene, 60);
  EXPECT_NEAR(ps.particleCount(), 20, 1);
}

TEST(ParticleSystem, PauseFreezesAndPlayResumes) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.rateOverTime = 20;
  ps.startSpeed = 2;
  ps.startLifetime = 0.5f;
  RunFrames(scene, 20);
  ps.Pause();
  EXPECT_TRUE(ps.IsPaused());
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  // This is a copy, so the later reads are compared with the state at the pause and not with
  // themselves.
  const auto frozen = ps.Particles();
  RunFrames(scene, 60);  // longer than any particle lives
  ASSERT_EQ(ps.Particles().size(), frozen.size());
  for (size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(ps.Particles()[i].position, frozen[i].position);
  ps.Play();
  EXPECT_TRUE(ps.IsPlaying());
  RunFrames(scene, 1);
  EXPECT_NE(ps.Particles()[0].position, frozen[0].position);
}

// Frame() still runs with its usual step, but a time scale of 0 leaves no scaled time to simulate.
// At rate 20 the 30 frames would otherwise bring about ten births.
TEST(ParticleSystem, TimeScaleStopsTheSimulation) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.rateOverTime = 20;
  RunFrames(scene, 10);
  const int count = ps.particleCount();
  scene.GetTime().timeScale = 0;
  RunFrames(scene, 30);
  EXPECT_EQ(ps.particleCount(), count);
}

TEST(ParticleSystem, InactiveObjectDoesNotSimulateAndReplaysWhenEnabledAgain) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.looping = false;
  ps.duration = 0.2f;
  ps.bursts = {{0, 3}};
  ps.startLifetime = 0.1f;
  RunFrames(scene, 30);
  // The system must have run out first, or the replay below could not be told from the first run.
  ASSERT_FALSE(ps.IsAlive());
  ps.GetObject().SetActive(false);
  ps.GetObject().SetActive(true);  // playOnAwake plays it again
  EXPECT_TRUE(ps.IsPlaying());
  RunFrames(scene, 1);
  EXPECT_EQ(ps.particleCount(), 3);
}

// Both expectations are in world axes, because Particles() reports world positions in either
// space.
struct SpaceCase {
  const char* name;
  SimulationSpace space;
  glm::vec3 afterMove;    // world position of a still particle once the parent moved
  glm::vec3 flightAfter;  // direction of a flying particle once the parent turned
};
void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class ParticleSimulationSpace : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ParticleSimulationSpace, ParentMotionMovesOnlyLocalParticles) {
  const SpaceCase& c = GetParam();
  Scene scene;
  auto& parent = scene.CreateObject("Parent");
  ParticleSystem& still = MakeSystem(scene, &parent.GetTransform());
  ParticleSystem& flying = MakeSystem(scene, &parent.GetTransform());
  for (ParticleSystem* ps : {&still, &flying}) {
    ps->simulationSpace = c.space;
    ps->shape = platform::particles::ShapeType::Cone;
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startLifetime = 100;
    ps->bursts = {{0, 1}};
  }
  still.startSpeed = 0;
  flying.startSpeed = 1;
  RunFrames(scene, 1);
  ASSERT_EQ(still.Particles().size(), 1u);
  ASSERT_EQ(flying.Particles().size(), 1u);
  EXPECT_NEAR(glm::length(still.Particles()[0].position), 0, 1e-5);

  parent.GetTransform().SetPosition({10, 0, 0});
  // Read straight after the move, without a frame in between.
  const glm::vec3 p = still.Particles()[0].position;
  EXPECT_NEAR(p.x, c.afterMove.x, 1e-4);
  EXPECT_NEAR(p.y, c.afterMove.y, 1e-4);
  EXPECT_NEAR(p.z, c.afterMove.z, 1e-4);

  // Turn the parent a quarter round y: a local particle's +z flight turns to +x.
  parent.GetTransform().SetPosition({0, 0, 0});
  const glm::vec3 start = flying.Particles()[0].position;
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  RunFrames(scene, 30);
  const glm::vec3 moved = flying.Particles()[0].position;
  // A local particle's starting point swings with the parent, so it is taken through the turned
  // transform before subtracting. From (0, 0, s) the turn puts it at (s, 0, 0), and half a second
  // of flight ends at (s + 0.5, 0, 0): direction (1, 0, 0). A world particle goes from (0, 0, s)
  // to (0, 0, s + 0.5): direction (0, 0, 1).
  const glm::vec3 flight = glm::normalize(moved - (c.space == SimulationSpace::Local
                                                       ? parent.GetTransform().TransformPoint({0, 0, start.z})
                                                       : start));
  EXPECT_NEAR(flight.x, c.flightAfter.x, 1e-3);
  EXPECT_NEAR(flight.y, c.flightAfter.y, 1e-3);
  EXPECT_NEAR(flight.z, c.flightAfter.z, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(ParticleSpaces, ParticleSimulationSpace,
                         ::testing::Values(SpaceCase{"Local", SimulationSpace::Local, {10, 0, 0}, {1, 0, 0}},
                                           SpaceCase{"World", SimulationSpace::World, {0, 0, 0}, {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gravity applied in the object's own axes would, after the quarter turn round x, pull along z and
// fail the check on z.
TEST(ParticleSystem, GravityPullsWorldDownWhateverTheRotation) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.GetTransform().SetLocalEulerAngles({90, 0, 0});
  ps.shape = platform::particles::ShapeType::Point;
  ps.startSpeed = 0;
  ps.gravityModifier = 1;
  ps.startLifetime = 10;
  ps.bursts = {{0, 1}};
  RunFrames(scene, 60);
  ASSERT_EQ(ps.Particles().size(), 1u);
  const glm::vec3 p = ps.Particles()[0].position;
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-3);
  EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.2f);  // about ½ g t² after one second
}

// Curves scale the start values. At half life the size is 2 × 0.5 = 1, alpha 1 × 0.5 = 0.5, and
// green stays 0.5 × 1. Rotation is set in degrees but read in radians: 90 + 180 × 0.5 = 180
// degrees.
TEST(ParticleSystem, SizeAndColourFollowTheirCurvesOverLife) {
  Scene scene;
  ParticleSystem& ps = MakeSystem(scene);
  ps.startLifetime = 1;
  ps.startSize = 2;
  ps.startColor = {1, 0.5f, 0, 1};
  ps.sizeOverLifetime = {{0, 1}, {1, 0}};
  ps.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  ps.startRotation = 90;
  ps.angularVelocity = 180;
  ps.bursts = {{0, 1}};
  RunFrames(scene, 30);
  ASSERT_EQ(ps.Particles().size(), 1u);
  const auto& p = ps.Particles()[0];
  EXPECT_NEAR(p.size, 1.0f, 0.02f);
  EXPECT_NEAR(p.color.x, 1.0f, 1e-5);
  EXPECT_NEAR(p.color.y, 0.5f, 1e-5);
  EXPECT_NEAR(p.color.w, 0.5f, 0.02f);
  EXPECT_NEAR(p.rotation, glm::radians(90.0f + 90.0f), 0.02f);
}

// The shared generator is seeded before the scene and system exist, so whatever they draw from it
// follows the seed. MakeSystem would pin randomSeed to 1234, so the component is added directly.
std::vector<glm::vec3> RunSeeded(uint64_t seed) {
  platform::random().Seed(seed);
  Scene scene;
  auto* ps = scene.CreateObject("Effect").AddComponent<ParticleSystem>();
  ps->shape = platform::particles::ShapeType::Sphere;
  ps->startSpeed = Range(1, 3);
  ps->rateOverTime = 50;
  RunFrames(scene, 40);
  std::vector<glm::vec3> out;
  for (const auto& p : ps->Particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleSystem, RunsRepeatFromTheSeed) {
  const auto a = RunSeeded(77);
  const auto b = RunSeeded(77);
  const auto c = RunSeeded(78);
  // Two empty runs would compare equal and prove nothing.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
