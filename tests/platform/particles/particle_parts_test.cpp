// Curves, emitter shapes and template fields of particle systems.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/log/log.h"
#include "platform/particles/emitter_shape.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_types.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

using platform::ParticleSystem;
using platform::particles::ColorKey;
using platform::particles::Curve;
using platform::particles::Evaluate;
using platform::particles::Gradient;
using platform::particles::ShapeType;

// One sample of a curve: the value expected from Evaluate at time t.
struct CurveCase {
  const char* name;
  Curve curve;
  float t;
  float expected;
};
// Picked up by GoogleTest through argument-dependent lookup, so failures name the case instead of
// dumping the struct's bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class ParticleCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ParticleCurve, EvaluatesLinearlyBetweenKeysAndFlatOutside) {
  const CurveCase& c = GetParam();
  // The tolerance covers float rounding in the blend between two keys.
  EXPECT_NEAR(Evaluate(c.curve, c.t), c.expected, 1e-6);
}

// StartToEnd gives 1 + 0.25 * (0 - 1) = 0.75, and UnsortedKeys must give the same from the same
// keys in reverse order. ThreeKeys at 0.75 lies halfway between the values 2 and 1, hence 1.5. The
// last case passes a NaN time, which fails every ordered comparison and must still end at the
// first key's value, 7.
INSTANTIATE_TEST_SUITE_P(ParticleKeys, ParticleCurve,
    ::testing::Values(CurveCase{"EmptyIsOne", {}, 0.3f, 1}, CurveCase{"SingleKeyIsConstant", {{0.5f, 3}}, 0.1f, 3},
                      CurveCase{"StartToEnd", {{0, 1}, {1, 0}}, 0.25f, 0.75f},
                      CurveCase{"ThreeKeys", {{0, 0}, {0.5f, 2}, {1, 1}}, 0.75f, 1.5f},
                      CurveCase{"OnAKey", {{0, 0}, {0.5f, 2}, {1, 1}}, 0.5f, 2},
                      CurveCase{"BeforeTheFirst", {{0.2f, 4}, {1, 0}}, 0.1f, 4},
                      CurveCase{"AfterTheLast", {{0, 1}, {0.8f, 5}}, 1, 5},
                      CurveCase{"UnsortedKeys", {{1, 0}, {0, 1}}, 0.25f, 0.75f},
                      CurveCase{"NotANumberTakesTheFirstKey", {{0, 7}, {1, 0}}, std::nanf(""), 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleCurve, GradientBlendsEveryChannel) {
  // Red to blue while alpha falls from 1 to 0, so three channels change, in both directions, and
  // green must stay at zero.
  const Gradient g{{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
  const glm::vec4 mid = Evaluate(g, 0.5f);
  EXPECT_NEAR(mid.x, 0.5f, 1e-6);
  EXPECT_NEAR(mid.y, 0, 1e-6);
  EXPECT_NEAR(mid.z, 0.5f, 1e-6);
  EXPECT_NEAR(mid.w, 0.5f, 1e-6);
  // With no keys the result is opaque white, the counterpart of the 1 that an empty curve gives.
  EXPECT_EQ(Evaluate(Gradient{}, 0.5f), glm::vec4(1));
}

struct ShapeCase {
  const char* name;
  ShapeType shape;
  // The angle is in degrees, from the cone's +z axis to its side, so 30 means a cone 60 degrees
  // wide. Shapes that do not use a value have 0 here.
  float radius, angle;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ParticleShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ParticleShape, StartsInsideAndFliesWithinTheShape) {
  const ShapeCase& c = GetParam();
  // A fixed seed makes each run draw the same 500 samples, so the statistical check at the end
  // cannot fail by chance from run to run.
  platform::Random rng(5);
  glm::vec3 directionSum(0);
  for (int i = 0; i < 500; ++i) {
    const auto s = platform::particles::SampleShape(c.shape, c.radius, c.angle, rng);
    ASSERT_NEAR(glm::length(s.direction), 1, 1e-4);
    // Summed over all samples to judge the spread as a whole; the checks in the switch look at one
    // sample at a time.
    directionSum += s.direction;
    switch (c.shape) {
      case ShapeType::Point:
        ASSERT_EQ(s.position, glm::vec3(0));
        break;
      case ShapeType::Sphere:
        ASSERT_LE(glm::length(s.position), c.radius + 1e-4f);
        // Very close to the centre the position is too short to give a reliable direction, so
        // those samples skip the outward check.
        if (glm::length(s.position) > 1e-3f) {  // outward
          ASSERT_GT(glm::dot(glm::normalize(s.position), s.direction), 0.999f);
        }
        break;
      case ShapeType::Cone:
        // A cone starts its particles on a flat disc at z = 0, with the radius as the disc's size.
        ASSERT_EQ(s.position.z, 0);
        ASSERT_LE(glm::length(s.position), c.radius + 1e-4f);
        // For a unit vector, z is the cosine of its angle to the axis. At 30 degrees z must be at
        // least about 0.866, and at 0 degrees the bound is 1, which leaves only straight ahead.
        ASSERT_GE(s.direction.z, std::cos(glm::radians(c.angle)) - 1e-4f);
        break;
    }
  }
  // Point and sphere fling every way; a cone opens along +z.
  const glm::vec3 mean = directionSum / 500.0f;
  // Even the widest cone here, 45 degrees, keeps each z above about 0.707, so 0.5 is an easy
  // bound. For even directions the mean of 500 unit vectors is typically near 1 / sqrt(500), about
  // 0.045, well under 0.15.
  if (c.shape == ShapeType::Cone)
    EXPECT_GT(mean.z, 0.5f);
  else
    EXPECT_LT(glm::length(mean), 0.15f);
}

// The cones include both limits: radius 0, where all particles start at one point, and angle 0,
// where they all fly parallel.
INSTANTIATE_TEST_SUITE_P(ParticleShapes, ParticleShape,
                         ::testing::Values(ShapeCase{"Point", ShapeType::Point, 0, 0},
                                           ShapeCase{"Sphere", ShapeType::Sphere, 2, 0},
                                           ShapeCase{"ConeWithRadius", ShapeType::Cone, 1, 30},
                                           ShapeCase{"ConeFromAPoint", ShapeType::Cone, 0, 45},
                                           ShapeCase{"StraightCone", ShapeType::Cone, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mixes the accepted spellings on purpose. Ranges appear as a pair, as min and max, and as a
// single number; bursts and keys appear both as arrays and as objects. Changing one to match its
// neighbour would drop the coverage of that form.
const char* kEffect = R"({
  "name": "PAR_Test",
  "components": [ {
    "type": "ParticleSystem",
    "duration": 1.5, "looping": false, "playOnAwake": false, "startDelay": 0.25,
    "startLifetime": [0.5, 0.75], "startSpeed": {"min": 1, "max": 2}, "startSize": 0.3,
    "startColor": [1, 0.5, 0.25], "gravityModifier": 0.5, "rateOverTime": 0,
    "bursts": [ [0, 12], {"time": 0.5, "count": 3} ],
    "shape": "sphere", "shapeRadius": 0.4, "shapeAngle": 10,
    "sizeOverLifetime": [ [0, 1], {"time": 1, "value": 0} ],
    "colorOverLifetime": [ [0, [1, 1, 1, 1]], {"time": 1, "color": [1, 1, 1, 0]} ],
    "simulationSpace": "world", "maxParticles": 50, "material": "Particles/Spark", "randomSeed": 9
  } ]
})";

TEST(ParticleTemplate, EveryFieldIsReadFromTheTemplate) {
  // Created before parsing so that warnings from both Parse and Instantiate are caught.
  platform::log::Capture capture;
  auto t = platform::templates::Parse(kEffect, "Test/Effect");
  ASSERT_TRUE(t);
  platform::Scene scene;
  platform::Object* o = platform::templates::Instantiate(scene, t);
  ASSERT_NE(o, nullptr);
  auto* ps = o->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // The first line is read only when the check fails, that is, when there is at least one, so
  // indexing is fine with an empty log.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0];
  EXPECT_FLOAT_EQ(ps->duration, 1.5f);
  EXPECT_FALSE(ps->looping);
  EXPECT_FALSE(ps->playOnAwake);
  EXPECT_FLOAT_EQ(ps->startDelay, 0.25f);
  EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.5f);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.75f);
  EXPECT_FLOAT_EQ(ps->startSpeed.min, 1);
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 2);
  // A single number fills both ends of the range.
  EXPECT_FLOAT_EQ(ps->startSize.min, 0.3f);
  EXPECT_FLOAT_EQ(ps->startSize.max, 0.3f);
  // The template gives three numbers for the colour; the missing alpha becomes 1.
  EXPECT_EQ(ps->startColor, glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(ps->gravityModifier, 0.5f);
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_EQ(ps->bursts[0].count, 12);
  EXPECT_FLOAT_EQ(ps->bursts[1].time, 0.5f);
  EXPECT_EQ(ps->bursts[1].count, 3);
  EXPECT_EQ(ps->shape, ShapeType::Sphere);
  EXPECT_FLOAT_EQ(ps->shapeRadius, 0.4f);
  EXPECT_FLOAT_EQ(ps->shapeAngle, 10);
  ASSERT_EQ(ps->sizeOverLifetime.size(), 2u);
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime[1].time, 1);
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime[1].value, 0);
  ASSERT_EQ(ps->colorOverLifetime.size(), 2u);
  EXPECT_EQ(ps->colorOverLifetime[1].color, glm::vec4(1, 1, 1, 0));
  EXPECT_EQ(ps->simulationSpace, platform::particles::SimulationSpace::World);
  EXPECT_EQ(ps->maxParticles, 50);
  EXPECT_EQ(ps->material, "Particles/Spark");
  EXPECT_EQ(ps->randomSeed, 9u);

  // Not playing on its own; Play by name (as a timed call would) starts it.
  scene.Frame(1.0f / 60);
  // The frame before this would have started a system that plays on awake.
  EXPECT_FALSE(ps->IsAlive());
  // Call returns true when it finds the named method, so a wrong name would fail here and not only
  // in the count below.
  EXPECT_TRUE(ps->Call("Play"));
  EXPECT_TRUE(ps->IsPlaying());
  // Twenty frames are about 0.33 s: past the start delay of 0.25, but before the second burst and
  // before the shortest lifetime of 0.5 can end. With rateOverTime at 0, exactly the 12 particles
  // of the first burst are alive.
  for (int i = 0; i < 20; ++i) scene.Frame(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 12);
}

struct BadField {
  const char* name;
  // Raw JSON pasted into the component object, so it has to be a complete pair with its own quotes
  // and no trailing comma.
  const char* field;  // "key": value
};
void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }

class ParticleTemplateBadValue : public ::testing::TestWithParam<BadField> {};

TEST_P(ParticleTemplateBadValue, IsReportedAndTheDefaultKept) {
  const std::string json = std::string(R"({"name": "P", "components": [ {"type": "ParticleSystem", )") +
                           GetParam().field + "} ] }";
  platform::log::Capture capture;
  auto t = platform::templates::Parse(json, "Test/Bad");
  // A bad field value does not make the template invalid: it still parses and can be instantiated,
  // and only that field is refused.
  ASSERT_TRUE(t);
  platform::Scene scene;
  platform::Object* o = platform::templates::Instantiate(scene, t);
  ASSERT_NE(o, nullptr);
  auto* ps = o->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // Exactly one report for each bad field; a second would mean that the same value was complained
  // about twice.
  EXPECT_EQ(capture.Count("bad value for ParticleSystem."), 1u);
  // A fresh system supplies the defaults, so the test needs no change when a default does. All the
  // checked fields are compared in each case, which also shows that a bad value does not spill
  // over into another field.
  const ParticleSystem defaults;
  EXPECT_EQ(ps->shape, defaults.shape);
  EXPECT_EQ(ps->simulationSpace, defaults.simulationSpace);
  EXPECT_FLOAT_EQ(ps->startLifetime.min, defaults.startLifetime.min);
  EXPECT_TRUE(ps->bursts.empty());
}

// Covers unknown names, a number outside the shape values, wrong lengths and wrong types. A burst
// count of 2.5 must be refused rather than rounded, and one bad burst leaves the list empty.
INSTANTIATE_TEST_SUITE_P(ParticleValues, ParticleTemplateBadValue,
                         ::testing::Values(BadField{"UnknownShape", R"("shape": "cube")"},
                                           BadField{"ShapeOutOfRange", R"("shape": 7)"},
                                           BadField{"UnknownSpace", R"("simulationSpace": "screen")"},
                                           BadField{"RangeOfThree", R"("startLifetime": [1, 2, 3])"},
                                           BadField{"RangeAsText", R"("startLifetime": "long")"},
                                           BadField{"BurstWithoutCount", R"("bursts": [ {"time": 0} ])"},
                                           BadField{"BurstCountFractional", R"("bursts": [ [0, 2.5] ])"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
