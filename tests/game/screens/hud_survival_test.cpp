// The HUD's survival modes over the game's own template: the mode each
// location gets, the city read-outs (bag load, compass, health counter,
// radiation gauge), the bag panel and weapon button, and the failure banner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/desktop_controls.h"
#include "game/screens/hud_test_util.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/core/clNotificationCenter.h"
#include "platform/scene/component_type.h"
#include "platform/scene/transform.h"
#include "game/screens/clInterface.h"
#include "game/screens/clMenuGauge.h"
#include "game/things/clInventoryContainer.h"
#include "game/things/clInventorySlot.h"
#include "game/things/clInventorySourceBag.h"
#include "game/world/clWorld.h"

namespace {

using eLoc = clWorld::eWorldLocation;

// Processes the player each frame before the HUD's buttons see the touch,
// as the engine (made before the HUD) does in the game.
class HudPlayerDriver : public platform::Component {
 public:
  // Null means no processing. Most tests leave it so and set the player's fields by hand; the
  // bandage test points it at the player because the item is used while the player is processed.
  clJumper* player = nullptr;
  void Update() override {
    if (player) player->Process();
  }
};
PLATFORM_COMPONENT(HudPlayerDriver) {}

// SetUp builds in a fixed order: menus, then the world with its engine and player, then the driver
// and the world component under the engine, and the HUD last. The driver has to exist before the
// HUD for its update to come first.
class HudSurvival : public hud_test::HudOverEconomy {
 protected:
  void SetUp() override {
    MakeMenus();
    MakeWorld(false, 0);
    driver = scene.CreateObject("Driver", &engine->GetTransform()).AddComponent<HudPlayerDriver>();
    world = scene.CreateObject("World", &engine->GetTransform()).AddComponent<clWorld>();
    MakeHud();
  }

  // Sets the location directly, with no travel or loading, and then has the HUD choose its mode
  // again. Changing activeLocation alone would leave the HUD in its old mode.
  void Enter(eLoc loc) {
    world->activeLocation = loc;
    hud->SetupForCurrentWorldLocation();
  }
  static void Post(const char* name) { clNotificationCenter::PostNotification(nullptr, name); }
  // The tests tell shown from hidden by this height: above -5.12 counts as on screen, below it as
  // moved off the bottom.
  static float Y(const platform::Handle<clMenuPositionComponent>& p) { return p->GetTransform().LocalPosition().y; }

  HudPlayerDriver* driver = nullptr;
  clWorld* world = nullptr;
};

TEST_F(HudSurvival, EachLocationGetsItsModeAndOnlySurvivalModesTakeTheButtons) {
  // The market has a mode of its own but shares the shelter's root object, so its row expects the
  // shelter root to be active.
  const struct {
    eLoc loc;
    int mode;
    bool city, shelter, lumber;
  } cases[] = {
      {eLoc::NONE, clInterface::cMODE_LUMBER_CUT, false, false, true},
      {eLoc::cLOCATION_CITY, clInterface::cMODE_CITY, true, false, false},
      {eLoc::cLOCATION_SHELTER, clInterface::cMODE_SHELTER, false, true, false},
      {eLoc::cLOCATION_MARKET, clInterface::cMODE_MARKET, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Enter(c.loc);
    EXPECT_EQ(hud->interfaceMode, c.mode);
    EXPECT_EQ(hud->modeCityRoot->ActiveSelf(), c.city);
    EXPECT_EQ(hud->modeShelterRoot->ActiveSelf(), c.shelter);
    EXPECT_EQ(hud->modeLumbercutRoot->ActiveSelf(), c.lumber);
    EXPECT_EQ(hud->IsObservingButtons(), !c.lumber);
    // The bag button works in the survival modes only.
    Post("NTF_ICO_BAG");
    EXPECT_EQ(hud->BagIsShowing(), !c.lumber);
    // The same notification opens and closes the bag, so a second post closes it again before
    // Finish is tested.
    if (hud->BagIsShowing()) Post("NTF_ICO_BAG");
    EXPECT_FALSE(hud->BagIsShowing());
    // After Finish the HUD no longer listens, so the post below must leave the bag closed even in
    // a survival mode.
    hud->Finish();
    EXPECT_FALSE(hud->IsObservingButtons());
    Post("NTF_ICO_BAG");
    EXPECT_FALSE(hud->BagIsShowing());
  }
}

TEST_F(HudSurvival, TheCityReadOutsFollowThePlayer) {
  Enter(eLoc::cLOCATION_CITY);
  player->loadout.bagMaxCapacity = 30;
  player->loadout.bagCurrentLoad = 12;
  player->survival.radiationLerpVal = 0.5f;
  // The player stands at the origin, so the distance is the root of 9 + 16, which is 5. Counting
  // the height of 7 would give about 8.6.
  clJumper::exitPrefabPos = {3, 7, 4};  // height does not count
  Frames(1);
  EXPECT_EQ(hud->txtBagCapacity->text, "12/30");
  EXPECT_EQ(hud->txtCompassDist->text, "5M");
  EXPECT_EQ(hud->txtHp->text, "-7");  // the counter climbs from -10 by 3
  EXPECT_FLOAT_EQ(hud->gaugeRadiation->GetTransform().LocalScale().x, 0.8f);
  player->loadout.bagCurrentLoad = 30;
  // From -7 to 100 takes 36 steps of 3, the last one cut short at 100, so 40 frames are enough. A
  // load equal to the capacity reads "FULL" and not "30/30".
  Frames(40);
  EXPECT_EQ(hud->txtBagCapacity->text, "FULL");
  EXPECT_EQ(hud->txtHp->text, "100");
  // The counter moves down by 3 a frame as well: 97 after one frame, then 14 more to reach 55,
  // well within the 20 that follow.
  player->survival.hp = 55;
  Frames(1);
  EXPECT_EQ(hud->txtHp->text, "97");
  Frames(20);
  EXPECT_EQ(hud->txtHp->text, "55");
  // The lumber read-out is not touched in the city.
  const std::string wood = hud->txtWoodStock->text;
  // Changes the amount the lumber read-out would show, so that unchanged text means it was not
  // refreshed.
  bag->AddThing(clScavengingThing::eThing::RES_WOOD, 5);
  Frames(1);
  EXPECT_EQ(hud->txtWoodStock->text, wood);
}

TEST_F(HudSurvival, TheCompassArrowTurnsTowardTheExit) {
  // The arrow turns around z, where positive is counterclockwise: an exit to the right needs -90
  // and one to the left 90.
  Enter(eLoc::cLOCATION_CITY);
  const struct {
    glm::vec3 exit;
    float angle;
  } cases[] = {{{0, 0, 6}, 0}, {{6, 0, 0}, -90}, {{-6, 0, 0}, 90}, {{0, 0, -6}, 180}};
  for (const auto& c : cases) {
    clJumper::exitPrefabPos = c.exit;
    Frames(1);
    // The same turn, however the angle is written.
    const float z = hud->arrowRoot->LocalEulerAngles().z;
    // The angle may be read back as 270 where -90 is expected. The difference of 360 leaves a
    // remainder of 0, so both count as the same turn.
    const float off = std::remainder(z - c.angle, 360.0f);
    EXPECT_NEAR(off, 0, 0.1f) << c.exit.x << "," << c.exit.z << ": " << z;
  }
  // Standing on the exit: no direction, and nothing breaks.
  clJumper::exitPrefabPos = {0, 0, 0};
  Frames(1);
  EXPECT_EQ(hud->txtCompassDist->text, "0M");
}

TEST_F(HudSurvival, TheBagPanelOpensOnItsButtonAndClosesWhenThePlayerWalksOff) {
  Enter(eLoc::cLOCATION_CITY);
  hud->Show();
  Seconds(1);
  // Kept so that the end of the test can check that the button returns to the same place, not
  // merely that it is visible.
  const float shown = Y(hud->pivotBagButton);
  EXPECT_GT(shown, -5.12f) << "the bag button is on screen";
  Post("NTF_ICO_BAG");
  Seconds(1);
  EXPECT_TRUE(hud->BagIsShowing());
  EXPECT_NEAR(Y(hud->pivotBagInventory), -2.6f, 0.05f);
  EXPECT_LT(Y(hud->pivotBagButton), -5.12f) << "the buttons step aside";
  // The panel shows the bag.
  bag->AddThing(clScavengingThing::eThing::CONSUMABLE_BANDAGE, 2);
  const auto* panel = hud->pivotBagInventory->GetObject().GetComponentInChildren<clInventoryContainer>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->slots[0]->buttonExists);
  // About 0.7 away from where the bag was opened, which is still close enough; the 1.5 below is
  // too far. The limit lies between the two.
  clJumper::staticPlayerPosition = {0.5f, 0, 0.5f};
  Frames(1);
  EXPECT_TRUE(hud->BagIsShowing());
  clJumper::staticPlayerPosition = {1.5f, 0, 0};
  Frames(1);
  EXPECT_FALSE(hud->BagIsShowing());
  Seconds(1.5f);
  EXPECT_LT(Y(hud->pivotBagInventory), -5.12f);
  EXPECT_NEAR(Y(hud->pivotBagButton), shown, 0.05f);
}

TEST_F(HudSurvival, TheOpenBagClosesWithItsButtonATouchOutsideItAndTheBackKey) {
  Enter(eLoc::cLOCATION_CITY);
  hud->Show();
  Seconds(1);
  const platform::Object& panel = hud->pivotBagInventory->GetObject();
  const clMenuTouchComponent* close = nullptr;
  // Searches the panel's own children, because the HUD's bag button sends the same notification
  // but steps aside while the bag is open.
  for (const clMenuTouchComponent* b : panel.GetComponentsInChildren<clMenuTouchComponent>())
    if (b->touchUpNotification == "NTF_ICO_BAG") close = b;
  ASSERT_NE(close, nullptr) << "the open bag has a button of its own to close it";
  // The notification toggles, so if an earlier step had failed to close the bag, this post would
  // close it and the helper would return false. Each use is asserted for that reason.
  auto open = [&] {
    Post("NTF_ICO_BAG");
    Seconds(0.5f);
    return hud->BagIsShowing();
  };

  ASSERT_TRUE(open());
  Tap(OnScreen(close->GetObject()));
  EXPECT_FALSE(hud->BagIsShowing()) << "its button";

  ASSERT_TRUE(open());
  const auto* bagView = panel.GetComponentInChildren<clInventoryContainer>();
  ASSERT_NE(bagView, nullptr);
  Tap(OnScreen(bagView->slots[7]->GetObject()));  // an empty slot: inside the bag
  EXPECT_TRUE(hud->BagIsShowing());
  Tap({input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.75f});  // the street above it
  EXPECT_FALSE(hud->BagIsShowing()) << "a touch outside";

  ASSERT_TRUE(open());
  app::GoBack();
  EXPECT_FALSE(hud->BagIsShowing()) << "the back key";
  // With the bag already closed, a second back must not act as a toggle and open it again.
  app::GoBack();
  EXPECT_FALSE(hud->BagIsShowing());
}

TEST_F(HudSurvival, TappingTheBandageInTheOpenBagHealsThePlayer) {
  Enter(eLoc::cLOCATION_CITY);
  // Puts the player in a state in which items can be used, without playing up to it.
  player->currentState = clJumper::ePlayerState::FLYING;
  player->steering.canMove = true;
  player->survival.hp = 40;
  driver->player = player;
  bag->AddThing(clScavengingThing::eThing::CONSUMABLE_BANDAGE, 2);
  hud->Show();
  Post("NTF_ICO_BAG");
  Seconds(1);
  const auto* panel = hud->pivotBagInventory->GetObject().GetComponentInChildren<clInventoryContainer>();
  ASSERT_NE(panel, nullptr);
  const glm::vec2 at = OnScreen(panel->slots[0]->GetObject());
  Tap(at);
  // One tap uses one bandage: health goes from 40 to 100 and the amount from 2 to 1.
  EXPECT_EQ(player->survival.hp, 100.0f);
  EXPECT_EQ(bag->GetThingAmount(clScavengingThing::eThing::CONSUMABLE_BANDAGE), 1);
  // A finger that was already down when the bag became usable does not use it.
  player->survival.hp = 40;
  input.InjectTouch(0, platform::input::TouchAction::Press, at);
  Frames(2);
  // Cleared while the finger is down, so lifting that same finger must not count as a tap on the
  // slot below it.
  player->fingerWasLifterToUseBagItems = false;  // what a prompt opening under the finger does
  Frames(2);
  input.InjectTouch(0, platform::input::TouchAction::Release, at);
  Frames(2);
  EXPECT_EQ(player->survival.hp, 40.0f);
  EXPECT_EQ(bag->GetThingAmount(clScavengingThing::eThing::CONSUMABLE_BANDAGE), 1);
  driver->player = nullptr;
}

TEST_F(HudSurvival, TheWeaponButtonDrawsAndHolstersAndShowsWhichItIs) {
  Enter(eLoc::cLOCATION_CITY);
  platform::SpriteRenderer* icon = hud->srWeaponIcon.Get();
  ASSERT_NE(icon, nullptr);
  Post("NTF_ICO_WEAPON");
  EXPECT_FALSE(icon->GetObject().ActiveSelf()) << "no weapon, no icon";
  EXPECT_FALSE(player->loadout.weaponIsEquipped);
  player->loadout.hasWeapon = true;
  player->loadout.weaponActiveType = clScavengingThing::eThing::WEP_BATON;
  Post("NTF_ICO_WEAPON");
  EXPECT_TRUE(player->loadout.weaponIsEquipped);
  EXPECT_TRUE(icon->GetObject().ActiveSelf());
  EXPECT_EQ(icon->sprite, hud->spriteWeaponIconEquiped->sprite);
  Post("NTF_ICO_WEAPON");
  EXPECT_FALSE(player->loadout.weaponIsEquipped);
  EXPECT_EQ(icon->sprite, hud->spriteWeaponIconNotEquiped->sprite);
  // If both sprites were the same, the two icon checks above would pass without showing that the
  // icon changes.
  EXPECT_NE(hud->spriteWeaponIconEquiped->sprite, hud->spriteWeaponIconNotEquiped->sprite);
}

TEST_F(HudSurvival, TheFailureBannerShowsOnlyInTheCity) {
  // Called before any location is entered, so the banner has to stay off; the same call in the
  // city shows it.
  hud->LevelFailedEvent(false, true);
  EXPECT_FALSE(hud->infoActive);
  Enter(eLoc::cLOCATION_CITY);
  hud->LevelFailedEvent(false, true);
  EXPECT_EQ(hud->txtInfo->text, "K.O.");
  EXPECT_FLOAT_EQ(hud->infoClearTime, 3);
  // The first argument selects the radiation text and the second the knock-out text. The new
  // banner replaces the old one at once, without waiting for its 3 seconds to run out.
  hud->LevelFailedEvent(true, false);
  EXPECT_EQ(hud->txtInfo->text, "TOO MUCH RADIATION");
}

}  // namespace
