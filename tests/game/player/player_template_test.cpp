// The player as the game builds it from its template: every link set, and
// the axe swing animation reaching the tree through the model's events.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/core/clGameRefs.h"
#include "game/interactables/clInteractableHarvest.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/player/clCarriedWood.h"
#include "game/player/clJumper.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// Checks the player as its template builds it, stepped in fixed sixtieths of a second. The fixture
// instantiates it before each test body, so a test starts by asserting that it exists, then writes
// the player's fields directly and runs scene frames. Results are read back from the animator, the
// bag and the active flags of the child objects. The animation system is registered with the
// scene, so the same frames that step the components also move the bones and raise the animation
// events.
constexpr float kFrame = 1.0f / 60.0f;

class PlayerTemplate : public ::testing::Test {
 protected:
  PlayerTemplate() {
    // The engine reference is shared by the whole process, so one left by an earlier test would
    // still be set while this player is built.
    clGameRefs::pEngine.mClear();
    scene.AddSystem(&animation);
    platform::Object* o = scene.Instantiate(clJumper::cPREFAB_PLAYERS_PATH + "Player_0");
    if (o) player = o->GetComponent<clJumper>();
  }

  // Constructed before the constructor body runs, so it also holds what is logged while the
  // template is instantiated.
  platform::log::Capture log;
  platform::Scene scene;
  platform::anim::AnimationSystem animation;
  // Stays null if the template cannot be instantiated or its root has no clJumper.
  clJumper* player = nullptr;
};

TEST_F(PlayerTemplate, EveryLinkIsSet) {
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->theMesh);
  EXPECT_TRUE(player->animator);
  EXPECT_TRUE(player->rb);
  EXPECT_TRUE(player->handPropAxe);
  EXPECT_TRUE(player->handAxeBladePivot);
  EXPECT_TRUE(player->handPropHammer);
  EXPECT_TRUE(player->cameraLookPivot);
  EXPECT_TRUE(player->cameraPosPivot);
  EXPECT_TRUE(player->playerVirtualHead);
  EXPECT_TRUE(player->scanner);
  EXPECT_NE(clJumperLoadout::Bag(), nullptr);
  // The hand props start hidden.
  EXPECT_FALSE(player->handPropAxe->ActiveSelf());
  EXPECT_FALSE(player->handPropHammer->ActiveSelf());
  // Only lines that begin with ERROR fail the test; warnings from the build pass.
  for (const std::string& line : log.Lines()) EXPECT_FALSE(line.starts_with("ERROR")) << line;
  // The names are constants in code while the parameters belong to the template's animator, so a
  // rename on one side alone shows up here.
  for (const std::string& name : {clJumper::cANIM_PARAM_VEL_Z, clJumper::cANIM_PARAM_TOOL_AXE,
                                  clJumper::cANIM_PARAM_TOOL_HAMMER, clJumper::cANIM_PARAM_DIE})
    EXPECT_TRUE(player->animator->HasParameter(name)) << name;
}

TEST_F(PlayerTemplate, TheAxeSwingSwingsTheArmAndFellsTheTree) {
  ASSERT_NE(player, nullptr);
  clInteractableScanner* scanner = player->scanner.Get();
  ASSERT_NE(scanner, nullptr);
  scanner->SetEnabled(false);  // the test points it at the tree
  auto* tree = scene.CreateObject("Tree").AddComponent<clInteractableHarvest>();
  tree->action = clInteractableBase::eAction::HARVEST;
  // With the scanner off nothing replaces its findings, so both the target and the in-range flag
  // are written by hand.
  scanner->currentInteractable = platform::Handle<clInteractableBase>(tree);
  scanner->wasWithinActionRangeLastFrame = true;
  scene.Frame(kFrame);
  player->currentState = clJumper::ePlayerState::FLYING;
  // Far above the 8 wood expected at the end, so the carry limit cannot cut the harvest short.
  player->baseWoodCarryCapacity = 100;
  player->baseHitHarvestValue = 2;

  platform::Transform* arm = player->theMesh->GetTransform().Find("Torso/ArmR");
  ASSERT_NE(arm, nullptr);
  float largestSwing = 0;
  bool felled = false;
  // At most 360 frames, six seconds of game time: a swing that never reaches the tree ends in a
  // failed check, not an endless loop.
  for (int frame = 0; frame < 60 * 6 && !felled; ++frame) {
    // No engine is in this scene to step the player, so the test does it, ahead of the frame that
    // advances the animation.
    player->Process();
    scene.Frame(kFrame);
    // The angle is that of the whole local rotation, whatever its axis. The maximum is kept
    // because the arm swings back between hits.
    largestSwing = std::max(largestSwing, glm::degrees(glm::angle(arm->LocalRotation())));
    felled = tree->activationElapsedTime >= tree->baseActivationTime;
  }
  EXPECT_EQ(player->currentHandsInteraction, clJumper::eHandsInteraction::AXING);
  EXPECT_TRUE(player->handPropAxe->ActiveSelf());
  EXPECT_GT(largestSwing, 60.0f);
  EXPECT_TRUE(felled);
  // Four hits left it standing and each gave its wood.
  EXPECT_EQ(clJumperLoadout::Bag()->GetThingAmount(clScavengingThing::eThing::RES_WOOD), 8);
}

}  // namespace

namespace {

TEST_F(PlayerTemplate, BothWeaponsAreClubsWithABlowOfTheirOwnAndSwingOnTheTrigger) {
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->loadout.weaponsArray.size(), 2u);
  scene.Frame(kFrame);
  for (const auto& w : player->loadout.weaponsArray) {
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->ActiveSelf()) << w->Name();
    EXPECT_TRUE(w->CompareTag("PlayerMeleeWeapon"));
    const auto* blow = w->GetComponent<platform::Collider>();
    ASSERT_NE(blow, nullptr) << w->Name();
    EXPECT_TRUE(blow->isTrigger);
  }
  // EquipWeapon goes by these two fields: WEP_BATON brings out entry 1 of the array and leaves
  // entry 0 hidden.
  player->loadout.hasWeapon = true;
  player->loadout.weaponActiveType = clScavengingThing::eThing::WEP_BATON;
  player->EquipWeapon();
  EXPECT_TRUE(player->loadout.weaponsArray[1]->ActiveSelf());
  // The drawn club's overlaps reach the club, not the player's own trigger
  // handling (which counts scavenger blows).
  const auto* body = player->loadout.weaponsArray[1]->GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Kinematic and free of gravity, so the physics step does not pull the club out of the hand.
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_FALSE(player->loadout.weaponsArray[0]->ActiveSelf());
  EXPECT_TRUE(player->animator->GetBool(clJumper::cANIM_PARAM_WEAPON_EQUIPPED));
  player->SetAnimationTrigger(clJumper::cANIM_PARAM_MELEE_ATTACK_TRIGGER);
  scene.Frame(kFrame);
  EXPECT_TRUE(player->animator->IsInState("MeleeAttack"));
  // One second without another trigger: the attack has to find its own way back to Idle.
  for (int i = 0; i < 60; ++i) scene.Frame(kFrame);
  EXPECT_TRUE(player->animator->IsInState("Idle"));
  player->HolsterWeapon();
  EXPECT_FALSE(player->loadout.weaponsArray[1]->ActiveSelf());
  for (const std::string& line : log.Lines()) EXPECT_FALSE(line.starts_with("ERROR")) << line;
}


// The load on the back follows the wood in the bag, and the animator knows
// whether the player carries and whether the run is won.
TEST(CarriedWood, LogsShownForTheLoad) {
  // The share of logs is rounded up and held between 0 and the number of logs: 6 of 50 on 10 logs
  // is 1.2, so 2 are shown, and 1 of 600 still shows 1. A capacity of 0 counts as full, and
  // negative wood as none.
  const struct {
    int wood, capacity, logs, shown;
  } cases[] = {
      {0, 50, 10, 0},   {-3, 50, 10, 0},  {1, 50, 10, 1},    {5, 50, 10, 1},  {6, 50, 10, 2},
      {49, 50, 10, 10}, {50, 50, 10, 10}, {900, 50, 10, 10}, {7, 0, 10, 10},  {7, 50, 0, 0},
      {1, 600, 10, 1},  {599, 600, 10, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clCarriedWood::LogsFor(c.wood, c.capacity, c.logs), c.shown)
        << c.wood << " of " << c.capacity << " on " << c.logs;
}

TEST_F(PlayerTemplate, TheWoodInTheBagRidesOnTheBack) {
  ASSERT_NE(player, nullptr);
  auto* carried = player->GetObject().GetComponent<clCarriedWood>();
  ASSERT_NE(carried, nullptr);
  ASSERT_EQ(carried->logs.size(), 10u);
  ASSERT_TRUE(carried->stack);
  player->baseWoodCarryCapacity = 50;
  // An unset handle counts as a hidden log.
  const auto shown = [&] {
    int n = 0;
    for (const auto& log : carried->logs) n += log && log->ActiveSelf();
    return n;
  };
  scene.Frame(kFrame);
  EXPECT_FALSE(carried->stack->ActiveSelf());
  EXPECT_FALSE(player->animator->GetBool(clCarriedWood::cANIM_PARAM_CARRYING));

  // Ten logs for 50 wood is five wood a log; 26 makes 5.2, hence six logs.
  clJumperLoadout::Bag()->AddThing(clScavengingThing::eThing::RES_WOOD, 26);
  scene.Frame(kFrame);
  EXPECT_TRUE(carried->stack->ActiveSelf());
  EXPECT_EQ(shown(), 6);
  EXPECT_TRUE(player->animator->GetBool(clCarriedWood::cANIM_PARAM_CARRYING));
  for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
  EXPECT_EQ(player->animator->CurrentStateName(), "CarryIdle");

  // The win empties the back and cheers.
  player->currentState = clJumper::ePlayerState::WIN;
  // The 26 wood are still in the bag, so it is the WIN state that hides the stack, not an empty
  // load.
  for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
  EXPECT_FALSE(carried->stack->ActiveSelf());
  EXPECT_TRUE(player->animator->GetBool(clCarriedWood::cANIM_PARAM_WIN));
  EXPECT_EQ(player->animator->CurrentStateName(), "Win");
}

}  // namespace
