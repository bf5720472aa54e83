// The game's tree and building site worked by the player's own hands: axe
// hits with the default statistics fell a tree, hammer hits drain wood.
#include "game/economy/clIdleManager.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clCollapsableTree.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "game/player/player_test_util.h"
#include "game/world/clMainCamera.h"
#include "platform/templates/template.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace {

using eThing = clScavengingThing::eThing;

// Lets the tests call the player's hit animation events directly. Spawn hands the new object to
// the scanner as its current interactable, so no test has to walk the player there.
class InteractablesWithPlayer : public player_test::PlayerWorld {
 protected:
  InteractablesWithPlayer() { StartPlaying(); }

  template <class T>
  T* Spawn(const char* path) {
    platform::Object* o = scene.Instantiate(path);
    EXPECT_NE(o, nullptr) << path;
    // EXPECT_NE does not leave the function, so null is returned by hand. Callers repeat the check
    // with ASSERT_NE before they use the pointer.
    if (!o) return nullptr;
    Frames(1);
    T* it = o->GetComponent<T>();
    scanner->currentInteractable = platform::Handle<clInteractableBase>(it);
    // Together with the line above, this puts the scanner in the state of a player already
    // standing within reach.
    scanner->wasWithinActionRangeLastFrame = true;
    return it;
  }
};

TEST_F(InteractablesWithPlayer, FiveAxeHitsFellTheGameTreeWithDefaultStats) {
  // Level 0 everywhere: 1 wood per hit, 50 carried.
  EXPECT_EQ(player->baseHitHarvestValue, clIdleManager::PlayerStatsFor(0, 0, 0).baseHitHarvestValue);
  auto* tree = Spawn<clInteractableHarvest>("Game/Interactables/Tree");
  ASSERT_NE(tree, nullptr);
  // Adding 0.5 before the cast rounds to the nearest whole number; a quotient of 4.9999 would
  // otherwise be cut to 4.
  const int hitsToFell = static_cast<int>(1.0f / clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT + 0.5f);
  ASSERT_EQ(hitsToFell, 5);
  // Runs hits 1 to 4. The felling hit stays outside the loop because its results are checked
  // separately.
  for (int hit = 1; hit < hitsToFell; ++hit) {
    player->ANIM_EV_AXE_HARVEST_HIT();
    tree->EventScannerInteractionProgress();  // the scanner's frame
    Frames(1);
    EXPECT_TRUE(tree->GetObject().ActiveSelf()) << "hit " << hit;
  }
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_WOOD), 4 * player->baseHitHarvestValue);
  player->ANIM_EV_AXE_HARVEST_HIT();
  EXPECT_TRUE(tree->EventScannerInteractionProgress());
  // Felled: the trunk falls and the tree's own wood goes in silently.
  EXPECT_FALSE(tree->GetObject().ActiveSelf());
  // The bound counts four hits plus the smallest amount the tree itself gives. Wood above that
  // does not fail the check.
  EXPECT_GE(bag->GetThingAmount(eThing::RES_WOOD), 4 * player->baseHitHarvestValue + tree->resultAmountMin);
  clCollapsableTree* look = tree->tree.Get();
  ASSERT_NE(look, nullptr);
  Frames(1);
  EXPECT_EQ(look->currentState, clCollapsableTree::eState::FALLING);
}

TEST_F(InteractablesWithPlayer, AHitSwaysTheTreeBackToRestAndTheFallsLandingShakesTheCamera) {
  auto* camera = scene.CreateObject("ShakeWatcher").AddComponent<clMainCamera>();
  auto* tree = Spawn<clInteractableHarvest>("Game/Interactables/Tree");
  ASSERT_NE(tree, nullptr);
  clCollapsableTree* look = tree->tree.Get();
  ASSERT_NE(look, nullptr);
  const glm::quat rest = look->GetTransform().LocalRotation();
  player->ANIM_EV_AXE_HARVEST_HIT();
  tree->EventScannerInteractionProgress();
  float most = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // Multiplying by the inverse of the rest rotation leaves just the turn away from rest, so its
    // angle is the sway whatever way the tree faces.
    most = std::max(most, glm::degrees(glm::angle(glm::inverse(rest) * look->GetTransform().LocalRotation())));
  }
  EXPECT_GT(most, 1.0f) << "the hit sways the tree";
  EXPECT_LT(most, clCollapsableTree::cWOBBLE_DEGREES + 0.5f);
  // The cast drops a part frame, and the five extra frames make sure the wobble time has fully
  // passed.
  Frames(static_cast<int>(clCollapsableTree::cWOBBLE_TIME / player_test::kFrame) + 5);
  EXPECT_EQ(look->GetTransform().LocalRotation(), rest) << "and it comes to rest where it stood";

  for (int hit = 2; hit <= 5; ++hit) {
    player->ANIM_EV_AXE_HARVEST_HIT();
    tree->EventScannerInteractionProgress();
    Frames(1);
  }
  ASSERT_EQ(look->currentState, clCollapsableTree::eState::FALLING);
  // Cleared here so that a shake seen later must have begun during the fall.
  camera->isShaking = false;
  // One frame has already run since the last hit. If landing takes N frames, this stops near N - 4
  // and the seven frames below reach about N + 3.
  Frames(static_cast<int>(clCollapsableTree::cLANDING_TIME / player_test::kFrame) - 5);
  EXPECT_FALSE(camera->isShaking) << "not before the trunk lands";
  Frames(7);
  EXPECT_TRUE(camera->isShaking) << "the landing shakes the view";
}

TEST_F(InteractablesWithPlayer, HammerHitDrainsOnlyTheMissingWood) {
  // Skipping at its top: a build hit cap of 20.
  const clIdleManager::stPlayerStats stats = clIdleManager::PlayerStatsFor(0, 0, 1);
  ASSERT_EQ(stats.playerMaxBuildHitCap, 20);
  player->playerMaxBuildHitCap = stats.playerMaxBuildHitCap;
  auto* site = Spawn<clInteractableBuild>("Game/Interactables/BuildSite");
  ASSERT_NE(site, nullptr);
  site->SetBuildCost(10);
  // The amount is in wood, not per cent: 6 of 10 is fed, so 4 is missing. The hit may take 20 and
  // the bag holds 7, so the missing 4 is the smallest limit and 3 stays in the bag.
  site->EventFeedInteractionProgressPercentage(6);
  bag->AddThing(eThing::RES_WOOD, 7);
  player->ANIM_EV_HAMMER_BUILD_HIT();
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 10);
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_WOOD), 3);
  EXPECT_TRUE(site->EventScannerInteractionProgress());
  clBuildTarget* target = site->buildTarget.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->IsBuilt());
  EXPECT_FALSE(target->mask->GetObject().ActiveSelf());
  EXPECT_GT(target->height, 0);
}

}  // namespace
