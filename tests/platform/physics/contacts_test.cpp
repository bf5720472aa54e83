// Collision and trigger calls: when they come, to whom, and what a
// callback may do to the objects involved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_test_util.h"

namespace {

using namespace platform;
using physics_test::ContactLog;
using physics_test::World;
using physics_test::Lines;

// The crate's underside starts 1.5 above the ground, so it lands after roughly half a second at a
// speed of about 5.4, and over a hundred of the 150 steps are left for stay calls. Changes()
// leaves those out, which is why one enter is the whole list.
TEST(PhysicsContacts, FallingBoxEntersCollisionWithGroundOnceThenStays) {
  World w;
  Object& ground = w.Ground();
  auto* groundLog = ground.AddComponent<ContactLog>();
  Object& crate = w.Box("Crate", {0, 2, 0}, {1, 1, 1});
  Rigidbody* rb = w.Body(crate);
  auto* crateLog = crate.AddComponent<ContactLog>();

  w.Step(150);
  EXPECT_EQ(crateLog->Changes(), Lines{"collision enter Ground"});
  EXPECT_EQ(groundLog->Changes(), Lines{"collision enter Crate"});
  EXPECT_GT(crateLog->Count("collision stay Ground"), 50u);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f) << "rests on the ground";
  EXPECT_NEAR(crate.GetTransform().Position().x, 0, 1e-3f);

  // What each side sees of the impact.
  ASSERT_EQ(crateLog->enters.size(), 1u);
  const Collision& seenByCrate = crateLog->enters[0];
  EXPECT_EQ(seenByCrate.GetObject(), &ground);
  EXPECT_EQ(seenByCrate.GetRigidbody(), nullptr);
  ASSERT_GE(seenByCrate.contactCount, 1);
  EXPECT_NEAR(seenByCrate.contacts[0].normal.y, 1, 1e-3f) << "from the ground towards the crate";
  EXPECT_NEAR(seenByCrate.contacts[0].point.y, 0, 0.05f);
  // The velocity is the other side's minus the listener's own: 0 - (-5.4) points up for the crate,
  // and the ground sees the same amount with the sign turned. The normal flips between the sides
  // in the same way.
  EXPECT_GT(seenByCrate.relativeVelocity.y, 3) << "the ground comes up at the falling crate";
  const Collision& seenByGround = groundLog->enters[0];
  EXPECT_EQ(seenByGround.GetObject(), &crate);
  EXPECT_EQ(seenByGround.GetRigidbody(), rb);
  EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3f);
  EXPECT_LT(seenByGround.relativeVelocity.y, -3);

  // Lifted off, both sides hear the exit.
  crate.GetTransform().SetPosition({0, 5, 0});
  w.Step();
  EXPECT_EQ(crateLog->Changes(), (Lines{"collision enter Ground", "collision exit Ground"}));
  EXPECT_EQ(groundLog->Changes(), (Lines{"collision enter Crate", "collision exit Crate"}));
  EXPECT_EQ(crateLog->enters.size(), 1u);
}

// Feet has a collider but no Rigidbody of its own, so its sphere belongs to the body on Player.
// The contact is reported to both objects, once each.
TEST(PhysicsContacts, CallsReachTheBodysObjectWhenTheColliderIsOnAChild) {
  World w;
  w.Ground();
  Object& player = w.scene.CreateObject("Player");
  player.GetTransform().SetPosition({0, 1, 0});
  w.Body(player);
  auto* playerLog = player.AddComponent<ContactLog>();
  Object& feet = w.scene.CreateObject("Feet", &player.GetTransform());
  feet.AddComponent<physics_test::ContactLog>();
  feet.AddComponent<SphereCollider>()->radius = 0.5f;
  w.Step(60);
  EXPECT_EQ(playerLog->Changes(), Lines{"collision enter Ground"});
  EXPECT_EQ(feet.GetComponent<ContactLog>()->Changes(), Lines{"collision enter Ground"});
  EXPECT_NEAR(player.GetTransform().Position().y, 0.5f, 0.03f);
}

// A walker crosses a gate box (x from -0.5 to 0.5) by 0.1 per frame.
enum class Mover { Static, Kinematic, Dynamic };
// Exactly one of the pair is a trigger: the gate if gateIsTrigger is set, otherwise the walker. A
// gate that is not Static is given a kinematic body, so Dynamic has a meaning for the walker
// alone.
struct WalkCase {
  const char* name;
  Mover walker, gate;
  bool gateIsTrigger;
  bool expectCalls;
};

class PhysicsTriggerWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PhysicsTriggerWalk, EntersOnceAndExitsOnceWhileWalkingThrough) {
  const WalkCase& c = GetParam();
  World w;
  Object& gate = w.Box("Gate", {0, 1, 0}, {1, 2, 1}, 0, c.gateIsTrigger);
  if (c.gate != Mover::Static) w.Body(gate, true);
  auto* gateLog = gate.AddComponent<ContactLog>();
  Object& walker = w.Sphere("Walker", {-3, 1, 0}, 0.25f, 0, !c.gateIsTrigger);
  // A Static walker leaves rb null, so rb may be used below just where a body was made. Without
  // gravity the dynamic walker keeps its height and passes straight through the gate.
  Rigidbody* rb = c.walker == Mover::Static ? nullptr : w.Body(walker, c.walker == Mover::Kinematic);
  if (rb) rb->useGravity = false;
  auto* walkerLog = walker.AddComponent<ContactLog>();
  if (c.walker == Mover::Dynamic) rb->SetVelocity({5, 0, 0});  // 0.1 per step

  // 99 lies outside the walker's path from -3 to about 3, so a call that does not come fails the
  // position checks.
  float enteredAt = 99, exitedAt = 99;
  for (int frame = 0; frame < 60; ++frame) {
    // Moved before the step so that the step sees the new place. A dynamic walker is carried by
    // its velocity, and moving its transform as well would double its pace.
    if (c.walker != Mover::Dynamic) walker.GetTransform().Translate({0.1f, 0, 0});
    const size_t before = walkerLog->Changes().size();
    w.Step();
    const auto changes = walkerLog->Changes();
    if (changes.size() > before) {
      const float x = walker.GetTransform().Position().x;
      if (changes.back() == "trigger enter Gate") enteredAt = x;
      if (changes.back() == "trigger exit Gate") exitedAt = x;
    }
  }
  // lines() holds the stay calls too, so silence here means no call of any kind.
  if (!c.expectCalls) {
    EXPECT_TRUE(walkerLog->lines().empty());
    EXPECT_TRUE(gateLog->lines().empty());
    return;
  }
  EXPECT_EQ(walkerLog->Changes(), (Lines{"trigger enter Gate", "trigger exit Gate"}));
  EXPECT_EQ(gateLog->Changes(), (Lines{"trigger enter Walker", "trigger exit Walker"}));
  EXPECT_GT(walkerLog->Count("trigger stay Gate"), 5u);
  // Touching starts when the sphere reaches the face, and ends past the far
  // one (a simulated walker is one step further on when it hears).
  EXPECT_NEAR(enteredAt, -0.7f, 0.11f);
  // The sphere clears the far face at 0.5 + 0.25 = 0.75. A walker moved by hand is at 0.8 when it
  // hears, a simulated one may be at 0.9, and 0.85 ± 0.11 takes in both.
  EXPECT_NEAR(exitedAt, 0.85f, 0.11f);
  if (c.walker == Mover::Dynamic) {
    EXPECT_NEAR(rb->Velocity().x, 5, 1e-3f) << "a trigger does not push";
  }
}

// A trigger call needs a body on at least one side, and a kinematic one is enough, whichever side
// has it. The last row has no body at all and expects silence.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTriggerWalk,
    ::testing::Values(WalkCase{"kinematic_through_static_trigger", Mover::Kinematic, Mover::Static, true, true},
                      WalkCase{"dynamic_through_static_trigger", Mover::Dynamic, Mover::Static, true, true},
                      WalkCase{"static_through_kinematic_trigger", Mover::Static, Mover::Kinematic, true, true},
                      WalkCase{"trigger_walker_through_kinematic_box", Mover::Kinematic, Mover::Kinematic, false, true},
                      WalkCase{"static_through_static_trigger_is_silent", Mover::Static, Mover::Static, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Solid colliders ask for more than triggers do: a kinematic body overlapping static ground or
// another kinematic body gets no calls. The boxes at y = 0.4 reach 0.1 into the ground, and the
// two kinematic ones overlap by half their width.
TEST(PhysicsContacts, OverlapsWithoutADynamicBodyAreSilent) {
  World w;
  auto* groundLog = w.Ground().AddComponent<ContactLog>();
  Object& a = w.Box("KinematicOnGround", {0, 0.4f, 0}, {1, 1, 1});
  w.Body(a, true);
  auto* aLog = a.AddComponent<ContactLog>();
  Object& b = w.Box("KinematicNeighbour", {0.5f, 0.4f, 0}, {1, 1, 1});
  w.Body(b, true);
  auto* staticLog = w.Box("StaticOnGround", {3, 0.4f, 0}, {1, 1, 1}).AddComponent<ContactLog>();
  w.Step(10);
  EXPECT_TRUE(groundLog->lines().empty());
  EXPECT_TRUE(aLog->lines().empty());
  EXPECT_TRUE(staticLog->lines().empty());
  EXPECT_NEAR(a.GetTransform().Position().y, 0.4f, 1e-5f) << "kinematic: not pushed out";
}

TEST(PhysicsContacts, LayerMatrixLetsAPairPassThroughEachOther) {
  constexpr int kGround = 8, kGhost = 9;
  World w;
  w.physics.SetLayerCollision(kGround, kGhost, false);
  EXPECT_FALSE(w.physics.GetLayerCollision(kGhost, kGround)) << "both ways";
  EXPECT_TRUE(w.physics.GetLayerCollision(kGround, kGround));
  EXPECT_FALSE(w.physics.GetLayerCollision(kGround, 32)) << "no such layer";
  auto* groundLog = w.Ground(kGround).AddComponent<ContactLog>();
  Object& ghost = w.Box("Ghost", {0, 1, 0}, {1, 1, 1}, kGhost);
  w.Body(ghost);
  // The crate is the control for the pair under test. It rests on the same ground to the end, so
  // its enter has no matching exit in the final list.
  Object& crate = w.Box("Crate", {3, 1, 0}, {1, 1, 1}, 0);
  w.Body(crate);
  w.Step(60);
  EXPECT_LT(ghost.GetTransform().Position().y, -2) << "fell through";
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f) << "other layers still collide";
  EXPECT_EQ(groundLog->Changes(), Lines{"collision enter Crate"});
  // Queries do not follow the matrix.
  EXPECT_TRUE(w.physics.Raycast({0, 5, 0}, {0, -1, 0}, 5.1f, 1u << kGround));

  // Allowed again: a resting pair forms, and excluding it lets it go with an exit.
  w.physics.SetLayerCollision(kGround, kGhost, true);
  ghost.GetTransform().SetPosition({0, 1, 0});
  // The ghost has been falling for 1.2 s and has gathered a speed of about 12, which is cleared so
  // that it drops onto the ground from rest.
  ghost.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  w.Step(60);
  EXPECT_NEAR(ghost.GetTransform().Position().y, 0.5f, 0.03f);
  w.physics.SetLayerCollision(kGround, kGhost, false);
  w.Step(30);
  EXPECT_LT(ghost.GetTransform().Position().y, 0);
  EXPECT_EQ(groundLog->Changes(),
            (Lines{"collision enter Crate", "collision enter Ghost", "collision exit Ghost"}));
}

// Runs an action from inside the first OnCollisionEnter it gets.
class OnFirstContact : public Component {
 public:
  std::function<void(const Collision&)> action;
  void OnCollisionEnter(const Collision& c) override {
    // The action may destroy this component and the member with it, so it is moved to a local
    // first, which keeps the callable alive until it returns. Nothing of the component is touched
    // after the call.
    if (auto a = std::move(action)) a(c);
  }
};

// The action gets the scene, the collision as the crate sees it, and the crate itself. The flags
// say which objects still exist after the run; the lists leave out stay calls.
struct CallbackCase {
  const char* name;
  std::function<void(Scene&, const Collision&, Object& self)> action;
  bool groundSurvives, crateSurvives;
  Lines groundHears, crateHears;  // changes, in order
};

class PhysicsContactCallbacks : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(PhysicsContactCallbacks, MayDestroyOrSwitchOffEitherSide) {
  const CallbackCase& c = GetParam();
  World w;
  Object& ground = w.Ground();
  auto* groundLog = ground.AddComponent<ContactLog>();
  Handle<Object> groundHandle(&ground);
  Object& crate = w.Box("Crate", {0, 1, 0}, {1, 1, 1});
  Handle<Object> crateHandle(&crate);
  w.Body(crate);
  // The crate's own log comes first, so it hears the enter before the action runs.
  auto* crateLog = crate.AddComponent<ContactLog>();
  crate.AddComponent<OnFirstContact>()->action = [&](const Collision& col) { c.action(w.scene, col, crate); };
  // The log components may be destroyed during the steps, after which groundLog and crateLog must
  // not be used. What they heard is taken hold of beforehand so it can still be read.
  auto groundHeard = groundLog->heard, crateHeard = crateLog->heard;
  w.Step(60);
  EXPECT_EQ(static_cast<bool>(groundHandle), c.groundSurvives);
  EXPECT_EQ(static_cast<bool>(crateHandle), c.crateSurvives);
  EXPECT_EQ(physics_test::Changes(*groundHeard), c.groundHears);
  EXPECT_EQ(physics_test::Changes(*crateHeard), c.crateHears);
}

// Both sides get the enter in each row. The exit then goes to whoever can still listen: a
// destroyed side hears none, nor does a deactivated one, though it survives. Switching off just a
// collider leaves both objects listening, so both hear it.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContactCallbacks,
    ::testing::Values(
        CallbackCase{"destroy_the_other_at_once",
                     [](Scene& s, const Collision& col, Object&) { s.DestroyImmediate(col.GetObject()); },
                     false, true, Lines{"collision enter Crate"},
                     Lines{"collision enter Ground", "collision exit Ground"}},
        CallbackCase{"destroy_itself_at_once", [](Scene& s, const Collision&, Object& self) { s.DestroyImmediate(&self); },
                     true, false, Lines{"collision enter Crate", "collision exit Crate"},
                     Lines{"collision enter Ground"}},
        CallbackCase{"destroy_the_other_at_frame_end",
                     [](Scene& s, const Collision& col, Object&) { s.Destroy(col.GetObject()); }, false, true,
                     Lines{"collision enter Crate"}, Lines{"collision enter Ground", "collision exit Ground"}},
        CallbackCase{"switch_off_the_others_collider",
                     [](Scene&, const Collision& col, Object&) { col.GetCollider()->SetEnabled(false); }, true, true,
                     Lines{"collision enter Crate", "collision exit Crate"},
                     Lines{"collision enter Ground", "collision exit Ground"}},
        CallbackCase{"deactivate_itself", [](Scene&, const Collision&, Object& self) { self.SetActive(false); }, true,
                     true, Lines{"collision enter Crate", "collision exit Crate"}, Lines{"collision enter Ground"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Moves its object into the gate in FixedUpdate and notes the frame's order.
class OrderedWalker : public Component {
 public:
  std::vector<std::string> order;
  // The jump from x = -5 into the gate is made here, before the simulation of the same step, so
  // that step already has to report the overlap.
  void FixedUpdate() override {
    order.push_back("fixed");
    GetTransform().SetPosition({0, 1, 0});
  }
  void Update() override { order.push_back("update"); }
  void OnTriggerEnter(Collider&) override { order.push_back("enter"); }
};

TEST(PhysicsContacts, ContactsOfAFixedStepArriveAfterItsFixedUpdateAndBeforeUpdate) {
  World w;
  w.Box("Gate", {0, 1, 0}, {1, 2, 1}, 0, true);
  Object& walker = w.Sphere("Walker", {-5, 1, 0}, 0.25f);
  w.Body(walker, true);
  auto* probe = walker.AddComponent<OrderedWalker>();
  w.Step();  // starts the walker: its fixed steps begin next frame
  // Drops what the starting frame recorded, leaving the order of one full frame.
  probe->order.clear();
  w.Step();
  EXPECT_EQ(probe->order, (Lines{"fixed", "enter", "update"}));
}

// The visitor sits in the middle of the zone and does not move, so each enter and exit after the
// first comes from switching or destroying, not from motion.
TEST(PhysicsContacts, DisablingATriggerSendsExitAndEnablingItEntersAgain) {
  World w;
  Object& zone = w.Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
  auto* zoneLog = zone.AddComponent<ContactLog>();
  Object& visitor = w.Sphere("Visitor", {0, 0, 0}, 0.5f);
  w.Body(visitor, true);
  auto* visitorLog = visitor.AddComponent<ContactLog>();
  w.Step(3);
  auto* trigger = zone.GetComponent<BoxCollider>();
  // The exit is sent from within SetEnabled, as the logs are read before another step is run. The
  // enter after switching on again is read after one step.
  trigger->SetEnabled(false);
  EXPECT_EQ(visitorLog->Changes(), (Lines{"trigger enter Zone", "trigger exit Zone"})) << "at once";
  EXPECT_EQ(zoneLog->Changes(), (Lines{"trigger enter Visitor", "trigger exit Visitor"}));
  w.Step(3);
  trigger->SetEnabled(true);
  w.Step();
  EXPECT_EQ(visitorLog->Changes(), (Lines{"trigger enter Zone", "trigger exit Zone", "trigger enter Zone"}));

  // Destroying the visitor tells the zone, and nothing more arrives after.
  w.scene.DestroyImmediate(&visitor);
  // visitorLog went with the visitor, so from here on only the zone's log may be read.
  EXPECT_EQ(zoneLog->Changes().back(), "trigger exit Visitor");
  const size_t heard = zoneLog->lines().size();
  w.Step(3);
  EXPECT_EQ(zoneLog->lines().size(), heard);
}

// The sensor and the halo are both triggers, and the pair is still reported because the sensor
// rides on a body.
TEST(PhysicsContacts, ATriggerOnABodysChildRidesWithTheBody) {
  World w;
  w.Ground();
  Object& player = w.Box("Player", {0, 3, 0}, {1, 1, 1});
  w.Body(player);
  auto* playerLog = player.AddComponent<ContactLog>();
  Object& reach = w.scene.CreateObject("Reach", &player.GetTransform());
  auto* sensor = reach.AddComponent<SphereCollider>();
  sensor->isTrigger = true;
  sensor->radius = 0.25f;  // well inside the box: never reaches the ground, even on landing
  auto* reachLog = reach.AddComponent<ContactLog>();
  w.Box("Halo", {0, 2, 0}, {2, 0.2f, 2}, 0, true);
  w.Box("Pickup", {0, 0.5f, 4}, {0.2f, 0.2f, 0.2f}, 0, true);

  // Falling through the halo, carried by the simulation.
  w.Step(60);
  // Reach has no Rigidbody, so its collider answers with the one on its parent. From y = 3 the
  // sensor passes the halo, which spans 1.9 to 2.1, and comes to rest at 0.5.
  EXPECT_EQ(sensor->AttachedRigidbody(), player.GetComponent<Rigidbody>());
  EXPECT_EQ(reachLog->Changes(), (Lines{"trigger enter Halo", "trigger exit Halo"}));
  // The body's object hears its own box and its sensor: the halo twice over.
  EXPECT_EQ(playerLog->Count("trigger enter Halo"), 2u);
  EXPECT_EQ(playerLog->Count("collision enter Ground"), 1u);

  // Moved by its transform, onto the pickup.
  player.GetTransform().SetPosition({0, 0.5f, 3.8f});
  // The pickup begins at z = 3.9, and the sensor, centred at 3.8 with radius 0.25, reaches 4.05.
  w.Step(2);
  EXPECT_EQ(reachLog->Count("trigger enter Pickup"), 1u);
}

}  // namespace
