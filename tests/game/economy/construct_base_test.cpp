// What every construct shares: the profile binding, the page protocol, the
// button routing through the notification receiver, and the small kinds
// (home, information board, profit texts).
#include <gtest/gtest.h>

#include "game/core/clNotificationCenter.h"
#include "game/economy/clConstructBuildableRenderer.h"
#include "game/economy/clConstructGenerator.h"
#include "game/economy/clConstructHome.h"
#include "game/economy/clConstructInfo.h"
#include "game/economy/clConstructNotificationReceiver.h"
#include "game/economy/clProfitInformer.h"
#include "game/economy/constructs_test_util.h"
#include "platform/log/log.h"
#include "platform/render/text_label.h"

namespace {

using namespace construct_test;

// Runs whole constructs in a small test scene and checks what they leave in the profile, on their
// pages and in the player's stock. The usual path is to write a profile slot, create the
// component, whose setup callback fills its fields before the slot is read, open it with
// OnEnterConstruct and let a frame pass so that the finger counts as lifted. After that a posted
// notification travels through the receiver to clConstruct::constructUnderInspection, a static
// handle that all constructs share. Tests move the clock in folder by hand, so saved stamps can be
// compared exactly.
class Construct : public ConstructScene {};

TEST_F(Construct, WithoutProfileStorageNoSlotIsReadOrWritten) {
  SetSlot(Id::HOME, 7, 3, kNow - kSecond);
  // Puts the slot into the saved copy too, because SetSlot changes only the live one and the last
  // check reads the saved one.
  profile->mSaveData();
  clConstruct* c = Make<clConstruct>("Plain", [](clConstruct& k) {
    k.constructID = Id::HOME;
    k.useProfileStorage = false;
  });
  EXPECT_EQ(c->level, 0);
  EXPECT_FALSE(c->profileDataLoaded);
  // Level 4 differs from the stored 7, so a write by either the explicit save or the hiding would
  // show in the slot.
  c->level = 4;
  c->SaveProfileData(false);
  c->GetObject().SetActive(false);
  EXPECT_EQ(Slot(Id::HOME).level, 7);
  // The stamp is one second older than the clock. A save on hiding would have replaced it with
  // kNow, so the old value proves that nothing was written.
  EXPECT_EQ(SavedSlot(Id::HOME).lastSession, kNow - kSecond);
}

TEST_F(Construct, SavesAreRefusedUntilTheSlotWasRead) {
  // With the handle empty at creation the construct cannot read its slot and has to put the load
  // off to a later frame.
  clGameRefs::pProfileManager.Reset();
  clConstruct* c = Make<clConstruct>("Early", [](clConstruct& k) { k.constructID = Id::LAB; });
  c->level = 5;
  clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  // The profile is reachable again, but the slot has not been read. Writing now would replace real
  // progress with a value that never came from the profile, so the save must leave level 0 in
  // place.
  c->SaveProfileData(false);
  EXPECT_EQ(Slot(Id::LAB).level, 0);
  Frames(1);  // the deferred load
  EXPECT_TRUE(c->profileDataLoaded);
  // The late load overwrites the level 5 set by hand: once the slot is read, the profile's value
  // wins.
  EXPECT_EQ(c->level, 0);
}

TEST_F(Construct, HidingWritesTheSlotWithTheTimeAndShowingReadsItBack) {
  SetSlot(Id::LAB, 2, 6, kNow - 99 * kSecond);
  clConstruct* c = Make<clConstruct>("Lab", [](clConstruct& k) { k.constructID = Id::LAB; });
  EXPECT_EQ(c->lastSession, kNow - 99 * kSecond);
  // Moves the clock between loading and hiding, so the stamp written on hiding (kNow + 50 s) can
  // be told from the one loaded (kNow - 99 s).
  folder.clock.now = kNow + 50 * kSecond;
  c->GetObject().SetActive(false);
  EXPECT_EQ(SavedSlot(Id::LAB), (clProfileManagerDefs::stConstructData{2, 6, kNow + 50 * kSecond}));
  // Spoils the value in memory, so the 2 seen after showing can only come from the slot.
  c->level = 0;
  c->GetObject().SetActive(true);
  EXPECT_EQ(c->level, 2);
  EXPECT_EQ(c->stash, 6);
  EXPECT_EQ(c->lastSession, kNow + 50 * kSecond);
}

TEST_F(Construct, OpeningAndClosingThePageAreIdempotent) {
  platform::Object& page = scene.CreateObject("Page");
  clConstruct* c = Make<clConstruct>("Lab", [&](clConstruct& k) {
    k.constructID = Id::LAB;
    k.constructRenderRoot = page.GetHandle();
  });
  Frames(1);
  // A construct that has not been entered keeps its page hidden, even though the page object was
  // created on its own.
  EXPECT_FALSE(page.ActiveSelf());
  c->OnEnterConstruct();
  EXPECT_TRUE(c->isRendering);
  EXPECT_TRUE(page.ActiveSelf());
  EXPECT_EQ(clConstruct::constructUnderInspection.Get(), c);
  // The lift is noticed during a frame, not inside OnEnterConstruct. No touch is down here, so one
  // frame is enough.
  Frames(1);
  EXPECT_TRUE(c->hasLiftedFinger);
  c->OnEnterConstruct();  // already open: the lift stays
  EXPECT_TRUE(c->hasLiftedFinger);
  c->OnLeaveConstruct();
  c->OnLeaveConstruct();
  EXPECT_FALSE(page.ActiveSelf());
  // The last inspected construct is kept after closing.
  EXPECT_EQ(clConstruct::constructUnderInspection.Get(), c);
}

// Works on stash 4 in two rounds: the first press finds no construct under inspection and leaves
// the 4 units alone, the second comes after opening and moves all 4 into the player's stock.
TEST_F(Construct, TheReceiverRoutesPressesToTheConstructUnderInspectionOnly) {
  Make<clConstructNotificationReceiver>("Receiver");
  SetSlot(Id::PLANT_BOXES, 1, 4, kNow);
  auto* g = Make<clConstructGenerator>("PlantBox", [](clConstructGenerator& k) {
    k.constructID = Id::PLANT_BOXES;
    k.generatedThing = eThing::RES_FOOD;
  });
  Frames(1);
  clNotificationCenter::PostNotification(nullptr, "NTF_CONSTRUCT_GENERATOR_COLLECT");
  EXPECT_EQ(g->stash, 4);  // not under inspection yet
  g->OnEnterConstruct();
  // Without this frame the finger would not count as lifted and the generator would ignore the
  // press.
  Frames(1);
  clNotificationCenter::PostNotification(nullptr, "NTF_CONSTRUCT_GENERATOR_COLLECT");
  EXPECT_EQ(g->stash, 0);
  EXPECT_EQ(Held(eThing::RES_FOOD), 4);
}

TEST_F(Construct, APressAfterTheInspectedConstructIsGoneDoesNothing) {
  Make<clConstructNotificationReceiver>("Receiver");
  auto* g = Make<clConstructGenerator>("PlantBox", [](clConstructGenerator& k) { k.constructID = Id::PLANT_BOXES; });
  Frames(1);
  g->OnEnterConstruct();
  Frames(1);
  // Destroys the generator while its page is still open, so no OnLeaveConstruct call has prepared
  // the shared handle for it.
  scene.DestroyImmediate(&g->GetObject());
  EXPECT_EQ(clConstruct::constructUnderInspection.Get(), nullptr);
  // Reaches nothing (the handle reads null), and does not touch freed memory.
  clNotificationCenter::PostNotification(nullptr, "NTF_CONSTRUCT_GENERATOR_BUILD");
  EXPECT_EQ(clConstruct::constructUnderInspection.Get(), nullptr);
}

TEST_F(Construct, AHiddenLocationsReceiverDoesNotRouteTwice) {
  // Two locations each carry a receiver; only the shown one listens.
  auto* shown = Make<clConstructNotificationReceiver>("ShelterReceiver");
  auto* hidden = Make<clConstructNotificationReceiver>("MarketReceiver");
  Frames(1);
  hidden->GetObject().SetActive(false);
  SetSlot(Id::PLANT_BOXES, 1, 0, kNow);
  auto* g = Make<clConstructGenerator>("PlantBox", [](clConstructGenerator& k) {
    k.constructID = Id::PLANT_BOXES;
    k.requirements = {eThing::RES_WOOD};
  });
  Frames(1);
  g->OnEnterConstruct();
  Frames(1);
  Stock(eThing::RES_WOOD, 12 + 14);  // enough for two upgrades
  clNotificationCenter::PostNotification(nullptr, "NTF_CONSTRUCT_GENERATOR_UPGRADE");
  // Going from level 1 to 2 costs 12 wood and from 2 to 3 costs 14. Two listening receivers would
  // have bought both, giving level 3 and no wood; one leaves level 2 and the 14.
  EXPECT_EQ(g->level, 2);
  EXPECT_EQ(Held(eThing::RES_WOOD), 14);
  (void)shown;
}

TEST_F(Construct, HomePanelsWrapAndArrowsNeedTwoPanels) {
  std::vector<platform::Object*> panels;
  auto* page = Make<clConstructHomeRenderer>("HomePage", [&](clConstructHomeRenderer& r) {
    for (int i = 0; i < 3; ++i) {
      panels.push_back(&scene.CreateObject("Panel" + std::to_string(i)));
      r.pages.push_back(panels.back()->GetHandle());
    }
  });
  auto* home = Make<clConstructHome>("Home", [&](clConstructHome& h) {
    h.constructID = Id::HOME;
    h.useProfileStorage = false;
    h.vr = platform::Handle<clConstructHomeRenderer>(page);
  });
  // Draws the panels as one digit each, 1 for active, so a single comparison shows both that the
  // right panel is up and that the others are down.
  auto shown = [&] {
    std::string s;
    for (auto* p : panels) s += p->ActiveSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "100");
  // Left from index 0 wraps to index 2, the last of three; the step right then wraps back to 0.
  home->PageLeft();
  EXPECT_EQ(shown(), "001");
  home->PageRight();
  EXPECT_EQ(shown(), "100");
  home->PageRight();
  EXPECT_EQ(shown(), "010");

  // No panels at all: paging is harmless.
  page->pages.clear();
  // With an empty list there is no count to wrap by, so both calls must return early and leave the
  // index at 1, where the last step right put it.
  home->PageLeft();
  home->PageRight();
  EXPECT_EQ(home->pageIndex, 1);
}

TEST_F(Construct, InfoBoardsAdvanceBeforeShowingAndKeepTheirTextWithoutEntries) {
  platform::Object& text = scene.CreateObject("Text");
  auto* label = text.AddComponent<platform::TextLabel>();
  auto* page = Make<clConstructInfoRenderer>("InfoPage", [&](clConstructInfoRenderer& r) {
    r.txtInfo = platform::Handle<platform::TextLabel>(label);
  });
  auto* board = Make<clConstructInfo>("Board", [&](clConstructInfo& b) {
    b.useProfileStorage = false;
    // Sequential boards step the index before they read it. Starting at 0, the first opening shows
    // entry 1, and the second wraps round to entry 0.
    b.selectSequentialInfo = true;
    b.randomInfo = {"FIRST", "SECOND TIP THAT IS QUITE LONG"};
    b.vr = platform::Handle<clConstructInfoRenderer>(page);
  });
  Frames(1);
  board->OnEnterConstruct();
  Frames(1);
  // The first 18 characters are "SECOND TIP THAT IS". The line break goes in after the space that
  // follows them, so that space stays at the end of the first line.
  EXPECT_EQ(label->text, "SECOND TIP THAT IS \nQUITE LONG");  // wrapped at 18
  board->OnLeaveConstruct();
  board->OnEnterConstruct();
  EXPECT_EQ(board->txtInformation, "FIRST");

  auto* empty = Make<clConstructInfo>("Empty", [](clConstructInfo& b) {
    b.useProfileStorage = false;
    // Turns on all three ways of choosing an entry at once. Each would have to pick from an empty
    // list, so the board must skip the choice, keep its preset text and leave the index at 0.
    b.selectRandomInfo = true;
    b.selectSequentialInfo = true;
    b.startAtRandomSequenceIndex = true;
    b.txtInformation = "NO FIGHTING HERE";
  });
  Frames(1);
  empty->OnEnterConstruct();
  EXPECT_EQ(empty->txtInformation, "NO FIGHTING HERE");
  EXPECT_EQ(empty->currentSequenceIndex, 0);
}

TEST_F(Construct, TheTipsAreTheGamesOwn) {
  EXPECT_EQ(clConstructInfo::tipsArray.front(), "CRAFT LOCKPICKS TO ENTER BUILDINGS");
  // Checking one entry in the middle as well as both ends catches an entry inserted, dropped or
  // moved before index 17.
  EXPECT_EQ(clConstructInfo::tipsArray[17], "THE COMPASS ALWAYS POINTS TO YOUR BIKE");
  EXPECT_EQ(clConstructInfo::tipsArray.back(), "THE MOUNTAINS SHIELD US FROM THE RADIATION");
}

TEST_F(Construct, ProfitTextsRiseFadeAndFreeTheirElement) {
  std::vector<clProfitInformerElement*> elements;
  for (int i = 0; i < 2; ++i) {
    platform::Object& o = scene.CreateObject("E" + std::to_string(i));
    auto* label = o.AddComponent<platform::TextLabel>();
    // Each element gets a label on an object of its own, so the text and colour of one can be
    // checked apart from the other's.
    elements.push_back(Make<clProfitInformerElement>("Element" + std::to_string(i), [&](clProfitInformerElement& e) {
      e.txtInfo = platform::Handle<platform::TextLabel>(label);
    }));
  }
  auto* informer = Make<clProfitInformer>("Informer", [&](clProfitInformer& p) {
    for (auto* e : elements) p.elements.emplace_back(e);
    // Only grades 0 and 1 have a colour, so grade 7 below lies outside the list and must fall back
    // to the first.
    p.colorGrades = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  });
  Frames(1);
  informer->TryInform("+5", 7, {1, 2, 3});  // an unknown grade takes grade 0
  informer->TryInform("+9", 1, {1, 2, 3});
  // Both elements are in use, so this request is dropped: the count stays at 2 and the second
  // element still reads "+9".
  informer->TryInform("+1", 1, {1, 2, 3});  // every element busy
  EXPECT_EQ(informer->activeElementCount, 2);
  EXPECT_EQ(elements[0]->txtInfo->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(elements[1]->txtInfo->text, "+9");
  const glm::vec3 at = elements[1]->GetTransform().LocalPosition();
  // The text stands off from the given point {1, 2, 3}: for the second element by 0.5 in x, 0.8 in
  // y and 2.02 in z.
  EXPECT_NEAR(at.x, 1.5f, 1e-5f);
  EXPECT_NEAR(at.y, 2.8f, 1e-5f);  // the second text stands higher
  EXPECT_NEAR(at.z, 5.02f, 1e-5f);
  Frames(70);  // 0.5 s shown, 0.5 s rising
  EXPECT_EQ(informer->activeElementCount, 0);
  EXPECT_EQ(elements[0]->currentState, clProfitInformerElement::STATE_IDLE);
  EXPECT_EQ(elements[0]->txtInfo->text, "");
  EXPECT_EQ(elements[0]->GetTransform().LocalPosition(), clProfitInformerElement::cPARKED_POSITION);
  // One finish too many: the count is already 0 and must not drop below it, or the informer would
  // lose track of how many elements are busy.
  informer->ElementFinished();
  EXPECT_EQ(informer->activeElementCount, 0);
}

}  // namespace

// The pages that are built from a cost take their shared links from their
// base: every construct template loads with no field left unknown, and the
// links the crafter, generator and perk pages share all arrive.
TEST_F(Construct, EveryConstructTemplateLoadsItsPageWhole) {
  // Starts capturing before the first template loads, so the scan at the end covers the messages
  // of all seven.
  platform::log::Capture log;
  for (const char* name : {"Crafter", "Generator", "Home", "Info", "Perk", "Plain", "Trader"}) {
    SCOPED_TRACE(name);
    platform::Object* o = scene.Instantiate(std::string("Game/Constructs/") + name);
    ASSERT_NE(o, nullptr);
    const auto* page = o->GetComponentInChildren<clConstructBuildableRenderer>(true);
    const bool buildable = std::string(name) == "Crafter" || std::string(name) == "Generator" ||
                           std::string(name) == "Perk";
    // Checks both directions: the three kinds with a cost must have this page, and the other four
    // must not.
    ASSERT_EQ(page != nullptr, buildable);
    if (!page) continue;
    EXPECT_TRUE(page->inventoryContainer);
    EXPECT_TRUE(page->rootPreview);
    EXPECT_TRUE(page->rootBuilt);
    EXPECT_TRUE(page->txtTitle);
    EXPECT_TRUE(page->txtCostTitle);
    EXPECT_TRUE(page->srBuildBtn);
    EXPECT_TRUE(page->tcBtnBuild);
    // Requires at least one amount text first, because the size comparison after it would also
    // hold for two empty lists.
    EXPECT_FALSE(page->txtRequirementsAmount.empty());
    EXPECT_EQ(page->srRequirementsIcon.size(), page->txtRequirementsAmount.size());
  }
  // An unknown field shows up as a log line, so a template could load and still have lost a link.
  // The line is printed on failure to name the field.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("unknown field"), std::string::npos) << line;
}
