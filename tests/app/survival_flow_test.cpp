// The survival layer as a player meets it, in the real game started in a
// location: the bike in the shelter asks for the loadout and rides into the
// city with it, and a knock-out in the city ends the run as a loss.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/session.h"
#include "app/session_test_util.h"
#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/economy/clIdleManager.h"
#include "game/flow/clEngine.h"
#include "game/flow/clGameManager.h"
#include "game/flow/flow_test_util.h"
#include "game/interactables/clInteractableNavigate.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clJumper.h"
#include "game/screens/clInterface.h"
#include "game/screens/clPopupEndRun.h"
#include "game/things/clInventorySourceBase.h"
#include "game/things/clPopupLoadout.h"
#include "game/world/clWorld.h"
#include "game/world/clWorldLocation.h"
#include "platform/files/files_test_util.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

using eLoc = clWorld::eWorldLocation;
using eNav = clInteractableNavigate::eNavigation;
using eThing = clScavengingThing::eThing;
using session_test::Engine;
using session_test::Player;
using session_test::RunUntil;
using session_test::Steps;
using session_test::TapButton;

clInventorySourceBase* Inventory(const std::string& name) {
  return clInventorySourceBase::GetKnownInventoryByName(name).Get();
}

class SurvivalFlow : public ::testing::Test {
 protected:
  void SetUp() override { game_test::ResetProcessState(); }
  void TearDown() override {
    session.reset();
    game_test::ResetProcessState();
  }

  void Start(const char* location) {
    app::Options o;
    o.headless = true;
    o.seed = 5;
    o.location = location;
    o.dataDir = dir.path().string();
    session = std::make_unique<app::Session>(o);
    ASSERT_TRUE(session->Ok());
  }
  static bool MenuUp() {
    const clGameManager* gm = clGameRefs::pGameManager.Get();
    return gm && gm->pMainMenu == clGameManager::enMenuCtrl::Idle;
  }
  static eLoc Active() {
    const clWorld* w = clWorld::instance.Get();
    return w ? w->activeLocation : eLoc::NONE;
  }
  // From the main menu to the player walking in the location.
  void Play() {
    ASSERT_TRUE(RunUntil(*session, MenuUp));
    ASSERT_TRUE(TapButton(*session, "NTF_BTN_PLAY"));
    ASSERT_TRUE(RunUntil(*session, [] { return Player() && Player()->currentState == clJumper::ePlayerState::FLYING; }));
    Steps(*session, 90);  // the scanner's first wait
  }
  // The travel point of the active location that goes to `where`.
  static clInteractableNavigate* TravelPoint(eNav where) {
    const clWorld* w = clWorld::instance.Get();
    const clWorldLocation* loc = w ? w->GetLocation(w->activeLocation) : nullptr;
    if (!loc) return nullptr;
    for (clInteractableNavigate* n : loc->GetObject().GetComponentsInChildren<clInteractableNavigate>())
      if (n->destination == where) return n;
    return nullptr;
  }
  // Walks the player up to a point: a step in front of it, facing it.
  static void StandBefore(const platform::Transform& target) {
    clJumper* p = Player();
    const glm::vec3 at = target.Position();
    const glm::vec3 from = p->GetTransform().Position();
    glm::vec3 dir = at - from;
    dir.y = 0;
    dir = glm::normalize(dir);
    p->GetTransform().SetPosition({at.x - 1.3f * dir.x, 0, at.z - 1.3f * dir.z});
    p->GetTransform().SetRotation(glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0)));
    if (platform::Rigidbody* b = p->rb.Get()) {
      b->SetVelocity({0, 0, 0});
      b->SetAngularVelocity({0, 0, 0});
    }
  }
  static clPopupEndRun* EndRunPopup() {
    clMenuManager* m = clGameRefs::pMenuManager.pScript.Get();
    clPopupManager* popups = m ? m->pPopupManager.Get() : nullptr;
    if (!popups) return nullptr;
    for (const auto& h : popups->popupList)
      if (auto* p = dynamic_cast<clPopupEndRun*>(h.Get())) return p;
    return nullptr;
  }

  platform::files_test::TempFolder dir;
  std::unique_ptr<app::Session> session;
};

TEST_F(SurvivalFlow, TheBikeInTheShelterAsksForTheLoadoutAndRidesIntoTheCityWithIt) {
  Start("shelter");
  Play();
  ASSERT_EQ(Active(), eLoc::cLOCATION_SHELTER);
  clInteractableNavigate* bike = TravelPoint(eNav::CITY);
  ASSERT_NE(bike, nullptr) << "the shelter has no way into the city";
  StandBefore(bike->GetTransform());
  ASSERT_TRUE(RunUntil(*session, [] { return clPopupLoadout::instance.Get() != nullptr; }, 5 * 60))
      << "no loadout popup";
  Steps(*session, 30);  // it sets itself up and springs in
  clPopupLoadout* loadout = clPopupLoadout::instance.Get();
  ASSERT_NE(loadout, nullptr);
  ASSERT_NE(loadout->caption.Get(), nullptr);
  EXPECT_EQ(loadout->caption->text, "LOADOUT");
  EXPECT_EQ(loadout->message->text, "GO SCAVENGE?");
  // The first run's kit is in the shelter's stock: take one of the first kind along.
  ASSERT_TRUE(loadout->CanLoadoutStuff());
  const eThing kind = loadout->LoadableThings().front();
  const int inStock = Inventory("Main")->GetThingAmount(kind);
  clNotificationCenter::PostNotification(nullptr, "NTF_LOADOUT_ITEM_ADD");
  ASSERT_EQ(Inventory("Loadout")->GetThingAmount(kind), 1);
  EXPECT_EQ(Inventory("Main")->GetThingAmount(kind), inStock - 1);
  ASSERT_TRUE(TapButton(*session, "NTF_POPUP_BTN_PRESSED_A"));

  // The trip ends the run; once its popup is answered the next world is the city.
  ASSERT_TRUE(RunUntil(*session, [] { return EndRunPopup() != nullptr; }, 10 * 60));
  Steps(*session, 30);
  ASSERT_NE(EndRunPopup()->txtTitle.Get(), nullptr);
  EXPECT_EQ(EndRunPopup()->txtTitle->text, "LEVEL COMPLETE") << "a trip ends the run as won";
  ASSERT_TRUE(TapButton(*session, "NTF_POPUP_BTN_PRESSED_A"));
  ASSERT_TRUE(RunUntil(*session, [] { return Active() == eLoc::cLOCATION_CITY; }, 10 * 60));
  Play();
  EXPECT_EQ(Inventory("Bag")->GetThingAmount(kind), 1) << "the loadout is not in the bag";
  EXPECT_EQ(Inventory("Loadout")->GetThingsTotalAmount(), 0);
  // The compass points at the bike the player arrived on, a few steps away.
  const glm::vec3 toExit = clJumper::exitPrefabPos - Player()->GetTransform().Position();
  EXPECT_LT(glm::length(glm::vec2(toExit.x, toExit.z)), 10.0f);
}

TEST_F(SurvivalFlow, AKnockOutInTheCityEndsTheRunAsAGameOverNeverAsAWin) {
  Start("city");
  Play();
  ASSERT_EQ(Active(), eLoc::cLOCATION_CITY);
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  const int level = profile->mGetLevel();
  const int64_t money = profile->mGetShopTokens();
  clJumper* player = Player();
  player->TakeDamage(1000);  // what the others' blows and the fallout do
  ASSERT_TRUE(RunUntil(*session, [] { return Player()->currentState == clJumper::ePlayerState::LOSE; }, 10));
  EXPECT_FALSE(player->finishedLevel);
  const auto* hud = dynamic_cast<const clInterface*>(Engine()->theInterface.Get());
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->winRoot->ActiveSelf()) << "the win panel";

  ASSERT_TRUE(RunUntil(*session, [] { return EndRunPopup() != nullptr; }, 10 * 60));
  Steps(*session, 30);
  const clPopupEndRun* popup = EndRunPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->txtTitle.Get(), nullptr);
  EXPECT_EQ(popup->txtTitle->text, "GAME OVER");
  EXPECT_EQ(popup->txtTotalAmount->text, "$0");
  ASSERT_TRUE(TapButton(*session, "NTF_POPUP_BTN_PRESSED_A"));
  // Back to the main menu, over the shelter the knocked-out player is brought to.
  ASSERT_TRUE(RunUntil(*session, [] { return Active() == eLoc::cLOCATION_SHELTER && MenuUp(); }, 10 * 60));
  EXPECT_EQ(profile->mGetLevel(), level) << "a loss does not count as a level";
  EXPECT_EQ(profile->mGetShopTokens(), money);
}

}  // namespace
