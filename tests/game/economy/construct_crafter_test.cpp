// The workbench: building it once, crafting from the recipe on show, and
// paging through the recipes (also with one recipe or none).
#include <gtest/gtest.h>

#include "game/economy/clConstructCrafter.h"
#include "game/economy/constructs_test_util.h"

namespace {

using namespace construct_test;
using Plan = clConstructCrafter::stCraftingPlan;

// Drives a workbench through building, paging and crafting by calling its methods directly,
// without the receiver. Place writes the level into the profile slot and then creates the bench,
// which reads it back. The bench keeps one current cost list in requirements and
// requirementsAmount: the build cost while it is unbuilt, the recipe at pageIndex afterwards.
// Building, paging and the affordability check all work on that list, so most tests look at it
// together with the player's stock.
class Crafter : public ConstructScene {
 protected:
  clConstructCrafter* Place(int level, std::vector<Plan> plans, bool needsBuilding = true) {
    // Has to come before Make, because the bench takes its level from the slot when it is created.
    SetSlot(Id::WORKBENCH, level, 0, kNow);
    return Make<clConstructCrafter>("Workbench", [&](clConstructCrafter& c) {
      c.constructID = Id::WORKBENCH;
      c.needsBuildingFirst = needsBuilding;
      c.requirements = {eThing::RES_WOOD, eThing::RES_BUILD_MAT};
      c.requirementsAmount = {15, 10};
      c.craftingPages = std::move(plans);
    });
  }
  // Each plan lists the inputs, their amounts in the same order, and the product. The tests rely
  // on this order: lockpick at index 0, crowbar at 1, bandage at 2.
  static std::vector<Plan> ThreePlans() {
    return {{{eThing::RES_METAL, eThing::RES_TOOL}, {2, 1}, eThing::TOOL_LOCKPICK},
            {{eThing::RES_METAL, eThing::RES_TOOL}, {6, 2}, eThing::TOOL_CROWBAR},
            {{eThing::RES_FOOD, eThing::RES_CHEM}, {2, 1}, eThing::CONSUMABLE_BANDAGE}};
  }
};

TEST_F(Crafter, UnbuiltItShowsTheBuildCostAndBuildsOnce) {
  clConstructCrafter* c = Place(0, ThreePlans());
  EXPECT_TRUE(c->IsUnbuilt());
  EXPECT_EQ(c->requirementsAmount, (std::vector<int>{15, 10}));
  Stock(eThing::RES_WOOD, 15);
  Stock(eThing::RES_BUILD_MAT, 10);
  c->BuildCrafter();
  EXPECT_EQ(c->level, 1);
  EXPECT_EQ(Held(eThing::RES_WOOD), 0);
  EXPECT_EQ(Held(eThing::RES_BUILD_MAT), 0);
  EXPECT_EQ(SavedSlot(Id::WORKBENCH).level, 1);
  // The first recipe is the cost list now.
  EXPECT_EQ(c->generatedThing, eThing::TOOL_LOCKPICK);
  EXPECT_EQ(c->requirementsAmount, (std::vector<int>{2, 1}));
  // Again: refused, and nothing paid.
  Stock(eThing::RES_WOOD, 15);
  // The full price is in stock again, so only the fact that the bench is already built can refuse
  // the second build.
  Stock(eThing::RES_BUILD_MAT, 10);
  c->BuildCrafter();
  EXPECT_EQ(c->level, 1);
  EXPECT_EQ(Held(eThing::RES_WOOD), 15);
}

TEST_F(Crafter, CraftsOneUnitOfTheRecipeOnShow) {
  clConstructCrafter* c = Place(1, ThreePlans());
  // Exactly enough for one lockpick and one crowbar: 2 + 6 metal and 1 + 2 tools. Both stocks must
  // end at 0, and a third craft has nothing to pay with.
  Stock(eThing::RES_METAL, 8);
  Stock(eThing::RES_TOOL, 3);
  c->AttemptCraft();
  EXPECT_EQ(Held(eThing::TOOL_LOCKPICK), 1);
  c->PageRight();
  c->AttemptCraft();
  EXPECT_EQ(Held(eThing::TOOL_CROWBAR), 1);
  EXPECT_EQ(Held(eThing::RES_METAL), 0);
  EXPECT_EQ(Held(eThing::RES_TOOL), 0);
  c->AttemptCraft();  // nothing left
  EXPECT_EQ(Held(eThing::TOOL_CROWBAR), 1);
  // Crafting leaves the level alone; for this construct it only records that the bench has been
  // built.
  EXPECT_EQ(c->level, 1);
  // The profile's resource array, indexed by the thing's enum value, must hold the crafted unit
  // too.
  EXPECT_EQ(profile->mGetGameResources()[static_cast<size_t>(eThing::TOOL_CROWBAR)], 1);
}

TEST_F(Crafter, PagingWrapsAtBothEnds) {
  clConstructCrafter* c = Place(1, ThreePlans());
  c->PageLeft();
  EXPECT_EQ(c->pageIndex, 2);
  EXPECT_EQ(c->generatedThing, eThing::CONSUMABLE_BANDAGE);
  EXPECT_EQ(c->requirements, (std::vector<eThing>{eThing::RES_FOOD, eThing::RES_CHEM}));
  c->PageRight();
  EXPECT_EQ(c->pageIndex, 0);
  EXPECT_EQ(c->generatedThing, eThing::TOOL_LOCKPICK);

  // With one recipe both directions wrap back to index 0, and the product must still be set.
  clConstructCrafter* single = Place(1, {{{eThing::RES_WOOD}, {8}, eThing::WEP_BASEBALL_BAT}});
  single->PageLeft();
  EXPECT_EQ(single->pageIndex, 0);
  single->PageRight();
  EXPECT_EQ(single->pageIndex, 0);
  EXPECT_EQ(single->generatedThing, eThing::WEP_BASEBALL_BAT);
}

TEST_F(Crafter, PagingWhileUnbuiltOnlyMovesTheIndex) {
  clConstructCrafter* c = Place(0, ThreePlans());
  c->PageRight();
  EXPECT_EQ(c->pageIndex, 1);
  // The cost list must stay the build cost. If paging loaded recipe 1 here, building would charge
  // 6 metal and 2 tools instead of 15 wood and 10 building material.
  EXPECT_EQ(c->requirementsAmount, (std::vector<int>{15, 10}));
}

TEST_F(Crafter, WithoutRecipesABuiltBenchCraftsNothing) {
  clConstructCrafter* c = Place(1, {});
  // Names a product by hand, so a craft that went through without a recipe would show up in the
  // stock.
  c->generatedThing = eThing::WEP_BATON;
  c->PageLeft();
  c->PageRight();
  EXPECT_EQ(c->pageIndex, 0);
  EXPECT_TRUE(c->requirements.empty());
  // An empty cost list has no entry the player falls short of, so a plain loop over it would say
  // yes. The answer has to be no.
  EXPECT_FALSE(c->ValidatePlayerHasTheResourcesToInteract());
  c->AttemptCraft();
  EXPECT_EQ(Held(eThing::WEP_BATON), 0);
}

TEST_F(Crafter, ABenchThatNeedsNoBuildingCraftsAtLevelZero) {
  clConstructCrafter* c = Place(0, ThreePlans(), false);
  EXPECT_FALSE(c->IsUnbuilt());
  Stock(eThing::RES_FOOD, 2);
  Stock(eThing::RES_CHEM, 1);
  // Left from index 0 wraps to the bandage, whose cost of 2 food and 1 chemical is exactly what
  // was stocked.
  c->PageLeft();
  c->AttemptCraft();
  EXPECT_EQ(Held(eThing::CONSUMABLE_BANDAGE), 1);
  c->BuildCrafter();  // refused: nothing to build
  EXPECT_EQ(c->level, 0);
}

TEST_F(Crafter, TheBuildReminderShowsWhenAffordableAndHidesWhileThePageIsOpen) {
  platform::Object& marker = scene.CreateObject("Reminder");
  clConstructCrafter* c = Place(0, ThreePlans());
  c->useBuildReminder = true;
  c->buildReminder = marker.GetHandle();
  Frames(1);
  EXPECT_FALSE(marker.ActiveSelf());
  Stock(eThing::RES_WOOD, 15);
  Stock(eThing::RES_BUILD_MAT, 10);
  // The reminder is worked out during a frame, so the new stock shows only after one has passed.
  Frames(1);
  EXPECT_TRUE(marker.ActiveSelf());
  c->OnEnterConstruct();
  // The stock still covers the cost, so the open page is the only reason for the marker to go.
  Frames(1);
  EXPECT_FALSE(marker.ActiveSelf());
}

}  // namespace

namespace {

using namespace construct_test;

TEST_F(Crafter, ARecipeWithANegativeCostIsNeverOffered) {
  // Any stock meets a cost of -5, even 0 wood, and paying it would add 5 wood. The metal cost is
  // covered, so the refusal can only come from the negative entry.
  clConstructCrafter* c = Place(1, {{{eThing::RES_WOOD, eThing::RES_METAL}, {-5, 1}, eThing::WEP_BATON}});
  Stock(eThing::RES_METAL, 3);
  EXPECT_FALSE(c->ValidatePlayerHasTheResourcesToInteract());
  c->AttemptCraft();
  EXPECT_EQ(Held(eThing::WEP_BATON), 0);
  EXPECT_EQ(Held(eThing::RES_METAL), 3);
  EXPECT_EQ(Held(eThing::RES_WOOD), 0);
}

}  // namespace
