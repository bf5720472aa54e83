// The player's hands: the timed-tap bonus table and its state machine, axe
// hits that fell a tree and fill the bag, hammer hits that drain wood into a
// building site, and bag grants.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/interactables/clInteractableBase.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "platform/render/camera.h"
#include "platform/render/text_label.h"
#include "player_test_util.h"

namespace {

using player_test::PlayerWorld;
using Hands = clJumper::eHandsInteraction;
using eThing = clScavengingThing::eThing;

// The bands are half-open: below 0.03 s gives level 2, below 0.08 s level 1, below 0.2 s level 0,
// and from 0.2 s on the result is -1, no bonus. The cases sit on both sides of each limit, so a
// shifted or inclusive bound fails here.
TEST(PlayerBonus, TimeDeltaTable) {
  const struct {
    float delta;
    int level;
  } cases[] = {
      {0.0f, 2}, {0.029f, 2}, {0.03f, 1}, {0.05f, 1}, {0.079f, 1},
      {0.08f, 0}, {0.15f, 0}, {0.199f, 0}, {0.2f, -1}, {0.25f, -1}, {5.0f, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(clJumperTapBonus::GetHitBonusLevelFromTimeDelta(c.delta), c.level);
  }
}

// One hit feeds the smallest of the three inputs, but not less than zero. A negative result must
// not get through, because subtracting it from the bag would add wood.
TEST(PlayerHammer, FeedUnitsTable) {
  const struct {
    int held, missing, cap, units;
  } cases[] = {
      {7, 4, 20, 4},    // the missing work limits
      {7, 10, 3, 3},    // the per-hit cap limits
      {2, 10, 20, 2},   // what is held limits
      {0, 4, 20, 0},    // nothing held
      {-3, 4, 20, 0},   // a broken bag count
      {7, 0, 20, 0},    // nothing missing
      {7, -2, 20, 0},   // overbuilt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << " held, " << c.missing << " missing, cap " << c.cap);
    EXPECT_EQ(clJumper::HammerFeedUnits(c.held, c.missing, c.cap), c.units);
  }
}

// The tests fire the animation events by hand instead of playing a swing, so a hit lands exactly
// where a test puts it. The outcome is read from the bag and from the target's
// activationElapsedTime.
class PlayerHands : public PlayerWorld {
 protected:
  PlayerHands() {
    // Has to run before the assignments below, which it would otherwise overwrite.
    StartPlaying();
    // Going live takes the level-0 statistics; these are easier to read.
    player->baseHitHarvestValue = 10;
    player->baseWoodCarryCapacity = 600;
    player->baseHitBuildValue = 5;
    player->playerMaxBuildHitCap = 20;
  }

  // The tree keeps its default baseActivationTime, and FiveAxeHitsFellATree counts on the fifth
  // hit using it up. A new tree also replaces whatever the hands were aimed at.
  clInteractableHarvest* MakeTree() {
    auto* tree = scene.CreateObject("Tree").AddComponent<clInteractableHarvest>();
    tree->action = clInteractableBase::eAction::HARVEST;
    Target(tree);
    return tree;
  }

  // `cost` is in the units of activationElapsedTime. When `drains` is set, a hammer hit pays one
  // wood for each unit of work; otherwise the bag is left alone.
  clInteractableBuild* MakeSite(float cost, bool drains) {
    auto* site = scene.CreateObject("Site").AddComponent<clInteractableBuild>();
    site->action = clInteractableBase::eAction::BUILD;
    site->baseActivationTime = cost;
    site->drainsResource = drains;
    site->drainedResource = eThing::RES_WOOD;
    Target(site);
    return site;
  }

  // Writes the scanner's result directly, so these tests need no distances or scanning. Only a
  // handle is stored, which lets a test destroy the target while it is still set here.
  void Target(clInteractableBase* target) {
    scanner->currentInteractable = platform::Handle<clInteractableBase>(target);
    scanner->wasWithinActionRangeLastFrame = true;
  }

  int Wood() const { return bag->GetThingAmount(eThing::RES_WOOD); }

  // The time is assigned, not advanced, so frames run earlier by FingerDown or FingerUp do not
  // count. Call it after them and before the step that should see the new time.
  void At(double t) { scene.GetTime().time = t; }
  void FingerDown() {
    Press({100, 100});
    Frames(1);
  }
  void FingerUp() {
    Release();
    Frames(2);
  }
};

TEST_F(PlayerHands, FiveAxeHitsFellATree) {
  clInteractableHarvest* tree = MakeTree();
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::AXING);
  for (int hit = 1; hit <= 4; ++hit) {
    player->ANIM_EV_AXE_HARVEST_HIT();
    EXPECT_LT(tree->activationElapsedTime, tree->baseActivationTime) << "hit " << hit;
  }
  // Each hit that leaves the tree standing gives the hit's wood.
  EXPECT_EQ(Wood(), 40);
  player->ANIM_EV_AXE_HARVEST_HIT();
  EXPECT_FLOAT_EQ(tree->activationElapsedTime, tree->baseActivationTime);
  // The felling hit's wood is the tree's own payload, not the player's.
  EXPECT_EQ(Wood(), 40);
}

TEST_F(PlayerHands, AxeHitsFillTheBagOnlyUpToTheCarryCapacity) {
  MakeTree();
  player->baseWoodCarryCapacity = 25;
  // 18 held plus a hit of 10 would make 28, so only 7 of the 10 fit under the limit of 25.
  bag->AddThing(eThing::RES_WOOD, 18);
  player->ANIM_EV_AXE_HARVEST_HIT();
  EXPECT_EQ(Wood(), 25);
  // A full bag stops the axe.
  player->HandleInteractions();
  // One hit does not fell the tree and it is still the target, so the idle hands come from the
  // full bag.
  EXPECT_EQ(player->currentHandsInteraction, Hands::IDLE);
}

TEST_F(PlayerHands, AnAxeHitOnSomethingElseDoesNothing) {
  // The hit event acts on whatever is targeted when it fires, so it has to check the target's
  // kind. Wood in the bag or work on the site would mean that it did not.
  clInteractableBuild* site = MakeSite(10, true);
  player->ANIM_EV_AXE_HARVEST_HIT();
  EXPECT_EQ(Wood(), 0);
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 0.0f);
}

// One swing at the tree: the impact at t = 10 s, the tap `tapOffset` seconds
// from it (negative: before). Returns the wood gained.
struct TapCase {
  const char* name;
  float tapOffset;
  int wood;
};

// Each swing pays the plain hit of 10 plus the hit value times the multiplier. A tap at 9.95 s is
// 0.05 s from the impact, which is level 1, so it pays 3 × 10 = 30 and the bag shows 40. The sign
// of the offset does not matter, only its size.
TEST_F(PlayerHands, TimedTapsPayBonusesOncePerSwing) {
  const TapCase cases[] = {
      {"0.05 s before the impact: x3", -0.05f, 10 + 30},
      {"0.05 s after the impact: x3", 0.05f, 10 + 30},
      {"0.01 s before: x5", -0.01f, 10 + 50},
      {"0.1 s before: x2", -0.1f, 10 + 20},
      {"0.25 s away: nothing", -0.25f, 10},
  };
  clInteractableHarvest* tree = MakeTree();
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::AXING);
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    bag->EraseContents();
    // Every case lands one hit. Without this reset the fifth would fell the tree, and the felling
    // hit gives the player no wood.
    tree->activationElapsedTime = 0;
    player->ANIM_EV_ANIM_STARTED();
    player->HandleInteractionBonuses();  // no finger: ready for a tap
    if (c.tapOffset < 0) {
      FingerDown();
      // The tap counts from the moment HandleInteractionBonuses first sees the finger, so the time
      // is set between the press and that call. The impact then follows at 10 s and settles the
      // bonus.
      At(10.0 + c.tapOffset);
      player->HandleInteractionBonuses();
      At(10.0);
      player->ANIM_EV_AXE_HARVEST_HIT();
      player->HandleInteractionBonuses();
    } else {
      At(10.0);
      player->ANIM_EV_AXE_HARVEST_HIT();
      player->HandleInteractionBonuses();
      FingerDown();
      At(10.0 + c.tapOffset);
      player->HandleInteractionBonuses();
      // The tap comes after the impact here, so a second step is run to let the bonus be paid
      // before the finger lifts.
      player->HandleInteractionBonuses();
    }
    // A second tap in the same swing pays nothing more.
    FingerUp();
    // This call has to see the raised finger; otherwise the next press would look like the first
    // one still being held.
    player->HandleInteractionBonuses();
    FingerDown();
    player->HandleInteractionBonuses();
    // The swing is closed before the wood is counted, so a payment made at its end would show up
    // too.
    player->ANIM_EV_ANIM_ENDED();
    EXPECT_EQ(Wood(), c.wood);
    FingerUp();
  }
}

// A tap counts only if the finger was seen up after the swing began. Here it is down before
// ANIM_EV_ANIM_STARTED and stays down, so the tap state is still 0 after the impact and only the
// plain 10 wood arrives.
TEST_F(PlayerHands, AFingerHeldFromBeforeTheSwingEarnsNothing) {
  MakeTree();
  player->HandleInteractions();
  FingerDown();
  player->ANIM_EV_ANIM_STARTED();
  At(10.0);
  player->HandleInteractionBonuses();
  player->ANIM_EV_AXE_HARVEST_HIT();
  player->HandleInteractionBonuses();
  EXPECT_EQ(Wood(), 10);
  EXPECT_EQ(player->tapBonus.tapBonusTapState, 0);
}

TEST_F(PlayerHands, ASwingThatEndsBeforeItsImpactEarnsNothing) {
  MakeTree();
  player->HandleInteractions();
  player->ANIM_EV_ANIM_STARTED();
  player->HandleInteractionBonuses();
  FingerDown();
  player->HandleInteractionBonuses();
  // State 2 means that a tap was noted and its impact is still to come.
  ASSERT_EQ(player->tapBonus.tapBonusTapState, 2);
  player->ANIM_EV_ANIM_ENDED();
  player->HandleInteractionBonuses();
  // The end of the swing drops the waiting tap and puts the state at -1, so it cannot be paid out
  // by the next swing's impact.
  EXPECT_EQ(player->tapBonus.tapBonusTapState, -1);
  EXPECT_EQ(Wood(), 0);
}

TEST_F(PlayerHands, HammerHitDrainsOnlyTheMissingWork) {
  // 7 wood held, 4 units missing, cap 20: 4 wood go in.
  clInteractableBuild* site = MakeSite(10, true);
  site->activationElapsedTime = 6;
  bag->AddThing(eThing::RES_WOOD, 7);
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::BUILDING);
  // The missing work decides here, not the baseHitBuildValue of 5: 7 - 4 leaves 3 wood, and 6 + 4
  // finishes the site.
  player->ANIM_EV_HAMMER_BUILD_HIT();
  EXPECT_EQ(Wood(), 3);
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 10.0f);
}

TEST_F(PlayerHands, HammerHitsAreCappedPerHit) {
  clInteractableBuild* site = MakeSite(100, true);
  player->playerMaxBuildHitCap = 3;
  bag->AddThing(eThing::RES_WOOD, 50);
  player->ANIM_EV_HAMMER_BUILD_HIT();
  player->ANIM_EV_HAMMER_BUILD_HIT();
  // Two hits of 3 take 6 wood and add 6 units of work, far from both the 50 held and the 100
  // missing.
  EXPECT_EQ(Wood(), 44);
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 6.0f);
}

TEST_F(PlayerHands, BuildingWithoutWoodIsBlocked) {
  clInteractableBuild* site = MakeSite(10, true);
  player->HandleInteractions();
  EXPECT_EQ(player->currentHandsInteraction, Hands::IDLE);
  // The event is fired although the hands are idle: it must check the bag itself and not rely on
  // HandleInteractions having stopped the swing.
  player->ANIM_EV_HAMMER_BUILD_HIT();
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 0.0f);
  EXPECT_TRUE(log.Contains("Warning: player has no resource left to build"));
}

TEST_F(PlayerHands, ASiteThatDrainsNothingTakesOneUnitPerHit) {
  clInteractableBuild* site = MakeSite(10, false);
  bag->AddThing(eThing::RES_WOOD, 5);
  player->ANIM_EV_HAMMER_BUILD_HIT();
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 1.0f);
  EXPECT_EQ(Wood(), 5);
}

TEST_F(PlayerHands, ASiteWithNoCostTakesNoWood) {
  // With a cost of 0 there is nothing missing from the start, so the hit feeds min(5, 0, 20) = 0
  // units.
  clInteractableBuild* site = MakeSite(0, true);
  bag->AddThing(eThing::RES_WOOD, 5);
  player->ANIM_EV_HAMMER_BUILD_HIT();
  EXPECT_EQ(Wood(), 5);
  EXPECT_FLOAT_EQ(site->activationElapsedTime, 0.0f);
}

TEST_F(PlayerHands, BuildingBonusFeedsWorkWithoutWood) {
  clInteractableBuild* site = MakeSite(100, true);
  bag->AddThing(eThing::RES_WOOD, 5);
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::BUILDING);
  const struct {
    // The work is baseHitBuildValue times the multiplier: 5 × 2, 5 × 3 and 5 × 5. Levels outside 0
    // to 2 add nothing, so -1 from the bonus table can be passed in.
    int level;
    float work;
  } cases[] = {{0, 10}, {1, 15}, {2, 25}, {-1, 0}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    site->activationElapsedTime = 0;
    player->DeliverBuildingBonus(c.level);
    EXPECT_FLOAT_EQ(site->activationElapsedTime, c.work);
    EXPECT_EQ(Wood(), 5);
  }
}

// A bonus bursts where the tool meets the tree or the site, not at the
// world's origin, and shows its multiplier there, facing the camera.
TEST_F(PlayerHands, BonusBurstsAtTheHitWithItsMultiplier) {
  platform::Object& cam = scene.CreateObject("MainCamera");
  cam.AddComponent<platform::Camera>();
  cam.AddComponent<clMainCamera>()->SkipInitialFlyBy();
  // Moved away from the origin so that a burst left at the world's origin fails the distance
  // checks.
  player->GetTransform().SetPosition({6, 0, 9});
  platform::Object& axe = scene.CreateObject("Axe", &player->GetTransform());
  platform::Object& blade = scene.CreateObject("Blade", &axe.GetTransform());
  // The offset keeps the blade apart from the axe's own position, so a burst placed at the prop
  // instead of its pivot is caught. The hammer has no pivot and its bursts belong at the prop
  // itself.
  blade.GetTransform().SetLocalPosition({0.3f, 1.2f, 0.6f});
  platform::Object& hammer = scene.CreateObject("Hammer", &player->GetTransform());
  hammer.GetTransform().SetLocalPosition({-0.2f, 1.1f, 0.7f});
  player->handPropAxe = axe.GetHandle();
  player->handAxeBladePivot = blade.GetTransform().GetHandle();
  player->handPropHammer = hammer.GetHandle();
  // The burst and its multiplier, fired by name under the engine.
  const auto burst = [&](const std::string& name) -> platform::Object* {
    platform::Transform* t = engine->GetTransform().Find(name);
    return t ? &t->GetObject() : nullptr;
  };
  const auto multiplier = [](platform::Object* fx) -> std::string {
    platform::Transform* t = fx ? fx->GetTransform().Find("Multiplier") : nullptr;
    const platform::TextLabel* label = t ? t->GetObject().GetComponent<platform::TextLabel>() : nullptr;
    return label ? label->text : "";
  };
  const char* const shown[] = {"\u00d72", "\u00d73", "\u00d75"};

  MakeTree();
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::AXING);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    player->DeliverAxeBonus(level);
    platform::Object* fx = burst("BonusLV_" + std::to_string(level));
    ASSERT_NE(fx, nullptr);
    EXPECT_LT(glm::distance(fx->GetTransform().Position(), blade.GetTransform().Position()), 1e-4f);
    EXPECT_EQ(multiplier(fx), shown[level]);
  }

  // The three bonuses add 10 + 15 + 25 = 50 units, so a cost of 1000 keeps the site unfinished
  // throughout.
  clInteractableBuild* site = MakeSite(1000, true);
  bag->AddThing(eThing::RES_WOOD, 5);
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::BUILDING);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    player->DeliverBuildingBonus(level);
    // A building bonus fires two effects at the hammer, but the multiplier is looked for only
    // under BuildBonusLV.
    for (const std::string& name : {"BuildBonusLV_" + std::to_string(level), "HammerHit" + std::to_string(level)}) {
      platform::Object* fx = burst(name);
      ASSERT_NE(fx, nullptr) << name;
      EXPECT_LT(glm::distance(fx->GetTransform().Position(), hammer.GetTransform().Position()), 1e-4f) << name;
    }
    EXPECT_EQ(multiplier(burst("BuildBonusLV_" + std::to_string(level))), shown[level]);
  }
  EXPECT_GT(site->activationElapsedTime, 0.0f);

  // The multiplier rises, turned to the camera, fades and goes with its burst.
  platform::Transform* text = burst("BuildBonusLV_2")->GetTransform().Find("Multiplier");
  const platform::TextLabel* label = text->GetObject().GetComponent<platform::TextLabel>();
  const float startY = text->Position().y;
  Frames(10);
  EXPECT_GT(text->Position().y, startY);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_GT(std::abs(glm::dot(text->Rotation(), cam.GetTransform().Rotation())), 0.9999f);
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);
  Frames(30);
  EXPECT_LT(label->color.a, 0.9f);
  // After this the burst is gone together with its children, so `text` and `label` must not be
  // read again.
  Frames(120);
  EXPECT_EQ(burst("BuildBonusLV_2"), nullptr);
}

TEST_F(PlayerHands, HandsFollowTheTargetAndShowTheirProp) {
  platform::Object& axe = scene.CreateObject("Axe", &player->GetTransform());
  platform::Object& hammer = scene.CreateObject("Hammer", &player->GetTransform());
  player->handPropAxe = axe.GetHandle();
  player->handPropHammer = hammer.GetHandle();
  axe.SetActive(false);
  hammer.SetActive(false);
  MakeTree();
  player->HandleInteractions();
  EXPECT_TRUE(axe.ActiveSelf());
  MakeSite(10, true);
  // One wood is enough, but it is needed: with an empty bag the hands would go idle instead of
  // taking the hammer.
  bag->AddThing(eThing::RES_WOOD, 1);
  player->HandleInteractions();
  EXPECT_EQ(player->currentHandsInteraction, Hands::BUILDING);
  EXPECT_FALSE(axe.ActiveSelf());
  EXPECT_TRUE(hammer.ActiveSelf());
  scanner->currentInteractable.Reset();
  player->HandleInteractions();
  EXPECT_EQ(player->currentHandsInteraction, Hands::IDLE);
  EXPECT_FALSE(hammer.ActiveSelf());
}

TEST_F(PlayerHands, ATargetThatGoesAwayLeavesTheHandsIdle) {
  clInteractableHarvest* tree = MakeTree();
  player->HandleInteractions();
  ASSERT_EQ(player->currentHandsInteraction, Hands::AXING);
  // The scanner is not told, so its handle now refers to a destroyed object. Both the hand update
  // and a hit event arriving late have to cope with that.
  scene.DestroyImmediate(&tree->GetObject());
  player->HandleInteractions();
  EXPECT_EQ(player->currentHandsInteraction, Hands::IDLE);
  player->ANIM_EV_AXE_HARVEST_HIT();
  EXPECT_EQ(Wood(), 0);
}

TEST_F(PlayerHands, SilentGrantsCapWoodAndRefuseNegativeAmounts) {
  player->baseWoodCarryCapacity = 30;
  bag->AddThing(eThing::RES_WOOD, 28);
  // 28 + 5 would be 33, so 3 wood are dropped at the limit of 30.
  player->AcceptThingSilent(clScavengingThing(eThing::RES_WOOD, 5));
  EXPECT_EQ(Wood(), 30);
  player->AcceptThingSilent(clScavengingThing(eThing::RES_WOOD, -5));
  player->AcceptThingSilent(clScavengingThing(eThing::RES_NAILS, -5));
  EXPECT_EQ(Wood(), 30);
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_NAILS), 0);
  // 40 nails exceed the 30 set as capacity and are all kept: that limit holds for wood alone.
  player->AcceptThingSilent(clScavengingThing(eThing::RES_NAILS, 40));
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_NAILS), 40);
  EXPECT_EQ(player->loadout.AddWoodCapped(-3, player->baseWoodCarryCapacity), 0);
}

}  // namespace
