// The in-run HUD over the game's own template, inside a stand-in world: the
// wood read-out, the info banner (never together with the tutorial's box),
// the win panel, the trails a wood gain flies and the engine's calls; and
// the gauges and streak indicator it is built from.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/hud_test_util.h"
#include "game/economy/clTutorial.h"
#include "game/core/clGameRefs.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/transform.h"
#include "game/screens/clGoToReload.h"
#include "game/screens/clInterface.h"
#include "game/screens/clMenuGauge.h"
#include "game/screens/clVisualFeverLevel.h"
#include "game/world/clMainCamera.h"
#include "game/things/clInventorySourceBag.h"

namespace {

// Steps the HUD through fixed frames and compares its labels, panels and trail states with what
// the bag, the player and the tutorial were set to beforehand. The first fixture builds the world
// and the HUD anew for each test, so a test only changes inputs, runs frames and reads the result.
// HudScene needs no game world and holds just a scene and a log capture for the gauges and the
// streak. The HudParts tests call static functions and need no scene. Many waits are chosen to end
// just before or just after a limit, so changing a duration in the game can move a check to the
// wrong side.
class Hud : public hud_test::HudOverEconomy {
 protected:
  void SetUp() override {
    // The world comes first because MakeHud parents the template to the engine and registers the
    // HUD as its interface.
    MakeWorld(false, 0);
    MakeHud();
  }

  // The trails' states, in order.
  std::vector<int> TrailStates() const {
    std::vector<int> out;
    // An empty handle becomes -1, so a trail missing from the template shows up as a mismatch in
    // the list instead of a null access.
    for (const auto& t : hud->woodTrails) out.push_back(t ? t->currentState : -1);
    return out;
  }
};

TEST_F(Hud, TheEngineAndDirectorCallsReachTheHud) {
  for (const char* handler : {"Show", "Finish", "SetupForCurrentWorldLocation"}) {
    SCOPED_TRACE(handler);
    // The handlers are reached by name through the engine's handle, so a renamed method fails here
    // and not at compile time.
    EXPECT_TRUE(engine->theInterface->Call(handler));
  }
  EXPECT_EQ(hud->interfaceMode, clInterface::cMODE_LUMBER_CUT);
  EXPECT_TRUE(hud->modeLumbercutRoot->ActiveSelf());
}

TEST_F(Hud, WoodReadOutShowsTheBagsWoodOverTheCarryCapacity) {
  EXPECT_FALSE(hud->winRoot->ActiveSelf());
  const struct {
    int wood;
    int capacity;
    const char* shown;
  } cases[] = {{0, 50, "0/50"}, {12, 50, "12/50"}, {1234, 600, "1,234/600"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // AddThing adds to what is there: without the reset the last case would hold 12 + 1234 = 1246
    // wood.
    bag->EraseContents();
    if (c.wood) bag->AddThing(clScavengingThing::eThing::RES_WOOD, c.wood);
    player->baseWoodCarryCapacity = c.capacity;
    Frames(1);
    // With an empty bag the first frame may already show the final text, so the mid-count check is
    // kept to the larger amounts.
    if (c.wood > 10) {
      EXPECT_NE(hud->txtWoodStock->text, c.shown) << "the read-out counts, it does not jump";
    }
    Frames(60);
    // 1234 over 600 is shown in full with its thousands separator; the capacity does not cap the
    // read-out.
    EXPECT_EQ(hud->txtWoodStock->text, c.shown);
  }
}

TEST_F(Hud, AfterAWinTheReadOutStopsAndTheBannerClears) {
  player->baseWoodCarryCapacity = 50;
  bag->AddThing(clScavengingThing::eThing::RES_WOOD, 5);
  // The count must have settled at 5 before the win, or the later 5/50 would prove nothing.
  Frames(60);
  hud->DisplayInfoText("GET MORE WOOD", 1.0f);
  player->finishedLevel = true;
  bag->AddThing(clScavengingThing::eThing::RES_WOOD, 5);
  // The bag now holds 10, so 5/50 means the read-out ignored the second gain. One frame is far
  // short of the banner's 1 s, so it is the win that clears it.
  Frames(1);
  EXPECT_EQ(hud->txtWoodStock->text, "5/50");
  EXPECT_FALSE(hud->infoActive);
  EXPECT_FALSE(hud->infoRoot->ActiveSelf());
}

TEST_F(Hud, TheWinPanelShowsOnCompletionAndHidesWithTheBuyerText) {
  hud->Show();
  hud->LevelCompletedEvent();
  EXPECT_TRUE(hud->winRoot->ActiveSelf());
  EXPECT_TRUE(hud->Call("HideBuyerText"));
  EXPECT_FALSE(hud->winRoot->ActiveSelf());
}

TEST_F(Hud, ABannerStaysItsOwnDurationAndANewTextRestartsTheClock) {
  // Shown by name, as the player does: the text's own duration (0.5 s).
  const std::string first = "CANNOT CARRY MORE WOOD";
  hud->Call("DisplayInfoText", platform::Payload::Of(first));
  EXPECT_TRUE(hud->infoRoot->ActiveSelf());
  EXPECT_EQ(hud->txtInfo->text, first);
  // 0.45 s is still inside the 0.5 s, and the further 0.1 s brings the total to 0.55 s, just past
  // it.
  Seconds(0.45f);
  EXPECT_TRUE(hud->infoActive);
  Seconds(0.1f);
  EXPECT_FALSE(hud->infoActive);
  EXPECT_EQ(hud->txtInfo->text, "");

  hud->DisplayInfoText(first, 0.5f);
  Seconds(0.3f);
  hud->DisplayInfoText("GET MORE WOOD", 1.0f);
  // This is 1.2 s after the first banner but only 0.9 s into the second one's 1 s. Had the old
  // clock kept running, the text would have gone at 0.5 s. The next 0.15 s ends it at 1.05 s.
  Seconds(0.9f);
  EXPECT_EQ(hud->txtInfo->text, "GET MORE WOOD");
  Seconds(0.15f);
  EXPECT_FALSE(hud->infoActive);
}

TEST_F(Hud, AWoodGainFliesATrailFromThePlayerToTheWoodReadOutAndASpendBack) {
  ASSERT_EQ(hud->woodTrails.size(), 3u);
  ASSERT_TRUE(hud->woodTrailTarget);
  EXPECT_EQ(hud->woodTrailTarget->GetObject().Name(), "WoodIcon");
  // No cameras here: the start is the player's middle as it stands.
  clJumper::staticPlayerPosition = {1, 0, 2};
  const glm::vec3 from = clJumper::staticPlayerPosition + clInterface::cWOOD_TRAIL_RISE;
  const glm::vec3 to = hud->woodTrailTarget->Position();
  clGoToReload* trail = hud->woodTrails[0].Get();
  platform::TrailRenderer* ribbon = trail->trail.Get();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_FALSE(ribbon->IsActiveAndEnabled());
  EXPECT_TRUE(trail->IsAvailable());

  hud->BumpWoodStockCount();
  // The state changes inside the call, before any frame runs, while the ribbon is checked only
  // after one.
  EXPECT_EQ(TrailStates(), (std::vector<int>{clGoToReload::TRAVEL, clGoToReload::IDLE, clGoToReload::IDLE}));
  Frames(1);
  EXPECT_TRUE(ribbon->IsActiveAndEnabled());
  EXPECT_FLOAT_EQ(ribbon->time, clInterface::cWOOD_TRAIL_TIME / 4);
  EXPECT_EQ(ribbon->colorGradient.Keys().front().color, trail->colors[clGoToReload::cGRADIENT_GOLD].Keys().front().color);
  // One frame has already been flown, so it is taken off to land on half the flight time.
  Seconds(clInterface::cWOOD_TRAIL_TIME / 2 - 1.0f / 60);
  // Half-way along the straight line at half the time (to a frame's step).
  const glm::vec3 way = to - from;
  const glm::vec3 half = trail->GetTransform().Position() - from;
  // Projects the distance flown onto the whole way: 0 is the start and 1 the target. With a way of
  // (0, 10, 0) and (0, 5, 0) flown, it is 50 / 100 = 0.5. What is left after taking that share off
  // is the drift sideways, which must be near zero. The two ends must differ, or this divides by
  // zero.
  const float share = glm::dot(half, way) / glm::dot(way, way);
  EXPECT_NEAR(share, 0.5f, 0.04f);
  EXPECT_NEAR(glm::length(half - share * way), 0, 1e-3f);
  // Just past the flight time the trail is ARRIVED but not yet free; it rests on the target for
  // cWOOD_TRAIL_STAY before it becomes DONE and is parked.
  Seconds(clInterface::cWOOD_TRAIL_TIME / 2 + 0.01f);
  EXPECT_EQ(trail->currentState, clGoToReload::ARRIVED);
  EXPECT_NEAR(glm::distance(trail->GetTransform().Position(), to), 0, 1e-4f);
  Seconds(clInterface::cWOOD_TRAIL_STAY + 0.02f);
  EXPECT_EQ(trail->currentState, clGoToReload::DONE);
  EXPECT_TRUE(trail->IsAvailable());
  EXPECT_FALSE(ribbon->IsActiveAndEnabled());
  EXPECT_EQ(trail->GetTransform().Position(), clGoToReload::cPARKED_POSITION);

  // Wood spent at a build site flies the other way, out of the read-out.
  bag->AddThing(clScavengingThing::eThing::RES_WOOD, 10);
  // BumpWoodStockCount takes no amount, so the direction comes from the state of the stock. This
  // frame lets the HUD see the gain of 10 before 3 are taken and 7 remain.
  Frames(1);
  bag->ConsumeThing(clScavengingThing::eThing::RES_WOOD, 3, false);
  hud->BumpWoodStockCount();
  Frames(1);
  // One frame into the flight the trail must still be within a tenth of the way from the read-out,
  // which tells the reversed start from the usual one.
  EXPECT_LT(glm::distance(trail->GetTransform().Position(), to), glm::distance(to, from) * 0.1f);
  Seconds(clInterface::cWOOD_TRAIL_TIME + 0.02f);
  EXPECT_NEAR(glm::distance(trail->GetTransform().Position(), from), 0, 1e-4f);
}

TEST_F(Hud, EachGainTakesAFreeTrailAndGainsBeyondThemFlyNone) {
  // Four gains meet three trails; the fourth finds none free and must leave the flying ones alone.
  for (int i = 0; i < 4; ++i) hud->BumpWoodStockCount();
  EXPECT_EQ(TrailStates(), (std::vector<int>{clGoToReload::TRAVEL, clGoToReload::TRAVEL, clGoToReload::TRAVEL}));
  // Long enough for flight and rest together, so all three are DONE. A DONE trail can be taken
  // again, and the next gain picks the first in the list.
  Seconds(0.6f);
  EXPECT_EQ(TrailStates(), (std::vector<int>{clGoToReload::DONE, clGoToReload::DONE, clGoToReload::DONE}));
  hud->BumpWoodStockCount();
  EXPECT_EQ(TrailStates(), (std::vector<int>{clGoToReload::TRAVEL, clGoToReload::DONE, clGoToReload::DONE}));
  // Outside the lumber-cut mode there is no wood read-out to fly to.
  Seconds(0.6f);
  hud->interfaceMode = clInterface::cMODE_CITY;
  hud->BumpWoodStockCount();
  EXPECT_EQ(TrailStates(), (std::vector<int>{clGoToReload::DONE, clGoToReload::DONE, clGoToReload::DONE}));
}

TEST_F(Hud, ATrailStartsOnTheHudWhereTheWorldPointIsSeen) {
  MakeMenus();
  platform::Object& eye = scene.CreateObject("MainCamera");
  eye.GetTransform().SetPosition({0, 6, -8});
  eye.GetTransform().LookAt({0, 0, 4});
  const platform::Camera* game = eye.AddComponent<platform::Camera>();
  // The conversion is static and takes only the world point, so it has to find the game camera
  // through the shared reference.
  clGameRefs::pMainCamera.mAssign(eye);
  const platform::Camera* menu = menus->pMenuCameraObject.Get();
  ASSERT_NE(menu, nullptr);
  // The first point is the one the camera looks at and lands mid-screen, where a wrong scale would
  // go unnoticed; the other two lie off centre at other depths.
  for (const glm::vec3 world : {glm::vec3(0, 0, 4), glm::vec3(2, 1, 6), glm::vec3(-3, 0, 1)}) {
    const glm::vec3 onHud = clGoToReload::GetMenuCameraPositionFromGameWorldPosition(world);
    // The converted point lies on the HUD's own plane, yet both cameras must put it on the same
    // pixel, to half a pixel.
    EXPECT_NEAR(onHud.z, 0, 1e-3f);
    const glm::vec3 seen = game->WorldToScreenPoint(world);
    const glm::vec3 shown = menu->WorldToScreenPoint(onHud);
    EXPECT_NEAR(shown.x, seen.x, 0.5f);
    EXPECT_NEAR(shown.y, seen.y, 0.5f);
  }
}

TEST_F(Hud, TheInfoBannerAndTheTutorialBoxAreNeverUpTogether) {
  MakeMenus();  // the panels move in the menu camera's space
  clTutorial* guide = clTutorial::instance.Get();
  ASSERT_NE(guide, nullptr);
  const clMenuPositionComponent* box = guide->pivot.Get();
  ASSERT_NE(box, nullptr);
  const auto at = [box](const glm::vec3& where) {
    return glm::distance(box->GetTransform().LocalPosition(), where) < 0.05f;
  };
  // Both tests go by position, not by the active flag, so while the box is sliding neither up nor
  // away holds.
  const auto up = [&] { return at(box->showingPosition); };
  const auto away = [&] { return at(box->hiddenPosition); };
  guide->Show();
  Seconds(1.0f);
  ASSERT_TRUE(up()) << "the box is up";
  hud->DisplayInfoText("GET MORE WOOD", 1.0f);
  // Shorter than the banner's 1 s, so the box is checked while the banner is still up.
  Seconds(0.8f);
  EXPECT_TRUE(away()) << "the box made room for the banner";
  // isShowing stays true while the box is pushed aside; that tells a guide waiting to come back
  // from one that was hidden.
  EXPECT_TRUE(guide->isShowing);
  // A step of the guide while the banner is up stays out of sight.
  clTutorial::FeedEvent(clTutorial::cEV_TREE_HIT);
  Frames(1);
  EXPECT_EQ(guide->txtText->text, clTutorial::cTXT_TIME_TAPS_WOOD);
  EXPECT_TRUE(away());
  // About 2 s since the banner appeared: 1 s for the banner and the rest for the box to slide
  // back.
  Seconds(1.2f);  // the banner has gone
  EXPECT_FALSE(hud->infoActive);
  EXPECT_TRUE(up()) << "the box came back";
  // A hidden guide does not come back with the banner's end.
  guide->Hide();
  hud->DisplayInfoText("GET MORE WOOD", 0.2f);
  // The banner ends after 0.2 s, which leaves 1.3 s in which a box that wrongly returned would be
  // seen.
  Seconds(1.5f);
  EXPECT_TRUE(away());
}

// A banner shown by name brings only its text, so its time is found from that text, line break
// included. Rewording a banner means checking this table too.
TEST(HudParts, InfoTextDurations) {
  const struct {
    const char* text;
    float seconds;
  } cases[] = {{"RADIATION LEVEL\nOVER SAFE LIMIT", 3}, {"CANNOT CARRY MORE WOOD", 0.5f}, {"GET MORE WOOD", 1},
               {"BAG FULL\nRETURN TO BIKE", 5},         {"UNEQUIP WEAPON AND LOOT", 4}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(clInterface::InfoTextDuration(c.text), c.seconds) << c.text;
}

TEST(HudParts, CountersAndHealth) {
  // The samples fit a step of a tenth of the gap but at least one: a gap of 100 moves by 10, a gap
  // of 5 by 1, and no gap by nothing.
  EXPECT_EQ(clInterface::StepCounterToward(0, 5), 1);
  EXPECT_EQ(clInterface::StepCounterToward(0, 100), 10);
  EXPECT_EQ(clInterface::StepCounterToward(95, 100), 96);
  EXPECT_EQ(clInterface::StepCounterToward(7, 7), 7);
  EXPECT_EQ(clInterface::HealthPercentage(100, 100), 100);
  EXPECT_EQ(clInterface::HealthPercentage(-3, 100), 0);
  // The percentage is cut, not rounded, so 33.9 of 100 gives 33; health below zero reads as 0.
  EXPECT_EQ(clInterface::HealthPercentage(33.9f, 100), 33);
}

class HudScene : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
  }
  void Seconds(float s) {
    // The small slack absorbs rounding in the summed steps, which could otherwise add a frame at
    // the end.
    for (float t = 0; t < s - 1e-6f; t += 1.0f / 60.0f) scene.Frame(1.0f / 60.0f);
  }
  platform::Scene scene;
  platform::log::Capture log;
};

TEST_F(HudScene, GaugesClampTheirValueOntoOneAxis) {
  platform::Object& o = scene.CreateObject("Gauge");
  // Three different scales, so that a write to the wrong axis shows.
  o.GetTransform().SetLocalScale({1, 2, 3});
  auto* gauge = o.AddComponent<clMenuMeshGauge>();
  const struct {
    clMenuGaugeBase::eGaugeType type;
    float in;
    glm::vec3 scale;
  } cases[] = {{clMenuGaugeBase::eGaugeType::HORIZONTAL, 1.7f, {1, 2, 3}},
               {clMenuGaugeBase::eGaugeType::HORIZONTAL, -0.2f, {0, 2, 3}},
               {clMenuGaugeBase::eGaugeType::HORIZONTAL, 0.25f, {0.25f, 2, 3}},
               {clMenuGaugeBase::eGaugeType::VERTICAL, 0.5f, {0.25f, 0.5f, 3}}};
  // The cases share one gauge and build on each other: the vertical case still expects x at 0.25
  // from the case before it. Its y goes from 2 to 0.5, not to 1, because the value replaces the
  // scale and does not multiply it.
  for (const auto& c : cases) {
    gauge->gaugeType = c.type;
    gauge->SetValue(c.in);
    EXPECT_GE(gauge->value, 0.0f);
    EXPECT_LE(gauge->value, 1.0f);
    const glm::vec3 s = o.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(s.x, c.scale.x) << c.in;
    EXPECT_FLOAT_EQ(s.y, c.scale.y) << c.in;
    EXPECT_FLOAT_EQ(s.z, c.scale.z) << c.in;
  }
}

TEST_F(HudScene, ASpriteGaugeWithoutASpriteSaysSo) {
  scene.CreateObject("Gauge").AddComponent<clMenuGauge>()->SetValue(0.5f);
  EXPECT_TRUE(log.Contains("ERROR: No target sprite assigned"));
}

TEST_F(HudScene, AStreakWithFeedStepsRisesEveryThirdFeedAndCoolsDown) {
  auto* fever = scene.CreateObject("Fever").AddComponent<clVisualFeverLevel>();
  for (const char* name : {"Level0", "Level1", "Level2"}) fever->feverRoots.push_back(scene.CreateObject(name).GetHandle());
  fever->useFeedSteps = true;
  Frames(1);
  // Every third feed lifts the level: the third to 1 and the sixth to 2. The ninth would be next,
  // but there are only three roots, so it stays at 2.
  const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (int level : expected) {
    fever->FeedFeverLevel();
    EXPECT_EQ(fever->currentLevel, level);
  }
  EXPECT_TRUE(fever->feverRoots[2]->ActiveSelf());
  EXPECT_FALSE(fever->feverRoots[0]->ActiveSelf());
  // The level holds at 1.9 s without a feed, and by 2.1 s it is all the way back at 0, not one
  // step lower.
  Seconds(1.9f);
  EXPECT_EQ(fever->currentLevel, 2);
  Seconds(0.2f);
  EXPECT_EQ(fever->currentLevel, 0);
  EXPECT_TRUE(fever->feverRoots[0]->ActiveSelf());
}

}  // namespace
