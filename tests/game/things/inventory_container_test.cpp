// Inventory containers and their slots: filters, order and capacity, the
// usage buttons and what touching one posts, reloads that follow the source
// (also one that takes a record away), and the game's bag panel template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clMetaDataContainer.h"
#include "game/core/clNotificationCenter.h"
#include "game/economy/idle_test_util.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventoryContainer.h"
#include "game/things/clInventorySlot.h"
#include "game/things/clInventorySourceBag.h"
#include "platform/log/log.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

namespace {

using eThing = clScavengingThing::eThing;
using eFilter = clInventoryContainer::eFilterType;

// Counts the usage notifications that reach it.
class ThingsUsageObserver : public platform::Component {
 public:
  // Kept in order of arrival, so a test can check which notification came, how often, and in what
  // order.
  std::vector<std::string> got;
  void NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE() { got.push_back("bandage"); }
  void NTF_INV_CONT_USAGE_WEP_BATON() { got.push_back("baton"); }
};
// Notifications find their handler by this text, so it must match both the AddObserver calls and
// the names the slot buttons post.
PLATFORM_COMPONENT(ThingsUsageObserver) {
  b.Handler("NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE", &ThingsUsageObserver::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE);
  b.Handler("NTF_INV_CONT_USAGE_WEP_BATON", &ThingsUsageObserver::NTF_INV_CONT_USAGE_WEP_BATON);
}

// A container of n slots made in code over a bag of its own.
class ThingsContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene owns the bag through its object. The raw pointer is good only until that object is
    // destroyed, and a test that destroys it must set the pointer to null.
    bag = scene.CreateObject("Bag").AddComponent<clInventorySourceBag>();
    bag->inventoryName = "TestBag";
  }
  // One test destroys the bag's object itself and clears the pointer, hence the check.
  void TearDown() override {
    if (bag) bag->DestroyInventory();
  }

  // Builds what a template would otherwise provide: a root object with one child per slot, each
  // with an icon and an amount label. The source may be null, which is how the tests about waiting
  // for a source start. The slots are filled by the first frame, a Reload or SetInventorySource,
  // so callers need one of these before they look at them.
  clInventoryContainer* MakeContainer(int slots, clInventorySourceBase* source) {
    platform::Object& root = scene.CreateObject("Container");
    auto* c = root.AddComponent<clInventoryContainer>();
    for (int i = 0; i < slots; ++i) {
      platform::Object& o = scene.CreateObject("Slot" + std::to_string(i), &root.GetTransform());
      auto* icon = o.AddComponent<platform::SpriteRenderer>();
      auto* slot = o.AddComponent<clInventorySlot>();
      slot->srIco = platform::Handle<platform::SpriteRenderer>(icon);
      slot->txtAmount =
          platform::Handle<platform::TextLabel>(scene.CreateObject("Amount", &o.GetTransform()).AddComponent<platform::TextLabel>());
      // The order of this list is the display order: the first record that passes the filter goes
      // to slot 0, the next to slot 1.
      c->slots.emplace_back(slot);
    }
    c->source = platform::Handle<clInventorySourceBase>(source);
    return c;
  }

  // What the slots show, in order: kind name and amount text, "" for empty.
  static std::vector<std::string> Shown(const clInventoryContainer& c) {
    std::vector<std::string> out;
    for (const auto& h : c.slots) {
      const clInventorySlot* s = h.Get();
      // A destroyed slot and an empty one both give "", so a test that must tell them apart has to
      // look at the handle itself.
      out.push_back(s && s->thing ? clScavengingThing::NameOf(s->thing->Kind()) + "=" + s->txtAmount->text : "");
    }
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
  }

  // Declared before the scene and so destroyed after it: the capture is still there while the
  // scene and its components are torn down.
  platform::log::Capture log;
  platform::Scene scene;
  clInventorySourceBag* bag = nullptr;
};

TEST_F(ThingsContainer, FiltersShowTheSourcesRecordsInTheSourcesOrder) {
  bag->AddThing(eThing::RES_WOOD, 5);
  bag->AddThing(eThing::RES_NAILS, 3);
  bag->AddThing(eThing::RES_METAL, 2);
  // Every list in shown has four items because the container below has four slots; the unused ones
  // read "".
  const struct {
    const char* name;
    eFilter type;
    std::vector<eThing> list;
    std::vector<std::string> shown;
  } cases[] = {
      {"none", eFilter::NONE, {}, {"RES_WOOD=5", "RES_NAILS=3", "RES_METAL=2", ""}},
      // The source's order, not the list's.
      {"allow", eFilter::ALLOW, {eThing::RES_METAL, eThing::RES_WOOD}, {"RES_WOOD=5", "RES_METAL=2", "", ""}},
      {"reject", eFilter::REJECT, {eThing::RES_NAILS}, {"RES_WOOD=5", "RES_METAL=2", "", ""}},
      {"allow nothing held", eFilter::ALLOW, {eThing::TOOL_CROWBAR}, {"", "", "", ""}},
  };
  // One container serves all the cases, so each reload must also clear what the case before left.
  // The last case expects four empty slots right after "reject" filled two.
  clInventoryContainer* c = MakeContainer(4, bag);
  Frames(1);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c->filterType = k.type;
    c->filterArray = k.list;
    c->Reload();
    EXPECT_EQ(Shown(*c), k.shown);
  }
  // The text after << is evaluated only when the check fails, and then the log holds at least one
  // line, so front() has something to return.
  EXPECT_FALSE(log.Contains("WARNING")) << log.Lines().front();
}

TEST_F(ThingsContainer, MoreRecordsThanSlotsShowTheFirstAndSaySo) {
  for (eThing k : {eThing::RES_WOOD, eThing::RES_CHEM, eThing::RES_FUEL, eThing::RES_FOOD, eThing::RES_TOOL,
                   eThing::RES_NAILS})
    bag->AddThing(k, 1);
  clInventoryContainer* c = MakeContainer(4, bag);
  Frames(1);
  EXPECT_EQ(Shown(*c), (std::vector<std::string>{"RES_WOOD=1", "RES_CHEM=1", "RES_FUEL=1", "RES_FOOD=1"}));
  EXPECT_TRUE(log.Contains("WARNING: out of slots on inventory container to display all source inventory things"));
  // Filtered-out records do not use up slots.
  log.Clear();
  // Rejecting two of the six kinds leaves exactly four records for four slots, the largest number
  // that fits without a warning. The log was cleared first because the earlier warning would still
  // be found in it.
  c->filterType = eFilter::REJECT;
  c->filterArray = {eThing::RES_CHEM, eThing::RES_FOOD};
  c->Reload();
  EXPECT_EQ(Shown(*c), (std::vector<std::string>{"RES_WOOD=1", "RES_FUEL=1", "RES_TOOL=1", "RES_NAILS=1"}));
  EXPECT_FALSE(log.Contains("out of slots"));
}

TEST_F(ThingsContainer, AmountsUseThousandsSeparatorsAndFollowTheSource) {
  clInventoryContainer* c = MakeContainer(3, bag);
  Frames(1);
  // No frame runs between the change and the check: the add reaches the slots before AddThing
  // returns.
  bag->AddThing(eThing::RES_WOOD, 1234);
  EXPECT_EQ(Shown(*c)[0], "RES_WOOD=1,234");
  // Consuming the whole amount removes the record, so the slot becomes empty and does not show 0.
  bag->ConsumeThing(eThing::RES_WOOD, 1234, false);
  EXPECT_EQ(Shown(*c)[0], "");
  // A container that does not follow its source keeps what it showed.
  c->autoReloadIfSourceChanges = false;
  bag->AddThing(eThing::RES_METAL, 7);
  EXPECT_EQ(Shown(*c)[0], "");
  // Even a direct hint is ignored while autoReloadIfSourceChanges is false; only an explicit
  // Reload brings the metal in.
  c->HintSourceHasChanged();
  EXPECT_EQ(Shown(*c)[0], "");
  c->Reload();
  EXPECT_EQ(Shown(*c)[0], "RES_METAL=7");
}

TEST_F(ThingsContainer, ASlotKeepsACopyWhenTheSourceRemovesTheRecord) {
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 1);
  bag->AddThing(eThing::RES_METAL, 4);
  clInventoryContainer* c = MakeContainer(2, bag);
  // Must be off before the consume below, or the hint from the source would reload the slots and
  // replace the copy this test looks at. The first frame still fills them.
  c->autoReloadIfSourceChanges = false;
  Frames(1);
  clInventorySlot* first = c->slots[0].Get();
  ASSERT_TRUE(first->thing);
  // LiveAmount asks the source at the time of the call, while thing->amount is the number copied
  // at the last reload. The two agree here and differ once the record is gone.
  EXPECT_EQ(first->LiveAmount(), 1);
  // The record goes; the slot still shows its copy and reads the source anew.
  bag->ConsumeThing(eThing::CONSUMABLE_BANDAGE, 1, false);
  ASSERT_TRUE(first->thing);
  EXPECT_EQ(first->thing->Kind(), eThing::CONSUMABLE_BANDAGE);
  EXPECT_EQ(first->thing->amount, 1);
  EXPECT_EQ(first->LiveAmount(), 0);
  bag->AddThing(eThing::RES_WOOD, 9);  // may reuse the freed storage
  EXPECT_EQ(first->thing->Kind(), eThing::CONSUMABLE_BANDAGE);
  // The live amount is looked up by kind, not by position. With the bandage gone the metal has
  // moved to index 0 and the wood sits at index 1, so a lookup by the slot's own index would give
  // 9 and not 4.
  EXPECT_EQ(c->slots[1]->LiveAmount(), 4);
}

TEST_F(ThingsContainer, WithoutASourceItRetriesEveryFrameUntilOneIsSet) {
  clInventoryContainer* c = MakeContainer(2, nullptr);
  Frames(2);
  EXPECT_TRUE(c->IsWaitingForSource());
  bag->AddThing(eThing::RES_FUEL, 2);
  // Setting the source fills the slots at once, without a frame, and also links the container back
  // to the bag so that later changes are hinted.
  c->SetInventorySource(bag);
  EXPECT_EQ(Shown(*c)[0], "RES_FUEL=2");
  EXPECT_EQ(bag->GetLinkedContainer(), c);
  EXPECT_FALSE(c->IsWaitingForSource());
}

TEST_F(ThingsContainer, ASourceByNameIsLookedUpAndAMissingOneIsReported) {
  clInventoryContainer* c = MakeContainer(2, nullptr);
  c->getSourceByName = true;
  // Set before the first frame, since that frame does the lookup and reports the failure.
  c->desiredSourceName = "Nowhere";
  Frames(1);
  EXPECT_TRUE(log.Contains("Warning: Inventory Container desired source named: Nowhere was not found in known "
                           "inventory sources"));
  EXPECT_EQ(log.Count("was not found"), 1u);
  // Once a source of that name appears the container binds to it by itself.
  auto* late = scene.CreateObject("Late").AddComponent<clInventorySourceBag>();
  late->inventoryName = "Nowhere";
  late->AddThing(eThing::RES_CHEM, 3);
  // A single frame is enough for the retry to find the new source, link to it and fill the slots.
  // The count below shows that the retry did not log the failure again.
  Frames(1);
  EXPECT_EQ(Shown(*c)[0], "RES_CHEM=3");
  EXPECT_EQ(late->GetLinkedContainer(), c);
  EXPECT_EQ(log.Count("was not found"), 1u);
  // This bag is not the fixture's, so TearDown will not take it out of the registry.
  late->DestroyInventory();
}

TEST_F(ThingsContainer, AMissingSlotStopsTheReloadThere) {
  bag->AddThing(eThing::RES_WOOD, 1);
  bag->AddThing(eThing::RES_CHEM, 2);
  clInventoryContainer* c = MakeContainer(3, bag);
  Frames(1);
  // Destroyed at once and not at the end of the frame, so the handle in slots is already empty
  // when the next add triggers a reload.
  scene.DestroyImmediate(&c->slots[1]->GetObject());
  // The reload clears the slots in order before it fills any. It stops at the missing slot 1, so
  // slot 0 loses the wood it showed and none of the three records is displayed.
  bag->AddThing(eThing::RES_FUEL, 3);
  EXPECT_TRUE(log.Contains("ERROR: Slot is null on container: Container"));
  // Slot 0 was emptied before the stop; slot 2 was not touched.
  EXPECT_FALSE(c->slots[0]->thing);
  EXPECT_FALSE(c->slots[2]->thing);
}

TEST_F(ThingsContainer, ASourceThatGoesWithItsWorldLeavesTheContainerWaiting) {
  bag->AddThing(eThing::RES_WOOD, 4);
  clInventoryContainer* c = MakeContainer(2, bag);
  Frames(1);
  scene.DestroyImmediate(&bag->GetObject());
  // Keeps TearDown from calling DestroyInventory on a component that no longer exists.
  bag = nullptr;
  c->Reload();
  EXPECT_EQ(Shown(*c), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(c->IsWaitingForSource());
  // There is nothing to compare here: the container retries its lookup in each frame, and it must
  // get through them with the source gone.
  Frames(2);
}

TEST_F(ThingsContainer, OnlyUsageKindsBecomeButtonsAndOnlyWhenAllowed) {
  bag->AddThing(eThing::RES_WOOD, 3);
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 2);
  bag->AddThing(eThing::WEP_BATON, 1);
  clInventoryContainer* c = MakeContainer(4, bag);
  // The bat is listed but not held, which must not matter. The wood is held but not listed, so it
  // is shown without becoming a button.
  c->usageFilterArray = {eThing::CONSUMABLE_BANDAGE, eThing::WEP_BASEBALL_BAT, eThing::WEP_BATON};
  Frames(1);
  for (const auto& s : c->slots) EXPECT_FALSE(s->buttonExists) << "buttons need allowSlotButtons";
  c->allowSlotButtons = true;
  c->Reload();
  // By slot: wood, bandage, baton, empty. The button flag, the touch component and the collider
  // must agree for each, since a touch needs all of them.
  const bool expected[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    clInventorySlot* s = c->slots[static_cast<size_t>(i)].Get();
    EXPECT_EQ(s->buttonExists, expected[i]);
    EXPECT_EQ(s->GetObject().GetComponent<clMenuTouchComponent>() != nullptr, expected[i]);
    EXPECT_EQ(s->GetObject().GetComponent<platform::BoxCollider2D>() != nullptr, expected[i]);
  }
  // The posted name is NTF_INV_CONT_USAGE_ followed by the name of the slot's kind, so a new usage
  // kind needs a handler of that exact name.
  EXPECT_EQ(c->slots[1]->slotButton->touchUpNotification, "NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE");
  EXPECT_EQ(c->slots[2]->slotButton->touchUpNotification, "NTF_INV_CONT_USAGE_WEP_BATON");
}

// The game's own bag panel inside the game's menus, touched through the
// menu camera as a finger would.
class ThingsBagPanel : public idle_test::EconomyScene {
 protected:
  void SetUp() override {
    MakeMenus();
    // Created ahead of the ASSERT lines because GoogleTest runs TearDown even after a fatal
    // failure in SetUp, and TearDown uses bag without a check.
    bag = scene.CreateObject("Bag").AddComponent<clInventorySourceBag>();
    // Nothing here hands the bag to the panel. The panel binds to it by itself, so the bag must
    // carry this name before the frame at the end of SetUp.
    bag->inventoryName = clInventorySourceBase::cINVENTORY_BAG;
    platform::Object* o = scene.Instantiate("Game/Inventory/BagPanel");
    ASSERT_NE(o, nullptr);
    panel = o->GetComponent<clInventoryContainer>();
    ASSERT_NE(panel, nullptr);
    observer = scene.CreateObject("Observer").AddComponent<ThingsUsageObserver>();
    clNotificationCenter::AddObserver(observer, "NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE");
    clNotificationCenter::AddObserver(observer, "NTF_INV_CONT_USAGE_WEP_BATON");
    Frames(1);
  }
  void TearDown() override { bag->DestroyInventory(); }

  // Every usage button of the panel has a live, enabled collider of its own.
  void ExpectButtonsHaveColliders() {
    // All slots must be alive, as the handles are used unchecked. A failed ASSERT leaves only this
    // helper, not the test that called it.
    for (const auto& h : panel->slots) {
      const clInventorySlot* s = h.Get();
      if (!s->buttonExists) continue;
      const auto colliders = s->GetObject().GetComponents<platform::BoxCollider2D>();
      // Exactly one: a rebuild that left the old collider beside the new one would give two, and
      // one that removed both would give none.
      ASSERT_EQ(colliders.size(), 1u) << s->GetObject().Name();
      EXPECT_TRUE(colliders[0]->Enabled());
      // A collider already marked for destruction can still be found on the object until the frame
      // ends, so finding it does not prove that it will last.
      EXPECT_FALSE(colliders[0]->Destroying());
      const auto touches = s->GetObject().GetComponents<clMenuTouchComponent>();
      ASSERT_EQ(touches.size(), 1u) << s->GetObject().Name();
      // The slot's own handle must point at the component that is on the object now, not at one
      // from before a rebuild.
      EXPECT_EQ(touches[0], s->slotButton.Get());
      EXPECT_TRUE(touches[0]->isInputEnabled);
    }
  }

  clInventorySourceBag* bag = nullptr;
  clInventoryContainer* panel = nullptr;
  ThingsUsageObserver* observer = nullptr;
};

TEST_F(ThingsBagPanel, TheTemplateShowsTheBagWithIconsAndUsageButtons) {
  ASSERT_EQ(panel->slots.size(), 10u);
  EXPECT_EQ(panel->source.Get(), bag);
  bag->AddThing(eThing::RES_WOOD, 3);
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 2);
  const clInventorySlot* wood = panel->slots[0].Get();
  const clInventorySlot* bandage = panel->slots[1].Get();
  EXPECT_EQ(wood->txtAmount->text, "3");
  EXPECT_FALSE(wood->buttonExists);
  EXPECT_TRUE(bandage->buttonExists);
  EXPECT_TRUE(bandage->useMask->ActiveSelf());
  EXPECT_FALSE(wood->useMask->ActiveSelf());
  // The icon is the meta data's icon of the kind, when there is one.
  auto meta = scene.CreateObject("MetaData").AddComponent<clMetaDataContainer>();
  // One separate sprite per kind, indexed by the kind's number: wood is 0 and the bandage 13. As
  // each sprite is its own object, comparing pointers shows which entry was used.
  for (int i = 0; i < clScavengingThing::cTHINGS_COUNT; ++i)
    meta->srThingIcons.push_back(std::make_shared<platform::render::Sprite>());
  // The slots were filled before the meta data existed, so they need another reload to pick up the
  // icons.
  panel->Reload();
  EXPECT_EQ(wood->srIco->sprite, meta->srThingIcons[0]);
  EXPECT_EQ(bandage->srIco->sprite, meta->srThingIcons[13]);
  scene.DestroyImmediate(&meta->GetObject());
}

TEST_F(ThingsBagPanel, TouchingTheBandageSlotPostsItsUsageNotification) {
  bag->AddThing(eThing::RES_WOOD, 3);
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 2);
  Frames(1);
  Tap(OnScreen(panel->slots[1]->GetObject()));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"bandage"}));
  // The wood slot is no button.
  Tap(OnScreen(panel->slots[0]->GetObject()));
  EXPECT_EQ(observer->got.size(), 1u);
}

TEST_F(ThingsBagPanel, UsingUpTheLastBandageMovesTheRestUpAndTakesTheButtonAway) {
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 1);
  bag->AddThing(eThing::WEP_BATON, 1);
  bag->AddThing(eThing::RES_METAL, 5);
  Frames(1);
  // The records move up by one: the baton goes from slot 1 to slot 0, the metal from 2 to 1, and
  // slot 2 is cleared. Slot 1 was the baton's button and must lose its touch component and
  // collider before any frame runs.
  bag->ConsumeThing(eThing::CONSUMABLE_BANDAGE, 1, false);
  EXPECT_EQ(panel->slots[0]->thing->Kind(), eThing::WEP_BATON);
  EXPECT_TRUE(panel->slots[0]->buttonExists);
  EXPECT_EQ(panel->slots[1]->thing->Kind(), eThing::RES_METAL);
  EXPECT_FALSE(panel->slots[1]->buttonExists);
  EXPECT_EQ(panel->slots[1]->GetObject().GetComponent<clMenuTouchComponent>(), nullptr);
  EXPECT_EQ(panel->slots[1]->GetObject().GetComponent<platform::BoxCollider2D>(), nullptr);
  EXPECT_FALSE(panel->slots[2]->thing);
  Frames(1);
  ExpectButtonsHaveColliders();
  // The slot that was the bandage now posts the baton's name.
  Tap(OnScreen(panel->slots[0]->GetObject()));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"baton"}));
}

TEST_F(ThingsBagPanel, ButtonsRebuiltSeveralTimesInOneFrameKeepTheirCollider) {
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 3);
  Frames(1);
  // Each change reloads: the button is taken away and made again, all
  // within this one frame.
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 1);
  // The amount goes from 3 to 4 and back to 3, so the slot ends as it began, yet it has been
  // reloaded twice; the explicit Reload is the third time.
  bag->ConsumeThing(eThing::CONSUMABLE_BANDAGE, 1, false);
  panel->Reload();
  ExpectButtonsHaveColliders();
  Frames(1);  // the end of the frame takes nothing away
  ExpectButtonsHaveColliders();
  Tap(OnScreen(panel->slots[0]->GetObject()));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"bandage"}));
}

// A button whose touch-up consumes the very thing it shows: the reload
// replaces the button while its touch is being delivered.
class ThingsBandageUser : public platform::Component {
 public:
  // Consuming makes the bag hint the panel, which reloads before this handler returns, so the
  // button that sent the touch is replaced while its call is still on the stack.
  void NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE() {
    if (auto* bag = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_BAG).Get())
      bag->ConsumeThing(clScavengingThing::eThing::CONSUMABLE_BANDAGE, 1, false);
    // Counts the notifications received, not the bandages used: it goes up even if no bag was
    // found.
    ++uses;
  }
  int uses = 0;
};
PLATFORM_COMPONENT(ThingsBandageUser) {
  b.Handler("NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE", &ThingsBandageUser::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE);
}

TEST_F(ThingsBagPanel, AButtonThatUsesItsOwnThingIsRebuiltAndStillWorks) {
  auto* user = scene.CreateObject("User").AddComponent<ThingsBandageUser>();
  clNotificationCenter::AddObserver(user, "NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE");
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 2);
  Frames(1);
  // Worked out once and used for all three taps, because the slot stays where it is and only its
  // button is rebuilt.
  const glm::vec2 at = OnScreen(panel->slots[0]->GetObject());
  Tap(at);
  EXPECT_EQ(user->uses, 1);
  EXPECT_EQ(bag->GetThingAmount(eThing::CONSUMABLE_BANDAGE), 1);
  ExpectButtonsHaveColliders();
  Tap(at);
  EXPECT_EQ(user->uses, 2);
  EXPECT_EQ(bag->GetThingAmount(eThing::CONSUMABLE_BANDAGE), 0);
  EXPECT_FALSE(panel->slots[0]->buttonExists);
  // The second tap used up the last bandage and the slot is no longer a button, so touching the
  // same point must post nothing.
  Tap(at);
  EXPECT_EQ(user->uses, 2);
}

}  // namespace
