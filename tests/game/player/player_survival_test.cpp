// The player's survival branches: the limits the perks set at placement,
// radiation in the city, losing, the take-item and travel prompts with
// their answers (also answers that come twice or for nothing), the loadout
// taken into the bag, bag items, the trader's talk, and broken positions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/economy/clConstruct.h"
#include "game/core/clMetaDataContainer.h"
#include "game/core/clNotificationCenter.h"
#include "game/interactables/clInteractableConstruct.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/layers.h"
#include "platform/scene/component_type.h"
#include "hud_probe.h"
#include "player_test_util.h"
#include "game/runobjects/clScavengerAI.h"
#include "game/screens/clSubMain.h"
#include "game/things/clInventorySourceBag.h"
#include "game/things/clInventorySourceMain.h"
#include "game/things/clPopupLoadout.h"
#include "game/world/clWorld.h"

namespace {

using player_test::PlayerWorld;
using eThing = clScavengingThing::eThing;
using eNav = clJumper::eNavigation;
using eConstructID = clConstruct::eConstructID;

using PlayerHudProbe = player_test::HudProbe;

// Fixture for the tests below: the base player world plus a profile store, a world that knows the
// current location, and a probe HUD that records texts and failures. Tests set perks and location
// first, call Place() to fix the limits, then StartPlaying(). Menus are made only by tests that
// call MakeMenus().
class PlayerSurvival : public PlayerWorld {
 protected:
  PlayerSurvival() {
    profiles = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    // The player reaches profile and HUD through these shared references, not through the fixture,
    // so both have to be filled in before Place().
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profiles);
    world = scene.CreateObject("World").AddComponent<clWorld>();
    hud = scene.CreateObject("HUD").AddComponent<PlayerHudProbe>();
    engine->theInterface = platform::Handle<platform::Component>(hud);
    // The queued message is static and outlives a test. Clearing it here lets a later check for
    // cMESSAGE_NONE mean that this run queued nothing.
    clSubMain::SetNextMessage(clSubMain::cMESSAGE_NONE);
  }
  // The two inventories are found by name through a static lookup, so they are destroyed here to
  // keep their contents from reaching the next test. In tests without MakeMenus() the lookup gives
  // null and nothing is done.
  ~PlayerSurvival() override {
    for (const char* name : {"Main", "Loadout"})
      if (auto* s = clInventorySourceBase::GetKnownInventoryByName(name).Get()) s->DestroyInventory();
  }

  // Sets the location field directly, with no level change. Call it before StartPlaying() when the
  // loadout should move into the bag, since that step looks at the location.
  void InCity() { world->activeLocation = clWorld::eWorldLocation::cLOCATION_CITY; }

  // Reads the stored record, changes the level and writes it back, so the record's other fields
  // keep their values. A player already placed keeps its old limits until the next Place().
  void SetPerk(eConstructID id, int level) {
    clProfileManagerDefs::stConstructData d = profiles->mGetGameConstruct(static_cast<int>(id));
    d.level = level;
    profiles->mSetGameConstruct(static_cast<int>(id), d);
  }

  // The player put at the level's start, as the engine's init step does.
  void Place() {
    // Init() comes first, then the director is set idle, and one Process() brings the player to
    // IDLE. Tests may call this again on the same player to have the limits worked out anew.
    // ASSERT macros return without a value, which is why helpers like this one return void.
    player->Init();
    director->currentState = clMaestro::STATE_IDLE;
    player->Process();
    ASSERT_EQ(player->currentState, clJumper::ePlayerState::IDLE);
  }

  // Frames in which the engine processes the player.
  void Play(int frames) {
    // Each pass advances the scene first and then the player by one step of 1/60 s, so Play(60) is
    // one second of play.
    for (int i = 0; i < frames; ++i) {
      scene.Frame(player_test::kFrame);
      player->Process();
    }
  }

  // The game's menus (for the prompts) and inventories (for the loadout).
  void MakeMenus() {
    // The inventories are made before the menu manager, and the manager is published in clGameRefs
    // before Initialize(). The frames around that call give the menus time to start up before a
    // test opens a prompt.
    ASSERT_NE(scene.Instantiate("Game/Inventory/Inventories"), nullptr);
    platform::Object* o = scene.Instantiate("Menus/MenuManager");
    ASSERT_NE(o, nullptr);
    menus = o->GetComponent<clMenuManager>();
    ASSERT_NE(menus, nullptr);
    clGameRefs::pMenuManager.mAssign(*o);
    popups = menus->pPopupManager.Get();
    Frames(1);
    menus->Initialize();
    Frames(30);
  }

  // Posts the result a prompt's button would send, without pressing a button. The player handles
  // it during the call, so tests check the outcome on the next line with no frame in between.
  static void Answer(const char* name, int result) {
    clNotificationCenter::PostNotification(nullptr, name, clNotification::tData{{clPopupManager::HASH_RESULT, result}});
  }
  // Gives null when no inventory of that name is known, as in tests that did not call MakeMenus().
  static clInventorySourceBase* Source(const char* name) {
    return clInventorySourceBase::GetKnownInventoryByName(name).Get();
  }
  // Counts the live handles instead of taking the list's size, so an entry whose popup has been
  // destroyed is not counted as open.
  int OpenPopups() const {
    int n = 0;
    for (const auto& h : popups->popupList) n += h ? 1 : 0;
    return n;
  }

  // The scene owns these components; the pointers are just for access. menus and popups stay null
  // until MakeMenus() has run, so OpenPopups() needs that call first.
  clProfileManager* profiles = nullptr;
  clWorld* world = nullptr;
  PlayerHudProbe* hud = nullptr;
  clMenuManager* menus = nullptr;
  clPopupManager* popups = nullptr;
};

// ---- limits under perks

TEST_F(PlayerSurvival, PerksSetTheRadiationTimeAndBagCapacityAtPlacement) {
  // The rows follow 210 s plus 5 s for each suit level, 120 s more in the tutorial, and 30 places
  // plus 2 for each sewing level. Level 3 with the tutorial gives 210 + 15 + 120 = 345. Level 99
  // gives 705 s and 30 + 198 = 228 places, so no upper cap applies there.
  const struct {
    int radiationLevel;
    int sewingLevel;
    bool tutorial;
    float seconds;
    int capacity;
  } cases[] = {
      {0, 0, false, 210, 30}, {0, 0, true, 330, 30}, {3, 2, false, 225, 34}, {3, 2, true, 345, 34}, {99, 99, false, 705, 228},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "radiation " << c.radiationLevel << ", sewing " << c.sewingLevel
                                    << (c.tutorial ? ", tutorial" : ""));
    SetPerk(eConstructID::RADIATION_SUIT, c.radiationLevel);
    SetPerk(eConstructID::SEWING_MACHINE, c.sewingLevel);
    clEngine::tutorialModeActive = c.tutorial;
    // Placing again inside the loop makes the player read the new levels and the tutorial flag;
    // without it the limits of the row before would remain.
    Place();
    EXPECT_FLOAT_EQ(player->survival.radiationMaxTime, c.seconds);
    EXPECT_EQ(player->loadout.bagMaxCapacity, c.capacity);
  }
}

// The limits are copied into the player at placement and not read from the profile during play.
// After the upgrade the old 210 s and 30 places still hold, and the second Place() brings 225 s
// and 34.
TEST_F(PlayerSurvival, AnUpgradeAfterPlacementCountsFromTheNextPlacement) {
  Place();
  SetPerk(eConstructID::RADIATION_SUIT, 3);
  SetPerk(eConstructID::SEWING_MACHINE, 2);
  EXPECT_FLOAT_EQ(player->survival.radiationMaxTime, 210);
  EXPECT_EQ(player->loadout.bagMaxCapacity, 30);
  Place();
  EXPECT_FLOAT_EQ(player->survival.radiationMaxTime, 225);
  EXPECT_EQ(player->loadout.bagMaxCapacity, 34);
}

TEST_F(PlayerSurvival, WithoutAProfileStoreThePerksGiveNothing) {
  SetPerk(eConstructID::RADIATION_SUIT, 3);
  // Level 3 is stored before the reference is dropped, so a result of 210 rather than 225 shows
  // that a missing store counts as level 0.
  clGameRefs::pProfileManager.Reset();
  Place();
  EXPECT_FLOAT_EQ(player->survival.radiationMaxTime, 210);
  EXPECT_EQ(player->loadout.bagMaxCapacity, 30);
  // Negative levels count as 0: -5 would otherwise cut the time to 185 s, and -4 would cut the bag
  // to 22.
  EXPECT_FLOAT_EQ(clJumperSurvival::RadiationMaxTimeFor(-5, false), 210);
  EXPECT_EQ(clJumperLoadout::BagMaxCapacityFor(-4), 30);
}

// ---- radiation and losing

TEST_F(PlayerSurvival, ExposureGrowsOnlyInTheCityAgainstTheAllowance) {
  // The first 120 frames run outside the city and must leave both values at exactly zero. Exposure
  // starts with the first frame after InCity().
  Place();
  StartPlaying();
  Play(120);
  EXPECT_EQ(player->survival.radiationLerpVal, 0.0f);
  EXPECT_EQ(player->survival.radiationElapsedTime, 0.0f);
  InCity();
  Play(210);  // 3.5 s of 210
  EXPECT_NEAR(player->survival.radiationElapsedTime, 3.5f, 1e-3f);
  // The lerp value is the share of the allowance used up: 3.5 / 210 is about 0.0167. The
  // comparison allows a small error because the time is summed frame by frame.
  EXPECT_NEAR(player->survival.radiationLerpVal, 3.5f / 210.0f, 1e-4f);
  EXPECT_EQ(player->survival.hp, 100.0f);
  EXPECT_TRUE(hud->texts.empty());
}

TEST_F(PlayerSurvival, OverTheLimitItWarnsOnceAndCostsTwoHealthEveryThreeQuartersOfASecond) {
  InCity();
  Place();
  StartPlaying();
  // Starting at the limit saves playing the full 210 s. The next frame goes past it, and the share
  // still reads exactly 1 because it is held there.
  player->survival.radiationElapsedTime = player->survival.radiationMaxTime;
  Play(1);
  EXPECT_EQ(player->survival.radiationLerpVal, 1.0f);
  EXPECT_EQ(hud->texts, (std::vector<std::string>{"RADIATION LEVEL\nOVER SAFE LIMIT"}));
  Play(179);  // 3 s in all: a hit each time more than 0.75 s have gathered
  // Three hits of 2 fit into these 180 frames. At 1/60 s a frame, 0.75 s is 45 frames, so going
  // over it takes about 46, and the fourth hit would fall near frame 184. That leaves 100 - 6 =
  // 94.
  EXPECT_FLOAT_EQ(player->survival.hp, 94);
  EXPECT_EQ(hud->texts.size(), 1u);
  // Until it runs out: a loss to radiation is no knock-out.
  Play(60 * 40);
  // Running out takes 50 hits, roughly 2300 frames at 46 each, so the 2400 frames just played are
  // enough.
  EXPECT_EQ(player->currentState, clJumper::ePlayerState::LOSE);
  EXPECT_EQ(player->survival.hp, 0.0f);
  // The false means the HUD was told of a loss that is not a knock-out. For the same reason no
  // careful message is queued, unlike the loss in the knock-out test below.
  EXPECT_EQ(hud->failures, (std::vector<bool>{false}));
  EXPECT_EQ(clSubMain::nextMessage, clSubMain::cMESSAGE_NONE);
}

// Invincibility stops the damage but not the exposure: the warning still appears, once, while
// health stays at 100 over the same three seconds that cost 6 above.
TEST_F(PlayerSurvival, AnInvinciblePlayerTakesNoRadiationDamage) {
  InCity();
  Place();
  StartPlaying();
  player->isInvincible = true;
  player->survival.radiationElapsedTime = player->survival.radiationMaxTime;
  Play(180);
  EXPECT_EQ(player->survival.hp, 100.0f);
  EXPECT_EQ(hud->texts.size(), 1u);
}

TEST_F(PlayerSurvival, AKnockOutEmptiesTheBagAndQueuesTheCarefulMessage) {
  InCity();
  Place();
  StartPlaying();
  bag->AddThing(eThing::TOOL_LOCKPICK, 2);
  // TakeDamage returns the health really lost, so 150 against 100 left gives 100. The change to
  // LOSE comes with the next processed frame, hence the Play(1).
  EXPECT_FLOAT_EQ(player->TakeDamage(150), 100);
  Play(1);
  EXPECT_EQ(player->currentState, clJumper::ePlayerState::LOSE);
  EXPECT_TRUE(player->willDie);
  EXPECT_FALSE(player->finishedLevel);
  EXPECT_EQ(bag->GetThingsTotalAmount(), 0);
  EXPECT_EQ(hud->failures, (std::vector<bool>{true}));
  EXPECT_EQ(clSubMain::nextMessage, clSubMain::cMESSAGE_CAREFUL_OTHERS);
  EXPECT_EQ(clJumper::bufferDestination, eNav::SHELTER);
  EXPECT_FALSE(log.Contains("Player not in the City"));
}

// InCity() is left out on purpose here. The wrong location brings an error in the log, but the
// player still goes to LOSE instead of staying in play with no health.
TEST_F(PlayerSurvival, ALossOutsideTheCityIsLoggedAndStillHappens) {
  Place();
  StartPlaying();
  player->TakeDamage(100);
  Play(1);
  EXPECT_EQ(player->currentState, clJumper::ePlayerState::LOSE);
  EXPECT_TRUE(log.Contains("ERROR: Invalid termination of player. Player not in the City."));
}

// ---- found things

TEST_F(PlayerSurvival, AFindIsCutToTheBagsRoomAndAddedOnceOnYes) {
  MakeMenus();
  Place();
  StartPlaying();
  // With 28 of 30 places taken there is room for 2, so the offer of 5 is cut to 2 before the
  // prompt shows it.
  bag->AddThing(eThing::RES_METAL, 28);
  // The prompt's picture is looked up by the kind's number, so the list gets one sprite for each
  // kind. They are separate objects, which lets the pointer comparison below tell which entry was
  // picked.
  auto* meta = scene.CreateObject("MetaData").AddComponent<clMetaDataContainer>();
  for (int i = 0; i < clScavengingThing::cTHINGS_COUNT; ++i)
    meta->srThingIcons.push_back(std::make_shared<platform::render::Sprite>());
  player->PromptAcceptSearchedThing(clScavengingThing(eThing::RES_CHEM, 5));
  EXPECT_TRUE(player->IsAwaitingItemAnswer());
  EXPECT_FALSE(player->steering.canMove);
  EXPECT_TRUE(scanner->isPaused);
  EXPECT_EQ(hud->bagShown, 1);
  EXPECT_EQ(clPopupYesNoIcon::iconSprite, meta->srThingIcons[1]);
  ASSERT_EQ(OpenPopups(), 1);
  auto* prompt = dynamic_cast<clPopupYesNoIcon*>(popups->popupList.back().Get());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->caption->text, "TAKE");
  EXPECT_EQ(prompt->message->text, "2");
  // A second offer while this one is open changes nothing.
  player->PromptAcceptSearchedThing(clScavengingThing(eThing::RES_FUEL, 1));
  EXPECT_EQ(OpenPopups(), 1);
  // The buffer holds the find the open prompt is about, already cut to size. Had the fuel replaced
  // it, a yes to the chemicals would have put fuel in the bag.
  EXPECT_EQ(player->loadout.thingBuffer, clScavengingThing(eThing::RES_CHEM, 2));

  // Accepting adds the buffered amount, 28 + 2 = 30, closes the offer and frees the player. The
  // repeated answer below therefore finds no open offer and is logged and ignored.
  Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_A);
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_CHEM), 2);
  EXPECT_EQ(player->loadout.bagCurrentLoad, 30);
  EXPECT_TRUE(player->steering.canMove);
  EXPECT_EQ(hud->bagHidden, 1);
  // The same answer again, and one with no offer: nothing more is added.
  Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_A);
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_CHEM), 2);
  EXPECT_EQ(hud->bagHidden, 1);
  EXPECT_TRUE(log.Contains("WARNING: Jumper got a take-item answer with no offer open; ignored"));
  scene.DestroyImmediate(&meta->GetObject());
}

// The bag has no room left, so the prompt still opens but its yes button is switched off, which
// shows after one frame. The suppressing flag is static, so it must be cleared by this popup or
// the next prompt would lose its yes button too.
TEST_F(PlayerSurvival, AFindForAFullBagCanOnlyBeDeclined) {
  MakeMenus();
  InCity();
  Place();
  StartPlaying();
  bag->AddThing(eThing::RES_METAL, 30);
  player->PromptAcceptSearchedThing(clScavengingThing(eThing::RES_CHEM, 5));
  auto* prompt = dynamic_cast<clPopupYesNoIcon*>(popups->popupList.back().Get());
  ASSERT_NE(prompt, nullptr);
  Frames(1);
  EXPECT_FALSE(prompt->buttonA->GetObject().ActiveSelf());
  EXPECT_FALSE(clPopupYesNoIcon::supressYes);  // used up by that popup
  Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_B);
  EXPECT_EQ(bag->GetThingAmount(eThing::RES_CHEM), 0);
  EXPECT_TRUE(player->steering.canMove);
  EXPECT_FALSE(player->IsAwaitingItemAnswer());
}

// Records near the int32 limit add up past it: the load is still counted
// whole, so such a bag is full and a find can only be declined.
TEST_F(PlayerSurvival, ABagOfHugeRecordsIsFull) {
  MakeMenus();
  InCity();
  Place();
  StartPlaying();
  const struct {
    int kinds;  // records of kinds 0 … kinds-1, each at the limit
  } cases[] = {{2}, {3}, {clScavengingThing::cTHINGS_COUNT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    // Emptying the bag first gives each row exactly its own records; otherwise the amounts of the
    // row before would still be there.
    bag->EraseContents();
    for (int k = 0; k < c.kinds; ++k) bag->AddThing(static_cast<eThing>(k), INT32_MAX);
    player->PromptAcceptSearchedThing(clScavengingThing(eThing::RES_CHEM, 5));
    EXPECT_EQ(player->loadout.bagCurrentLoad, int64_t{c.kinds} * INT32_MAX);
    auto* prompt = dynamic_cast<clPopupYesNoIcon*>(popups->popupList.back().Get());
    ASSERT_NE(prompt, nullptr);
    Frames(1);
    EXPECT_FALSE(prompt->buttonA->GetObject().ActiveSelf());
    // With no room at all the offer keeps its full 5 instead of being cut to 0, unlike the find
    // that partly fits.
    EXPECT_EQ(player->loadout.thingBuffer.amount, 5);
    Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_B);
    EXPECT_FALSE(player->IsAwaitingItemAnswer());
    Frames(60);  // the prompt goes
  }
}

TEST_F(PlayerSurvival, AFullBagAfterYesInTheCitySaysReturnToTheBike) {
  MakeMenus();
  InCity();
  Place();
  StartPlaying();
  // 27 + 3 fills the bag to exactly 30, the point at which the hint to go back is due.
  bag->AddThing(eThing::RES_METAL, 27);
  player->PromptAcceptSearchedThing(clScavengingThing(eThing::RES_TOOL, 3));
  Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_A);
  EXPECT_EQ(hud->texts, (std::vector<std::string>{"BAG FULL\nRETURN TO BIKE"}));
}

// MakeMenus() is not called, so there is no popup manager to open the prompt. The offer has to be
// undone at once, since no answer would ever come to release the player. The late yes then adds
// nothing.
TEST_F(PlayerSurvival, WithoutAPromptToShowTheFindDoesNotFreezeThePlayer) {
  Place();
  StartPlaying();
  player->PromptAcceptSearchedThing(clScavengingThing(eThing::RES_CHEM, 2));
  EXPECT_TRUE(log.Contains("ERROR: Jumper could not open the take-item prompt"));
  EXPECT_TRUE(player->steering.canMove);
  EXPECT_FALSE(player->IsAwaitingItemAnswer());
  Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_A);
  EXPECT_EQ(bag->GetThingsTotalAmount(), 0);
}

// ---- travel

TEST_F(PlayerSurvival, AnUnknownDestinationIsReportedAndLeavesThePlayerFree) {
  MakeMenus();
  Place();
  StartPlaying();
  // 7 is none of the destinations tested below. It is turned down without leaving the player
  // frozen, the scanner paused or an answer awaited.
  player->PromptAcceptNavigation(static_cast<eNav>(7));
  EXPECT_TRUE(log.Contains("ERROR: Unknown navigation"));
  EXPECT_TRUE(player->steering.canMove);
  EXPECT_FALSE(scanner->isPaused);
  EXPECT_FALSE(player->IsAwaitingNavigationAnswer());
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(PlayerSurvival, EachDestinationOpensItsPrompt) {
  MakeMenus();
  Place();
  StartPlaying();
  const struct {
    eNav to;
    int kind;
    const char* caption;
  } cases[] = {{eNav::MARKET, clPopupManager::POPUP_ID_ACTION_YES_NO, "TRADE"},
               {eNav::SHELTER, clPopupManager::POPUP_ID_ACTION_YES_NO, "EXIT"},
               {eNav::CITY, clPopupManager::POPUP_ID_LOADOUT, "LOADOUT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    player->PromptAcceptNavigation(c.to);
    EXPECT_FALSE(player->steering.canMove);
    ASSERT_EQ(OpenPopups(), 1);
    EXPECT_EQ(popups->popupList.back()->popupType, c.kind);
    // The answer frees the player, and the popup is then dismissed by its ID. Both are needed
    // before the next row, which expects to find exactly one popup open.
    Answer("NTF_ACCEPT_NAVIGATION_RESULT", clPopupManager::RESULT_BTN_B);
    popups->RequestDismissPopUp(popups->popupList.back()->popupID);
    EXPECT_TRUE(player->steering.canMove);
  }
}

// Both ways of saying no are tried in turn on the same inventories, so the second round also
// starts from the full 6 that the first one has to restore.
TEST_F(PlayerSurvival, ADeclinedOrCancelledCityTripPutsTheLoadoutBack) {
  MakeMenus();
  Place();
  StartPlaying();
  clInventorySourceBase* main = Source("Main");
  clInventorySourceBase* loadout = Source("Loadout");
  ASSERT_TRUE(main && loadout);
  main->AddThing(eThing::TOOL_LOCKPICK, 6);
  for (int result : {clPopupManager::RESULT_BTN_B, clPopupManager::RESULT_BTN_SELF_CANCEL}) {
    SCOPED_TRACE(result);
    player->PromptAcceptNavigation(eNav::CITY);
    // One frame lets the loadout popup start and set its static instance, which has to exist
    // before the add notices are posted.
    Frames(1);
    ASSERT_NE(clPopupLoadout::instance.Get(), nullptr);
    clNotificationCenter::PostNotification(nullptr, "NTF_LOADOUT_ITEM_ADD");
    clNotificationCenter::PostNotification(nullptr, "NTF_LOADOUT_ITEM_ADD");
    // Each notice moves one lockpick from the main store to the loadout: 6 - 2 = 4. After the
    // refusal the two come back, so nothing is lost or doubled.
    EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 4);
    Answer("NTF_ACCEPT_NAVIGATION_RESULT", result);
    popups->RequestDismissPopUp(popups->popupList.back()->popupID);
    EXPECT_EQ(main->GetThingAmount(eThing::TOOL_LOCKPICK), 6);
    EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
    EXPECT_TRUE(player->steering.canMove);
    EXPECT_FALSE(player->flagExecuteNavigation);
  }
}

// A yes does not win at once: it sets flagExecuteNavigation, and the next processed frame in play
// turns that into WIN and clears the flag. The player stays frozen in between, and a late no can't
// call the trip back because the prompt's question is already closed.
TEST_F(PlayerSurvival, AnAcceptedTripWinsTheLevelOnTheNextPlayingFrameOnce) {
  MakeMenus();
  Place();
  StartPlaying();
  player->PromptAcceptNavigation(eNav::SHELTER);
  Answer("NTF_ACCEPT_NAVIGATION_RESULT", clPopupManager::RESULT_BTN_A);
  EXPECT_TRUE(player->flagExecuteNavigation);
  // A late "stay" for the same prompt changes nothing.
  Answer("NTF_ACCEPT_NAVIGATION_RESULT", clPopupManager::RESULT_BTN_B);
  EXPECT_TRUE(log.Contains("WARNING: Jumper got a travel answer with no travel prompt open; ignored"));
  EXPECT_FALSE(player->steering.canMove);
  Play(1);
  EXPECT_EQ(player->currentState, clJumper::ePlayerState::WIN);
  EXPECT_TRUE(player->finishedLevel);
  EXPECT_FALSE(player->flagExecuteNavigation);
}

// ---- loadout into the bag

TEST_F(PlayerSurvival, InTheCityTheLoadoutMovesIntoTheBagAndArmsTheFirstWeapon) {
  MakeMenus();
  InCity();
  Place();
  clInventorySourceBase* loadout = Source("Loadout");
  ASSERT_NE(loadout, nullptr);
  loadout->AddThing(eThing::TOOL_LOCKPICK, 2);
  loadout->AddThing(eThing::WEP_BATON, 1);
  loadout->AddThing(eThing::WEP_BASEBALL_BAT, 1);
  clEngine::tutorialModeActive = true;
  StartPlaying();
  EXPECT_EQ(loadout->GetThingsTotalAmount(), 0);
  EXPECT_EQ(bag->GetThingAmount(eThing::TOOL_LOCKPICK), 3);  // one more in the tutorial
  // The loadout held no crowbar; this one comes with the tutorial, like the third lockpick.
  EXPECT_EQ(bag->GetThingAmount(eThing::TOOL_CROWBAR), 1);
  EXPECT_EQ(bag->GetThingAmount(eThing::WEP_BATON), 1);
  // 3 lockpicks and 1 crowbar make 4. The weapons are in the bag but take up none of its capacity.
  EXPECT_EQ(player->loadout.bagCurrentLoad, 4);
  EXPECT_TRUE(player->loadout.hasWeapon);
  EXPECT_EQ(player->loadout.weaponActiveType, eThing::WEP_BATON);
}

TEST_F(PlayerSurvival, OutsideTheCityTheLoadoutStaysPut) {
  MakeMenus();
  Place();
  Source("Loadout")->AddThing(eThing::TOOL_LOCKPICK, 2);
  StartPlaying();
  EXPECT_EQ(Source("Loadout")->GetThingAmount(eThing::TOOL_LOCKPICK), 2);
  EXPECT_EQ(bag->GetThingsTotalAmount(), 0);
}

// ---- bag items

TEST_F(PlayerSurvival, ABandageHealsOnlyInTheCityAfterTheFingerWasLifted) {
  Place();
  StartPlaying();
  bag->AddThing(eThing::CONSUMABLE_BANDAGE, 2);
  player->survival.hp = 40;
  player->fingerWasLifterToUseBagItems = true;
  player->NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE();
  EXPECT_EQ(player->survival.hp, 40.0f) << "not in the city";
  InCity();
  player->fingerWasLifterToUseBagItems = false;
  player->NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE();
  EXPECT_EQ(player->survival.hp, 40.0f) << "finger still down";
  player->fingerWasLifterToUseBagItems = true;
  player->NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE();
  EXPECT_EQ(player->survival.hp, 100.0f);
  EXPECT_EQ(bag->GetThingAmount(eThing::CONSUMABLE_BANDAGE), 1);
  EXPECT_EQ(player->loadout.bagCurrentLoad, 1);
  player->willDie = true;
  player->survival.hp = 10;
  player->NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE();
  EXPECT_EQ(player->survival.hp, 10.0f) << "the run is ending";
}

TEST_F(PlayerSurvival, AWeaponSlotDrawsThatWeaponOrSwitchesToIt) {
  platform::Object& bat = scene.CreateObject("Bat", &player->GetTransform());
  platform::Object& baton = scene.CreateObject("Baton", &player->GetTransform());
  // The order matters: the bat is entry 0 and the baton entry 1, and drawing a weapon shows the
  // object at its entry and hides the other.
  player->loadout.weaponsArray = {platform::Handle<platform::Object>(&bat), platform::Handle<platform::Object>(&baton)};
  Place();
  StartPlaying();
  // The bag holds no weapon in this test; hasWeapon alone lets the slots work.
  player->loadout.hasWeapon = true;
  player->fingerWasLifterToUseBagItems = true;
  player->NTF_INV_CONT_USAGE_WEP_BATON();
  EXPECT_TRUE(player->loadout.weaponIsEquipped);
  EXPECT_EQ(player->loadout.weaponActiveType, eThing::WEP_BATON);
  EXPECT_TRUE(baton.ActiveSelf());
  EXPECT_FALSE(bat.ActiveSelf());
  EXPECT_FALSE(scanner->canInteract);
  // Choosing the other slot while a weapon is out swaps the two directly, without putting the
  // first away. Interaction stays blocked until ToggleWeaponEquiped() puts the weapon back.
  player->NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT();
  EXPECT_TRUE(player->loadout.weaponIsEquipped);
  EXPECT_TRUE(bat.ActiveSelf());
  EXPECT_FALSE(baton.ActiveSelf());
  EXPECT_FLOAT_EQ(clJumper::GetMeleeAttackDamage(), 20);
  player->ToggleWeaponEquiped();
  EXPECT_FALSE(player->loadout.weaponIsEquipped);
  EXPECT_FALSE(bat.ActiveSelf());
  EXPECT_TRUE(scanner->canInteract);
}

TEST_F(PlayerSurvival, TheBagLoadFollowsEveryChangeThePlayerMakes) {
  Place();
  StartPlaying();
  player->baseWoodCarryCapacity = 50;
  player->AcceptThingSilent(clScavengingThing(eThing::TOOL_LOCKPICK, 3));
  EXPECT_EQ(player->loadout.bagCurrentLoad, 3);
  // Wood is cut to the carry capacity, 80 to 50, and not to the bag's 30 places, so the load
  // becomes 3 + 50 = 53. Silent adding can thus take the load over the bag's capacity.
  player->AcceptThingSilent(clScavengingThing(eThing::RES_WOOD, 80));  // wood up to the carry capacity
  EXPECT_EQ(player->loadout.bagCurrentLoad, 53);
  player->ConsumeTool(eThing::TOOL_LOCKPICK);
  EXPECT_EQ(player->loadout.bagCurrentLoad, 52);
  // A kind outside the known range is logged and dropped, so the load stays at 52.
  player->AcceptThingSilent(clScavengingThing(static_cast<eThing>(40), 1));
  EXPECT_EQ(player->loadout.bagCurrentLoad, 52);
  EXPECT_TRUE(log.Contains("WARNING: Jumper was given a thing of unknown kind: 40"));
}

// ---- the trader

TEST_F(PlayerSurvival, ThePlayerTalksOnlyToATraderWhosePageIsUp) {
  Place();
  StartPlaying();
  auto* trigger = scene.CreateObject("Trigger").AddComponent<clInteractableConstruct>();
  trigger->action = clInteractableBase::eAction::CONSTRUCT_TRIGGER;
  auto* construct = scene.CreateObject("Construct").AddComponent<clConstruct>();
  construct->useProfileStorage = false;
  trigger->construct = platform::Handle<platform::Component>(construct);
  // HandleInteractions() goes from the scanner's current interactable to the trigger and from
  // there to its construct. Talking needs that construct to be the trader and to be rendering; an
  // empty construct handle, tried last, simply leaves the hands idle.
  scanner->currentInteractable = platform::Handle<clInteractableBase>(trigger);
  const struct {
    eConstructID id;
    bool rendering;
    clJumper::eHandsInteraction hands;
  } cases[] = {{eConstructID::TRADER, true, clJumper::eHandsInteraction::TALKING},
               {eConstructID::TRADER, false, clJumper::eHandsInteraction::IDLE},
               {eConstructID::WORKBENCH, true, clJumper::eHandsInteraction::IDLE}};
  for (const auto& c : cases) {
    construct->constructID = c.id;
    construct->isRendering = c.rendering;
    player->HandleInteractions();
    EXPECT_EQ(player->currentHandsInteraction, c.hands) << static_cast<int>(c.id) << " " << c.rendering;
  }
  trigger->construct.Reset();
  player->HandleInteractions();
  EXPECT_EQ(player->currentHandsInteraction, clJumper::eHandsInteraction::IDLE);
}

// ---- the weapon attack

// The survival world with physics, so the player's reach can find scavengers.
class PlayerMelee : public PlayerSurvival {
 protected:
  PlayerMelee() {
    scene.GetServices().physics = &physics;
    scene.AddSystem(&physics);
  }
  // Derived members are destroyed before the base class and its scene. Without this clean-up,
  // colliders would outlive the physics world they are registered with, and the scene would keep a
  // pointer to a system that is gone.
  ~PlayerMelee() override {
    // Everything with a collider goes while the physics world still lives.
    for (platform::Object* o : made) scene.DestroyImmediate(o);
    scene.RemoveSystem(&physics);
    scene.GetServices().physics = nullptr;
  }

  // The tag, layer and collider make the object one the player's search can find. The position is
  // set before the collider is added, so it starts out in the right place.
  clScavengerAI* Scavenger(const glm::vec3& at) {
    platform::Object& o = scene.CreateObject("Scavenger");
    o.SetTag("ScavengerAI");
    o.SetLayer(platform::LayerFromName("ScavengerAI"));
    o.GetTransform().SetPosition(at);
    o.AddComponent<platform::SphereCollider>()->radius = 0.4f;
    auto* ai = o.AddComponent<clScavengerAI>();
    ai->SetEnabled(false);  // standing still; only its life counts here
    made.push_back(&o);
    return ai;
  }

  platform::physics::PhysicsWorld physics;
  std::vector<platform::Object*> made;
};

TEST_F(PlayerMelee, TheDrawnWeaponSwingsAtALivingScavengerAheadOnly) {
  Place();
  StartPlaying();
  player->GetTransform().SetPosition({0, 0, 0});
  player->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  // With the identity rotation the player looks along +z, so this scavenger stands two units
  // straight ahead. The two frames after it let physics take in the new collider before the
  // search.
  clScavengerAI* ahead = Scavenger({0, 0, 2});
  Frames(2);
  ASSERT_EQ(player->SeekNearestScavengerAI(), ahead);
  player->loadout.hasWeapon = true;
  player->loadout.weaponActiveType = eThing::WEP_BASEBALL_BAT;
  player->EquipWeapon();
  // 70 frames are about 1.17 s. A timer that never restarted would read that much, so a value
  // between 0 and 1 shows that one swing took place.
  Play(70);  // a little over the one-second attack rate
  EXPECT_GT(player->loadout.weaponMeleeAttackElapsedTime, 0.0f);
  EXPECT_LT(player->loadout.weaponMeleeAttackElapsedTime, 1.0f) << "it restarted after the swing";
  // A knocked-out scavenger is no target.
  ahead->isAlive = false;
  EXPECT_EQ(player->SeekNearestScavengerAI(), nullptr);
}

// The search still finds a scavenger at distance zero, but the vector to it has no length, and
// normalizing it would give NaN. The attack timer therefore stays at 0 through 90 frames, longer
// than the attack rate, and the player's facing stays finite.
TEST_F(PlayerMelee, AScavengerOnThePlayersOwnSpotGivesNoDirectionAndNoSwing) {
  Place();
  StartPlaying();
  player->GetTransform().SetPosition({1, 0, 1});
  clScavengerAI* onTop = Scavenger({1, 0, 1});
  Frames(2);
  ASSERT_EQ(player->SeekNearestScavengerAI(), onTop);
  player->loadout.hasWeapon = true;
  player->loadout.weaponActiveType = eThing::WEP_BATON;
  player->EquipWeapon();
  Play(90);
  EXPECT_EQ(player->loadout.weaponMeleeAttackElapsedTime, 0.0f);
  const glm::vec3 f = player->GetTransform().Forward();
  EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
}

// ---- broken positions

TEST_F(PlayerSurvival, ABrokenPositionCastsNoRayAndBreaksNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Place();
  StartPlaying();
  player->GetTransform().SetPosition({nan, 0, 0});
  EXPECT_FALSE(player->HasGroundRaycast());
  // A NaN in the height asked about gives the origin as a plain fallback, so the bad value does
  // not spread to the caller.
  EXPECT_EQ(player->GetGroundAtPos({0, nan, 0}), glm::vec3(0, 0, 0));
  // The position is mended before the frames run, so the pivot check is about leftovers: no NaN
  // from the broken moment may remain in the camera's state.
  player->GetTransform().SetPosition({0, 0, 0});
  Play(2);
  const glm::vec3 pivot = player->cameraLookPivot->LocalPosition();
  EXPECT_TRUE(std::isfinite(pivot.x) && std::isfinite(pivot.y) && std::isfinite(pivot.z));
}

}  // namespace
