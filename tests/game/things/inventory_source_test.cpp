// The named inventories: registry, adding and consuming, copying between
// sources, the linked container, the debug triggers, and the main
// inventory's round trip through the profile.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/core/clGameRefs.h"
#include "game/game_test_fixture.h"
#include "game/persistence/clProfileFile.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "game/things/clInventorySourceBag.h"
#include "game/things/clInventorySourceBase.h"
#include "game/things/clInventorySourceListener.h"
#include "game/things/clInventorySourceMain.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

using eThing = clScavengingThing::eThing;
using Defs = clProfileManagerDefs;
using Things = std::vector<clScavengingThing>;

// Stands in for the container that shows a source.
class ThingsTestContainer : public platform::Component, public clInventorySourceListener {
 public:
  // One per reported change, so tests can check both that a hint came and that no extra one did.
  int hints = 0;
  void HintSourceHasChanged() override { ++hints; }
};
PLATFORM_COMPONENT(ThingsTestContainer) {}

// Gives each test its own scene, profile folder and reset process state. The state matters because
// the list of known inventories and the reference to the profile store are static and would
// otherwise carry over between tests.
class ThingsInventorySource : public ::testing::Test {
 protected:
  template <class S>
  S& MakeSource(const std::string& name) {
    // No frame is run here, so the source is already findable by name but has not had its first
    // frame. For a main inventory this means that it has not read the profile yet.
    auto* s = scene.CreateObject("Inventory" + name).AddComponent<S>();
    s->inventoryName = name;
    return *s;
  }
  // Calling this twice without a name makes two sources that are both called "Bag", which the
  // registry test relies on.
  clInventorySourceBag& Bag(const std::string& name = clInventorySourceBase::cINVENTORY_BAG) {
    return MakeSource<clInventorySourceBag>(name);
  }
  // The profile store as the boot loader makes it, registered.
  clProfileManager& Profiles() {
    folder.FixClock(scene);
    auto* m = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    // Main inventories reach the store through this global reference. Until it is set they keep
    // waiting and their saves are refused.
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(m);
    return *m;
  }
  // The stored amounts of the fifteen kinds, as the file holds them.
  std::array<int32_t, Defs::cSTORED_GAME_THINGS_COUNT> StoredThings() const {
    // Supplies a complete object for the decoder to fill. The returned array is longer than the
    // fifteen kinds; tests also read slot 30.
    Defs::clData d = Defs::mNewData(0);
    // Reads the file from disk and not the manager's memory, so a value seen here proves that a
    // save took place.
    const std::string raw = platform::files_test::ReadRaw(folder.Main());
    // EXPECT and not ASSERT, because a GoogleTest ASSERT can only be used in a function that
    // returns void.
    EXPECT_TRUE(DecodeProfileData(profile_test::AsBytes(raw), d));
    return d.pGameResources.things;
  }
  void Frame() { scene.Frame(0.02f); }

  // Members are destroyed from the bottom up: first the scene with its sources, then the folder
  // the profile lives in, and the process state last.
  game_test::ProcessStateReset reset;
  profile_test::ProfileFolder folder;
  platform::Scene scene;
};

TEST_F(ThingsInventorySource, SourcesAreFoundByNameInCreationOrderUntilTheyGo) {
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>(clInventorySourceBase::cINVENTORY_MAIN);
  clInventorySourceBag& bag = Bag();
  clInventorySourceBag& loadout = Bag(clInventorySourceBase::cINVENTORY_LOADOUT);
  clInventorySourceBag& secondBag = Bag();

  // Scene templates spell these names out as text, as the one further down does, so changing a
  // constant would break the lookup for them.
  EXPECT_EQ(clInventorySourceBase::cINVENTORY_MAIN, "Main");
  EXPECT_EQ(clInventorySourceBase::cINVENTORY_BAG, "Bag");
  EXPECT_EQ(clInventorySourceBase::cINVENTORY_LOADOUT, "Loadout");
  EXPECT_EQ(clInventorySourceBase::GetKnownInventoryByName("Main").Get(), &main);
  EXPECT_EQ(clInventorySourceBase::GetKnownInventoryByName("Loadout").Get(), &loadout);
  // The first of a name wins.
  EXPECT_EQ(clInventorySourceBase::GetKnownInventoryByName("Bag").Get(), &bag);
  // An unknown name gives an empty handle, and so does an empty name; callers have to test the
  // result.
  EXPECT_FALSE(clInventorySourceBase::GetKnownInventoryByName("Stash"));
  EXPECT_FALSE(clInventorySourceBase::GetKnownInventoryByName(""));

  bag.AddThing(eThing::RES_WOOD, 4);
  // Empties the source and takes it out of the registry at once, though its object lives on. The
  // second bag, hidden behind the first until now, is found from here on.
  bag.DestroyInventory();
  EXPECT_EQ(bag.GetThingsTypeCount(), 0);
  EXPECT_EQ(clInventorySourceBase::GetKnownInventoryByName("Bag").Get(), &secondBag);

  // A destroyed source leaves the registry with its object.
  scene.DestroyImmediate(&loadout.GetObject());
  EXPECT_FALSE(clInventorySourceBase::GetKnownInventoryByName("Loadout"));
  // Destroying the object must remove its entry as well, not leave an empty handle in the list.
  for (const auto& h : clInventorySourceBase::knownInventories) EXPECT_TRUE(h);
}

TEST_F(ThingsInventorySource, AddingMergesIntoOneRecordPerKindInFirstAddedOrder) {
  clInventorySourceBag& bag = Bag();
  bag.AddThing(eThing::RES_WOOD, 5);
  bag.AddThing(eThing::RES_METAL, 2);
  bag.AddThing(eThing::RES_WOOD, 3);
  // Adding zero still creates a record. It counts as a type, giving 3, but adds nothing to the
  // total of 8 + 2 + 0 = 10.
  bag.AddThing(eThing::CONSUMABLE_BANDAGE, 0);
  EXPECT_EQ(bag.GetContents(), (Things{{eThing::RES_WOOD, 8}, {eThing::RES_METAL, 2}, {eThing::CONSUMABLE_BANDAGE, 0}}));
  EXPECT_EQ(bag.GetThingAmount(eThing::RES_WOOD), 8);
  EXPECT_EQ(bag.GetThingAmount(eThing::RES_CHEM), 0);
  EXPECT_EQ(bag.GetThingsTotalAmount(), 10);
  EXPECT_EQ(bag.GetThingsTypeCount(), 3);
}

// Each record may hold up to the int32 limit; their sum is taken in 64 bits.
TEST_F(ThingsInventorySource, TotalsAreSummedWithoutWrapping) {
  // Held as int64_t so that the products in the table are worked out in 64 bits: 2 * kTop is
  // 4294967294, which an int32_t cannot hold.
  constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
  const struct {
    const char* label;
    int kinds;       // records of kinds 0 … kinds-1
    int32_t amount;  // in each
    int64_t total;
  } cases[] = {
      {"empty", 0, 0, 0},
      {"three small", 3, 4, 12},
      {"one at the top", 1, INT32_MAX, kTop},
      {"two at the top", 2, INT32_MAX, 2 * kTop},
      {"every kind at the top", clScavengingThing::cTHINGS_COUNT, INT32_MAX, clScavengingThing::cTHINGS_COUNT * kTop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new source for each case, so no amounts carry over from the one before.
    clInventorySourceBag& bag = Bag(c.label);
    // Kinds are numbered from 0 without gaps, so the counter can be cast. Each kind is added once,
    // so no record is pushed past its own limit.
    for (int k = 0; k < c.kinds; ++k) bag.AddThing(static_cast<eThing>(k), c.amount);
    EXPECT_EQ(bag.GetThingsTotalAmount(), c.total);
    EXPECT_EQ(bag.GetThingsTypeCount(), c.kinds);
  }
}

TEST_F(ThingsInventorySource, CanConsumeNeedsARecordHoldingAtLeastTheAmount) {
  clInventorySourceBag& bag = Bag();
  bag.AddThing(eThing::RES_NAILS, 4);
  bag.AddThing(eThing::TOOL_LOCKPICK, 0);
  // An amount of zero still needs a record: the lockpick held at 0 passes, while the fuel, which
  // has no record, does not.
  const struct {
    eThing kind;
    int amount;
    bool can;
  } cases[] = {
      {eThing::RES_NAILS, 4, true},     {eThing::RES_NAILS, 5, false},   {eThing::RES_NAILS, 0, true},
      {eThing::TOOL_LOCKPICK, 0, true}, {eThing::TOOL_LOCKPICK, 1, false}, {eThing::RES_FUEL, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bag.CanConsumeThingAmount(c.kind, c.amount), c.can)
        << clScavengingThing::NameOf(c.kind) << " " << c.amount;
}

TEST_F(ThingsInventorySource, ConsumingLowersTheRecordAndRemovesItAtZero) {
  // Asking for more than is held removes the record and does not leave a negative amount: 2 - 3
  // ends at 0. With all set the amount is ignored, even -4, which is refused when all is false.
  const struct {
    int held;
    int consume;
    bool all;
    int left;  // 0: the record is gone
  } cases[] = {
      {5, 3, false, 2}, {2, 3, false, 0}, {2, 2, false, 0}, {5, 0, false, 5},
      {5, 0, true, 0},  {5, 9, true, 0},  {5, -4, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " - " + std::to_string(c.consume) + (c.all ? " all" : ""));
    clInventorySourceBag& bag = Bag("Case");
    // The metal before and the fuel after the tested record show that only the chem changes. The
    // type count is 3 while it remains and 2 once it is gone.
    bag.AddThing(eThing::RES_METAL, 1);
    bag.AddThing(eThing::RES_CHEM, c.held);
    bag.AddThing(eThing::RES_FUEL, 1);
    bag.ConsumeThing(eThing::RES_CHEM, c.consume, c.all);
    EXPECT_EQ(bag.GetThingAmount(eThing::RES_CHEM), c.left);
    EXPECT_EQ(bag.FindThingIndex(eThing::RES_CHEM) >= 0, c.left > 0);
    EXPECT_EQ(bag.GetThingsTypeCount(), c.left > 0 ? 3 : 2);
    // Every case uses the name "Case", so the source is emptied and taken out of the registry
    // before the next one is made.
    bag.DestroyInventory();
  }
}

TEST_F(ThingsInventorySource, NegativeGrantsAndConsumesAreRefusedAndLogged) {
  clInventorySourceBag& bag = Bag();
  auto& container = *scene.CreateObject("Container").AddComponent<ThingsTestContainer>();
  bag.SetLinkedContainer(&container);
  bag.AddThing(eThing::RES_WOOD, 5);
  ASSERT_EQ(container.hints, 1);

  // Starts after the valid add, so the log covers only the three refused calls.
  platform::log::Capture log;
  bag.AddThing(eThing::RES_WOOD, -3);
  // The food is not held, so this also checks that a refused add does not leave an empty record
  // behind.
  bag.AddThing(eThing::RES_FOOD, -1);
  bag.ConsumeThing(eThing::RES_WOOD, -2, false);
  EXPECT_EQ(bag.GetContents(), (Things{{eThing::RES_WOOD, 5}}));
  // A refused call changes nothing and so must not hint either; the one hint comes from the valid
  // add.
  EXPECT_EQ(container.hints, 1);
  EXPECT_TRUE(log.Contains("WARNING: clInventorySourceBase::AddThing -> negative amount refused: -3 of RES_WOOD on Bag"));
  EXPECT_TRUE(log.Contains("WARNING: clInventorySourceBase::AddThing -> negative amount refused: -1 of RES_FOOD on Bag"));
  EXPECT_TRUE(
      log.Contains("WARNING: clInventorySourceBase::ConsumeThing -> negative amount refused: -2 of RES_WOOD on Bag"));
}

TEST_F(ThingsInventorySource, RecordsAreReachedByIndexOrKindAndShiftWhenOneIsConsumed) {
  clInventorySourceBag& bag = Bag();
  bag.AddThing(eThing::CONSUMABLE_BANDAGE, 1);
  bag.AddThing(eThing::WEP_BATON, 2);
  // An index is only good until the next removal. When the bandage goes, the baton moves from 1 to
  // 0 and index 1 lies past the end, where GetThingAt gives an empty result, as it does for -1.
  const int baton = bag.FindThingIndex(eThing::WEP_BATON);
  ASSERT_EQ(baton, 1);
  bag.ConsumeThing(eThing::CONSUMABLE_BANDAGE, 1, false);
  // A kept index is stale now; the kind finds the record again.
  EXPECT_FALSE(bag.GetThingAt(baton));
  ASSERT_EQ(bag.FindThingIndex(eThing::WEP_BATON), 0);
  EXPECT_EQ(bag.GetThingAt(0), clScavengingThing(eThing::WEP_BATON, 2));
  EXPECT_FALSE(bag.GetThingAt(-1));
}

TEST_F(ThingsInventorySource, ChangesHintTheLastLinkedContainerButErasingDoesNot) {
  clInventorySourceBag& bag = Bag();
  auto& first = *scene.CreateObject("First").AddComponent<ThingsTestContainer>();
  auto& second = *scene.CreateObject("Second").AddComponent<ThingsTestContainer>();
  bag.SetLinkedContainer(&first);
  // A source keeps one link, so the second call replaces the first and the first container hears
  // of nothing from then on.
  bag.SetLinkedContainer(&second);
  EXPECT_EQ(bag.GetLinkedContainer(), &second);

  bag.AddThing(eThing::RES_WOOD, 2);
  bag.ConsumeThing(eThing::RES_WOOD, 1, false);
  bag.ConsumeThing(eThing::RES_FUEL, 1, false);  // not held: nothing happens
  // Erasing is silent, so the count stays at two: one hint for the add and one for the consume. A
  // container that must show the erased state needs its own reload.
  bag.EraseContents();
  EXPECT_EQ(second.hints, 2);
  EXPECT_EQ(first.hints, 0);
  EXPECT_EQ(bag.GetThingsTypeCount(), 0);
}

TEST_F(ThingsInventorySource, AContainerFromAWorldThatIsGoneIsDroppedNotCalled) {
  clInventorySourceBag& bag = Bag();
  {
    // Ends at the closing brace and takes the container with it, while the bag lives on in the
    // fixture's scene. The bag's link must then read as null and the next add must go through
    // without a hint.
    platform::Scene world;
    auto& container = *world.CreateObject("WorldContainer").AddComponent<ThingsTestContainer>();
    bag.SetLinkedContainer(&container);
    bag.AddThing(eThing::RES_WOOD, 1);
    EXPECT_EQ(container.hints, 1);
  }
  EXPECT_EQ(bag.GetLinkedContainer(), nullptr);
  bag.AddThing(eThing::RES_WOOD, 1);
  EXPECT_EQ(bag.GetThingAmount(eThing::RES_WOOD), 2);

  // A component that is no container is kept but never hinted.
  auto& other = *scene.CreateObject("NotAContainer").AddComponent<clInventorySourceBag>();
  // Any component can be linked, but only one that is also a clInventorySourceListener can be
  // hinted. The add must still succeed, bringing the wood to 3.
  bag.SetLinkedContainer(&other);
  bag.AddThing(eThing::RES_WOOD, 1);
  EXPECT_EQ(bag.GetThingAmount(eThing::RES_WOOD), 3);
}

TEST_F(ThingsInventorySource, FillingCopiesTheOthersRecordsInItsOrderAndLeavesItAlone) {
  clInventorySourceBag& bag = Bag();
  clInventorySourceBag& loadout = Bag(clInventorySourceBase::cINVENTORY_LOADOUT);
  auto& container = *scene.CreateObject("Container").AddComponent<ThingsTestContainer>();
  // Held before the fill, so the metal keeps its first place and becomes 1 + 4 = 5, while the
  // crowbar and the bandage are appended in the loadout's order.
  bag.AddThing(eThing::RES_METAL, 1);
  loadout.AddThing(eThing::TOOL_CROWBAR, 2);
  loadout.AddThing(eThing::RES_METAL, 4);
  loadout.AddThing(eThing::CONSUMABLE_BANDAGE, 3);
  // Linked after the first add, so the hints counted below come from the fill alone.
  bag.SetLinkedContainer(&container);

  bag.FillFromOtherInventory(loadout);
  EXPECT_EQ(bag.GetContents(),
            (Things{{eThing::RES_METAL, 5}, {eThing::TOOL_CROWBAR, 2}, {eThing::CONSUMABLE_BANDAGE, 3}}));
  EXPECT_EQ(loadout.GetContents(),
            (Things{{eThing::TOOL_CROWBAR, 2}, {eThing::RES_METAL, 4}, {eThing::CONSUMABLE_BANDAGE, 3}}));
  EXPECT_EQ(container.hints, 3);  // one per record

  // Filling from itself doubles every record.
  loadout.FillFromOtherInventory(loadout);
  EXPECT_EQ(loadout.GetContents(),
            (Things{{eThing::TOOL_CROWBAR, 4}, {eThing::RES_METAL, 8}, {eThing::CONSUMABLE_BANDAGE, 6}}));
}

TEST_F(ThingsInventorySource, DebugTriggersActOnTheNextFrameAndClearThemselves) {
  clInventorySourceBag& bag = Bag();
  bag.AddThing(eThing::RES_WOOD, 7);
  bag.DEBUG_thing = eThing::TOOL_LOCKPICK;
  bag.DEBUG_AddThingAmmount = 3;
  // This is only a flag that the source reads in its frame update, so the lockpicks are not there
  // until the next frame.
  bag.DEBUG_AddThingOrder = true;
  EXPECT_EQ(bag.GetThingAmount(eThing::TOOL_LOCKPICK), 0);
  Frame();
  EXPECT_FALSE(bag.DEBUG_AddThingOrder);
  EXPECT_EQ(bag.GetThingAmount(eThing::TOOL_LOCKPICK), 3);
  // A second frame shows that the order was cleared and not carried out again; otherwise there
  // would be 6.
  Frame();
  EXPECT_EQ(bag.GetThingAmount(eThing::TOOL_LOCKPICK), 3);

  // DEBUG_thing is still the lockpick and both orders share this amount, so the consume takes 3
  // down to 1 less, which is 2.
  bag.DEBUG_AddThingAmmount = 1;
  bag.DEBUG_ConsumeThingOrder = true;
  bag.DEBUG_dumpInventoryContents = true;
  platform::log::Capture log;
  Frame();
  EXPECT_FALSE(bag.DEBUG_ConsumeThingOrder);
  EXPECT_FALSE(bag.DEBUG_dumpInventoryContents);
  EXPECT_EQ(bag.GetThingAmount(eThing::TOOL_LOCKPICK), 2);
  // The dump runs first, before the consume.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"INVENTORY CONTENTS : Bag", "=== RES_WOOD amount: 7",
                                                   "=== TOOL_LOCKPICK amount: 3"}));
}

TEST_F(ThingsInventorySource, TheSceneTemplateSetsNamesAndDebugFields) {
  // The template gives a kind as its number: 13 is CONSUMABLE_BANDAGE. The names match the
  // registry constants, so the sources can be looked up as soon as the template is instantiated.
  auto t = platform::templates::Parse(R"({
    "name": "Inventories",
    "children": [
      { "name": "Main", "components": [ { "type": "clInventorySourceMain", "inventoryName": "Main" } ] },
      { "name": "Bag", "components": [ { "type": "clInventorySourceBag", "inventoryName": "Bag",
          "DEBUG_thing": 13, "DEBUG_AddThingAmmount": 2, "DEBUG_AddThingOrder": true } ] },
      { "name": "Loadout", "components": [ { "type": "clInventorySourceBag", "inventoryName": "Loadout" } ] }
    ]
  })", "Test/Inventories");
  ASSERT_TRUE(t);
  ASSERT_NE(platform::templates::Instantiate(scene, t), nullptr);
  auto main = clInventorySourceBase::GetKnownInventoryByName("Main");
  auto bag = clInventorySourceBase::GetKnownInventoryByName("Bag");
  ASSERT_TRUE(main);
  ASSERT_TRUE(bag);
  ASSERT_TRUE(clInventorySourceBase::GetKnownInventoryByName("Loadout"));
  // Checks the type behind the name as well: a plain bag called "Main" would be found just the
  // same but would not be stored in the profile.
  EXPECT_NE(dynamic_cast<clInventorySourceMain*>(main.Get()), nullptr);
  // The add order set in the template is carried out in this first frame, which puts two bandages
  // in the bag.
  Frame();
  EXPECT_EQ(bag->GetContents(), (Things{{eThing::CONSUMABLE_BANDAGE, 2}}));
}

// The main inventory and the profile.

TEST_F(ThingsInventorySource, MainLoadsThePositiveProfileSlotsInKindOrder) {
  clProfileManager& profiles = Profiles();
  // A reference into the store's memory: the writes below change what the inventory will read,
  // without any save to the file.
  auto& stored = profiles.mGetGameResources();
  // The position is the kind's number, so the 30 in slot 5 is nails, the 6 in slot 9 lockpicks and
  // the 5 in slot 13 bandages. Slots holding 0 get no record.
  const std::array<int32_t, 15> slots = {30, 0, 0, 0, 0, 30, 30, 0, 0, 6, 2, 0, 4, 5, 0};
  std::copy(slots.begin(), slots.end(), stored.begin());
  stored[3] = -4;   // a negative slot gets no record
  stored[20] = 99;  // past the fifteen kinds: not a thing
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>("Main");
  EXPECT_EQ(main.GetThingsTypeCount(), 0);  // empty until its first frame
  Frame();
  EXPECT_TRUE(main.IsLoaded());
  EXPECT_EQ(main.GetContents(), (Things{{eThing::RES_WOOD, 30},
                                        {eThing::RES_NAILS, 30},
                                        {eThing::RES_METAL, 30},
                                        {eThing::TOOL_LOCKPICK, 6},
                                        {eThing::TOOL_CROWBAR, 2},
                                        {eThing::WEP_BASEBALL_BAT, 4},
                                        {eThing::CONSUMABLE_BANDAGE, 5}}));
}

TEST_F(ThingsInventorySource, EveryChangeToMainWritesTheProfileFile) {
  clProfileManager& profiles = Profiles();
  profiles.mGetGameResources()[5] = 10;
  profiles.mGetGameResources()[30] = 77;
  ASSERT_TRUE(profiles.mSaveData());
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>("Main");
  // Loads the stock. Without this frame the changes below would not be written, because a save
  // before the first load is refused.
  Frame();

  main.AddThing(eThing::RES_WOOD, 5);
  auto file = StoredThings();
  EXPECT_EQ(file[0], 5);
  EXPECT_EQ(file[5], 10);
  EXPECT_EQ(file[30], 77);  // slots past the kinds are kept

  // With all set the 3 is ignored and all 10 nails go. The save must write the 0 explicitly, or
  // the old 10 would come back at the next load.
  main.ConsumeThing(eThing::RES_NAILS, 3, true);
  file = StoredThings();
  EXPECT_EQ(file[5], 0);  // a removed record is stored as 0
  EXPECT_EQ(file[0], 5);
  EXPECT_EQ(profiles.mGetGameResources()[5], 0);

  // Consuming what is not held writes nothing.
  profiles.mGetGameResources()[0] = 123;  // a change in memory only
  main.ConsumeThing(eThing::RES_FUEL, 1, false);
  EXPECT_EQ(StoredThings()[0], 5);
}

TEST_F(ThingsInventorySource, ErasingMainDoesNotSaveSoAReloadBringsItBack) {
  clProfileManager& profiles = Profiles();
  profiles.mGetGameResources()[6] = 8;
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>("Main");
  Frame();
  // Clears only the inventory's own records. The profile keeps its 8, which makes it possible to
  // load them again.
  main.EraseContents();
  EXPECT_EQ(main.GetThingsTypeCount(), 0);
  EXPECT_EQ(profiles.mGetGameResources()[6], 8);
  main.LoadInventoryFromDataSource();
  EXPECT_EQ(main.GetContents(), (Things{{eThing::RES_METAL, 8}}));
}

TEST_F(ThingsInventorySource, MainWaitsForTheProfileStoreAndLoadsOnceItExists) {
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>("Main");
  Frame();
  EXPECT_TRUE(main.IsWaitingForProfiles());
  EXPECT_FALSE(main.IsLoaded());
  // A second frame checks that it goes on waiting and does not give up after one try.
  Frame();
  EXPECT_TRUE(main.IsWaitingForProfiles());

  clProfileManager& profiles = Profiles();
  profiles.mGetGameResources()[9] = 2;
  // One frame after the store appears the inventory loads by itself; nobody has to tell it.
  Frame();
  EXPECT_FALSE(main.IsWaitingForProfiles());
  EXPECT_EQ(main.GetContents(), (Things{{eThing::TOOL_LOCKPICK, 2}}));
}

TEST_F(ThingsInventorySource, ASaveOfMainBeforeItsFirstLoadIsRefusedAndTheStoredStockKept) {
  // The stock a player has built up.
  clProfileManager& profiles = Profiles();
  profiles.mGetGameResources()[0] = 40;
  profiles.mGetGameResources()[6] = 12;
  ASSERT_TRUE(profiles.mSaveData());
  // The whole array is kept, so the comparison below would notice a change in any slot.
  const auto before = StoredThings();

  // Changed before its first frame, i.e. before it read the profile.
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>("Main");
  platform::log::Capture log;
  // The add saves by itself and the next line saves again, hence two warnings. The inventory holds
  // only one chem at this point, so writing it out would store 0 over the 40 wood and the 12
  // metal.
  main.AddThing(eThing::RES_CHEM, 1);
  main.SaveInventoryToDataSource();
  EXPECT_EQ(log.Count("WARNING: clInventorySourceMain::SaveInventoryToDataSource -> the main inventory has not been "
                      "loaded from the profile yet; save refused"),
            2u);
  EXPECT_EQ(StoredThings(), before);
  EXPECT_EQ(profiles.mGetGameResources()[0], 40);

  // Once loaded, saving works again and keeps the stock.
  Frame();
  // The load replaced the early chem and did not add to it, so the file ends with 1 and not 2.
  main.AddThing(eThing::RES_CHEM, 1);
  const auto after = StoredThings();
  EXPECT_EQ(after[0], 40);
  EXPECT_EQ(after[6], 12);
  EXPECT_EQ(after[1], 1);
}

TEST_F(ThingsInventorySource, ASaveOfMainWithoutAProfileStoreIsRefused) {
  clInventorySourceMain& main = MakeSource<clInventorySourceMain>("Main");
  Frame();
  platform::log::Capture log;
  // Only the save is refused; the wood stays in the inventory. It has not been loaded either, but
  // the missing store is what gets reported.
  main.AddThing(eThing::RES_WOOD, 1);
  EXPECT_TRUE(log.Contains("WARNING: clInventorySourceMain::SaveInventoryToDataSource -> no profile store; save refused"));
  EXPECT_EQ(main.GetThingAmount(eThing::RES_WOOD), 1);
}

TEST_F(ThingsInventorySource, VolatileSourcesNeitherReadNorWriteTheProfile) {
  clProfileManager& profiles = Profiles();
  profiles.mGetGameResources()[0] = 9;
  ASSERT_TRUE(profiles.mSaveData());
  clInventorySourceBag& bag = Bag();
  Frame();
  EXPECT_EQ(bag.GetThingsTypeCount(), 0);
  bag.AddThing(eThing::RES_WOOD, 3);
  // For a bag this call does nothing: it neither brings in the profile's 9 wood nor clears the 3
  // it holds.
  bag.LoadInventoryFromDataSource();
  EXPECT_EQ(bag.GetContents(), (Things{{eThing::RES_WOOD, 3}}));
  // Both the file and the store's memory are checked, since a change made only in memory would
  // reach the file at the next save.
  EXPECT_EQ(StoredThings()[0], 9);
  EXPECT_EQ(profiles.mGetGameResources()[0], 9);
}

}  // namespace
