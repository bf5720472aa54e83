// Bodies: gravity, velocity, forces, constraints, kinematic switching,
// and the pose written back to the transform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "physics_test_util.h"
#include "platform/physics/capsule_collider.h"
#include "platform/log/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/component_type.h"
#include "platform/templates/template.h"

namespace {

using namespace platform;
using physics_test::ContactLog;
using physics_test::Lines;
using physics_test::World;

// One ball floating at the origin (no ground), one second of steps.
struct MotionCase {
  const char* name;
  // Either callback may be nullptr, which makes an empty std::function; the test checks before
  // calling, since calling an empty one throws std::bad_function_call.
  std::function<void(Rigidbody&)> setup;   // before the first step
  std::function<void(Rigidbody&)> kick;    // once, after the first step
  glm::vec3 position, velocity;            // expected after 50 steps
  float tolerance;
};

class PhysicsBodyMotion : public ::testing::TestWithParam<MotionCase> {};

// Runs 1 + 49 steps of 0.02 s, one second in all, with the kick between them. A kicked speed
// therefore acts for only 49 steps, or 0.98 s, which is why the expected positions of the kicked
// cases fall short of a full second of travel.
TEST_P(PhysicsBodyMotion, MovesAsItsSettingsAndForcesSay) {
  const MotionCase& c = GetParam();
  World w;
  Object& ball = w.Sphere("Ball", {0, 0, 0}, 0.5f);
  Rigidbody* rb = w.Body(ball);
  if (c.setup) c.setup(*rb);
  w.Step();
  if (c.kick) c.kick(*rb);
  w.Step(49);
  const glm::vec3 p = ball.GetTransform().Position(), v = rb->Velocity();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(p[i], c.position[i], c.tolerance) << "position axis " << i;
    EXPECT_NEAR(v[i], c.velocity[i], c.tolerance) << "velocity axis " << i;
  }
}

// Free fall, stepped: after n steps of dt, y = -g dt^2 n (n + 1) / 2.
const float kFall50 = -9.81f * 0.02f * 0.02f * 50 * 51 / 2;

// The falling cases expect kFall50 = -9.81 * 0.0004 * 1275, about -5.003, and not the -4.905 of
// continuous free fall, because each step updates the velocity before it moves the ball.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBodyMotion,
    ::testing::Values(
        MotionCase{"falls_under_gravity", nullptr, nullptr, {0, kFall50, 0}, {0, -9.81f, 0}, 0.02f},
        MotionCase{"floats_without_gravity", [](Rigidbody& r) { r.useGravity = false; }, nullptr, {0, 0, 0}, {0, 0, 0},
                   1e-5f},
        MotionCase{"keeps_a_set_velocity",
                   [](Rigidbody& r) {
                     r.useGravity = false;
                     r.SetVelocity({1, 0, -2});
                   },
                   nullptr, {1, 0, -2}, {1, 0, -2}, 1e-3f},
        MotionCase{"drag_slows_it",
                   [](Rigidbody& r) {
                     r.useGravity = false;
                     // The distance is the sum of 10 * 0.02 / 1.02^k for k = 1 to 50, which closes
                     // to 10 * (1 - 1.02^-50), about 6.28, while the speed drops to about 3.72.
                     r.drag = 1;
                     r.SetVelocity({10, 0, 0});
                   },
                   // Each step divides the speed by 1 + drag * dt.
                   nullptr, {10 * (1 - 1 / std::pow(1.02f, 50.0f)), 0, 0}, {10 / std::pow(1.02f, 50.0f), 0, 0},
                   0.02f},
        MotionCase{"frozen_height_does_not_fall", [](Rigidbody& r) { r.constraints = kFreezePositionY; }, nullptr,
                   {0, 0, 0}, {0, 0, 0}, 1e-5f},
        MotionCase{"frozen_axis_ignores_a_set_velocity",
                   [](Rigidbody& r) {
                     r.useGravity = false;
                     r.constraints = kFreezePositionX;
                     r.SetVelocity({3, 1, 0});
                   },
                   nullptr, {0, 1, 0}, {0, 1, 0}, 1e-3f},
        MotionCase{"impulse_divides_by_mass",
                   [](Rigidbody& r) {
                     r.useGravity = false;
                     r.mass = 2;
                   },
                   [](Rigidbody& r) { r.AddForce({4, 0, 0}, ForceMode::Impulse); }, {1.96f, 0, 0}, {2, 0, 0}, 1e-3f},
        MotionCase{"force_acts_for_one_step",
                   [](Rigidbody& r) { r.useGravity = false; },
                   [](Rigidbody& r) { r.AddForce({10, 0, 0}); }, {0.196f, 0, 0}, {0.2f, 0, 0}, 1e-3f},
        MotionCase{"acceleration_ignores_mass",
                   [](Rigidbody& r) {
                     r.useGravity = false;
                     // Mass 5 must leave the result the same as in the plain force case: 10 * 0.02
                     // s gives 0.2, and 0.2 * 0.98 s gives 0.196. Dividing by the mass would give
                     // a speed of 0.04.
                     r.mass = 5;
                   },
                   [](Rigidbody& r) { r.AddForce({10, 0, 0}, ForceMode::Acceleration); }, {0.196f, 0, 0},
                   {0.2f, 0, 0}, 1e-3f},
        MotionCase{"velocity_change_ignores_mass",
                   [](Rigidbody& r) {
                     r.useGravity = false;
                     r.mass = 5;
                   },
                   [](Rigidbody& r) { r.AddForce({0, 0, 3}, ForceMode::VelocityChange); }, {0, 0, 2.94f},
                   {0, 0, 3}, 1e-3f},
        MotionCase{"kinematic_ignores_forces_and_gravity", [](Rigidbody& r) { r.isKinematic = true; },
                   [](Rigidbody& r) { r.AddForce({0, 0, 3}, ForceMode::VelocityChange); }, {0, 0, 0}, {0, 0, 0},
                   1e-5f},
        MotionCase{"zero_mass_still_falls", [](Rigidbody& r) { r.mass = 0; }, nullptr, {0, kFall50, 0},
                   {0, -9.81f, 0}, 0.02f}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlastCase {
  const char* name;
  glm::vec3 ballAt;
  float radius, upwards;
  glm::vec3 velocity;  // right after the blast
};

class PhysicsExplosion : public ::testing::TestWithParam<BlastCase> {};

// The velocity is read right after the call, with no step between, so an impulse has to show up in
// Velocity() at once. The expected values equal the impulse itself, which holds for a body of mass
// 1.
TEST_P(PhysicsExplosion, PushesAwayFadingWithDistance) {
  const BlastCase& c = GetParam();
  World w;
  Object& ball = w.Sphere("Ball", c.ballAt, 0.5f);
  Rigidbody* rb = w.Body(ball);
  rb->useGravity = false;
  rb->constraints = kFreezeRotation;  // keeps the read-out to the linear part
  w.Step();
  rb->AddExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
  const glm::vec3 v = rb->Velocity();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.velocity[i], 0.05f) << "axis " << i;
}

// In the upwards case the fade still uses the distance of 2.5 from the real centre: measured from
// the lowered point it would be about 3.54, and the push about 65 and not 75.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsExplosion,
    ::testing::Values(
        // The near side of the ball is 2.5 from the blast: 100 * (1 - 2.5 / 10).
        BlastCase{"inside_the_radius", {3, 0, 0}, 10, 0, {75, 0, 0}},
        BlastCase{"beyond_the_radius", {20, 0, 0}, 10, 0, {0, 0, 0}},
        BlastCase{"zero_radius_does_not_fade", {20, 0, 0}, 0, 0, {100, 0, 0}},
        // Lowered by 2.5: the push comes from (0, -2.5, 0) towards (2.5, 0, 0).
        BlastCase{"upwards_modifier_lifts", {3, 0, 0}, 10, 2.5f, {75 * 0.7071f, 75 * 0.7071f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBody, ExplosionOffCentreTurnsTheBodyUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    World w;
    Object& plank = w.Box("Plank", {0, 0, 0}, {0.2f, 4, 0.2f});
    Rigidbody* rb = w.Body(plank);
    rb->useGravity = false;
    if (frozen) rb->constraints = kFreezeRotation;
    w.Step();
    // The blast sits at height 3, above the plank's top end at 2, so the nearest point is on that
    // end, well away from the centre.
    rb->AddExplosionForce(50, {-1, 3, 0}, 10, 0, ForceMode::Impulse);
    w.Step(5);
    const float spin = glm::length(rb->AngularVelocity());
    if (frozen) {
      EXPECT_NEAR(spin, 0, 1e-5f);
      EXPECT_NEAR(glm::dot(plank.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1, 1e-5f);
    } else {
      EXPECT_GT(spin, 1) << "pushed near its top end";
    }
  }
}

TEST(PhysicsBody, KinematicCanBeSwitchedOffAndOnAtRunTime) {
  World w;
  auto* groundLog = w.Ground().AddComponent<ContactLog>();
  Object& crate = w.Box("Crate", {0, 2, 0}, {1, 1, 1});
  Rigidbody* rb = w.Body(crate, true);

  w.Step(30);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 2) << "kinematic: held in the air";

  rb->isKinematic = false;
  // The order matters: the flag is set first, and the velocity has to reach the body without
  // waiting for a step to carry out the switch.
  rb->SetVelocity({0, 1, 0});  // applies to the now dynamic body
  EXPECT_NEAR(rb->Velocity().y, 1, 1e-5f);
  w.Step(90);
  // A unit cube on a ground whose top is at 0 rests with its centre at 0.5; the 0.03 leaves room
  // for contact slack.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f) << "fell and landed";
  EXPECT_EQ(groundLog->Changes(), Lines{"collision enter Crate"});

  rb->isKinematic = true;
  // Lifting the crate by its transform has to end the contact too, so the log gains an exit
  // although the body is kinematic and was not pushed away.
  crate.GetTransform().SetPosition({0, 3, 0});
  w.Step(30);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3) << "kinematic again: stays where it is put";
  EXPECT_EQ(groundLog->Changes(), (Lines{"collision enter Crate", "collision exit Crate"}));
  EXPECT_NEAR(glm::length(rb->Velocity()), 0, 1e-5f);

  rb->isKinematic = false;
  w.Step(90);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f) << "and falls once more";
  EXPECT_EQ(groundLog->Count("collision enter Crate"), 2u);
}

// Moves the paddle 0.05 per step, from x = -2 to 0. The puck's near face is at -0.5 and the
// paddle's front is 0.25 ahead of its centre, so they meet at about i = 25 and the puck is pushed
// for the rest. It must end with its centre near 0.75 or beyond, half its width past the paddle's
// front at 0.25.
TEST(PhysicsBody, KinematicMovePositionPushesAndLandsOnTheTransform) {
  World w;
  w.Ground();
  Object& paddle = w.Box("Paddle", {-2, 0.5f, 0}, {0.5f, 1, 2});
  Rigidbody* paddleBody = w.Body(paddle, true);
  Object& puck = w.Box("Puck", {0, 0.5f, 0}, {1, 1, 1});
  w.Body(puck);
  w.Step(10);
  for (int i = 1; i <= 40; ++i) {
    paddleBody->MovePosition({-2 + 0.05f * i, 0.5f, 0});
    w.Step();
    EXPECT_NEAR(paddle.GetTransform().Position().x, -2 + 0.05f * i, 1e-4f) << "the transform follows the move";
  }
  // The paddle's front reached x = 0.25: the puck was pushed ahead of it.
  EXPECT_GT(puck.GetTransform().Position().x, 0.7f);
  EXPECT_NEAR(paddleBody->Position().x, 0, 1e-4f);
}

TEST(PhysicsBody, MoveRotationTurnsTheBodyAndItsTransform) {
  World w;
  Object& door = w.Box("Door", {0, 0, 0}, {1, 2, 0.1f});
  Rigidbody* rb = w.Body(door, true);
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  rb->MoveRotation(turned);
  w.Step();
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(door.GetTransform().Rotation(), turned)), 1, 1e-5f);
  // The thin side now faces along x.
  auto hit = w.physics.Raycast({5, 0, 0}, {-1, 0, 0});
  ASSERT_TRUE(hit);
  // Turned by 90 degrees, the box reaches 0.05 along x, so the ray from 5 travels 4.95. Without
  // the turn its half width of 0.5 would stop the ray at 4.5.
  EXPECT_NEAR(hit->distance, 4.95f, 1e-3f);
}

TEST(PhysicsBody, AnOffCentreColliderRestsWhereItsShapeIs) {
  // The body's centre is its shape's, not its object's origin.
  World w;
  w.Ground();
  Object& lamp = w.scene.CreateObject("Lamp");
  lamp.GetTransform().SetPosition({0, 3, 0});
  auto* box = lamp.AddComponent<BoxCollider>();
  box->center = {0, 1, 0};
  w.Body(lamp);
  w.Step(120);
  // The box's centre lies 1 above the object's origin and 0.5 above the ground at rest, which puts
  // the origin at 0.5 - 1 = -0.5, below the ground.
  EXPECT_NEAR(lamp.GetTransform().Position().y, -0.5f, 0.03f);
  EXPECT_NEAR(std::abs(glm::dot(lamp.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-3f)
      << "a box on its face does not tip";
}

struct ShapeCase {
  const char* name;
  std::function<void(Object&)> add;
  // Height of the object's origin at rest: half the shape's extent along y, as each shape is
  // centred on its origin.
  float restingY;
};

class PhysicsShapeRest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsShapeRest, ComesToRestOnTheGroundAtItsSize) {
  World w;
  w.Ground();
  Object& o = w.scene.CreateObject("Shape");
  o.GetTransform().SetPosition({0, 3, 0});
  GetParam().add(o);
  Rigidbody* rb = w.Body(o);
  rb->constraints = kFreezeRotation;  // rolling shapes stay upright for the read-out
  w.Step(150);
  EXPECT_NEAR(o.GetTransform().Position().y, GetParam().restingY, 0.03f);
}

// Each bit of i picks the side on one axis: i = 5 is binary 101 and gives (half, -half, half), so
// 0 to 7 yield the eight corners.
std::vector<glm::vec3> CubeCorners(float half) {
  std::vector<glm::vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
  return v;
}

// The resting heights are halves: 2 / 2 for the box, 3 * 0.5 for the scaled sphere, 0.6 / 2 for
// the mesh that has only a size. The capsule rests at 1.0 upright and 0.5 on its side, its default
// half height and radius.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsShapeRest,
    ::testing::Values(
        ShapeCase{"box", [](Object& o) { o.AddComponent<BoxCollider>()->size = {1, 2, 1}; }, 1.0f},
        ShapeCase{"sphere", [](Object& o) { o.AddComponent<SphereCollider>()->radius = 0.7f; }, 0.7f},
        ShapeCase{"upright_capsule", [](Object& o) { o.AddComponent<CapsuleCollider>(); }, 1.0f},
        ShapeCase{"capsule_along_x",
                  [](Object& o) { o.AddComponent<CapsuleCollider>()->direction = 0; }, 0.5f},
        ShapeCase{"scaled_sphere",
                  [](Object& o) {
                    o.GetTransform().SetLocalScale({1, 3, 1});  // the largest axis scales the radius
                    o.AddComponent<SphereCollider>();
                  },
                  1.5f},
        ShapeCase{"mesh_as_its_hull",
                  [](Object& o) { o.AddComponent<MeshCollider>()->SetMesh(CubeCorners(0.4f), {}); }, 0.4f},
        ShapeCase{"mesh_without_vertices_is_its_box",
                  [](Object& o) { o.AddComponent<MeshCollider>()->size = {2, 0.6f, 2}; }, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

// The shelf starts with a collider only. Adding a Rigidbody has to make that existing collider
// dynamic, and destroying the body has to make it static again, without the caller rebuilding the
// collider.
TEST(PhysicsBody, AddingAndRemovingABodyTurnsCollidersDynamicAndStaticAgain) {
  World w;
  w.Ground();
  Object& shelf = w.Box("Shelf", {0, 3, 0}, {2, 0.2f, 2});
  w.Step(5);
  EXPECT_FLOAT_EQ(shelf.GetTransform().Position().y, 3) << "static";

  Rigidbody* rb = shelf.AddComponent<Rigidbody>();
  w.Step(100);
  EXPECT_NEAR(shelf.GetTransform().Position().y, 0.1f, 0.03f) << "dynamic once it has a body";
  EXPECT_EQ(shelf.GetComponent<BoxCollider>()->AttachedRigidbody(), rb);

  w.scene.DestroyImmediate(rb);
  // The pointer is checked before any further step, so destroying the body has to clear it at
  // once.
  EXPECT_EQ(shelf.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
  shelf.GetTransform().SetPosition({0, 2, 0});
  Object& crate = w.Box("Crate", {0, 4, 0}, {1, 1, 1});
  w.Body(crate);
  w.Step(100);
  EXPECT_FLOAT_EQ(shelf.GetTransform().Position().y, 2) << "static again";
  // The shelf's top is at 2 + 0.1 and half the crate adds 0.5, hence 2.6.
  EXPECT_NEAR(crate.GetTransform().Position().y, 2.6f, 0.03f) << "and holds the crate";
}

TEST(PhysicsBody, AColliderMovesWithTheBodyItIsPutUnder) {
  World w;
  Object& cart = w.Box("Cart", {0, 5, 0}, {1, 1, 1});
  Rigidbody* rb = w.Body(cart);
  rb->useGravity = false;
  Object& sign = w.Box("Sign", {3, 5, 0}, {1, 1, 1});
  auto* signCollider = sign.GetComponent<BoxCollider>();
  w.Step();
  EXPECT_EQ(signCollider->AttachedRigidbody(), nullptr);

  sign.GetTransform().SetParent(&cart.GetTransform());
  rb->SetVelocity({0, 0, 5});
  w.Step(10);
  EXPECT_EQ(signCollider->AttachedRigidbody(), rb);
  // Ten steps at speed 5 move the cart by 1 in z. The ray goes down at z = 1, which the sign's old
  // place, from -0.5 to 0.5, does not reach.
  auto hit = w.physics.Raycast({3, 10, 1}, {0, -1, 0});
  ASSERT_TRUE(hit) << "the sign travelled with the cart";
  EXPECT_EQ(hit->collider, signCollider);
  EXPECT_EQ(hit->rigidbody, rb);

  // Leaving the parent keeps the sign's world position, so it stays at z = 1 while the cart goes
  // on to 2.
  sign.GetTransform().SetParent(nullptr);
  w.Step(10);
  EXPECT_EQ(signCollider->AttachedRigidbody(), nullptr);
  EXPECT_NEAR(sign.GetTransform().Position().z, 1, 1e-3f) << "left behind, static";
  EXPECT_NEAR(cart.GetTransform().Position().z, 2, 1e-3f);
}

// Sleeping bodies are not simulated, so a change to what they rest on has to wake them. Both ways
// of losing the support are tried: switching its collider off and moving it away.
TEST(PhysicsBody, ASleepingBodyFallsWhenItsSupportGoes) {
  World w;
  Object& ground = w.Ground();
  Object& crate = w.Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody* rb = w.Body(crate);
  w.Step(200);
  ASSERT_TRUE(rb->IsSleeping());
  ground.GetComponent<BoxCollider>()->SetEnabled(false);
  w.Step(30);
  EXPECT_LT(crate.GetTransform().Position().y, 0);

  // The same when the ground is moved away instead.
  ground.GetComponent<BoxCollider>()->SetEnabled(true);
  crate.GetTransform().SetPosition({0, 0.5f, 0});
  rb->SetVelocity({0, 0, 0});
  w.Step(200);
  ASSERT_TRUE(rb->IsSleeping());
  ground.GetTransform().SetPosition({0, -3, 0});
  w.Step(30);
  EXPECT_LT(crate.GetTransform().Position().y, 0);
}

// The flag gets no body or collider. It is carried by the hierarchy alone: its local (0, 1, 0) on
// a cart that moved 2 along x gives (2, 6, 0).
TEST(PhysicsBody, ChildrenOfADynamicBodyFollowItsWrittenPose) {
  World w;
  Object& cart = w.Box("Cart", {0, 5, 0}, {1, 1, 1});
  Rigidbody* rb = w.Body(cart);
  rb->useGravity = false;
  Object& flag = w.scene.CreateObject("Flag", &cart.GetTransform());
  flag.GetTransform().SetLocalPosition({0, 1, 0});
  rb->SetVelocity({2, 0, 0});
  w.Step(50);
  EXPECT_NEAR(flag.GetTransform().Position().x, 2, 1e-3f);
  EXPECT_NEAR(flag.GetTransform().Position().y, 6, 1e-3f);
}

TEST(PhysicsBody, ColliderFieldsSetInATemplateBuildTheBody) {
  World w;
  w.Ground();
  auto t = templates::Parse(R"({
    "name": "Barrel", "position": [0, 4, 0],
    "components": [
      { "type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 0.1, "useGravity": true,
        "isKinematic": false, "constraints": 112 },
      { "type": "CapsuleCollider", "radius": 0.4, "height": 1.6, "direction": 1, "center": [0, 0.8, 0] }
    ],
    "children": [
      { "name": "Lid", "position": [0, 1.6, 0],
        "components": [ { "type": "SphereCollider", "radius": 0.3, "isTrigger": true } ] },
      { "name": "Base", "components": [
        { "type": "BoxCollider", "size": [1, 0.1, 1], "center": [0, 0.05, 0], "enabled": false },
        { "type": "MeshCollider", "convex": true, "vertices": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]],
          "triangles": [0, 1, 2] } ] }
    ]
  })", "Test/Barrel");
  ASSERT_TRUE(t);
  Object* barrel = templates::Instantiate(w.scene, t);
  ASSERT_NE(barrel, nullptr);
  auto* rb = barrel->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass, 3);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  // The template gives the constraints as a plain number, and 112 has to equal the combined
  // rotation bits.
  EXPECT_EQ(rb->constraints, kFreezeRotation);
  auto* capsule = barrel->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->height, 1.6f);
  EXPECT_EQ(capsule->center, glm::vec3(0, 0.8f, 0));
  auto* lid = barrel->FindChild("Lid")->GetComponent<SphereCollider>();
  EXPECT_TRUE(lid->isTrigger);
  EXPECT_EQ(lid->AttachedRigidbody(), rb);
  EXPECT_FALSE(barrel->FindChild("Base")->GetComponent<BoxCollider>()->Enabled());
  auto* mesh = barrel->FindChild("Base")->GetComponent<MeshCollider>();
  EXPECT_EQ(mesh->vertices.size(), 4u);
  EXPECT_TRUE(mesh->convex);
  w.Step(150);
  // The capsule's centre is at 0.8 and half its height is 0.8, so its lower end is at the object's
  // origin, which comes to rest at 0.
  EXPECT_NEAR(barrel->GetTransform().Position().y, 0, 0.03f) << "stands on the capsule's end";
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                           "BoxCollider2D"}) {
    const ComponentType* type = component_registry::ByName(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->CanCreate()) << name;
  }
}

TEST(PhysicsBody, AnUnusableTriangleListFallsBackToTheBoxAndSaysSo) {
  World w;
  log::Capture capture;
  Object& o = w.scene.CreateObject("Broken");
  auto* mesh = o.AddComponent<MeshCollider>();
  mesh->size = {2, 2, 2};
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});  // index 7 is out of range
  // No step has run yet, so the ray query itself has to see the new collider. The top of the box
  // is at 1, hence 5 - 1 = 4.
  auto hit = w.physics.Raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4, 1e-3f);
  EXPECT_TRUE(capture.Contains("WARNING: MeshCollider on Broken has no usable triangles; using its box"));
}

TEST(PhysicsBody, TheWorldMayGoBeforeTheScene) {
  Scene scene;
  Object* crate = nullptr;
  {
    physics::PhysicsWorld world;
    scene.GetServices().physics = &world;
    scene.AddSystem(&world);
    scene.CreateObject("Ground").AddComponent<BoxCollider>()->size = {10, 1, 10};
    crate = &scene.CreateObject("Crate");
    crate->GetTransform().SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    // The scene was given plain pointers to the world; both are withdrawn before the block ends
    // and destroys it.
    scene.RemoveSystem(&world);
    scene.GetServices().physics = nullptr;
  }
  // Everything left is inert, and tears down cleanly.
  auto* rb = crate->GetComponent<Rigidbody>();
  // With no world left, these calls must not touch the destroyed one.
  rb->AddForce({1, 0, 0});
  rb->SetVelocity({1, 0, 0});
  crate->GetComponent<BoxCollider>()->SetEnabled(false);
  crate->GetComponent<BoxCollider>()->SetEnabled(true);
  scene.Frame(0.02f);
  scene.DestroyImmediate(crate);
  EXPECT_EQ(scene.Find("Crate"), nullptr);
}

}  // namespace
