// The scavengers of the city: the watch/flee/attack table, hits and the
// knock-out with its loot and single notice, seeking, target and escape
// choice, and spawning for the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "game/runobjects/scavenger_test_util.h"
#include "game/screens/clInterface.h"
#include "game/world/clCityCharacter.h"
#include "game/world/clIkControl.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"

namespace {

using eBehavior = clScavengerAI::eBehavior;
using eSub = clScavengerAI::eInteractableSeekSubStates;
using scavenger_test::ScavengerCity;

// HUD text that comes with a knock-out. Tests count how often it was shown, so one notice per
// fallen scavenger can be told from none or several.
const char* const kDefeated = "UNEQUIP WEAPON AND LOOT";

// --- what watching leads to ------------------------------------------------------

TEST(ScavengerDecision, WatchFleeOrAttackByDistanceWeaponAndFlights) {
  struct Case {
    float d;
    bool weaponDrawn;
    bool hasFought;
    int flights;
    eBehavior expected;
  };
  // The rows also fix which rule wins. Distance comes first: at 31 neither a drawn weapon nor an
  // earlier fight keeps its interest. A past fight then beats the flight border, as at 25. Within
  // 15 a drawn weapon or six flights turn running into fighting, and between 10 and 9 running
  // gives way to attack without either.
  const Case cases[] = {
      {35, false, false, 0, eBehavior::SEEK_INTERACTABLES},  // lost interest
      {31, true, true, 9, eBehavior::SEEK_INTERACTABLES},    // even after a fight
      {30, false, false, 0, eBehavior::LOOK_AT_PLAYER},      // 1.5 x 20 is still in range
      {19, false, false, 0, eBehavior::LOOK_AT_PLAYER},
      {15, false, false, 0, eBehavior::LOOK_AT_PLAYER},      // flight starts below 15
      {16, true, false, 0, eBehavior::LOOK_AT_PLAYER},       // a weapon beyond 15 only watched
      {14, false, false, 0, eBehavior::RUN_FROM_PLAYER},
      {14, false, false, 5, eBehavior::RUN_FROM_PLAYER},     // the sixth flight is allowed
      {14, false, false, 6, eBehavior::ATTACK_PLAYER},       // fled six times: fights
      {10, false, false, 0, eBehavior::RUN_FROM_PLAYER},
      {9, false, false, 0, eBehavior::ATTACK_PLAYER},
      {14, true, false, 0, eBehavior::ATTACK_PLAYER},        // drawn weapon within 15
      {25, false, true, 0, eBehavior::ATTACK_PLAYER},        // once fought, on sight
      {0, false, false, 0, eBehavior::ATTACK_PLAYER},
  };
  platform::Scene scene;
  clScavengerAI* s = scene.CreateObject("S").AddComponent<clScavengerAI>();
  // One scavenger serves all rows, so both meta fields are written before each decision and
  // nothing carries over from the row before. Distance and weapon are arguments, which is why no
  // player and no frame are needed.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << " weapon " << c.weaponDrawn << " fought " << c.hasFought
                                    << " flights " << c.flights);
    s->metaHasAttackedPlayer = c.hasFought;
    s->metaRunFromPlayerCount = c.flights;
    EXPECT_EQ(s->DecideLookAtPlayer(c.d, c.weaponDrawn), c.expected);
  }
  // The template's tuning moves the borders.
  s->metaHasAttackedPlayer = false;
  s->metaRunFromPlayerCount = 0;
  // With the borders at 5 and 2, a distance of 4 lies between them and means running. At 6 even a
  // drawn weapon is just watched, so the weapon rule follows runFromPlayerDist too and has no
  // border of its own.
  s->runFromPlayerDist = 5;
  s->startAttackDist = 2;
  EXPECT_EQ(s->DecideLookAtPlayer(4, false), eBehavior::RUN_FROM_PLAYER);
  EXPECT_EQ(s->DecideLookAtPlayer(6, true), eBehavior::LOOK_AT_PLAYER);
  // One flight made against a base count of 0 uses up the allowance, so the same distance of 4
  // that meant running a few lines above now means a fight.
  s->cBASE_RUN_FROM_PLAYER_COUNT = 0;
  s->metaRunFromPlayerCount = 1;
  EXPECT_EQ(s->DecideLookAtPlayer(4, false), eBehavior::ATTACK_PLAYER);
}

// The same table as a scavenger lives it, frame by frame.
TEST_F(ScavengerCity, WatchingScavengerFleesSixTimesThenFights) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Step(2);
  s.RequestBehavior(eBehavior::LOOK_AT_PLAYER);
  // 19 is inside the watching range of 30 but outside the flight border of 15, so the scavenger
  // stays in this state while it turns. The check below wants a dot product above 0.99, which is a
  // facing error of less than about 8 degrees.
  PlacePlayer({0, 0, 19}, {0, 0, -1});
  Step(10);
  EXPECT_EQ(s.currentBehavior, eBehavior::LOOK_AT_PLAYER);
  const glm::vec3 f = s.GetTransform().Forward();
  EXPECT_GT(glm::dot(f, glm::normalize(clJumper::staticPlayerPosition - s.GetTransform().Position())), 0.99f)
      << "turns to watch";
  // Each round is one flight: 14 away starts it, 31 away ends it. The player must be back at 14
  // before the next frame, since a scavenger that is already watching would lose interest at 31
  // and go seeking. The count rises on entering the flight, so it equals the round number after a
  // single frame.
  for (int flight = 1; flight <= 6; ++flight) {
    SCOPED_TRACE(flight);
    s.RequestBehavior(eBehavior::LOOK_AT_PLAYER);
    PlacePlayer(s.GetTransform().Position() + glm::vec3(0, 0, 14), {0, 0, -1});
    Step();
    EXPECT_EQ(s.currentBehavior, eBehavior::RUN_FROM_PLAYER);
    EXPECT_EQ(s.metaRunFromPlayerCount, flight);
    // Far enough away it looks back at once.
    PlacePlayer(s.GetTransform().Position() + glm::vec3(0, 0, 31), {0, 0, -1});
    Step();
    EXPECT_EQ(s.currentBehavior, eBehavior::LOOK_AT_PLAYER);
  }
  // Same distance as in the six rounds, so the flight count alone makes the difference here.
  // Entering the attack also sets metaHasAttackedPlayer, which from then on makes it attack on
  // sight.
  PlacePlayer(s.GetTransform().Position() + glm::vec3(0, 0, 14), {0, 0, -1});
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::ATTACK_PLAYER);
  EXPECT_TRUE(s.metaHasAttackedPlayer);
  ASSERT_TRUE(s.weaponRoot);
  EXPECT_TRUE(s.weaponRoot->ActiveSelf()) << "the club comes out";
  EXPECT_TRUE(s.animator->GetBool(clScavengerAI::cANIM_PARAM_WEAPON_EQUIPPED));
}

TEST_F(ScavengerCity, FleeingEndsAfterFiveSeconds) {
  clScavengerAI& s = Spawn({0, 0, 0});
  // The crate gives the flight somewhere to go. With no interactable behind it, SeekEscapePoint
  // returns the scavenger's own position and it would not get away from the player.
  Interactable("Crate", {0, 0, -12});
  Step(2);
  s.RequestBehavior(eBehavior::LOOK_AT_PLAYER);
  PlacePlayer({0, 0, 14}, {0, 0, -1});
  Step();
  ASSERT_EQ(s.currentBehavior, eBehavior::RUN_FROM_PLAYER);
  EXPECT_NEAR(s.targetNavigationPos.z, -12.0f, 0.01f) << "runs for the crate behind it";
  // Two waits bracket the five seconds: still running at about 4.9, no longer at about 5.1. Even
  // at the crate the player is just 26 away, short of the 31 that ends a flight early in the test
  // above, so it is the time that ends this one.
  Seconds(4.9f);
  EXPECT_EQ(s.currentBehavior, eBehavior::RUN_FROM_PLAYER);
  EXPECT_LT(s.GetTransform().Position().z, -5.0f) << "and gets away";
  Seconds(0.2f);
  EXPECT_NE(s.currentBehavior, eBehavior::RUN_FROM_PLAYER);
}

// --- hits and the knock-out ------------------------------------------------------

// A bat swung through the scavenger `hits` times, by the physics contacts.
void Swing(ScavengerCity& w, platform::Object& bat, const glm::vec3& at, int hits) {
  for (int i = 0; i < hits; ++i) {
    // The bat is moved into the body at a height of 1 and then lifted 30 up, so that each pass
    // starts a new contact. Physics gets three frames in either place to notice the change. The
    // position is fixed for the whole call, so callers read it again for each Swing because a
    // fighting scavenger walks.
    bat.GetTransform().SetPosition(at + glm::vec3(0, 1, 0));
    w.Step(3);
    bat.GetTransform().SetPosition(at + glm::vec3(0, 30, 0));
    w.Step(3);
  }
}

TEST_F(ScavengerCity, FiveBatHitsKnockOutWithLootAndOneNotice) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Interactable("Crate", {12, 0, 0});
  platform::Object& bat = scene.CreateObject("Bat");
  bat.SetTag("PlayerMeleeWeapon");
  bat.GetTransform().SetPosition({0, 30, 0});
  auto* trigger = bat.AddComponent<platform::BoxCollider>();
  // As a trigger the bat reports contacts without pushing the scavenger aside, and the kinematic
  // body keeps it where SetPosition puts it instead of letting it fall.
  trigger->isTrigger = true;
  trigger->size = {0.3f, 1, 0.3f};
  bat.AddComponent<platform::Rigidbody>()->isKinematic = true;
  Seconds(1.5f);  // off to the crate
  // The first hit must interrupt a real walk with a target, so the test insists on this state
  // first. Choosing the crate takes about a second, hence the wait of 1.5.
  ASSERT_EQ(s.interactableSeekSubState, eSub::GOTO_TARGET);
  // Close by, so that the fight goes on.
  PlacePlayer(s.GetTransform().Position() + glm::vec3(0, 0, -4), {0, 0, 1});

  const glm::vec3 at = s.GetTransform().Position();
  Swing(*this, bat, at, 1);
  EXPECT_FLOAT_EQ(s.hp, 80);
  EXPECT_EQ(s.currentBehavior, eBehavior::ATTACK_PLAYER) << "fights back";
  // Each hit costs 20 of 100: one leaves 80, two more leave 40, and the last two bring it to zero.
  // Loot and notice are checked at 40 as well, to show that they come with the knock-out and not
  // with a hit.
  Swing(*this, bat, s.GetTransform().Position(), 2);
  EXPECT_FLOAT_EQ(s.hp, 40);
  EXPECT_TRUE(s.IsAlive());
  EXPECT_TRUE(Loot().empty());
  EXPECT_EQ(hud->Count(kDefeated), 0u);

  Swing(*this, bat, s.GetTransform().Position(), 2);
  EXPECT_EQ(s.currentBehavior, eBehavior::DEAD);
  EXPECT_FALSE(s.IsAlive());
  EXPECT_LE(s.hp, 0);
  const auto loot = Loot();
  EXPECT_GE(loot.size(), 3u);
  EXPECT_LE(loot.size(), 5u);
  EXPECT_EQ(hud->Count(kDefeated), 1u);
  EXPECT_TRUE(s.animator->GetBool(clScavengerAI::cANIM_PARAM_DIE));
  // All pieces lie at the one loot position and hang under the engine, so they go when the
  // engine's object is destroyed. The largest amount must be above the smallest, which leaves a
  // real range to draw from.
  for (clInteractableSearch* l : loot) {
    EXPECT_EQ(l->GetTransform().Position(), s.generatedLootPos->Position());
    EXPECT_EQ(l->GetTransform().Parent(), &engine->GetTransform());
    const auto thing = clScavengingThing::TypeOf(l->resultThing);
    EXPECT_EQ(thing, clScavengingThing::eThingType::RESOURCE);
    EXPECT_GT(l->resultAmountMax, l->resultAmountMin);
  }

  // The body stays down: more hits change nothing and it walks nowhere,
  // though the player it was after stands elsewhere.
  PlacePlayer(s.GetTransform().Position() + glm::vec3(6, 0, 6));
  // Taken after the knock-out, as the place the body must keep. The checks below cover the agent
  // too: it is stopped and has no path, so nothing is left that could pull it to the player. The
  // cleared takeDamageFlag shows that hits on a body do not stay pending.
  const glm::vec3 down = s.GetTransform().Position();
  Swing(*this, bat, down, 2);
  Seconds(2);
  EXPECT_LT(glm::distance(s.GetTransform().Position(), down), 0.05f);
  EXPECT_TRUE(s.agent->IsStopped());
  EXPECT_FALSE(s.agent->HasPath());
  EXPECT_EQ(Loot().size(), loot.size());
  EXPECT_EQ(hud->Count(kDefeated), 1u);
  EXPECT_FALSE(s.takeDamageFlag);
}

TEST_F(ScavengerCity, KnockOutDropsThreeToFiveEachTime) {
  std::set<size_t> counts;
  size_t before = 0;
  // A fixed seed makes the 24 draws the same in each run. Without it, the demand below that 3, 4
  // and 5 all turn up could fail by chance.
  platform::random().Seed(7);
  for (int i = 0; i < 24; ++i) {
    // A grid of six columns and four rows, 3 apart, keeps the bodies from standing in each other
    // and on the ground slab. For example, i = 7 gives column 1 and row 1, which is x = -5 and z =
    // -5.
    clScavengerAI& s = Spawn({static_cast<float>(i % 6) * 3 - 8, 0, static_cast<float>(i / 6) * 3 - 8});
    Step();
    for (int hit = 0; hit < 5; ++hit) {
      // Setting the flag stands for a hit without any bat. It takes a frame to be used up, so five
      // hits need five separate steps; setting it five times before one step would count as one.
      s.takeDamageFlag = true;
      Step();
    }
    ASSERT_EQ(s.currentBehavior, eBehavior::DEAD);
    const size_t now = Loot().size();
    // Nobody picks the loot up, so it piles up over the rounds and the difference is what this
    // scavenger dropped. With 3 pieces before and 8 now, 5 goes into the set.
    counts.insert(now - before);
    before = now;
  }
  EXPECT_EQ(counts, (std::set<size_t>{3, 4, 5}));
  EXPECT_EQ(hud->Count(kDefeated), 24u);
}

TEST_F(ScavengerCity, HitWhileSearchingTurnsOnThePlayerForGood) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Step(2);
  // The target is set before the request because searching turns the look of ikControl to it. A
  // bare object will do, as nothing is taken out of it.
  s.targetInteractable = platform::Handle<platform::Object>(&scene.CreateObject("Box"));
  s.RequestBehavior(eBehavior::FAKE_SEARCHING);
  // Behind it and unarmed: searching ignores the player.
  PlacePlayer({0, 0, -3});
  // 30 frames are well short of the three seconds a search lasts, so the state can still be
  // searching only if the player behind it was ignored.
  Step(30);
  EXPECT_EQ(s.currentBehavior, eBehavior::FAKE_SEARCHING);
  s.takeDamageFlag = true;
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::ATTACK_PLAYER);
  EXPECT_FLOAT_EQ(s.hp, 80);
  // Walked away and back, it attacks on sight at 25.
  PlacePlayer({0, 0, -40});
  // One frame is enough to drop from attack to watching, and a second one at 40 would send it
  // seeking. At 25 a scavenger that had not fought would just watch, so the attack that follows
  // proves that the fight is remembered.
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::LOOK_AT_PLAYER);
  PlacePlayer(s.GetTransform().Position() + glm::vec3(0, 0, -25));
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::ATTACK_PLAYER);
}

TEST_F(ScavengerCity, AttackGoesToThePlayerAndSwingsOncePerSecond) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Step(2);
  // The player looks back at the scavenger, so the spot 2 in front of it is at z = 8 - 2 = 6, on
  // the near side. Turned the other way, the player would have that spot behind its back as seen
  // from here.
  PlacePlayer({0, 0, 8}, {0, 0, -1});
  s.RequestBehavior(eBehavior::ATTACK_PLAYER);
  Step();
  // Aims at the spot 2 in front of the player.
  EXPECT_LT(glm::distance(s.targetNavigationPos, glm::vec3(0, 0, 6)), 0.01f);
  // No swing on the way there.
  ASSERT_TRUE(StepUntil(4, [&] { return s.agent->HasPath() && s.agent->RemainingDistance() < 1; }));
  EXPECT_FALSE(s.animator->IsInState("Attack"));
  EXPECT_NEAR(s.GetTransform().Position().z, 6.0f, 1.0f);
  // Then it swings, at most once a second, face to face with the player.
  int swings = 0;
  // Both counters start far above 60 so that the first swing, which has none before it, does not
  // count as a short gap. A swing is the frame in which the Attack state begins; starts at frames
  // 100 and 170 would make closest 70.
  int framesSinceSwing = 1000;
  int closest = 1000;
  bool wasAttacking = false;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    Step();
    ++framesSinceSwing;
    const bool attacking = s.animator->IsInState("Attack");
    if (attacking && !wasAttacking) {
      ++swings;
      closest = std::min(closest, framesSinceSwing);
      framesSinceSwing = 0;
      EXPECT_GT(glm::dot(s.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.99f);
      // The goal is 2 from the player, and 0.6 more allows for an agent that stops a little short
      // of it.
      EXPECT_LT(glm::distance(s.GetTransform().Position(), clJumper::staticPlayerPosition), 2.6f);
    }
    wasAttacking = attacking;
  }
  EXPECT_GE(swings, 3);
  EXPECT_GT(closest, 60) << "never two swings within a second";
  EXPECT_EQ(s.currentBehavior, eBehavior::ATTACK_PLAYER);
  // Too far: back to watching.
  PlacePlayer({0, 0, 40});
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::LOOK_AT_PLAYER);
  EXPECT_FALSE(s.weaponRoot->ActiveSelf());
}

// --- seeking ---------------------------------------------------------------------------

TEST_F(ScavengerCity, SeeksNearestWalksThereSearchesAndMovesOn) {
  clScavengerAI& s = Spawn({0, 0, 0});
  clInteractableSearch& first = Interactable("First", {6, 0, 0});
  clInteractableSearch& second = Interactable("Second", {-6, 0, 6});
  Seconds(1.1f);
  ASSERT_EQ(s.interactableSeekSubState, eSub::GOTO_TARGET);
  EXPECT_EQ(s.targetInteractable.Get(), &first.GetObject());
  // The time allowed for the walk is distance over speed plus 5 seconds. At a speed of 3, say, 6
  // units would give 2 + 5 = 7 seconds. First is chosen since it is 6 away, while Second is about
  // 8.5 away.
  EXPECT_NEAR(s.interactableSeekTime, 6.0f / s.agent->speed + 5.0f, 0.05f);

  ASSERT_TRUE(StepUntil(8, [&] { return s.currentBehavior == eBehavior::FAKE_SEARCHING; }));
  EXPECT_LT(glm::distance(s.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.6f);
  EXPECT_TRUE(s.animator->GetBool(clScavengerAI::cANIM_PARAM_SEARCHING));
  EXPECT_EQ(s.ikControl->lookObj.Get(), &first.GetTransform()) << "looks at what it searches";
  Seconds(2.9f);
  EXPECT_EQ(s.currentBehavior, eBehavior::FAKE_SEARCHING);
  Seconds(0.2f);
  EXPECT_EQ(s.currentBehavior, eBehavior::SEEK_INTERACTABLES);
  EXPECT_EQ(s.ikControl->lookObj.Get(), nullptr);
  // The next choice comes in the very next frame, with no wait of a second. Standing at First, the
  // nearest interactable is First itself, so without the memory of visits it would search the same
  // one for ever.
  Step();
  EXPECT_EQ(s.targetInteractable.Get(), &second.GetObject()) << "the first is not visited twice";
  EXPECT_TRUE(s.HasVisited(first.GetObject()));
  ASSERT_TRUE(StepUntil(10, [&] { return s.currentBehavior == eBehavior::FAKE_SEARCHING; }));
  // Nothing left: it stands, trying every second.
  Seconds(3.2f);
  EXPECT_EQ(s.currentBehavior, eBehavior::SEEK_INTERACTABLES);
  const glm::vec3 here = s.GetTransform().Position();
  Seconds(3);
  EXPECT_EQ(s.interactableSeekSubState, eSub::SELECT_TARGET);
  EXPECT_LT(glm::distance(s.GetTransform().Position(), here), 0.05f);
}

TEST_F(ScavengerCity, SeekGivesUpOnAnUnreachableTargetInTime) {
  clScavengerAI& s = Spawn({0, 0, 0});
  // Off the ground: no path there, ever.
  clInteractableSearch& far = Interactable("OverTheEdge", {0, 0, 45});
  Seconds(1.1f);
  ASSERT_EQ(s.targetInteractable.Get(), &far.GetObject());
  const float limit = s.interactableSeekTime;
  EXPECT_NEAR(limit, 45.0f / s.agent->speed + 5.0f, 0.05f);
  // The limit was read once before the wait, so the two checks fall on either side of it: 0.2
  // seconds short and about 0.1 past. Giving up leads back to choosing, and the target stays in
  // the visited memory although it was not reached.
  Seconds(limit - 0.2f);
  EXPECT_EQ(s.interactableSeekSubState, eSub::GOTO_TARGET);
  Seconds(0.3f);
  EXPECT_EQ(s.interactableSeekSubState, eSub::SELECT_TARGET);
  EXPECT_EQ(s.currentBehavior, eBehavior::SEEK_INTERACTABLES);
  // Not picked again.
  Seconds(3);
  EXPECT_EQ(s.interactableSeekSubState, eSub::SELECT_TARGET);
  EXPECT_TRUE(s.HasVisited(far.GetObject()));
}

TEST_F(ScavengerCity, NoticesAPlayerAheadButNotBehind) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Interactable("Crate", {0, 0, 20});
  Seconds(1.1f);
  ASSERT_EQ(s.interactableSeekSubState, eSub::GOTO_TARGET);
  // A second of walking turns it towards the crate on +z, which is what makes -z behind and +z
  // ahead in the checks below.
  Seconds(1);
  const glm::vec3 me = s.GetTransform().Position();
  PlacePlayer(me + glm::vec3(0, 0, -10));  // behind
  Step(5);
  EXPECT_EQ(s.currentBehavior, eBehavior::SEEK_INTERACTABLES);
  // The offset of 2 and 19 is a distance of about 19.1: under the 20 at which it notices, and
  // beyond the 15 at which watching would turn into running.
  PlacePlayer(s.GetTransform().Position() + glm::vec3(2, 0, 19));  // ahead, under 20
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::LOOK_AT_PLAYER);
  // It stops to watch.
  Seconds(1.5f);
  const glm::vec3 standing = s.GetTransform().Position();
  Seconds(1);
  EXPECT_LT(glm::distance(s.GetTransform().Position(), standing), 0.05f);
}

// --- choosing targets and escape points -----------------------------------------

TEST_F(ScavengerCity, TargetIsTheNearestReachableUnvisitedInteractable) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Interactable("High", {0, 2.5f, 3});      // too high
  Interactable("Far", {0, 0, 95});         // its sphere ends beyond 80
  clInteractableSearch& a = Interactable("A", {5, 0, 0});
  clInteractableSearch& b = Interactable("B", {0, 0, -7});
  // Nearest of all at 2, on the same layer and with a trigger sphere, but without the
  // clInteractableSearch component. A choice that went by layer and distance alone would take it.
  platform::Object& decoy = scene.CreateObject("NotInteractable");
  decoy.GetTransform().SetPosition({2, 0, 0});
  decoy.SetLayer(platform::LayerFromName("InteractableTrigger"));
  decoy.AddComponent<platform::SphereCollider>()->isTrigger = true;
  Step(2);
  s.interactableSeekSubState = eSub::GOTO_TARGET;  // the test picks
  ASSERT_TRUE(s.SeekNextInteractableTarget());
  EXPECT_EQ(s.targetInteractable.Get(), &a.GetObject());
  EXPECT_EQ(s.targetNavigationPos, glm::vec3(5, 0, 0));
  // The scavenger has not moved between the calls, so being chosen is itself what marks an
  // interactable as visited. A is used up by the first call and B, at 7, comes next.
  ASSERT_TRUE(s.SeekNextInteractableTarget());
  EXPECT_EQ(s.targetInteractable.Get(), &b.GetObject());
  EXPECT_FALSE(s.SeekNextInteractableTarget()) << "nothing else counts";
}

TEST_F(ScavengerCity, VisitedMemoryDoesNotMistakeANewInteractableForAGoneOne) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Step(2);
  s.interactableSeekSubState = eSub::GOTO_TARGET;
  // Make and destroy until a new object lands where a visited one was, so
  // that an address-keyed memory would really be fooled.
  bool reused = false;
  for (int attempt = 0; attempt < 20 && !reused; ++attempt) {
    clInteractableSearch& old = Interactable("Old", {4, 0, 0});
    Step();
    ASSERT_TRUE(s.SeekNextInteractableTarget());
    platform::Object* oldAddress = &old.GetObject();
    // Immediate destruction frees the memory at once, which gives the new object a chance to land
    // there. From here on oldAddress may be compared but not followed.
    scene.DestroyImmediate(oldAddress);
    clInteractableSearch& fresh = Interactable("Fresh", {4, 0, 0});
    reused = &fresh.GetObject() == oldAddress;
    Step();
    ASSERT_TRUE(s.SeekNextInteractableTarget()) << "the new one is not visited yet";
    EXPECT_EQ(s.targetInteractable.Get(), &fresh.GetObject());
    scene.DestroyImmediate(&fresh.GetObject());
  }
  // Whether an address comes back is up to the allocator, so missing it in 20 attempts is noted
  // and is no failure.
  if (!reused) GTEST_LOG_(INFO) << "no address was reused this time";
}

TEST_F(ScavengerCity, EscapePointIsTheFarthestInteractableBehind) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Step(2);
  s.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));  // facing +z
  const glm::vec3 from = s.GetTransform().Position();
  EXPECT_EQ(s.SeekEscapePoint(from), from) << "none: stays put";
  Interactable("OnTheSpot", from);
  Step();
  EXPECT_EQ(s.SeekEscapePoint(from), from) << "one right where it stands leads nowhere";
  Interactable("Ahead", from + glm::vec3(0, 0, 40));
  Interactable("Behind", from + glm::vec3(0, 0, -10));
  // About 24 away and 66 degrees off straight back, it still counts as behind and beats the one at
  // 10. The others are farther but drop out: one is ahead, one too high and one out of range.
  Interactable("BehindFar", from + glm::vec3(-22, 0, -10));
  Interactable("TooHigh", from + glm::vec3(0, 3, -45));
  Interactable("OutOfRange", from + glm::vec3(0, 0, -65));
  Step();
  EXPECT_LT(glm::distance(s.SeekEscapePoint(from), from + glm::vec3(-22, 0, -10)), 0.01f);
  // Turned round, the one that was ahead is behind.
  s.GetTransform().SetRotation(glm::angleAxis(static_cast<float>(M_PI), glm::vec3(0, 1, 0)));
  EXPECT_LT(glm::distance(s.SeekEscapePoint(from), from + glm::vec3(0, 0, 40)), 0.01f);
}

TEST_F(ScavengerCity, PlayerStraightAboveGivesNoDirectionAndNoHarm) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Step(2);
  s.RequestBehavior(eBehavior::LOOK_AT_PLAYER);
  const glm::quat before = s.GetTransform().Rotation();
  // The player has no sideways offset, so a flat direction to it has length zero and normalising
  // it would give NaN in the rotation. A height of 20 keeps it within watching range, so the
  // turning code does run.
  PlacePlayer(s.GetTransform().Position() + glm::vec3(0, 20, 0));
  Step(5);
  EXPECT_EQ(s.currentBehavior, eBehavior::LOOK_AT_PLAYER);
  const glm::quat q = s.GetTransform().Rotation();
  EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  EXPECT_LT(std::abs(glm::dot(q, before)) - 1.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, hence the absolute value. Together with
  // the line above it holds the product close to 1 from both sides: same facing, and still unit
  // length.
  EXPECT_NEAR(std::abs(glm::dot(q, before)), 1.0f, 1e-4f);
}

// --- the city, the world, the frame ----------------------------------------------

TEST_F(ScavengerCity, OutsideTheCityItDoesNothing) {
  clScavengerAI& s = Spawn({0, 0, 0});
  Interactable("Crate", {5, 0, 0});
  world->activeLocation = clWorld::eWorldLocation::cLOCATION_SHELTER;
  Seconds(3);
  EXPECT_EQ(s.interactableSeekSubState, eSub::SELECT_TARGET);
  EXPECT_FALSE(s.targetInteractable);
  // Outside the city the flag is not used up but stays set, so the damage is taken in the first
  // frame after the return.
  s.takeDamageFlag = true;
  Step();
  EXPECT_FLOAT_EQ(s.hp, 100);
  world->activeLocation = clWorld::eWorldLocation::cLOCATION_CITY;
  Step();
  EXPECT_FLOAT_EQ(s.hp, 80) << "the hit counts once it is back in the city";
}

TEST_F(ScavengerCity, SpawnPlacesEachTemplateAtItsPointUnderTheEngine) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    const std::string path = "Game/Scavengers/Scavenger_" + std::to_string(kind);
    platform::Object& point = scene.CreateObject("Point");
    point.GetTransform().SetPosition({static_cast<float>(kind) * 4, 0, 5});
    // The point is turned so that the identity rotation expected below proves that the copy takes
    // over the position and not the rotation.
    point.GetTransform().SetEulerAngles({0, 90, 0});
    auto* s = dynamic_cast<clScavengerAI*>(clCityCharacter::mSpawn(scene, path, point.GetTransform()));
    ASSERT_NE(s, nullptr);
    platform::Object& o = s->GetObject();
    EXPECT_EQ(o.GetTransform().Position(), point.GetTransform().Position());
    EXPECT_EQ(o.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "no rotation";
    EXPECT_EQ(o.GetTransform().Parent(), &engine->GetTransform());
    EXPECT_TRUE(o.CompareTag("ScavengerAI"));
    EXPECT_EQ(o.Layer(), platform::LayerFromName("ScavengerAI"));
    EXPECT_TRUE(o.ActiveInHierarchy());
    Step();
    EXPECT_TRUE(s->agent);
    EXPECT_TRUE(s->animator);
    EXPECT_TRUE(s->ikControl);
    EXPECT_TRUE(s->agent->IsOnNavMesh());
    ASSERT_TRUE(s->weaponRoot);
    EXPECT_FALSE(s->weaponRoot->ActiveSelf()) << "the club is put away";
    EXPECT_TRUE(s->weaponRoot->CompareTag("ScavengerAIMeleeWeapon"));
  }
}

TEST_F(ScavengerCity, ScriptlessCopyIsRemovedAndReported) {
  platform::log::Capture log;
  platform::Object& point = scene.CreateObject("Point");
  // Counted after the point is made, so any surplus later comes from mSpawn. No frame runs in
  // between: the copy without a script must be gone when the call returns, not at the end of a
  // frame.
  const size_t objects = scene.ObjectCount();
  EXPECT_EQ(clCityCharacter::mSpawn(scene, scavenger_test::kLootTemplate, point.GetTransform()), nullptr);
  EXPECT_TRUE(log.Contains("ERROR: Scavenger AI prefab with no script"));
  EXPECT_EQ(scene.ObjectCount(), objects) << "nothing left behind";
  EXPECT_EQ(clCityCharacter::mSpawn(scene, "Game/Scavengers/NoSuchScavenger", point.GetTransform()), nullptr);
  EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(ScavengerCity, TerminateOutlivesTheWorldThatOwnedThem) {
  std::vector<platform::Handle<clScavengerAI>> list;
  for (int i = 0; i < 3; ++i) list.emplace_back(&Spawn({static_cast<float>(i) * 3, 0, 0}));
  Step();
  // One goes with its world before the city terminates them.
  scene.DestroyImmediate(&list[1]->GetObject());
  clCityCharacter::mTerminate(list);
  EXPECT_TRUE(list.empty());
  Step();
  EXPECT_TRUE(scene.FindObjectsOfType<clScavengerAI>().empty());
  // A whole world gone: the handles report it and terminate is harmless.
  for (int i = 0; i < 2; ++i) list.emplace_back(&Spawn({static_cast<float>(i) * 3, 0, 0}));
  // Spawned scavengers hang under the engine and go with it. So do the player and the HUD, which
  // leaves the fixture's engine, player and hud pointers dangling; nothing after this may use
  // them.
  scene.DestroyImmediate(&engine->GetObject());
  EXPECT_FALSE(list[0]);
  clCityCharacter::mTerminate(list);
  EXPECT_TRUE(list.empty());
}

TEST_F(ScavengerCity, MissingLootTemplateIsReportedAndTheKnockOutStillCounts) {
  clScavengerAI& s = Spawn({0, 0, 0});
  meta->spawnableLootInteractable.path.clear();
  Step();
  platform::log::Capture log;
  // One hit of 20 is more than 10, so a single frame leads to the knock-out and hp passes below
  // zero.
  s.hp = 10;
  s.takeDamageFlag = true;
  Step();
  EXPECT_EQ(s.currentBehavior, eBehavior::DEAD);
  EXPECT_TRUE(log.Contains("ERROR: Scavenger AI has no loot template to drop"));
  EXPECT_TRUE(Loot().empty());
  EXPECT_EQ(hud->Count(kDefeated), 1u);
}

TEST_F(ScavengerCity, OutOfViewScavengersHideTheirMeshes) {
  platform::Object& cam = scene.CreateObject("MainCamera");
  cam.GetTransform().SetPosition({0, 5, -20});
  cam.GetTransform().LookAt({0, 0, 0});
  clGameRefs::pMainCamera.mAssign(cam);
  clScavengerAI& ahead = Spawn({0, 0, 0});
  // The camera stands at z = -20 and looks towards +z, so this one is 5 units behind its back
  // while the other is in front.
  clScavengerAI& behind = Spawn({0, 0, -25});
  Step(8);
  ASSERT_FALSE(ahead.mrList.empty());
  EXPECT_TRUE(ahead.meshIsVisible);
  EXPECT_FALSE(behind.meshIsVisible);
  for (const auto& r : behind.mrList) EXPECT_FALSE(r->Enabled());
  for (const auto& r : ahead.mrList) EXPECT_TRUE(r->Enabled());
  // The camera turns round on the spot and neither scavenger moves. One frame must be enough to
  // swap the two, or a scavenger would stay unseen after a quick turn.
  cam.GetTransform().LookAt({0, 5, -40});
  Step();
  EXPECT_FALSE(ahead.meshIsVisible);
  EXPECT_TRUE(behind.meshIsVisible);
}

}  // namespace
