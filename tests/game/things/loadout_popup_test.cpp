// The loadout popup over the game's menus and inventories: which kinds it
// offers, paging, moving units between the shelter stock and the loadout
// under the caps, the help text, a kind without a cap, nothing to load, and
// the units coming back on a declined trip or when the app quits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/economy/idle_test_util.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventoryContainer.h"
#include "game/things/clInventorySlot.h"
#include "game/things/clInventorySourceBag.h"
#include "game/things/clInventorySourceMain.h"
#include "game/things/clPopupLoadout.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

namespace {

using eThing = clScavengingThing::eThing;

// Stands in for whoever asked for the prompt. It keeps each answer in order of arrival, so a test
// can check the value and also that it came exactly once.
class ThingsLoadoutAnswer : public platform::Component {
 public:
  std::vector<int> results;
  void NTF_TEST_LOADOUT_RESULT(const clNotification& n) {
    // mGet hands back a pointer, and a null one is recorded as -1. A notification without a result
    // therefore still leaves an entry and fails the comparison instead of crashing.
    const int* r = n.mGet<int>(clPopupManager::HASH_RESULT);
    results.push_back(r ? *r : -1);
  }
};
// The string here has to match the one given to AddObserver in SetUp and the one passed with the
// request in Open, or the answer never gets to results.
PLATFORM_COMPONENT(ThingsLoadoutAnswer) {
  b.Handler("NTF_TEST_LOADOUT_RESULT", &ThingsLoadoutAnswer::NTF_TEST_LOADOUT_RESULT);
}

// Caches raw pointers to the two inventories, found by name after the prefab is instantiated.
// Units move between them, so most tests check both sides: a unit missing from one must turn up in
// the other.
class ThingsLoadout : public idle_test::EconomyScene {
 protected:
  void SetUp() override {
    platform::Object* inventories = scene.Instantiate("Game/Inventory/Inventories");
    ASSERT_NE(inventories, nullptr);
    MakeMenus();
    // The cast gives null if the source under that name is of another class, which the assertion
    // below reports.
    main = dynamic_cast<clInventorySourceMain*>(
        clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_MAIN).Get());
    loadout = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_LOADOUT).Get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(loadout, nullptr);
    ASSERT_TRUE(main->IsLoaded());
    answer = scene.CreateObject("Answer").AddComponent<ThingsLoadoutAnswer>();
    clNotificationCenter::AddObserver(answer, "NTF_TEST_LOADOUT_RESULT");
  }
  // Runs even when an assertion in SetUp stopped it early, hence the null checks. A test that
  // destroys an inventory itself must also null its pointer, or it would be destroyed here a
  // second time.
  void TearDown() override {
    if (main) main->DestroyInventory();
    if (loadout) loadout->DestroyInventory();
  }

  // The travel prompt for the city, as the player opens it.
  clPopupLoadout* Open() {
    // The popup is looked up one frame after the request. The checks are EXPECT because ASSERT
    // can't be used in a function that returns a value, so callers assert on the returned pointer
    // before they use it.
    const int id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_LOADOUT, "LOADOUT", "GO SCAVENGE?", "", "",
                                             "NTF_TEST_LOADOUT_RESULT", true);
    EXPECT_GT(id, 0);
    Frames(1);
    clPopupLoadout* p = clPopupLoadout::instance.Get();
    EXPECT_NE(p, nullptr);
    return p;
  }
  // Posts with no sender and drives the popup's handlers directly, without waiting for its buttons
  // to come on. A hidden button therefore doesn't stop a test from asking for its action.
  static void Post(const std::string& name) { clNotificationCenter::PostNotification(nullptr, name); }
  static bool Shown(const platform::Handle<clMenuTouchComponent>& b) { return b->GetObject().ActiveSelf(); }
  // Reads the count in the saved profile, not the one in the live inventory. The base call is
  // qualified because this overload hides the base's Stored.
  int Stored(eThing k) { return EconomyScene::Stored().pGameResources.things[static_cast<size_t>(k)]; }

  clInventorySourceMain* main = nullptr;
  clInventorySourceBase* loadout = nullptr;
  ThingsLoadoutAnswer* answer = nullptr;
};

TEST_F(ThingsLoadout, OffersTheListedKindsMainHoldsAndPagesAroundThem) {
  // The amounts differ so that the count label alone tells which kind is on show.
  main->AddThing(eThing::TOOL_LOCKPICK, 6);
  main->AddThing(eThing::CONSUMABLE_BANDAGE, 5);
  main->AddThing(eThing::RES_WOOD, 30);  // not a loadable kind
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->caption->text, "LOADOUT");
  EXPECT_EQ(p->message->text, "GO SCAVENGE?");
  EXPECT_EQ(p->LoadableThings(), (std::vector<eThing>{eThing::TOOL_LOCKPICK, eThing::CONSUMABLE_BANDAGE}));
  EXPECT_TRUE(p->rootAvailableLoadout->ActiveSelf());
  EXPECT_FALSE(p->rootNotAvailableLoadout->ActiveSelf());
  EXPECT_EQ(p->txtLoadoutItemMainInventoryCount->text, "6");
  EXPECT_TRUE(Shown(p->tcButtonAdd));
  EXPECT_FALSE(Shown(p->tcButtonRemove));
  // Starts from the lockpick at index 0. The first step left wraps to the bandage and the last
  // step right wraps back to the lockpick, so both ends of the list are covered.
  const struct {
    const char* step;
    eThing shown;
    const char* count;
  } steps[] = {{"NTF_LOADOUT_ITEM_LEFT", eThing::CONSUMABLE_BANDAGE, "5"},
               {"NTF_LOADOUT_ITEM_LEFT", eThing::TOOL_LOCKPICK, "6"},
               {"NTF_LOADOUT_ITEM_RIGHT", eThing::CONSUMABLE_BANDAGE, "5"},
               {"NTF_LOADOUT_ITEM_RIGHT", eThing::TOOL_LOCKPICK, "6"}};
  for (const auto& s : steps) {
    Post(s.step);
    ASSERT_NE(p->ItemUnderInspection(), nullptr);
    EXPECT_EQ(*p->ItemUnderInspection(), s.shown) << s.step;
    EXPECT_EQ(p->txtLoadoutItemMainInventoryCount->text, s.count);
  }
}

TEST_F(ThingsLoadout, AddsMoveOneUnitAtATimeUpToTheCapAndSaveTheStock) {
  // Six is more than the cap of three, so it is the cap that ends the adding and not an empty
  // stock.
  main->AddThing(eThing::TOOL_LOCKPICK, 6);
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetLoadoutCapForItem(eThing::TOOL_LOCKPICK), 3);
  EXPECT_TRUE(p->txtHelp->GetObject().ActiveSelf());
  // The two sides sum to 6 after each add: 5 and 1, then 4 and 2, then 3 and 3.
  for (int i = 1; i <= 3; ++i) {
    Post("NTF_LOADOUT_ITEM_ADD");
    EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 6 - i);
    EXPECT_EQ(loadout->GetThingAmount(eThing::TOOL_LOCKPICK), i);
  }
  EXPECT_FALSE(p->txtHelp->GetObject().ActiveSelf());
  EXPECT_FALSE(Shown(p->tcButtonAdd));
  EXPECT_TRUE(Shown(p->tcButtonRemove));
  EXPECT_EQ(p->txtLoadoutItemMainInventoryCount->text, "3");
  // The add button is already hidden, but the notification still gets to the handler, which has to
  // check the cap itself.
  Post("NTF_LOADOUT_ITEM_ADD");  // at the cap
  EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 3);
  EXPECT_EQ(loadout->GetThingAmount(eThing::TOOL_LOCKPICK), 3);
  // What left Main left the profile file too.
  EXPECT_EQ(Stored(eThing::TOOL_LOCKPICK), 3);
  // The popup's own container shows the loadout.
  const clInventoryContainer* row = p->loadoutContainer.Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->slots[0]->thing);
  EXPECT_EQ(row->slots[0]->thing->Kind(), eThing::TOOL_LOCKPICK);
  EXPECT_EQ(row->slots[0]->txtAmount->text, "3");
}

TEST_F(ThingsLoadout, RemovingTheLastLoadedUnitBringsTheHelpBack) {
  // One unit of each kind, so a single add empties Main of it while the cap still isn't what hides
  // the add button.
  main->AddThing(eThing::TOOL_CROWBAR, 1);
  main->AddThing(eThing::WEP_BATON, 1);
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  Post("NTF_LOADOUT_ITEM_ADD");  // the crowbar
  // The crowbar stays on offer although Main now holds none of it. Otherwise the later step left
  // couldn't bring it back to be removed.
  Post("NTF_LOADOUT_ITEM_RIGHT");
  Post("NTF_LOADOUT_ITEM_ADD");  // the baton
  EXPECT_EQ(main->GetThingsTotalAmount(), 0);
  EXPECT_FALSE(Shown(p->tcButtonAdd));  // nothing left in Main
  Post("NTF_LOADOUT_ITEM_REMOVE");
  EXPECT_FALSE(p->txtHelp->GetObject().ActiveSelf()) << "the crowbar is still loaded";
  // A removal at zero must not create a unit: the baton count in Main is still expected to be 1 at
  // the end.
  Post("NTF_LOADOUT_ITEM_REMOVE");  // nothing of the baton left to remove
  Post("NTF_LOADOUT_ITEM_LEFT");
  Post("NTF_LOADOUT_ITEM_REMOVE");
  EXPECT_TRUE(p->txtHelp->GetObject().ActiveSelf());
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
  EXPECT_EQ(main->GetThingAmount(eThing::TOOL_CROWBAR), 1);
  EXPECT_EQ(main->GetThingAmount(eThing::WEP_BATON), 1);
  EXPECT_FALSE(Shown(p->tcButtonRemove));
}

TEST_F(ThingsLoadout, AKindWithoutACapIsShownButNeverAdded) {
  main->AddThing(eThing::CONSUMABLE_BANDAGE, 4);
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  log.Clear();
  // Emptied after the popup was set up with its template caps, so the refresh below has to look
  // the cap up again and miss. The log was cleared first, so the count covers that refresh alone.
  p->itemCapArray.clear();
  p->UpdateItemUnderInspection();
  const char* warning = "WARNING: No loadout cap defined for thing: CONSUMABLE_BANDAGE it won't show to add";
  EXPECT_EQ(log.Count(warning), 1u);
  EXPECT_FALSE(Shown(p->tcButtonAdd));
  Post("NTF_LOADOUT_ITEM_ADD");
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
  EXPECT_EQ(main->GetThingAmount(eThing::CONSUMABLE_BANDAGE), 4);
  // With a single kind on offer, the step right lands on the bandage again.
  Post("NTF_LOADOUT_ITEM_RIGHT");  // shown again: warned again
  EXPECT_GE(log.Count(warning), 3u);
}

TEST_F(ThingsLoadout, WithNothingToLoadEveryActionDoesNothing) {
  // Wood keeps Main from being empty, so this shows that the popup looks for loadable kinds and
  // not just for stock.
  main->AddThing(eThing::RES_WOOD, 30);
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->LoadableThings().empty());
  EXPECT_FALSE(p->CanLoadoutStuff());
  EXPECT_FALSE(p->rootAvailableLoadout->ActiveSelf());
  EXPECT_TRUE(p->rootNotAvailableLoadout->ActiveSelf());
  for (const char* n : {"NTF_LOADOUT_ITEM_LEFT", "NTF_LOADOUT_ITEM_RIGHT", "NTF_LOADOUT_ITEM_ADD",
                        "NTF_LOADOUT_ITEM_REMOVE"})
    Post(n);
  // There is nothing to wrap around, so the index stays 0 and the kind under inspection is null
  // instead of a read from an empty list.
  EXPECT_EQ(p->currentItemListIndex, 0);
  EXPECT_EQ(p->ItemUnderInspection(), nullptr);
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
  EXPECT_EQ(main->GetThingAmount(eThing::RES_WOOD), 30);
}

TEST_F(ThingsLoadout, WithoutTheInventoriesItSaysSoAndOffersNothing) {
  // Destroyed before the popup opens, so that its setup meets the missing inventory. The loadout
  // inventory remains and can be checked for stray units.
  main->DestroyInventory();
  main = nullptr;
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.Contains("ERROR: Can't setup loadout, because inventories are not available."));
  EXPECT_FALSE(p->CanLoadoutStuff());
  Post("NTF_LOADOUT_ITEM_ADD");
  Post("NTF_LOADOUT_ITEM_LEFT");
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
}

TEST_F(ThingsLoadout, TheButtonsWorkOnceTheFingerWasLiftedAndTheAnswerClosesIt) {
  main->AddThing(eThing::TOOL_LOCKPICK, 2);
  clPopupLoadout* p = Open();
  ASSERT_NE(p, nullptr);
  Seconds(0.5f);  // scaled in, and no finger down: the buttons come on
  // Goes through the touch path, unlike the posted notifications elsewhere. Two lockpicks are
  // under the cap of three, so the add button is still shown after the first opening.
  Tap(OnScreen(p->tcButtonAdd->GetObject()));
  EXPECT_EQ(loadout->GetThingAmount(eThing::TOOL_LOCKPICK), 1);
  Tap(OnScreen(p->buttonA->GetObject()));
  // Comparing the whole vector also proves that one tap gives one answer.
  EXPECT_EQ(answer->results, (std::vector<int>{clPopupManager::RESULT_BTN_A}));
  Frames(1);
  EXPECT_EQ(clPopupLoadout::instance.Get(), nullptr);
  // Closed: its notifications reach nobody.
  Post("NTF_LOADOUT_ITEM_ADD");
  // Closing with button A returns nothing by itself: one unit stays loaded and one stays in Main.
  EXPECT_EQ(loadout->GetThingAmount(eThing::TOOL_LOCKPICK), 1);
  EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 1);
}

TEST_F(ThingsLoadout, ADeclinedTripPutsEveryUnitBack) {
  main->AddThing(eThing::TOOL_LOCKPICK, 6);
  main->AddThing(eThing::CONSUMABLE_BANDAGE, 5);
  Open();
  // Two lockpicks and, after the step right, one bandage make the total of 3. Two kinds are loaded
  // so that a revert of only the kind on show would fail.
  Post("NTF_LOADOUT_ITEM_ADD");
  Post("NTF_LOADOUT_ITEM_ADD");
  Post("NTF_LOADOUT_ITEM_RIGHT");
  Post("NTF_LOADOUT_ITEM_ADD");
  ASSERT_EQ(loadout->GetThingsTotalAmount(), 3);
  clPopupLoadout::RevertLoadoutBackToMainInventory();
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
  EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 6);
  EXPECT_EQ(main->GetThingAmount(eThing::CONSUMABLE_BANDAGE), 5);
  // The adds had lowered the saved stock as well, so the revert has to save it again.
  EXPECT_EQ(Stored(eThing::TOOL_LOCKPICK), 6);
  EXPECT_EQ(Stored(eThing::CONSUMABLE_BANDAGE), 5);
}

TEST_F(ThingsLoadout, QuittingWithThePopupOpenKeepsTheLoadedUnits) {
  main->AddThing(eThing::TOOL_LOCKPICK, 6);
  Open();
  Post("NTF_LOADOUT_ITEM_ADD");
  Post("NTF_LOADOUT_ITEM_ADD");
  // The saved stock is already down to 6 - 2 = 4. Without the return on quit, the two loaded units
  // would be missing from it at the next start.
  ASSERT_EQ(Stored(eThing::TOOL_LOCKPICK), 4);
  scene.SendApplicationQuit();
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
  EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 6);
  EXPECT_EQ(Stored(eThing::TOOL_LOCKPICK), 6);
  // Nothing left to return the next time.
  log.Clear();
  // A second quit must leave 6, not add the same two units again and give 8.
  scene.SendApplicationQuit();
  EXPECT_EQ(Stored(eThing::TOOL_LOCKPICK), 6);
}

TEST(ThingsLoadoutCaps, TemplateCapsReadKindsByNumberOrName) {
  // Capturing starts before the template is instantiated, so warnings from loading it are seen
  // too.
  platform::log::Capture log;
  platform::Scene scene;
  platform::Object* o = scene.Instantiate("Menus/Popups/PopupLoadout");
  ASSERT_NE(o, nullptr);
  const clPopupLoadout* p = o->GetComponent<clPopupLoadout>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetLoadoutCapForItem(eThing::TOOL_LOCKPICK), 3);
  EXPECT_EQ(p->GetLoadoutCapForItem(eThing::WEP_BASEBALL_BAT), 1);
  // Every kind the loadout row lists has a cap.
  for (eThing k : p->loadoutContainer->filterArray) EXPECT_GT(p->GetLoadoutCapForItem(k), 0);
  // The streamed text is evaluated only on failure, when the log holds at least one line, so
  // front() has something to return.
  EXPECT_FALSE(log.Contains("WARNING")) << log.Lines().front();
}

}  // namespace
