// Props that bob, trail, rotate and move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/effects/SimpleRotator.h"
#include "game/effects/Movement.h"
#include "game/effects/clBuoyancy.h"
#include "game/effects/clEffectsCommon.h"
#include "game/effects/clManualTrail.h"
#include "game/effects/clRotateOverTime.h"
#include "game/effects/effects_test_util.h"
#include "game/core/clGameDefs.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/templates/template.h"

namespace {

// Checks the components that make props bob, trail, spin and drift, along with the shared effects
// helpers. Most tests put a prop into a scene, set its fields before the first frame, step the
// scene by this fixed amount and compare the transform or line with a pose worked out by hand. An
// eighth of a second is exact in binary, so eight frames add up to one second without rounding.
// Random draws behind ranges and directions are seeded, which makes a result repeat from run to
// run. Bobbing also depends on where the main camera stands, so its fixture keeps one to move or
// destroy.
constexpr float kStep = 0.125f;

// Compares the straight distance between the points, not each axis by itself; a distance equal to
// the tolerance still passes.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  return glm::length(a - b) <= tolerance;
}

// Shared helpers.

TEST(EffectsHelpers, PingPongTurnsExactlyAtBothEnds) {
  float elapsed = 0.5f, direction = 1;
  // Each row is the state after one more step of 0.25 on a length of 1. From 0.5 the second step
  // reaches 1.0 and flips the direction in that same call, so the third already goes back to 0.75.
  const struct {
    float elapsed;
    float direction;
  } expected[] = {{0.75f, 1}, {1.0f, -1}, {0.75f, -1}, {0.5f, -1}, {0.25f, -1}, {0.0f, 1}, {0.25f, 1}};
  for (const auto& e : expected) {
    effects::PingPong(elapsed, direction, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(elapsed, e.elapsed);
    EXPECT_EQ(direction, e.direction);
  }
  // A step past the end stops on it.
  elapsed = 0.9f;
  direction = 1;
  // 0.9 plus 0.5 would be 1.4. The value is cut to 1.0 and not reflected to 0.6, and the direction
  // flips.
  effects::PingPong(elapsed, direction, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(elapsed, 1.0f);
  EXPECT_EQ(direction, -1);
}

TEST(EffectsHelpers, SmoothDampApproachesWithoutOvershootAndHoldsStillWithoutTime) {
  // The velocity is passed in again on each call and carries the motion from step to step, so
  // every separate motion here has its own.
  glm::vec3 p(0), v(0);
  const glm::vec3 target(10, 0, -4);
  float lastDistance = glm::length(target - p);
  // 200 steps of a sixtieth are about 3.3 seconds, some eleven times the smoothing time of 0.3,
  // which leaves room to settle.
  for (int i = 0; i < 200; ++i) {
    p = effects::SmoothDamp(p, target, v, 0.3f, 1.0f / 60.0f);
    const float d = glm::length(target - p);
    // The distance may not grow from one step to the next beyond rounding, which rules out
    // swinging around the target as well as passing it.
    ASSERT_LE(d, lastDistance + 1e-5f) << i;
    ASSERT_LE(p.x, 10.0f + 1e-4f);
    lastDistance = d;
  }
  EXPECT_TRUE(Near(p, target, 1e-3f));
  // No time, no move.
  glm::vec3 q(1, 2, 3), w(4, 0, 0);
  // The velocity passed in is not zero, yet a step of no time has to return the very same
  // position; hence the exact comparison.
  EXPECT_EQ(effects::SmoothDamp(q, target, w, 0.3f, 0), q);
  // A huge step lands on the target, not beyond.
  glm::vec3 r(0), u(0);
  // A step of 100 seconds is a thousand smoothing times.
  EXPECT_TRUE(Near(effects::SmoothDamp(r, target, u, 0.1f, 100.0f), target, 1e-3f));
}

TEST(EffectsHelpers, TheMainCameraIsLookedUpAgainOnceTheOneFoundNoLongerFits) {
  // Each case changes the first camera in one way after it has been found. The lambdas capture
  // nothing, so they fit the plain function pointer and get the scene and object as arguments.
  const struct {
    const char* change;
    void (*apply)(platform::Scene&, platform::Object&);
    bool firstStays;
  } cases[] = {
      {"none", [](platform::Scene&, platform::Object&) {}, true},
      {"destroyed", [](platform::Scene& s, platform::Object& o) { s.DestroyImmediate(&o); }, false},
      {"camera switched off",
       [](platform::Scene&, platform::Object& o) { o.GetComponent<platform::Camera>()->SetEnabled(false); }, false},
      {"object switched off", [](platform::Scene&, platform::Object& o) { o.SetActive(false); }, false},
      {"tag taken away", [](platform::Scene&, platform::Object& o) { o.SetTag("Untagged"); }, false},
  };
  const auto makeCamera = [](platform::Scene& s, const char* name) -> platform::Object& {
    platform::Object& o = s.CreateObject(name);
    o.SetTag(clGameDefs::cTAG_CAMERA);
    o.AddComponent<platform::Camera>();
    return o;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    platform::Scene scene;
    platform::Object& first = makeCamera(scene, "First");
    platform::Transform* firstTransform = &first.GetTransform();
    // This lookup has to come before the change, so that there is an earlier result which may no
    // longer fit.
    ASSERT_EQ(effects::MainCameraTransform(scene), firstTransform);
    c.apply(scene, first);
    // The second camera is a valid choice in every case. With no change the first must still win;
    // otherwise the lookup has to move on to this one.
    platform::Object& second = makeCamera(scene, "Second");
    EXPECT_EQ(effects::MainCameraTransform(scene), c.firstStays ? firstTransform : &second.GetTransform());
    // Another scene has a camera of its own.
    {
      // Both scenes are alive here, so a result found for one must not be handed out for the
      // other.
      platform::Scene other;
      platform::Object& own = makeCamera(other, "Other");
      EXPECT_EQ(effects::MainCameraTransform(other), &own.GetTransform());
    }
    scene.DestroyImmediate(&second);
    if (!c.firstStays) {
      // The changed first camera must not be taken as a fallback once the second is gone.
      EXPECT_EQ(effects::MainCameraTransform(scene), nullptr);
    }
  }
}

// Bobbing.

class EffectsBuoyancy : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed gives the props the same draws on each run.
    platform::random().Seed(77);
    cameraObject = &scene.CreateObject("Main Camera");
    // The camera starts at the origin, so a prop's z position is also its distance ahead.
    cameraObject->SetTag(clGameDefs::cTAG_CAMERA);
    cameraObject->AddComponent<platform::Camera>();
  }
  clBuoyancy& Prop(const glm::vec3& position) {
    platform::Object& o = scene.CreateObject("Buoy");
    o.GetTransform().SetPosition(position);
    auto& b = *o.AddComponent<clBuoyancy>();
    b.dip = true;
    b.axisTiltZ = true;
    return b;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kStep);
  }
  effects_test::SavedRandom savedRandom;
  platform::Scene scene;
  platform::Object* cameraObject = nullptr;
};

TEST_F(EffectsBuoyancy, ItDrawsItsRangesOnceAndBobsWithinThemAroundItsStartPose) {
  clBuoyancy& b = Prop({0, 2, 50});
  b.GetTransform().SetLocalEulerAngles({0, 30, 5});
  Frames(1);
  // Apart from the two switches set in Prop, the fields keep their defaults, so these are the
  // bounds of a default prop.
  EXPECT_GE(b.finalDipRange, 0.3f);
  EXPECT_LE(b.finalDipRange, 0.4f);
  EXPECT_GE(b.finalTiltRangeZ, 2.0f);
  EXPECT_LE(b.finalTiltRangeZ, 2.2f);
  EXPECT_GE(b.finalInterpTime, 1.0f);
  EXPECT_LE(b.finalInterpTime, 1.5f);
  EXPECT_GE(b.finalInterpTimeRot, 1.0f);
  EXPECT_LE(b.finalInterpTimeRot, 1.5f);
  EXPECT_NEAR(b.origPosY, 2.0f, 1e-5f);
  EXPECT_NEAR(b.origRotZ, 5.0f, 1e-3f);
  // Both timers started at half their period going forward.
  EXPECT_FLOAT_EQ(b.elapsedTime, b.finalInterpTime * 0.5f + kStep);
  // The period is at least 1 second, so half of it plus one step cannot reach the end: with 1.0 it
  // is 0.625. No turn has happened yet.
  EXPECT_EQ(b.dir, 1);

  float low = 1e9f, high = -1e9f, tiltLow = 1e9f, tiltHigh = -1e9f;
  // 200 frames are 25 seconds. A way there and back takes at most twice 1.5 seconds, so the prop
  // completes at least eight full swings.
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    const platform::Transform& tr = b.GetTransform();
    low = std::min(low, tr.LocalPosition().y);
    high = std::max(high, tr.LocalPosition().y);
    const float z = tr.LocalEulerAngles().z;
    tiltLow = std::min(tiltLow, z);
    tiltHigh = std::max(tiltHigh, z);
    // Dipping may change only y and tilting only the z angle; the rest of the start pose has to
    // stay.
    ASSERT_NEAR(tr.LocalPosition().x, 0, 1e-5f);
    ASSERT_NEAR(tr.LocalPosition().z, 50, 1e-5f);
    ASSERT_NEAR(tr.LocalEulerAngles().y, 30, 1e-2f);
  }
  EXPECT_GE(low, 2 - b.finalDipRange - 1e-4f);
  EXPECT_LE(high, 2 + b.finalDipRange + 1e-4f);
  // Staying inside the range is not enough, since a prop that stands still would do so too. It
  // must also come within a tenth of the range of both ends.
  EXPECT_LT(low, 2 - b.finalDipRange * 0.9f);
  EXPECT_GT(high, 2 + b.finalDipRange * 0.9f);
  EXPECT_GE(tiltLow, 5 - b.finalTiltRangeZ - 1e-2f);
  EXPECT_LE(tiltHigh, 5 + b.finalTiltRangeZ + 1e-2f);
  // The full swing is twice the range, so 1.8 asks for nine tenths of it.
  EXPECT_GT(tiltHigh - tiltLow, b.finalTiltRangeZ * 1.8f);
}

TEST_F(EffectsBuoyancy, APropFarAheadWaitsAndDrawsNewRangesWhenTheCameraComesNear) {
  clBuoyancy& b = Prop({0, 2, 150});
  Frames(10);
  // The flag stays set for as long as the prop waits, which is why the draw happens on arrival and
  // not at the start.
  EXPECT_TRUE(b.getNewValues);
  EXPECT_EQ(b.GetTransform().Position(), glm::vec3(0, 2, 150));

  // The prop is lifted while it waits. Finding 7 and not 2 as its origin proves that the pose is
  // read when it comes in range.
  b.GetTransform().SetPosition({0, 7, 150});
  // The camera now stands 50 units before the prop, the same distance at which the previous test
  // saw one bob.
  cameraObject->GetTransform().SetPosition({0, 0, 100});
  Frames(1);
  EXPECT_FALSE(b.getNewValues);
  EXPECT_NEAR(b.origPosY, 7, 1e-5f);  // the pose it had when it came in range
  Frames(4);
  EXPECT_NE(b.GetTransform().Position().y, 7.0f);
}

TEST_F(EffectsBuoyancy, APropBehindTheCameraFreezesInItsLastPose) {
  clBuoyancy& b = Prop({0, 2, 20});
  Frames(3);
  // The camera passes the prop and leaves it ten units behind.
  cameraObject->GetTransform().SetPosition({0, 0, 30});
  // The pose is recorded after a frame with the camera already past, so only motion after the
  // freeze would show up.
  Frames(1);
  const glm::vec3 frozen = b.GetTransform().Position();
  const glm::quat frozenRotation = b.GetTransform().Rotation();
  Frames(20);
  EXPECT_EQ(b.GetTransform().Position(), frozen);
  EXPECT_EQ(b.GetTransform().Rotation(), frozenRotation);
  // Unlike a prop still waiting far ahead, a frozen one keeps the values it has drawn.
  EXPECT_FALSE(b.getNewValues);
}

TEST_F(EffectsBuoyancy, WithoutCameraRangeOrWithoutACameraItAlwaysBobs) {
  clBuoyancy& far = Prop({0, 0, 5000});
  // At 5000 units this prop is far beyond the 150 that already kept another one waiting, so it
  // moves only because the range check is off.
  far.useCamRange = false;
  Frames(3);
  EXPECT_NE(far.GetTransform().Position().y, 0.0f);

  scene.DestroyImmediate(cameraObject);
  // This one keeps useCamRange at its default; the missing camera alone has to let it bob.
  clBuoyancy& lone = Prop({0, 0, 5000});
  Frames(3);
  EXPECT_NE(lone.GetTransform().Position().y, 0.0f);
}

TEST_F(EffectsBuoyancy, AZeroInterpolationTimeIsLoggedAndBecomesOneSecond) {
  clBuoyancy& b = Prop({0, 0, 10});
  b.interpTime = 0;
  // The random spread must be zero too, or it could lift the drawn time above zero.
  b.interpRandRange = 0;
  platform::log::Capture log;
  Frames(1);
  // Two messages, one for the dip time and one for the tilt time.
  EXPECT_EQ(log.Count("ERROR: interpolation time cannot be zero! overriding to 1.0f"), 2u);
  EXPECT_EQ(b.finalInterpTime, 1.0f);
  EXPECT_EQ(b.finalInterpTimeRot, 1.0f);
}

TEST_F(EffectsBuoyancy, OnlyTheChosenMotionsRun) {
  clBuoyancy& b = Prop({0, 1, 10});
  // Prop switches both motions on, so they are turned off here before the first frame.
  b.dip = false;
  b.axisTiltZ = false;
  Frames(10);
  EXPECT_EQ(b.GetTransform().Position(), glm::vec3(0, 1, 10));
  EXPECT_TRUE(effects_test::SameRotation(b.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)));
}

// Trails.

class EffectsTrail : public ::testing::Test {
 protected:
  // Builds a trail of points 1 unit apart with a short lag, so that the rest position of point i
  // is simply i units along the axis.
  clManualTrail& Trail(clManualTrail::LocalDirections direction, int resolution = 4) {
    platform::Object& o = scene.CreateObject("Comet");
    o.AddComponent<platform::LineRenderer>();
    auto& t = *o.AddComponent<clManualTrail>();
    t.trailResolution = resolution;
    t.offset = 1;
    t.lagTime = 0.1f;
    t.localDirectionToUse = direction;
    return t;
  }
  static std::vector<glm::vec3> Line(const clManualTrail& t) {
    // Returns a copy, which does not follow the trail; tests fetch it again after stepping.
    return t.GetObject().GetComponent<platform::LineRenderer>()->positions;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kStep);
  }
  platform::Scene scene;
};

TEST_F(EffectsTrail, ItStartsLaidOutAlongTheChosenAxis) {
  const struct {
    clManualTrail::LocalDirections direction;
    glm::vec3 axis;
  } cases[] = {
      {clManualTrail::LocalDirections::XAxis, {1, 0, 0}},
      {clManualTrail::LocalDirections::YAxis, {0, 1, 0}},
      {clManualTrail::LocalDirections::ZAxis, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    clManualTrail& t = Trail(c.direction);
    t.GetTransform().SetPosition({2, 3, 4});
    Frames(1);
    const auto line = Line(t);
    ASSERT_EQ(line.size(), 4u);
    // Point 0 sits on the object and point i lies i units along the axis. For the x axis that
    // gives x values of 2, 3, 4 and 5, with y and z unchanged.
    for (size_t i = 0; i < line.size(); ++i)
      EXPECT_TRUE(Near(line[i], glm::vec3(2, 3, 4) + c.axis * static_cast<float>(i))) << i;
    EXPECT_EQ(t.lineSegmentVelocities, std::vector<glm::vec3>(4, glm::vec3(0)));
    scene.DestroyImmediate(&t.GetObject());
  }
}

TEST_F(EffectsTrail, PointsLagBehindAMoveAndSettleAtTheirRestSpacing) {
  clManualTrail& t = Trail(clManualTrail::LocalDirections::ZAxis);
  Frames(1);
  t.GetTransform().SetPosition({5, 0, 0});
  Frames(1);
  auto line = Line(t);
  // The first point is fixed to the object and does not lag, so it must match exactly.
  EXPECT_EQ(line[0], glm::vec3(5, 0, 0));
  EXPECT_GT(line[1].x, 0.0f);
  EXPECT_LT(line[1].x, 5.0f);  // lagging
  // The lag grows along the trail: the last point has moved less than the second one.
  EXPECT_LT(line[3].x, line[1].x);
  // 80 frames are 10 seconds, a hundred times the lag time, so the points have settled.
  Frames(80);
  line = Line(t);
  for (size_t i = 0; i < line.size(); ++i)
    EXPECT_TRUE(Near(line[i], glm::vec3(5, 0, static_cast<float>(i)), 1e-3f)) << i;

  // Turned about y by 90 degrees, forward is +x and the trail follows it.
  t.GetTransform().SetEulerAngles({0, 90, 0});
  Frames(80);
  line = Line(t);
  for (size_t i = 0; i < line.size(); ++i)
    EXPECT_TRUE(Near(line[i], glm::vec3(5 + static_cast<float>(i), 0, 0), 1e-3f)) << i;
}

TEST_F(EffectsTrail, AnInvalidDirectionIsLoggedAndCollapsesTheTrailOntoTheObject) {
  // The template leaves the direction out, so it loads normally and the bad value can be set in
  // code before the first frame.
  auto tpl = platform::templates::Parse(R"({ "name": "BadTrail", "position": [1, 1, 1], "components": [
      { "type": "LineRenderer" },
      { "type": "clManualTrail", "trailResolution": 3, "offset": 2, "lagTime": 0.1 } ] })",
                                        "Test/BadTrail");
  ASSERT_TRUE(tpl);
  platform::Object* o = platform::templates::Instantiate(scene, tpl);
  ASSERT_NE(o, nullptr);
  // Templates refuse such a number; code can still set one.
  o->GetComponent<clManualTrail>()->localDirectionToUse = static_cast<clManualTrail::LocalDirections>(7);
  platform::log::Capture log;
  Frames(1);
  EXPECT_TRUE(log.Contains("The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object "
                           "BadTrail, was somehow invalid. Please investigate!"));
  // With no valid axis the offset of 2 has no effect, and all three points end up at the object's
  // position.
  const auto line = o->GetComponent<platform::LineRenderer>()->positions;
  ASSERT_EQ(line.size(), 3u);
  for (const glm::vec3& p : line) EXPECT_TRUE(Near(p, glm::vec3(1, 1, 1)));
}

TEST_F(EffectsTrail, ALineIsAddedWhenMissingAndANegativeResolutionGivesNoPoints) {
  platform::Object& o = scene.CreateObject("Bare");
  auto& t = *o.AddComponent<clManualTrail>();
  // A negative count is taken as no points, while the line component is still added.
  t.trailResolution = -5;
  Frames(3);
  ASSERT_NE(o.GetComponent<platform::LineRenderer>(), nullptr);
  EXPECT_TRUE(o.GetComponent<platform::LineRenderer>()->positions.empty());
}

// Rotators and movers.

class EffectsSpin : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kStep);
  }
  effects_test::SavedRandom savedRandom;
  platform::Scene scene;
};

TEST_F(EffectsSpin, RotateOverTimeIsAFunctionOfGameTime) {
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "local" : "world");
    platform::Scene s;
    platform::Object& o = s.CreateObject("Fan");
    o.GetTransform().SetEulerAngles({0, 10, 0});
    auto& r = *o.AddComponent<clRotateOverTime>();
    r.rotationVector = {0, 90, 0};
    r.local = local;
    for (int i = 0; i < 8; ++i) s.Frame(kStep);
    // The angle is computed from the scene's clock: at time 1 it is 10 + 90 = 100 degrees. Start
    // pose and spin share the y axis, so one expected value holds for local and world mode.
    const float time = static_cast<float>(s.GetTime().time);
    EXPECT_TRUE(effects_test::SameRotation(o.GetTransform().Rotation(), platform::EulerToQuat({0, 10 + 90 * time, 0})));
    // Stepping again without time passing changes nothing.
    const glm::quat q = o.GetTransform().Rotation();
    // Direct calls with the clock standing still would turn the object further if each call added
    // an amount.
    r.Update();
    r.Update();
    EXPECT_TRUE(effects_test::SameRotation(o.GetTransform().Rotation(), q));
  }
}

TEST_F(EffectsSpin, RandomDirectionTurnsOneWayOrTheOtherWithEqualChance) {
  int negative = 0, positive = 0;
  // Each seed gets its own scene and therefore a draw of its own. As the seeds are fixed, the
  // counts are the same on every run.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    platform::random().Seed(seed);
    platform::Scene s;
    platform::Object& o = s.CreateObject("Wheel");
    auto& r = *o.AddComponent<clRotateOverTime>();
    r.rotationVector = {0, 0, 40};
    r.randomDirection = true;
    for (int i = 0; i < 4; ++i) s.Frame(kStep);
    ASSERT_TRUE(r.rotationDirection == 1 || r.rotationDirection == -1);
    (r.rotationDirection < 0 ? negative : positive)++;
    const float time = static_cast<float>(s.GetTime().time);
    EXPECT_TRUE(effects_test::SameRotation(o.GetTransform().Rotation(),
                                           platform::EulerToQuat({0, 0, 40 * time * r.rotationDirection})));
  }
  // An even chance gives about 20 of each in 40 tries. More than five leaves wide room and still
  // catches a direction that hardly ever comes up.
  EXPECT_GT(negative, 5);
  EXPECT_GT(positive, 5);
}

TEST_F(EffectsSpin, AGeneratedRotationVectorIsBoundedByTheForce) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    platform::random().Seed(seed);
    platform::Scene s;
    auto& r = *s.CreateObject("Rock").AddComponent<clRotateOverTime>();
    r.generateRandomRotationVector = true;
    r.generatedRandomForce = 5;
    s.Frame(kStep);
    // The force limits the length of the whole vector, not each axis, and the slack is for
    // rounding.
    EXPECT_LE(glm::length(r.rotationVector), 5.0f + 1e-4f);
    EXPECT_GT(glm::length(r.rotationVector), 0.0f);
    // The start pose was a small tilt of at most one degree per axis.
    const glm::quat start = platform::EulerToQuat(r.initialRotation);
    // Twice the arc cosine of w is the angle of the rotation. The absolute value treats a
    // quaternion and its negative alike, and the minimum keeps rounding from pushing the input
    // above 1. One degree on all three axes combines to about 1.73, just under the limit.
    EXPECT_LE(glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(start.w)))), 1.8f);
    const float time = static_cast<float>(s.GetTime().time);
    EXPECT_TRUE(effects_test::SameRotation(r.GetTransform().Rotation(),
                                           platform::EulerToQuat(r.initialRotation + r.rotationVector * time)));
  }
}

TEST_F(EffectsSpin, SimpleRotatorSpinsAboutItsOwnUpAxis) {
  platform::Object& o = scene.CreateObject("Sign");
  o.GetTransform().SetEulerAngles({30, 0, 0});
  auto& r = *o.AddComponent<SimpleRotator>();
  r.speed = 90;
  Frames(4);  // 0.5 s: 45 degrees
  // The turn is multiplied on the right, which applies it about the sign's own tilted up axis. On
  // the left it would be a turn about the world's y axis.
  const glm::quat expected = platform::EulerToQuat({30, 0, 0}) * platform::EulerToQuat({0, 45, 0});
  EXPECT_TRUE(effects_test::SameRotation(o.GetTransform().Rotation(), expected));
}

TEST_F(EffectsSpin, MovementAddsItsVelocityInWorldSpace) {
  platform::Object& parent = scene.CreateObject("Turned");
  // The turned parent tells the two spaces apart: a velocity added in local space would move the
  // cloud in another direction.
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  platform::Object& o = scene.CreateObject("Cloud", &parent.GetTransform());
  o.GetTransform().SetPosition({1, 1, 1});
  o.AddComponent<Movement>()->movementVector = {2, 0, -4};
  Frames(8);  // 1 s
  // One second adds the vector once: 1 + 2, 1 + 0 and 1 - 4.
  EXPECT_TRUE(Near(o.GetTransform().Position(), glm::vec3(3, 1, -3)));
}

}  // namespace
