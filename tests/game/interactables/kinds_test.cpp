// The interactable kinds: the thing roll, tree and building-site progress,
// the felling tree's stages on the game's own tree, the building site's
// completion and the director's win test, and whole-unit build costs.
#include <algorithm>
#include <functional>
#include <set>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/core/clGameRefs.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clCollapsableTree.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "game/interactables/clInteractableResult.h"
#include "game/player/clJumper.h"
#include "game/runobjects/clPlatformBase.h"
#include "game/world/clMainCamera.h"
#include "interactables_test_util.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/templates/template.h"

namespace {

using interactables_test::ScannerWorld;
using eThing = clScavengingThing::eThing;

TEST(InteractableKinds, ThingRollBounds) {
  // `allowed` is the exact set of amounts. For 1, 3 and bonus 2 the bounds become 3 and 5, and
  // with the upper one left out the rolls are 3 and 4.
  const struct {
    int lo, hi, bonus;
    std::set<int> allowed;
  } cases[] = {
      {1, 1, 2, {1}},        // equal bounds ignore the bonus
      {3, 1, 5, {3}},        // so do reversed ones
      {1, 3, 2, {3, 4}},     // the upper bound is never drawn
      {1, 3, 0, {1, 2}},
      {2, 6, 0, {2, 3, 4, 5}},
  };
  // A fixed seed makes the run repeatable. With at most four possible amounts, 400 rolls are ample
  // to draw each of them, so the comparison catches missing values as well as stray ones.
  platform::random().Seed(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " … " << c.hi << " + " << c.bonus);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      const clScavengingThing t = interactable_result::RollThing(eThing::RES_NAILS, c.lo, c.hi, c.bonus);
      EXPECT_EQ(t.Kind(), eThing::RES_NAILS);
      seen.insert(t.amount);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST(InteractableKinds, TreeProgressSurvivesWalkingAway) {
  ScannerWorld s;
  // Set far below the scanner so that its own frames do not work on the tree. With an activation
  // time of 1 the elapsed time equals the fraction cut: three hits make 0.6, the fourth 0.8, and
  // the fifth completes it.
  auto* tree = s.Place<clInteractableHarvest>("Tree", {0, -10, 0}, 1.0f);
  for (int hit = 1; hit <= 3; ++hit) EXPECT_FALSE(tree->EventFeedInteractionProgressPercentage(clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT));
  // Walking away must not reset the elapsed time, unlike starting over; the two hits after it
  // complete the tree only if the first three still count.
  tree->EventScannerInteractionAborted();
  EXPECT_NEAR(tree->activationElapsedTime, 0.6f, 1e-5f);
  EXPECT_FALSE(tree->EventFeedInteractionProgressPercentage(clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT));
  EXPECT_TRUE(tree->EventFeedInteractionProgressPercentage(clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT));
  EXPECT_FLOAT_EQ(tree->activationElapsedTime, 1.0f);
}

// A building site of `cost` with its structure as a child, on a map.
struct Site {
  // Links the site, its target and the map before the first frame runs, because site and target
  // report a missing partner once frames run. The site lies out of the scanner's reach, so
  // progress comes just from the calls the tests make.
  explicit Site(ScannerWorld& s, float cost) {
    platform::Object& map = s.w.scene.CreateObject("Map");
    platform = map.AddComponent<clPlatformBase>();
    platform::Object& siteObject = s.w.scene.CreateObject("Site", &map.GetTransform());
    siteObject.GetTransform().SetPosition({0, -10, 0});
    site = siteObject.AddComponent<clInteractableBuild>();
    site->action = clInteractableBase::eAction::BUILD;
    // The cost doubles as the activation time, so progress on a site is counted in units paid.
    site->baseActivationTime = cost;
    platform::Object& targetObject = s.w.scene.CreateObject("Target", &siteObject.GetTransform());
    target = targetObject.AddComponent<clBuildTarget>();
    target->interactable = platform::Handle<clInteractableBuild>(site);
    site->buildTarget = platform::Handle<clBuildTarget>(target);
    platform->buildTargetsArray.emplace_back(target);
    s.Step(1);
  }
  clPlatformBase* platform = nullptr;
  clInteractableBuild* site = nullptr;
  clBuildTarget* target = nullptr;
};

TEST(InteractableKinds, BuildingSiteCompletesAndWinsTheMap) {
  ScannerWorld s;
  Site b(s, 10);
  // Traced for a cost of 10 paid in fours: the hits leave 4, 8 and then 10, as the 12 is capped at
  // the cost. The target lags one hit behind and shows 0, 0.4 and 0.8.
  const float progressAfterHit[] = {0, 0.4f, 0.8f};
  const float elapsedAfterHit[] = {4, 8, 10};
  for (int hit = 0; hit < 3; ++hit) {
    SCOPED_TRACE(hit + 1);
    // Only the hit that covers the cost returns true. Even then the site is not finished, and the
    // map is not yet won.
    EXPECT_EQ(b.site->EventFeedInteractionProgressPercentage(4), hit == 2);
    EXPECT_FLOAT_EQ(b.site->activationElapsedTime, elapsedAfterHit[hit]);
    // The target shows the site's progress from before the hit.
    EXPECT_FLOAT_EQ(b.target->progress, progressAfterHit[hit]);
    EXPECT_FALSE(b.platform->AllTargetsBuilt());
    // Skipped after the last hit, so that the completing call is made and checked on its own
    // below.
    if (hit < 2) {
      EXPECT_FALSE(b.site->EventScannerInteractionProgress());
    }
  }
  // The scanner's next frame completes the site.
  EXPECT_TRUE(b.site->EventScannerInteractionProgress());
  EXPECT_FLOAT_EQ(b.target->progress, 1);
  EXPECT_EQ(b.target->currentState, clBuildTarget::eState::STATE_BUILT);
  EXPECT_FALSE(b.site->GetObject().ActiveSelf());
  // The structure outlives its switched-off site.
  EXPECT_TRUE(b.target->GetObject().ActiveInHierarchy());
  // Switching the site off would hide its children too, so the structure has to be moved up to the
  // map to stay in sight.
  EXPECT_EQ(b.target->GetTransform().Parent(), &b.platform->GetTransform());
  EXPECT_EQ(clBuildTarget::lastBuiltTarget.Get(), b.target);
  EXPECT_TRUE(b.platform->AllTargetsBuilt());
}

TEST(InteractableKinds, LastBuiltTargetGoesEmptyWithItsWorld) {
  {
    ScannerWorld s;
    Site b(s, 1);
    b.site->EventFeedInteractionProgressPercentage(1);
    ASSERT_TRUE(b.site->EventScannerInteractionProgress());
    ASSERT_TRUE(clBuildTarget::lastBuiltTarget);
    // Cleared by hand while the world object still lives, so the empty handle is due to the
    // target's destruction and not to the reset of process state at the end of the scope. The
    // handle is static and outlives the scene.
    s.w.scene.Clear();
    EXPECT_FALSE(clBuildTarget::lastBuiltTarget);
  }
}

TEST(InteractableKinds, FractionalBuildCostIsPaidInWholeUnits) {
  ScannerWorld s;
  Site b(s, 10);
  // Rounded up, not to the nearest unit: 10.5 becomes 11 here, and 7.25 becomes 8 further down.
  b.site->SetBuildCost(10.5f);
  EXPECT_FLOAT_EQ(b.site->baseActivationTime, 11);
  // A scene value is made whole on the site's first frame as well.
  Site other(s, 7.25f);
  EXPECT_FLOAT_EQ(other.site->baseActivationTime, 8);
  // Counts the hits that did not finish the site; the finishing one ends the loop uncounted, hence
  // the one added in the check. The limit of 100 stops the loop if the cost is never reached.
  int hits = 0;
  while (!b.site->EventFeedInteractionProgressPercentage(1) && hits < 100) ++hits;
  EXPECT_EQ(hits + 1, 11);
  EXPECT_TRUE(b.site->EventScannerInteractionProgress());
}

// The game's own tree, standing in a physics world.
struct GameTree {
  explicit GameTree(ScannerWorld& s) {
    platform::Object* o = s.w.scene.Instantiate("Game/Interactables/Tree");
    EXPECT_NE(o, nullptr);
    // Both pointers stay null when the template is missing, so each test asserts on them before it
    // goes on.
    if (!o) return;
    o->GetTransform().SetPosition({0, -10, 0});
    harvest = o->GetComponent<clInteractableHarvest>();
    tree = o->GetComponentInChildren<clCollapsableTree>();
    s.Step(1);
  }
  // `stage` must be 0 to 3, from the uncut trunk to the deepest cut.
  bool Shows(int stage) const { return tree->trunkStateMeshes[stage]->ActiveSelf(); }
  clInteractableHarvest* harvest = nullptr;
  clCollapsableTree* tree = nullptr;
};

TEST(InteractableKinds, GameTreeShowsEachCutThenFalls) {
  ScannerWorld s;
  GameTree t(s);
  ASSERT_TRUE(t.harvest && t.tree);
  EXPECT_TRUE(t.Shows(0));
  EXPECT_FALSE(t.tree->trunkStump->ActiveSelf());
  // Hits 2, 3 and 4 show the next cut; the scanner refreshes the fraction.
  const int stageAfterHit[] = {0, 1, 2, 3};
  for (int hit = 0; hit < 4; ++hit) {
    SCOPED_TRACE(hit + 1);
    t.harvest->EventFeedInteractionProgressPercentage(clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT);
    // The order matters: the hit adds to the elapsed time, this call brings the fraction up to
    // date, and the tree picks it up in the frame that follows.
    t.harvest->EventScannerInteractionProgress();
    s.Step(1);
    EXPECT_EQ(t.tree->trunkStage, stageAfterHit[hit]);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(t.Shows(m), m == stageAfterHit[hit]);
  }
  t.harvest->EventFeedInteractionProgressPercentage(clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT);
  EXPECT_TRUE(t.harvest->EventScannerInteractionProgress());
  EXPECT_FALSE(t.harvest->GetObject().ActiveSelf());
  s.Step(1);
  EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::FALLING);
  // The harvest object is switched off by now, so the tree must have left it to be able to play
  // its fall.
  EXPECT_TRUE(t.tree->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(t.tree->trunkStump->ActiveSelf());
  EXPECT_TRUE(t.tree->trunkFinal->ActiveSelf());
  // From here the physics world moves the trunk.
  EXPECT_FALSE(t.tree->rb->isKinematic);
  // The division is cut down to whole steps, so one more is added to be sure the full fall time
  // has passed. The shrinking below is stepped the same way for one second.
  s.Step(static_cast<int>(clCollapsableTree::cFALL_TIME / s.Dt()) + 1);
  EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::SHRINK);
  s.Step(static_cast<int>(1.0f / s.Dt()) + 1);
  EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::DEAD);
  EXPECT_FALSE(t.tree->trunkFinal->ActiveSelf());
  EXPECT_FALSE(t.tree->leafs->ActiveSelf());
  // The stump is what remains for good.
  EXPECT_TRUE(t.tree->trunkStump->ActiveSelf());
}

TEST(InteractableKinds, TreeCutInOneJumpStepsThroughEveryStage) {
  ScannerWorld s;
  GameTree t(s);
  ASSERT_TRUE(t.harvest && t.tree);
  ASSERT_TRUE(t.harvest->EventFeedInteractionProgressPercentage(1.0f));
  ASSERT_TRUE(t.harvest->EventScannerInteractionProgress());
  // Although the harvest is complete at once, the tree advances one cut a frame and stays intact
  // through all three, so the fall begins in the fourth frame.
  for (int stage = 1; stage <= 3; ++stage) {
    s.Step(1);
    EXPECT_EQ(t.tree->trunkStage, stage);
    EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::INTACT);
  }
  s.Step(1);
  EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::FALLING);
}

// Felled in front of a player with the camera behind, as in play: the trunk
// falls away from the camera and its wood flies into the player, never past
// the camera.
TEST(InteractableKinds, AFelledTrunkFallsAwayAndNeverReachesTheCamera) {
  ScannerWorld s;
  // One unit thick and centred at -10.5, so its top is at -10, the height the tree stands on.
  s.w.Box("Ground", {0, -10.5f, 0}, {40, 1, 40});
  GameTree t(s);
  ASSERT_TRUE(t.harvest && t.tree);
  const glm::vec3 tree = t.tree->GetTransform().Position();
  const glm::vec3 player = tree + glm::vec3(0, 0, -2.5f);
  // No player object exists here; the tree takes the player's place from this static, which must
  // be set before the trunk falls.
  clJumper::staticPlayerPosition = player;
  platform::Object& cam = s.w.scene.CreateObject("MainCamera");
  cam.GetTransform().SetPosition(player + glm::vec3(0, 7, -7.5f));
  cam.GetTransform().LookAt(player + glm::vec3(0, 1, 2));
  // Registered before the felling, since the direction of the fall depends on where the camera is.
  clGameRefs::pMainCamera.mAssign(cam);

  ASSERT_TRUE(t.harvest->EventFeedInteractionProgressPercentage(1.0f));
  ASSERT_TRUE(t.harvest->EventScannerInteractionProgress());
  // Three frames for the cuts and a fourth for the start of the fall.
  s.Step(4);
  ASSERT_EQ(t.tree->currentState, clCollapsableTree::eState::FALLING);
  const platform::Transform& trunk = t.tree->trunkFinal->GetTransform();
  // Follows a point one local unit up the trunk. It is worked out afresh on each call, so it shows
  // the tipping, which the trunk's own position alone would not.
  const auto crown = [&] { return glm::vec3(trunk.LocalToWorld() * glm::vec4(0, 1, 0, 1)); };
  const float startCrownZ = crown().z;
  float nearest = glm::distance(trunk.Position(), cam.GetTransform().Position());
  while (t.tree->currentState == clCollapsableTree::eState::FALLING) {
    s.Step(1);
    // Measured after every step, because a trunk that passed the camera between two checks further
    // apart would go unnoticed.
    nearest = std::min(nearest, glm::distance(trunk.Position(), cam.GetTransform().Position()));
  }
  EXPECT_GT(crown().z, startCrownZ + 0.5f) << "the crown tipped over away from the camera";
  // Bounded to 200 steps, four seconds at 0.02 each, so a trunk that never arrives fails the check
  // below instead of hanging the test.
  for (int i = 0; i < 200 && t.tree->currentState != clCollapsableTree::eState::DEAD; ++i) {
    s.Step(1);
    nearest = std::min(nearest, glm::distance(trunk.Position(), cam.GetTransform().Position()));
  }
  EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::DEAD);
  EXPECT_GT(nearest, 4.0f) << "the trunk came close to the camera";
  // The trunk must end at the gathering point above the player's feet, not merely vanish somewhere
  // on the way.
  EXPECT_LT(glm::distance(trunk.Position(), player + glm::vec3(0, clCollapsableTree::cGATHER_HEIGHT, 0)), 0.5f);
  // Both are shared by the whole process, and the camera goes with this scene, so they are put
  // back for the tests that follow.
  clGameRefs::pMainCamera.mClear();
  clJumper::staticPlayerPosition = {0, 0, 0};
}

TEST(InteractableKinds, ATreeLeftStandingShowsTheNextCutsWhenTheCuttingGoesOn) {
  ScannerWorld s;
  GameTree t(s);
  ASSERT_TRUE(t.harvest && t.tree);
  s.Step(30);
  // Two hits, then a long pause: the first cut shows and stays.
  for (int hit = 0; hit < 2; ++hit)
    t.harvest->EventFeedInteractionProgressPercentage(clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT);
  // One refresh after both hits: the fraction goes straight to 0.4, which is the first cut.
  t.harvest->EventScannerInteractionProgress();
  s.Step(1);
  EXPECT_EQ(t.tree->trunkStage, 1);
  // Time alone must not deepen the cut; only further progress may.
  s.Step(30);
  EXPECT_EQ(t.tree->trunkStage, 1);
  EXPECT_TRUE(t.Shows(1));
  // The rest in one go: every remaining cut, one a frame, then the fall.
  ASSERT_TRUE(t.harvest->EventFeedInteractionProgressPercentage(1.0f));
  ASSERT_TRUE(t.harvest->EventScannerInteractionProgress());
  // The first cut already shows, so two are left, one frame each, and the fall starts in the third
  // frame.
  for (int stage = 2; stage <= 3; ++stage) {
    s.Step(1);
    EXPECT_EQ(t.tree->trunkStage, stage);
    EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::INTACT);
  }
  s.Step(1);
  EXPECT_EQ(t.tree->currentState, clCollapsableTree::eState::FALLING);
}

TEST(InteractableKinds, TheGameSiteMaskFollowsProgressAndAnyMoveOfItsMarks) {
  ScannerWorld s;
  platform::Object* o = s.w.scene.Instantiate("Game/Interactables/BuildSite");
  ASSERT_NE(o, nullptr);
  clBuildTarget* target = o->GetComponentInChildren<clBuildTarget>();
  ASSERT_NE(target, nullptr);
  platform::Transform* mask = target->mask.Get();
  platform::Transform* from = target->maskStart.Get();
  platform::Transform* to = target->maskEnd.Get();
  ASSERT_TRUE(mask && from && to);
  // The steps build on one another: each change is applied on top of the earlier ones and gets a
  // single frame to take effect.
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"first frame", [] {}},
      {"nothing", [] {}},
      {"progress", [&] { target->progress = 0.5f; }},
      {"site moved", [&] { o->GetTransform().SetPosition({5, 0, -3}); }},
      {"end mark moved", [&] { to->SetLocalPosition(to->LocalPosition() + glm::vec3(0, 2, 0)); }},
      {"start mark moved", [&] { from->SetLocalPosition(from->LocalPosition() + glm::vec3(0, -1, 0)); }},
      {"mask pushed away", [&] { mask->SetPosition({40, 40, 40}); }},
      {"progress again", [&] { target->progress = 0.8f; }},
  };
  // The mask is pushed away without any change of progress or marks, so the target has to notice
  // the mask's own position as well and pull it back.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    s.Step(1);
    // Compared in world space, so that moving the whole site counts too. At progress 0.5 the mask
    // belongs halfway between the two marks, wherever they are by then.
    const glm::vec3 expected = glm::mix(from->Position(), to->Position(), target->progress);
    EXPECT_LT(glm::length(mask->Position() - expected), 1e-4f);
  }
}

TEST(InteractableKinds, MissingPartnersAreLogged) {
  // Opened before the world so that it catches whatever is logged from the first frame on.
  platform::log::Capture log;
  ScannerWorld s;
  s.Place<clInteractableHarvest>("LoneTree", {0, -10, 0});
  s.Place<clInteractableBuild>("LoneSite", {0, -10, 0});
  s.w.scene.CreateObject("LoneTrunk").AddComponent<clCollapsableTree>();
  s.w.scene.CreateObject("LoneHouse").AddComponent<clBuildTarget>();
  s.Step(2);
  // The texts are matched exactly as the game writes them, spelling included, and each ends with
  // the name of the object at fault.
  EXPECT_TRUE(log.Contains("ERROR: harvest interactable has no harvest target assigned LoneTree"));
  EXPECT_TRUE(log.Contains("ERROR: Interactable build has no assigned build target: LoneSite"));
  EXPECT_TRUE(log.Contains("ERROR: Collaplible tree has no interactable linked LoneTrunk"));
  EXPECT_TRUE(log.Contains("ERROR: build target has no assigned interactable: LoneHouse"));
}

}  // namespace
